# Notes, before an install puts anything in place, what it is about to make
# that is not there yet, so that the uninstall target removes that and
# nothing that was there before. Three lists in the build folder, one whole
# path a line, as install_manifest.txt:
#   install_folders.txt: the folders it puts files in, the prefix and the
#     folders above it included (up to the staging folder, which has a list
#     of its own), without DESTDIR, removed by the uninstall once empty;
#   install_databases.txt: the files and folders of the desktop's databases
#     that the refresh after the install will write and that are not there
#     yet, removed by the uninstall after its own refresh;
#   install_staging.txt: "DESTDIR=" and DESTDIR as it was given, "STAGING="
#     and the folder it names (a relative DESTDIR is taken from the folder
#     `cmake --install` was run in), then "MADE=" and each folder of the
#     staging folder's path that the install makes, the staging folder
#     among them, which the uninstall removes once empty.
# Run first in `cmake --install`.
#
# veluma_data_source, veluma_icons_source: the build's folders installed as
# share/veluma and share/icons. veluma_folders_record, veluma_databases_record,
# veluma_staging_record: the lists to write.

cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/install_paths.cmake")

veluma_staging_folder(veluma_staging "$ENV{DESTDIR}")
veluma_item_of(veluma_prefix_item "${CMAKE_INSTALL_PREFIX}")

set(veluma_folders bin share share/applications share/mime share/mime/packages share/icons
                   share/veluma)
foreach(pair "${veluma_data_source}|share/veluma" "${veluma_icons_source}|share/icons")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 destination)
  veluma_everything_in(pattern "${source}")
  file(GLOB_RECURSE inside LIST_DIRECTORIES true RELATIVE "${source}" "${pattern}")
  foreach(item IN LISTS inside)
    if(IS_DIRECTORY "${source}/${item}")
      list(APPEND veluma_folders "${destination}/${item}")
    endif()
  endforeach()
endforeach()

# What update-mime-database and update-desktop-database write (the folder of
# the project file's media type among them). The icon theme's cache is only
# ever rewritten, never made.
set(veluma_generated share/applications/mimeinfo.cache share/mime/application)
foreach(name XMLnamespaces aliases generic-icons globs globs2 icons magic mime.cache subclasses
             treemagic types version)
  list(APPEND veluma_generated "share/mime/${name}")
endforeach()

# Whether the path of item is the prefix, inside it or above it.
function(veluma_of_this_prefix item result)
  string(FIND "${item}/" "${veluma_prefix_item}/" inside)
  string(FIND "${veluma_prefix_item}/" "${item}/" above)
  if(inside EQUAL 0 OR above EQUAL 0)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Writes record: what an earlier install into this prefix made (it stays one
# the installs made), then each of the paths whose items follow, relative to
# the prefix or absolute, that is not there now.
function(veluma_record record)
  set(made "")
  if(EXISTS "${record}")
    veluma_read_items(earlier "${record}")
    foreach(item IN LISTS earlier)
      veluma_of_this_prefix("${item}" ours)
      if(ours)
        list(APPEND made "${item}")
      endif()
    endforeach()
  endif()
  foreach(item IN LISTS ARGN)
    if(NOT IS_ABSOLUTE "${item}")
      set(item "${veluma_prefix_item}/${item}")
    endif()
    veluma_path_of(path "${item}")
    if(NOT EXISTS "${veluma_staging}${path}" AND NOT IS_SYMLINK "${veluma_staging}${path}")
      list(APPEND made "${item}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES made)
  veluma_write_items("${record}" ${made})
endfunction()

# The items of path and the folders above it, up to "/", innermost first.
function(veluma_path_and_above out path)
  set(items "")
  while(NOT path STREQUAL "/" AND NOT path STREQUAL "")
    veluma_item_of(item "${path}")
    list(APPEND items "${item}")
    get_filename_component(parent "${path}" DIRECTORY)
    if(parent STREQUAL path)
      break()
    endif()
    set(path "${parent}")
  endwhile()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

veluma_path_and_above(veluma_above "${CMAKE_INSTALL_PREFIX}")
veluma_record("${veluma_folders_record}" ${veluma_above} ${veluma_folders})
if("${veluma_staging}" STREQUAL "")
  veluma_record("${veluma_databases_record}" ${veluma_generated})
else()
  # A staged install refreshes no database (refresh_desktop.cmake).
  veluma_record("${veluma_databases_record}")
endif()

# The staging folder and what of its path the install makes. An install
# again into the same staging folder keeps what the first one made there.
set(veluma_staging_made "")
if(EXISTS "${veluma_staging_record}")
  veluma_read_items(earlier "${veluma_staging_record}")
  veluma_item_of(staging_item "${veluma_staging}")
  list(FIND earlier "STAGING=${staging_item}" same)
  if(same GREATER -1)
    foreach(line IN LISTS earlier)
      if(line MATCHES "^MADE=(.+)$")
        list(APPEND veluma_staging_made "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endif()
endif()
if(NOT "${veluma_staging}" STREQUAL "")
  veluma_path_and_above(staging_path "${veluma_staging}")
  foreach(item IN LISTS staging_path)
    veluma_path_of(path "${item}")
    if(NOT EXISTS "${path}" AND NOT IS_SYMLINK "${path}")
      list(APPEND veluma_staging_made "${item}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES veluma_staging_made)
endif()
veluma_item_of(destdir_item "$ENV{DESTDIR}")
veluma_item_of(staging_item "${veluma_staging}")
set(veluma_staging_lines "DESTDIR=${destdir_item}" "STAGING=${staging_item}")
foreach(item IN LISTS veluma_staging_made)
  list(APPEND veluma_staging_lines "MADE=${item}")
endforeach()
veluma_write_items("${veluma_staging_record}" ${veluma_staging_lines})
