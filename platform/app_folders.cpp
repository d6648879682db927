#include "platform/app_folders.h"

#include "platform/file_replace.h"
#include "platform/files.h"

#include <QDir>
#include <QDirIterator>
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

// Copies every folder and file of shipped into root, never over a file that is there.
void copyShippedFolders(const QString& shipped, const QString& root) {
    if (shipped.isEmpty() || !QFileInfo(shipped).isDir()) return;
    const QDir source(shipped);
    QDirIterator it(shipped, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QFileInfo info(from);
        if (info.isSymLink()) continue;
        const QString to = childPath(root, source.relativeFilePath(from));
        if (info.isDir())
            QDir().mkpath(to);
        else if (!QFileInfo::exists(to))
            QFile::copy(from, to);
    }
}

} // namespace

bool prepareApplicationFolder(const QString& shippedData) {
    const QString root = applicationFolder();
    if (!QFileInfo(root).isDir()) {
        if (!QDir().mkpath(root)) return false;
        QDir().mkpath(childPath(root, QStringLiteral("Commands")));
        copyShippedFolders(shippedData, root);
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
