# Tells the desktop about the installed desktop entry, project file type and
# icon: refreshes the MIME, desktop-entry and icon-theme databases beside the
# installed files. A staged install (DESTDIR set, as a package build makes)
# leaves this to the package's own triggers. Run at the end of
# `cmake --install` and by the uninstall target, which sets veluma_staging to
# the staging folder of the install it removes.
cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/install_paths.cmake")
if(NOT DEFINED veluma_staging)
  veluma_staging_folder(veluma_staging "$ENV{DESTDIR}")
endif()
if(NOT "${veluma_staging}" STREQUAL "")
  return()
endif()
set(veluma_share "${CMAKE_INSTALL_PREFIX}/share")

# Runs tool with the options after folder, then folder, which stays one
# argument whatever its name holds.
function(veluma_refresh tool package what folder)
  find_program(veluma_tool_${tool} ${tool})
  if(NOT veluma_tool_${tool})
    message(STATUS "${tool} (Debian ${package}) not found: run it on ${folder} by hand "
                   "for the desktop to know ${what}")
    return()
  endif()
  execute_process(COMMAND "${veluma_tool_${tool}}" ${ARGN} "${folder}" RESULT_VARIABLE failed)
  if(failed)
    message(WARNING "${tool} ${folder} failed (${failed}): the desktop may not know ${what} yet")
  endif()
endfunction()

if(IS_DIRECTORY "${veluma_share}/mime/packages")
  veluma_refresh(update-mime-database shared-mime-info "Veluma's project files"
                 "${veluma_share}/mime")
endif()
if(IS_DIRECTORY "${veluma_share}/applications")
  veluma_refresh(update-desktop-database desktop-file-utils "which files Veluma opens"
                 "${veluma_share}/applications" -q)
endif()
# A theme without a cache is read afresh; one with a cache needs it rebuilt.
if(EXISTS "${veluma_share}/icons/hicolor/icon-theme.cache")
  veluma_refresh(gtk-update-icon-cache gtk-update-icon-cache "Veluma's icon"
                 "${veluma_share}/icons/hicolor" -q -t -f)
endif()
