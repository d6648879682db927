# Removes an install of Veluma: every file that `cmake --install` listed in
# the build folder's install_manifest.txt (one whole path a line, so names
# with spaces are kept whole), then the folders of the shipped data it leaves
# empty, and refreshes the desktop's databases as the install did. What the
# databases' tools wrote for the install alone is removed, and so is every
# folder the install made (the prefix and the folders above it included) once
# empty: the prefix is left as it was before the install. The users'
# application folders and preferences are not the install's and stay.
#
#   cmake --build build --target uninstall
#
# MANIFEST: the list of installed files; FOLDERS, DATABASES: the lists of the
# folders the install made and of what the databases' tools made for it
# (packaging/record_install_folders.cmake). With DESTDIR set, the files are
# removed under it, as a staged install put them there. Every list is read as
# UTF-8, so a prefix of any name is removed.
#
# What a list names that is not there (a prefix moved since the install) is
# named, and the lists are kept for an uninstall once it is back; the
# uninstall then fails, having removed what it found.

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "${MANIFEST} is missing: it is written by cmake --install, "
                      "so there is no install of this build to remove")
endif()

set(veluma_missing "")

# The folders the install made, each inside the folders before it, so the
# list read backwards ends with the outermost. Which of them are not there is
# known before anything is removed.
set(veluma_made "")
set(veluma_made_missing "")
if(EXISTS "${FOLDERS}")
  file(STRINGS "${FOLDERS}" veluma_made ENCODING UTF-8)
  list(SORT veluma_made)
  list(REVERSE veluma_made)
  foreach(listed IN LISTS veluma_made)
    if(NOT IS_DIRECTORY "$ENV{DESTDIR}${listed}")
      list(APPEND veluma_made_missing "${listed}")
      list(APPEND veluma_missing "$ENV{DESTDIR}${listed}")
    endif()
  endforeach()
endif()

file(STRINGS "${MANIFEST}" veluma_installed ENCODING UTF-8)
set(veluma_prefix "")
foreach(listed IN LISTS veluma_installed)
  if(listed MATCHES "^(.*)/bin/veluma$")
    set(veluma_prefix "${CMAKE_MATCH_1}")
  endif()
  set(file "$ENV{DESTDIR}${listed}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  else()
    list(APPEND veluma_missing "${file}")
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

# What the databases' tools wrote that was not there before the install
# (a cache beside entries that had none, the folder of a media type), as the
# refresh above wrote it again without Veluma.
if(EXISTS "${DATABASES}" AND NOT veluma_missing)
  file(STRINGS "${DATABASES}" veluma_databases ENCODING UTF-8)
  list(SORT veluma_databases)
  list(REVERSE veluma_databases)
  foreach(listed IN LISTS veluma_databases)
    set(item "$ENV{DESTDIR}${listed}")
    if(IS_SYMLINK "${item}")
      continue()
    elseif(IS_DIRECTORY "${item}")
      file(GLOB veluma_inside LIST_DIRECTORIES true "${item}/*")
      if(NOT veluma_inside)
        message(STATUS "Removing ${item}")
        file(REMOVE_RECURSE "${item}")
      endif()
    elseif(EXISTS "${item}")
      message(STATUS "Removing ${item}")
      file(REMOVE "${item}")
    endif()
  endforeach()
  file(REMOVE "${DATABASES}")
endif()

# The folders the install made, once empty. The record keeps those still
# there (they hold what is not the install's) and those that were not found.
set(veluma_kept "")
foreach(listed IN LISTS veluma_made)
  set(folder "$ENV{DESTDIR}${listed}")
  if(NOT IS_SYMLINK "${folder}" AND IS_DIRECTORY "${folder}")
    file(GLOB veluma_inside LIST_DIRECTORIES true "${folder}/*")
    if(NOT veluma_inside)
      message(STATUS "Removing ${folder}")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
  if(EXISTS "${folder}" OR IS_SYMLINK "${folder}" OR listed IN_LIST veluma_made_missing)
    list(APPEND veluma_kept "${listed}")
  endif()
endforeach()
if(EXISTS "${FOLDERS}")
  if(veluma_kept)
    list(REVERSE veluma_kept)
    list(JOIN veluma_kept "\n" veluma_lines)
    file(WRITE "${FOLDERS}" "${veluma_lines}\n")
  else()
    file(REMOVE "${FOLDERS}")
  endif()
endif()

if(veluma_missing)
  list(SORT veluma_missing)
  list(JOIN veluma_missing "\n  " veluma_named)
  message(FATAL_ERROR
          "These were installed but are not there, so they were not removed (was the prefix "
          "moved or removed by hand?):\n  ${veluma_named}\nWhat was there is removed. The "
          "lists of what the install made are kept in the build folder: put the installed "
          "files back where they were and run the uninstall again to remove the rest.")
endif()
