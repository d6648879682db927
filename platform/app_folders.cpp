#include "platform/app_folders.h"

#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/trusted_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace veluma {

QString applicationFolder() {
    const QByteArray home = qgetenv("VELUMA_HOME");
    if (!home.isEmpty()) return QDir(QString::fromLocal8Bit(home)).absolutePath();
    return childPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                     QStringLiteral("Veluma"));
}

QString preferencesFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
}

QString childPath(const QString& folder, const QString& name) {
    if (folder.endsWith(QLatin1Char('/'))) return folder + name;
    return folder + QLatin1Char('/') + name;
}

namespace {

// Copies every folder and file of from into to, never over a file that is
// there. Links are not followed, and an entry another user owns or can change
// is passed over, a folder with everything in it.
void copyShippedFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& item : sortedChildren(from)) {
        const QFileInfo info(item);
        if (info.isSymLink() || !isTrustedEntry(item)) continue;
        const QString target = childPath(to, info.fileName());
        if (info.isDir())
            copyShippedFolder(item, target);
        else if (info.isFile() && !QFileInfo::exists(target))
            QFile::copy(item, target);
    }
}

} // namespace

bool prepareApplicationFolder(const QString& shippedData) {
    const QString root = applicationFolder();
    if (!QFileInfo(root).isDir()) {
        if (!QDir().mkpath(root)) return false;
        QDir().mkpath(childPath(root, QStringLiteral("Commands")));
        if (!shippedData.isEmpty() && QFileInfo(shippedData).isDir() && isTrustedPath(shippedData))
            copyShippedFolder(shippedData, root);
    }
    // The event layout files are written and listed there: a start without it
    // (the user removed it) makes it again, empty.
    QDir().mkpath(childPath(root, QStringLiteral("Image Layouts")));
    return true;
}

void removeStraySaveCopiesInProgramFolders() {
    removeStraySaveCopies(preferencesFolder());
    const QString root = applicationFolder();
    removeStraySaveCopies(root);
    for (const char* folder : {"Image Layouts", "Image Masks", "Image Masks/Mask Database",
                               "Image Overlays", "Image Overlays/Overlay Database", "Watermarks"}) {
        // A folder reached through a link is not the program's own: it is left alone.
        QString path = root;
        bool own = true;
        for (const QString& name : QString::fromLatin1(folder).split(QLatin1Char('/'))) {
            path = childPath(path, name);
            if (QFileInfo(path).isSymLink()) own = false;
        }
        if (own) removeStraySaveCopies(path);
    }
}

} // namespace veluma
