#pragma once
// The application's folders: the one beside the application (VELUMA_HOME, or
// the user's data folder) and the preferences folder.

#include <QString>
#include <QStringList>

namespace veluma {

// The application folder: $VELUMA_HOME when set, else <XDG data>/Veluma.
QString applicationFolder();

// A folder that could not be made or filled, and the system's reason ("No
// space left on device").
struct FolderNotWritten {
    QString folder;
    QString reason;
    bool isEmpty() const { return folder.isEmpty(); }
};

// Makes the application folder when it is not there (the first start), and
// gives an application folder without "Commands" the folders that ship with
// the program (from shippedData) that it lacks, each copied whole before it
// is moved into place, "Commands" last; what the folder holds is never
// replaced, and nothing another user owns or can change is taken
// (isTrustedPath, isTrustedEntry). A first start without shipped folders
// makes an empty "Commands". At every start makes "Image Layouts" when it is
// missing. Returns false, having done nothing, when the application folder
// cannot be created or is not to be used (untrustedFolderMessage). When the
// application folder, a shipped folder or "Commands" could not be made or
// written, the copying stops there, with "Commands" not in place, and
// notWritten (when given) names the folder and why.
bool prepareApplicationFolder(const QString& shippedData, FolderNotWritten* notWritten = nullptr);

// Why the program does not use folder (the application folder or one of its
// folders), as a message that names it, or empty when it may: the folder, or
// one on its way, belongs to another user or others can change it
// (distrustOf). A folder not made yet is judged by the one it would be made in.
QString untrustedFolderMessage(const QString& folder);

// Whether folder is there and the program may use it, as above.
bool isUsableFolder(const QString& folder);

// The message of untrustedFolderMessage for each folder of the application
// folder that the program uses ("Commands" and its cache, the event layouts,
// the libraries and their databases, the watermarks) that is there and not
// to be used; a folder inside one named is not named again.
QStringList untrustedProgramFolderMessages();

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
