# Writes the list of the files this install put in place, one whole path a
# line, without DESTDIR: install_files.txt in the build folder, which the
# uninstall target reads. CMake's own install_manifest.txt cannot be read
# back whole: it writes its list of installed files with each ";" as a line
# end, so a prefix holding one is parted in two. Every file here is installed
# under the prefix, so the list's items are joined again at each ";" that
# does not begin another file of the prefix.
# Run last in `cmake --install`; veluma_files_record is the list to write.

cmake_policy(VERSION 3.25)

set(veluma_files "${CMAKE_INSTALL_MANIFEST_FILES}")
string(REPLACE ";${CMAKE_INSTALL_PREFIX}/" "\n${CMAKE_INSTALL_PREFIX}/" veluma_files
               "${veluma_files}")
file(WRITE "${veluma_files_record}" "${veluma_files}\n")
