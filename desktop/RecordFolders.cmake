# Runs first when the game is installed: adds to the install manifest every
# folder the installation is about to make (the prefix's own and its
# ancestors' included), so that make uninstall removes each again once it is
# empty, and no folder that was there before. Folders an earlier installation
# from this build folder made (its manifest names them) and that are still
# there stay named, so installing twice and uninstalling once leaves nothing.
# Set before: REVERSI_FOLDERS (the destinations, relative to the prefix) and
# REVERSI_EARLIER_MANIFEST.
cmake_policy(VERSION 3.25)
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
get_filename_component(root "${root}" ABSOLUTE)

set(paths "")
foreach(folder IN LISTS REVERSI_FOLDERS)
  set(path "${root}/${folder}")
  while(NOT path STREQUAL "/" AND NOT path STREQUAL "")
    list(APPEND paths "${path}")
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES paths)

set(earlier "")
if(EXISTS "${REVERSI_EARLIER_MANIFEST}")
  file(STRINGS "${REVERSI_EARLIER_MANIFEST}" earlier)
endif()

foreach(path IN LISTS paths)
  if(NOT EXISTS "${path}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${path}")
  elseif(IS_DIRECTORY "${path}" AND "${path}" IN_LIST earlier)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${path}")
  endif()
endforeach()
