# Writes the installed desktop entry from its template, with the installed
# program's whole path as its command (quoted and escaped as desktop entries
# need it), and adds it to the install manifest. Set before:
# REVERSI_DESKTOP_TEMPLATE, REVERSI_DESKTOP_ID and REVERSI_PROGRAM (the
# program's path relative to the prefix).
cmake_policy(VERSION 3.25)
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(program "${prefix}/${REVERSI_PROGRAM}")
if(program MATCHES "[\n\r\t]")
  message(FATAL_ERROR "A desktop entry cannot name a program whose path holds a line break or tab: ${program}")
endif()

set(exec "${program}")
if(NOT program MATCHES "^[A-Za-z0-9/._+-]+$")
  # Quoted: a backslash before each of \ " ` $, then the value's own
  # escape doubles every backslash.
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
string(REPLACE "%" "%%" exec "${exec}")

file(READ "${REVERSI_DESKTOP_TEMPLATE}" entry)
string(REPLACE "@EXEC@" "${exec}" entry "${entry}")
set(destination "$ENV{DESTDIR}${prefix}/share/applications/${REVERSI_DESKTOP_ID}.desktop")
message(STATUS "Installing: ${destination}")
file(WRITE "${destination}" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${destination}")
