#pragma once
// The project file state held by the main window: the streams of the file
// being written or read, the file last written, the restoring flag, the
// project handed over by the desktop and the missing-image dialog's answers.

#include <memory>

#include <QFileInfo>
#include <QString>

namespace veluma {
class ProjectLineReader;
class ProjectLineWriter;
} // namespace veluma

// The project file handed over by the desktop. Assigning a path marks it as
// freshly handed over, so that the load confirmation shown next opens it
// without a dialog; the confirmation (or an open) takes that mark away.
struct HandedOverFile {
    QString path;
    bool fresh = false;

    HandedOverFile& operator=(const QString& p) {
        path = p;
        fresh = true;
        return *this;
    }
    operator const QString&() const { return path; }
    bool isEmpty() const { return path.isEmpty(); }
    friend bool operator==(const HandedOverFile& a, const QString& b) { return a.path == b; }
    friend bool operator==(const QString& a, const HandedOverFile& b) { return a == b.path; }
};

struct ProjectFileState {
    std::shared_ptr<veluma::ProjectLineWriter> fileOStream; // only during a save
    std::shared_ptr<veluma::ProjectLineReader> fileIStream; // only during an open
    bool file_saved = false;
    QString file_saved_folderitem;
    bool loading = false;     // option handlers skip their dialogs while true
    HandedOverFile open_file; // project handed over by the desktop
    bool bypass_Missing_file_dialog = false;
    bool dialog_cancel = false; // "Skip File" rather than "Find File"
};

// The title a print job carries in the printer's queue, and the name of the
// PDF file it offers: the page's kind, after the project's name once the work
// was saved to or opened from a project ("Wedding Contact Sheet"), so the
// prints of each page of one project go to files of their own.
inline QString printJobTitle(const ProjectFileState& state, const QString& pageKind) {
    if (state.file_saved && !state.file_saved_folderitem.isEmpty())
        return QFileInfo(state.file_saved_folderitem).completeBaseName() + QLatin1Char(' ') +
               pageKind;
    return pageKind;
}
