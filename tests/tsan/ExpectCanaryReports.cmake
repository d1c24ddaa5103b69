# Runs the race canary under ThreadSanitizer with the project's suppressions
# and fails unless both of its races are reported: the data a posted call
# carries (the writing stack goes through invokeMethod), and the program's
# buffer copied by QtCore's memcpy (the report names canaryBuffer).
# Usage: cmake -DCANARY=<program> -DSUPPRESSIONS=<tsan.supp> -P ExpectCanaryReports.cmake
set(ENV{TSAN_OPTIONS} "suppressions=${SUPPRESSIONS}:halt_on_error=0:exitcode=0")
execute_process(COMMAND ${CANARY} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the canary did not run its posted call (exit ${result}):\n${out}\n${err}")
endif()
set(missing "")
string(FIND "${err}" "WARNING: ThreadSanitizer: data race" warned)
if(warned EQUAL -1)
  set(missing " every race")
else()
  # Only the tool's reports go to the error stream: each marker is a frame.
  foreach(marker invokeMethod canaryBuffer)
    string(FIND "${err}" "${marker}" at)
    if(at EQUAL -1)
      string(APPEND missing " ${marker}")
    endif()
  endforeach()
endif()
if(missing)
  message(FATAL_ERROR "ThreadSanitizer let the canary's races pass (a suppression hides "
                      "the program's own data?); no report names:${missing}\n${out}\n${err}")
endif()
message(STATUS "both of the canary's races were reported")
