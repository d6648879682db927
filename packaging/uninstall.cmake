# Removes an install of Veluma: every file that `cmake --install` listed in
# the build folder's install_files.txt (one whole path a line, so names with
# spaces or ";" are kept whole; install_manifest.txt, which parts a path at
# each ";", when an install made before that list was written is removed),
# then the folders of the shipped data it leaves
# empty, and refreshes the desktop's databases as the install did. What the
# databases' tools wrote for the install alone is removed, and so is every
# folder the install made (the prefix and the folders above it included, and
# the staging folder of a staged install) once empty: the prefix is left as
# it was before the install. The users' application folders and preferences
# are not the install's and stay.
#
#   cmake --build build --target uninstall
#
# FILES, MANIFEST: the lists of installed files; FOLDERS, DATABASES, STAGING: the
# lists of the folders the install made, of what the databases' tools made
# for it and of its staging folder (packaging/record_install_folders.cmake).
# With DESTDIR set, the files are removed under it, as a staged install put
# them there; a relative DESTDIR names the staging folder the install took it
# for, and a DESTDIR that is not the install's removes nothing. Every path is
# taken whole, so a prefix of any name is removed.
#
# What a list names that is not there (a prefix moved since the install) is
# named, and the lists are kept for an uninstall once it is back; the
# uninstall then fails, having removed what it found.

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/install_paths.cmake")

if(EXISTS "${FILES}")
  set(MANIFEST "${FILES}")
elseif(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "${FILES} is missing: it is written by cmake --install, "
                      "so there is no install of this build to remove")
endif()

# The staging folder: the one the install recorded, which DESTDIR must name,
# as given to the install or as an absolute path; without a record, DESTDIR
# as it is.
set(veluma_staging "$ENV{DESTDIR}")
set(veluma_staging_made "")
if(EXISTS "${STAGING}")
  veluma_read_items(veluma_record "${STAGING}")
  set(recorded_destdir "")
  set(recorded_staging "")
  foreach(line IN LISTS veluma_record)
    if(line MATCHES "^DESTDIR=(.*)$")
      veluma_path_of(recorded_destdir "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^STAGING=(.*)$")
      veluma_path_of(recorded_staging "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^MADE=(.+)$")
      list(APPEND veluma_staging_made "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(given "$ENV{DESTDIR}")
  if(NOT "${given}" STREQUAL "" AND NOT IS_ABSOLUTE "${given}")
    file(TO_CMAKE_PATH "${given}" given_clean)
    file(TO_CMAKE_PATH "${recorded_destdir}" recorded_clean)
    cmake_path(NORMAL_PATH given_clean)
    cmake_path(NORMAL_PATH recorded_clean)
    if("${given_clean}" STREQUAL "${recorded_clean}")
      set(given "${recorded_staging}")
    endif()
  endif()
  if(NOT "${given}" STREQUAL "")
    cmake_path(NORMAL_PATH given)
    string(REGEX REPLACE "(.)/$" "\\1" given "${given}")
  endif()
  if(NOT "${given}" STREQUAL "${recorded_staging}")
    if("${recorded_staging}" STREQUAL "")
      set(installed_where "was not staged: run the uninstall without DESTDIR")
    else()
      set(installed_where "was staged in ${recorded_staging}: run the uninstall with "
                          "DESTDIR=${recorded_staging}")
    endif()
    string(JOIN "" installed_where ${installed_where})
    message(FATAL_ERROR "DESTDIR=$ENV{DESTDIR} is not where the last install from this build "
                        "folder put its files, so nothing is removed. That install "
                        "${installed_where}.")
  endif()
  set(veluma_staging "${recorded_staging}")
endif()

set(veluma_missing "")

# The folders the install made, each inside the folders before it, so the
# list read backwards ends with the outermost. Which of them are not there is
# known before anything is removed.
set(veluma_made "")
set(veluma_made_missing "")
if(EXISTS "${FOLDERS}")
  veluma_read_items(veluma_made "${FOLDERS}")
  list(SORT veluma_made)
  list(REVERSE veluma_made)
  foreach(item IN LISTS veluma_made)
    veluma_path_of(listed "${item}")
    if(NOT IS_DIRECTORY "${veluma_staging}${listed}")
      list(APPEND veluma_made_missing "${item}")
      veluma_item_of(missing "${veluma_staging}${listed}")
      list(APPEND veluma_missing "${missing}")
    endif()
  endforeach()
endif()

veluma_read_items(veluma_installed "${MANIFEST}")
set(veluma_prefix "")
foreach(item IN LISTS veluma_installed)
  veluma_path_of(listed "${item}")
  if(listed MATCHES "^(.*)/bin/veluma$")
    set(veluma_prefix "${CMAKE_MATCH_1}")
  endif()
  set(file "${veluma_staging}${listed}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  else()
    veluma_item_of(missing "${file}")
    list(APPEND veluma_missing "${missing}")
  endif()
endforeach()

# Removes the folder at path, once it holds nothing; never one reached
# through a link.
function(veluma_remove_if_empty path)
  if(IS_SYMLINK "${path}" OR NOT IS_DIRECTORY "${path}")
    return()
  endif()
  veluma_holds_nothing(empty "${path}")
  if(empty)
    message(STATUS "Removing ${path}")
    file(REMOVE_RECURSE "${path}")
  endif()
endfunction()

if(NOT "${veluma_prefix}" STREQUAL "")
  set(veluma_share "${veluma_staging}${veluma_prefix}/share")
  # The shipped data's folder, once nothing but empty folders is left in it.
  set(veluma_data "${veluma_share}/veluma")
  veluma_everything_in(pattern "${veluma_data}")
  file(GLOB_RECURSE veluma_left "${pattern}")
  if(IS_DIRECTORY "${veluma_data}" AND "${veluma_left}" STREQUAL "")
    message(STATUS "Removing ${veluma_data}")
    file(REMOVE_RECURSE "${veluma_data}")
  endif()
  set(CMAKE_INSTALL_PREFIX "${veluma_prefix}")
  include("${CMAKE_CURRENT_LIST_DIR}/refresh_desktop.cmake")

  # A MIME database whose package folder is empty describes nothing: all
  # beside that folder is what update-mime-database wrote.
  veluma_holds_nothing(no_packages "${veluma_share}/mime/packages")
  if(IS_DIRECTORY "${veluma_share}/mime/packages" AND no_packages)
    veluma_everything_in(pattern "${veluma_share}/mime")
    file(GLOB veluma_generated LIST_DIRECTORIES true RELATIVE "${veluma_share}/mime" "${pattern}")
    foreach(name IN LISTS veluma_generated)
      if(NOT name STREQUAL "packages")
        message(STATUS "Removing ${veluma_share}/mime/${name}")
        file(REMOVE_RECURSE "${veluma_share}/mime/${name}")
      endif()
    endforeach()
  endif()
  # Likewise the desktop entries' cache without an entry to list.
  veluma_everything_in(pattern "${veluma_share}/applications")
  file(GLOB_RECURSE veluma_entries "${pattern}.desktop")
  if("${veluma_entries}" STREQUAL "" AND EXISTS "${veluma_share}/applications/mimeinfo.cache")
    message(STATUS "Removing ${veluma_share}/applications/mimeinfo.cache")
    file(REMOVE "${veluma_share}/applications/mimeinfo.cache")
  endif()
endif()

# What the databases' tools wrote that was not there before the install (a
# cache beside entries that had none, the folder of a media type), as the
# refresh above wrote it again without Veluma. With files missing, it is left
# as it is, and so is its record, which the uninstall needs once they are back.
if(EXISTS "${DATABASES}" AND "${veluma_missing}" STREQUAL "")
  veluma_read_items(veluma_databases "${DATABASES}")
  list(SORT veluma_databases)
  list(REVERSE veluma_databases)
  foreach(item IN LISTS veluma_databases)
    veluma_path_of(listed "${item}")
    set(path "${veluma_staging}${listed}")
    if(IS_SYMLINK "${path}")
      continue()
    elseif(IS_DIRECTORY "${path}")
      veluma_remove_if_empty("${path}")
    elseif(EXISTS "${path}")
      message(STATUS "Removing ${path}")
      file(REMOVE "${path}")
    endif()
  endforeach()
  file(REMOVE "${DATABASES}")
endif()

# The folders the install made, once empty. The record keeps those still
# there (they hold what is not the install's) and those that were not found.
set(veluma_kept "")
foreach(item IN LISTS veluma_made)
  veluma_path_of(listed "${item}")
  set(folder "${veluma_staging}${listed}")
  veluma_remove_if_empty("${folder}")
  list(FIND veluma_made_missing "${item}" was_missing)
  if(EXISTS "${folder}" OR IS_SYMLINK "${folder}" OR was_missing GREATER -1)
    list(APPEND veluma_kept "${item}")
  endif()
endforeach()
if(EXISTS "${FOLDERS}")
  if(NOT "${veluma_kept}" STREQUAL "")
    list(REVERSE veluma_kept)
    veluma_write_items("${FOLDERS}" ${veluma_kept})
  else()
    file(REMOVE "${FOLDERS}")
  endif()
endif()

if(NOT "${veluma_missing}" STREQUAL "")
  list(SORT veluma_missing)
  set(veluma_named "")
  foreach(item IN LISTS veluma_missing)
    veluma_path_of(path "${item}")
    string(APPEND veluma_named "\n  ${path}")
  endforeach()
  message(FATAL_ERROR
          "These were installed but are not there, so they were not removed (was the prefix "
          "moved or removed by hand?):${veluma_named}\nWhat was there is removed. The "
          "lists of what the install made are kept in the build folder: put the installed "
          "files back where they were and run the uninstall again to remove the rest.")
endif()

# The staging folder, and the folders above it that the install made, once
# empty: the install is gone.
list(SORT veluma_staging_made)
list(REVERSE veluma_staging_made)
foreach(item IN LISTS veluma_staging_made)
  veluma_path_of(folder "${item}")
  veluma_remove_if_empty("${folder}")
endforeach()
file(REMOVE "${STAGING}")
