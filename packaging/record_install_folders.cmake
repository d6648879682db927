# Notes, before an install puts anything in place, which of the folders it
# puts files in are not there yet, in the build folder's install_folders.txt
# (one whole path a line, without DESTDIR, as install_manifest.txt): the
# uninstall target removes the folders an install made once they are empty,
# and never one that was there before. Run first in `cmake --install`.
#
# veluma_data_source, veluma_icons_source: the build's folders installed as
# share/veluma and share/icons. veluma_folders_record: the list to write.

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

set(veluma_made "")
# A folder an earlier install into this prefix made stays one the installs made.
if(EXISTS "${veluma_folders_record}")
  file(STRINGS "${veluma_folders_record}" veluma_earlier)
  foreach(folder IN LISTS veluma_earlier)
    string(FIND "${folder}" "${CMAKE_INSTALL_PREFIX}/" at)
    if(at EQUAL 0)
      list(APPEND veluma_made "${folder}")
    endif()
  endforeach()
endif()
foreach(folder IN LISTS veluma_folders)
  set(path "${CMAKE_INSTALL_PREFIX}/${folder}")
  if(NOT IS_DIRECTORY "$ENV{DESTDIR}${path}")
    list(APPEND veluma_made "${path}")
  endif()
endforeach()
list(REMOVE_DUPLICATES veluma_made)
list(JOIN veluma_made "\n" veluma_lines)
file(WRITE "${veluma_folders_record}" "${veluma_lines}\n")
