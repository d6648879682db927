# Notes, before an install puts anything in place, what it is about to make
# that is not there yet, so that the uninstall target removes that and
# nothing that was there before. Two lists in the build folder, one whole path
# a line, without DESTDIR (as install_manifest.txt), read as UTF-8:
#   install_folders.txt: the folders it puts files in, the prefix and the
#     folders above it included (up to DESTDIR's own folder, which is not
#     the install's), removed by the uninstall once empty;
#   install_databases.txt: the files and folders of the desktop's databases
#     that the refresh after the install will write and that are not there
#     yet, removed by the uninstall after its own refresh.
# Run first in `cmake --install`.
#
# veluma_data_source, veluma_icons_source: the build's folders installed as
# share/veluma and share/icons. veluma_folders_record, veluma_databases_record:
# the lists to write.

set(veluma_folders bin share share/applications share/mime share/mime/packages share/icons
                   share/veluma)
foreach(pair "${veluma_data_source}|share/veluma" "${veluma_icons_source}|share/icons")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 destination)
  file(GLOB_RECURSE inside LIST_DIRECTORIES true RELATIVE "${source}" "${source}/*")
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

# Whether path is the prefix, inside it or above it.
function(veluma_of_this_prefix path result)
  string(FIND "${path}/" "${CMAKE_INSTALL_PREFIX}/" inside)
  string(FIND "${CMAKE_INSTALL_PREFIX}/" "${path}/" above)
  if(inside EQUAL 0 OR above EQUAL 0)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Writes record: what an earlier install into this prefix made (it stays one
# the installs made), then each of the paths, relative to the prefix or
# absolute, that is not there now.
function(veluma_record record)
  set(made "")
  if(EXISTS "${record}")
    file(STRINGS "${record}" earlier ENCODING UTF-8)
    foreach(path IN LISTS earlier)
      veluma_of_this_prefix("${path}" ours)
      if(ours)
        list(APPEND made "${path}")
      endif()
    endforeach()
  endif()
  foreach(path IN LISTS ARGN)
    if(NOT IS_ABSOLUTE "${path}")
      set(path "${CMAKE_INSTALL_PREFIX}/${path}")
    endif()
    if(NOT EXISTS "$ENV{DESTDIR}${path}" AND NOT IS_SYMLINK "$ENV{DESTDIR}${path}")
      list(APPEND made "${path}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES made)
  list(JOIN made "\n" lines)
  file(WRITE "${record}" "${lines}\n")
endfunction()

# The prefix and the folders above it that the install will make.
set(veluma_above "")
set(path "${CMAKE_INSTALL_PREFIX}")
while(NOT path STREQUAL "/" AND NOT path STREQUAL "")
  list(APPEND veluma_above "${path}")
  get_filename_component(parent "${path}" DIRECTORY)
  if(parent STREQUAL path)
    break()
  endif()
  set(path "${parent}")
endwhile()

veluma_record("${veluma_folders_record}" ${veluma_above} ${veluma_folders})
if("$ENV{DESTDIR}" STREQUAL "")
  veluma_record("${veluma_databases_record}" ${veluma_generated})
else()
  # A staged install refreshes no database (refresh_desktop.cmake).
  veluma_record("${veluma_databases_record}")
endif()
