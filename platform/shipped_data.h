#pragma once
// Finds the folders that ship with the program (watermarks, event layouts,
// masks, overlays, "Commands"): beside a program run from its build tree, the
// ones assembled there; beside an installed program, the ones installed with
// it, wherever the installation was put or moved.

#include <QString>

namespace veluma {

struct ShippedDataPlaces {
    QString programFolder; // the folder that holds the running program
    QString buildTree;     // the build tree the program was built in
    QString buildData;     // the shipped folders assembled in that tree
    QString xdgDataDirs;   // $XDG_DATA_DIRS as the desktop set it
};

// The first of: buildData, when programFolder lies in buildTree; the
// "share/veluma" beside the program's folder ("<prefix>/bin" next to
// "<prefix>/share"); "veluma" in each absolute folder of xdgDataDirs in its
// order ("/usr/local/share:/usr/share" when empty). A program outside its
// build tree never takes the build tree's folders, even while they exist.
// Empty when none is a folder.
QString findShippedData(const ShippedDataPlaces& places);

} // namespace veluma
