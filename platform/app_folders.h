#pragma once
// The application's folders: the one beside the application (VELUMA_HOME, or
// the user's data folder) and the preferences folder.

#include <QString>

namespace veluma {

// The application folder: $VELUMA_HOME when set, else <XDG data>/Veluma.
QString applicationFolder();

// Makes the application folder when it is not there (the first start), and
// gives an application folder without "Commands" the folders that ship with
// the program (from shippedData) that it lacks, each copied whole before it
// is moved into place, "Commands" last; what the folder holds is never
// replaced, and nothing another user owns or can change is taken
// (isTrustedPath, isTrustedEntry). A first start without shipped folders
// makes an empty "Commands". At every start makes "Image Layouts" when it is
// missing. Returns false when the application folder cannot be created.
bool prepareApplicationFolder(const QString& shippedData);

// The folder that holds the preference file.
QString preferencesFolder();

// Removes the copies that a save stopped part-way left beside the program's
// own files (see isStraySaveCopy): in the preferences folder, the application
// folder, and its folders of event layouts, libraries, library databases and
// watermarks. Nothing else is looked at.
void removeStraySaveCopiesInProgramFolders();

// path + "/" + name, the way every path of the program is built.
QString childPath(const QString& folder, const QString& name);

} // namespace veluma
