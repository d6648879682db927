# Removes an install of Veluma: every file that `cmake --install` listed in
# the build folder's install_manifest.txt (one whole path a line, so names
# with spaces are kept whole), then the folders of the shipped data it leaves
# empty, and refreshes the desktop's databases as the install did. A database
# left with nothing to describe (no MIME package, no desktop entry) is removed
# with what its tool made, and so is every folder the install made, once empty.
#
#   cmake --build build --target uninstall
#
# MANIFEST: the list of installed files; FOLDERS: the list of folders the
# install made (packaging/record_install_folders.cmake). With DESTDIR set, the
# files are removed under it, as a staged install put them there.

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

  set(veluma_share "$ENV{DESTDIR}${veluma_prefix}/share")
  # A MIME database whose package folder is empty describes nothing: all
  # beside that folder is what update-mime-database wrote.
  file(GLOB veluma_packages LIST_DIRECTORIES true "${veluma_share}/mime/packages/*")
  if(IS_DIRECTORY "${veluma_share}/mime/packages" AND NOT veluma_packages)
    file(GLOB veluma_generated LIST_DIRECTORIES true "${veluma_share}/mime/*")
    list(REMOVE_ITEM veluma_generated "${veluma_share}/mime/packages")
    foreach(item IN LISTS veluma_generated)
      message(STATUS "Removing ${item}")
      file(REMOVE_RECURSE "${item}")
    endforeach()
  endif()
  # Likewise the desktop entries' cache without an entry to list.
  file(GLOB_RECURSE veluma_entries "${veluma_share}/applications/*.desktop")
  if(NOT veluma_entries AND EXISTS "${veluma_share}/applications/mimeinfo.cache")
    message(STATUS "Removing ${veluma_share}/applications/mimeinfo.cache")
    file(REMOVE "${veluma_share}/applications/mimeinfo.cache")
  endif()
endif()

# The folders the install made, each inside the folders before it, so the
# list read backwards ends with the outermost.
if(EXISTS "${FOLDERS}")
  file(STRINGS "${FOLDERS}" veluma_made)
  list(SORT veluma_made)
  list(REVERSE veluma_made)
  foreach(listed IN LISTS veluma_made)
    set(folder "$ENV{DESTDIR}${listed}")
    if(NOT IS_SYMLINK "${folder}" AND IS_DIRECTORY "${folder}")
      file(GLOB veluma_inside LIST_DIRECTORIES true "${folder}/*")
      if(NOT veluma_inside)
        message(STATUS "Removing ${folder}")
        file(REMOVE_RECURSE "${folder}")
      endif()
    endif()
  endforeach()
  file(REMOVE "${FOLDERS}")
endif()
