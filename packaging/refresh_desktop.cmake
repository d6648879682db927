# Tells the desktop about the installed desktop entry, project file type and
# icon: refreshes the MIME, desktop-entry and icon-theme databases beside the
# installed files. A staged install (DESTDIR set, as a package build makes)
# leaves this to the package's own triggers. Run at the end of
# `cmake --install` and by the uninstall target.
set(veluma_share "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share")
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()

function(veluma_refresh tool package what)
  find_program(veluma_tool_${tool} ${tool})
  if(NOT veluma_tool_${tool})
    message(STATUS "${tool} (Debian ${package}) not found: run it on ${ARGN} by hand "
                   "for the desktop to know ${what}")
    return()
  endif()
  execute_process(COMMAND "${veluma_tool_${tool}}" ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    message(WARNING "${tool} ${ARGN} failed (${failed}): the desktop may not know ${what} yet")
  endif()
endfunction()

if(IS_DIRECTORY "${veluma_share}/mime/packages")
  veluma_refresh(update-mime-database shared-mime-info "Veluma's project files"
                 "${veluma_share}/mime")
endif()
if(IS_DIRECTORY "${veluma_share}/applications")
  veluma_refresh(update-desktop-database desktop-file-utils "which files Veluma opens"
                 -q "${veluma_share}/applications")
endif()
# A theme without a cache is read afresh; one with a cache needs it rebuilt.
if(EXISTS "${veluma_share}/icons/hicolor/icon-theme.cache")
  veluma_refresh(gtk-update-icon-cache gtk-update-icon-cache "Veluma's icon"
                 -q -t -f "${veluma_share}/icons/hicolor")
endif()
