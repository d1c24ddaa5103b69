# make uninstall: removes what the game's installation from this build folder
# made, exactly as its install manifest lists it: first every file, then
# every folder it made that is left empty (deepest first). Nothing else is
# touched: a folder that holds anything else stays.
#   cmake -DMANIFEST=<build>/install_manifest_game.txt -P desktop/Uninstall.cmake
cmake_policy(VERSION 3.25)
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "No ${MANIFEST}: nothing was installed from this build folder (make install writes it)")
endif()
file(STRINGS "${MANIFEST}" entries)

set(folders "")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    list(APPEND folders "${entry}")
  elseif(EXISTS "${entry}" OR IS_SYMLINK "${entry}")
    message(STATUS "Removing: ${entry}")
    file(REMOVE "${entry}")
  endif()
endforeach()

# Deepest first, so that a parent is looked at once its children are gone.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  # rmdir removes a folder only when it is empty.
  execute_process(COMMAND rmdir -- "${folder}" RESULT_VARIABLE kept ERROR_QUIET)
  if(kept)
    message(STATUS "Kept (not empty): ${folder}")
  else()
    message(STATUS "Removed: ${folder}")
  endif()
endforeach()
