#pragma once
// Finds the folders that ship with the program (watermarks, event layouts,
// masks, overlays, "Commands") from where the program lies, never from a path
// written into it when it was built: beside a program run from its build
// folder, the ones assembled there; beside an installed program, the ones
// installed with it, wherever the installation was put or moved.

#include <QString>

namespace veluma {

struct ShippedDataPlaces {
    QString programFolder; // the folder that holds the running program
    QString xdgDataDirs;   // $XDG_DATA_DIRS as the desktop set it
};

// The first of: "data" in the build folder that holds the program, that is
// the program's folder or its parent ("build/tests" of a test program) when
// it holds the build's "CMakeCache.txt"; the "share/veluma" beside the
// program's folder ("<prefix>/bin" next to "<prefix>/share"); "veluma" in
// each absolute folder of xdgDataDirs in its order ("/usr/local/share:/usr/share"
// when empty). Only a folder the user can trust counts (isTrustedPath): one
// that another user owns or can change is passed over. Empty when none is found.
QString findShippedData(const ShippedDataPlaces& places);

} // namespace veluma
