# Paths in the lists of the install and uninstall scripts. A CMake list parts
# its items at every ";" and holds together what lies between "[" and "]", so
# a path holding one of them (a prefix "a;b") would become two items, or two
# paths one. The scripts keep each path of a list as an item without them
# (veluma_item_of) and take the path back (veluma_path_of) where they use it.
# An item keeps every "/" and the path's other characters in their order, so
# the item of a folder still begins the items of what is inside it, and
# sorting the items still puts a folder before its contents.

cmake_policy(VERSION 3.25)

# out = the item of path: "%", ";", "[", "]" and "\" written as "%" and their
# code in hexadecimal.
function(veluma_item_of out path)
  string(REPLACE "%" "%25" path "${path}")
  string(REPLACE ";" "%3B" path "${path}")
  string(REPLACE "[" "%5B" path "${path}")
  string(REPLACE "]" "%5D" path "${path}")
  string(REPLACE "\\" "%5C" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# out = the path of item, as veluma_item_of was given it. Every "%" of an item
# begins one of its codes, so the codes are taken back one kind at a time,
# "%25" last.
function(veluma_path_of out item)
  string(REPLACE "%5C" "\\" item "${item}")
  string(REPLACE "%5D" "]" item "${item}")
  string(REPLACE "%5B" "[" item "${item}")
  string(REPLACE "%3B" ";" item "${item}")
  string(REPLACE "%25" "%" item "${item}")
  set(${out} "${item}" PARENT_SCOPE)
endfunction()

# out = the items of the paths in file, one whole path a line (the form of
# install_manifest.txt), read as they are (UTF-8 or not); empty lines are
# passed over.
function(veluma_read_items out file)
  file(READ "${file}" text)
  veluma_item_of(text "${text}")
  string(REPLACE "\n" ";" items "${text}")
  list(FILTER items EXCLUDE REGEX "^$")
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

# Writes the paths of the items after file into file, one a line.
function(veluma_write_items file)
  set(lines "")
  foreach(item IN LISTS ARGN)
    veluma_path_of(path "${item}")
    string(APPEND lines "${path}\n")
  endforeach()
  file(WRITE "${file}" "${lines}")
endfunction()

# out = a file(GLOB) pattern for everything in folder, whatever the folder's
# name: its "[", "*" and "?" are matched as themselves.
function(veluma_everything_in out folder)
  string(REPLACE "[" "[[]" folder "${folder}")
  string(REPLACE "*" "[*]" folder "${folder}")
  string(REPLACE "?" "[?]" folder "${folder}")
  set(${out} "${folder}/*" PARENT_SCOPE)
endfunction()

# out = TRUE when folder holds nothing at all (hidden entries count), else
# FALSE.
function(veluma_holds_nothing out folder)
  veluma_everything_in(pattern "${folder}")
  file(GLOB inside LIST_DIRECTORIES true "${pattern}")
  if("${inside}" STREQUAL "")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The staging folder of a `cmake --install` run with DESTDIR set: DESTDIR
# itself when absolute; a relative one is taken from the folder the command
# was run in, as the install's own copying takes it. out = "" without
# DESTDIR. Only `cmake --install` knows that folder: the uninstall target runs
# in the build folder, and takes the staging folder from the install's record.
function(veluma_staging_folder out destdir)
  if("${destdir}" STREQUAL "")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  get_filename_component(absolute "${destdir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(${out} "${absolute}" PARENT_SCOPE)
endfunction()
