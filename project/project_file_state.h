#pragma once
// The project file state held by the main window: the streams of the file
// being written or read, the file last written, the restoring flag, the
// project handed over by the desktop and the missing-image dialog's answers.

#include <memory>

#include <QString>
#include <QTextStream>

struct ProjectFileState {
    std::shared_ptr<QTextStream> fileOStream; // only during a save
    std::shared_ptr<QTextStream> fileIStream; // only during an open
    bool file_saved = false;
    QString file_saved_folderitem;
    bool loading = false; // option handlers skip their dialogs while true
    QString open_file;    // project handed over by the desktop
    bool bypass_Missing_file_dialog = false;
    bool dialog_cancel = false; // "Skip File" rather than "Find File"
};
