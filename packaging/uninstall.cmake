# Removes an install of Veluma: every file that `cmake --install` listed in
# the build folder's install_manifest.txt (one whole path a line, so names
# with spaces are kept whole), then the folders of the shipped data it leaves
# empty, and refreshes the desktop's databases as the install did.
#
#   cmake --build build --target uninstall
#
# MANIFEST: the list of installed files. With DESTDIR set, the files are
# removed under it, as a staged install put them there.

if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "${MANIFEST} is missing: it is written by cmake --install, "
                      "so there is no install of this build to remove")
endif()

file(STRINGS "${MANIFEST}" veluma_installed)
set(veluma_prefix "")
foreach(listed IN LISTS veluma_installed)
  if(listed MATCHES "^(.*)/bin/veluma$")
    set(veluma_prefix "${CMAKE_MATCH_1}")
  endif()
  set(file "$ENV{DESTDIR}${listed}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()

if(veluma_prefix)
  # The shipped data's folder, once nothing but empty folders is left in it.
  set(veluma_data "$ENV{DESTDIR}${veluma_prefix}/share/veluma")
  file(GLOB_RECURSE veluma_left "${veluma_data}/*")
  if(IS_DIRECTORY "${veluma_data}" AND NOT veluma_left)
    message(STATUS "Removing ${veluma_data}")
    file(REMOVE_RECURSE "${veluma_data}")
  endif()
  set(CMAKE_INSTALL_PREFIX "${veluma_prefix}")
  include("${CMAKE_CURRENT_LIST_DIR}/refresh_desktop.cmake")
endif()
