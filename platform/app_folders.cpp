#include "platform/app_folders.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/trusted_paths.h"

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

// A copy on its way into the application folder is built under a name of
// this form beside the place it goes, and moved there once whole.
constexpr char kCopyInProgress[] = ".veluma-new-";

// Whether name is one that freshFolderFor gives: "." + name + kCopyInProgress
// + six letters or digits.
bool isCopyInProgress(const QString& name) {
    static const QRegularExpression form(QStringLiteral("^\\..+\\.veluma-new-[A-Za-z0-9]{6}$"));
    return form.match(name).hasMatch();
}

// A new empty folder in folder for a copy that is to become folder/name, with
// the mode a folder made there would have; empty when none can be made.
QString freshFolderFor(const QString& folder, const QString& name) {
    QByteArray form = QFile::encodeName(
        childPath(folder, QLatin1Char('.') + name + QLatin1String(kCopyInProgress)) +
        QStringLiteral("XXXXXX"));
    if (!::mkdtemp(form.data())) return QString();
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(form.constData(), 0777 & ~mask);
    return QFile::decodeName(form);
}

// Moves the whole copy at from to to, never over anything there.
bool moveIntoPlace(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return true;
    // A file system that cannot refuse to replace: a rename onto a folder that
    // is there (an empty one) would replace it, so it is looked for first.
    struct stat st {};
    if (errno != EINVAL || ::lstat(target.constData(), &st) == 0) return false;
    return ::rename(source.constData(), target.constData()) == 0;
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes folder and the folders on its way that are not there. False, with
// the system's reason in why, when one cannot be made.
bool makeFolderPath(const QString& folder, QString* why) {
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    for (qsizetype end = 1; end <= path.size(); ++end) {
        if (end < path.size() && path[end] != '/') continue;
        if (::mkdir(path.left(end).constData(), 0777) != 0 && errno != EEXIST) {
            *why = systemReason(errno);
            return false;
        }
    }
    if (QFileInfo(folder).isDir()) return true;
    *why = systemReason(ENOTDIR);
    return false;
}

// Copies the file from to the new file to, with from's permissions. False,
// with no file left at to and the system's reason in why, when it cannot be
// written whole.
bool copyFile(const QString& from, const QString& to, QString* why) {
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly)) {
        *why = in.errorString();
        return false;
    }
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        *why = out.errorString();
        return false;
    }
    QByteArray block;
    bool whole = true;
    while (whole && !(block = in.read(1 << 16)).isEmpty()) {
        // A write that stops short is tried again for the rest, which
        // fails with the system's reason.
        for (qint64 done = 0, n = 0; whole && done < block.size(); done += n)
            whole = (n = out.write(block.constData() + done, block.size() - done)) > 0;
    }
    if (whole && in.error() != QFileDevice::NoError) {
        *why = in.errorString();
        whole = false;
    } else if (!whole) {
        *why = out.errorString();
    }
    out.close();
    if (whole && out.error() != QFileDevice::NoError) {
        *why = out.errorString();
        whole = false;
    }
    if (!whole) {
        out.remove();
        return false;
    }
    out.setPermissions(in.permissions());
    return true;
}

// Copies every folder and file of from into the folder to, never over a file
// that is there. Links are not followed, and an entry another user owns or
// can change is passed over, a folder with everything in it. False, with the
// system's reason in why, at the first folder or file that was to be copied
// and could not be.
bool copyShippedFolder(const QString& from, const QString& to, QString* why) {
    if (!makeFolderPath(to, why)) return false;
    for (const QString& item : sortedChildren(from)) {
        const QFileInfo info(item);
        if (info.isSymLink() || !isTrustedEntry(item)) continue;
        const QString target = childPath(to, info.fileName());
        if (info.isDir()) {
            if (!copyShippedFolder(item, target, why)) return false;
        } else if (info.isFile() && !QFileInfo::exists(target)) {
            if (!copyFile(item, target, why)) return false;
        }
    }
    return true;
}

// Puts each shipped folder that root lacks into root, whole: it is copied
// into a fresh folder and moved into place once complete, so a start stopped
// part-way leaves each folder whole or absent, and the next start copies the
// absent ones. "Commands" goes last (made empty when nothing of that name
// ships), so a "Commands" folder in place means every other one was put in
// place before it. Nothing that root holds is replaced or added to. The
// first folder that cannot be put in place ends the filling, and is the
// one returned, with why.
FolderNotWritten fillFromShippedFolders(const QString& root, const QString& shippedData) {
    QStringList names;
    for (const QString& item : sortedChildren(shippedData)) {
        const QFileInfo info(item);
        if (info.isDir() && !info.isSymLink() && isTrustedEntry(item) &&
            info.fileName() != QLatin1String("Commands"))
            names << info.fileName();
    }
    names << QStringLiteral("Commands");
    for (const QString& name : names) {
        const QString target = childPath(root, name);
        struct stat st {};
        if (::lstat(QFile::encodeName(target).constData(), &st) == 0) continue;
        const QString fresh = freshFolderFor(root, name);
        if (fresh.isEmpty()) return {target, systemReason(errno)};
        const QString from = childPath(shippedData, name);
        const QFileInfo source(from);
        QString why;
        const bool copied = !source.isDir() || source.isSymLink() || !isTrustedEntry(from) ||
                            copyShippedFolder(from, fresh, &why);
        if (copied && !moveIntoPlace(fresh, target)) why = systemReason(errno);
        if (!why.isEmpty()) {
            QDir(fresh).removeRecursively();
            return {target, why};
        }
    }
    return {};
}

// Removes the copies that a start stopped part-way left in root.
void removeCopiesInProgress(const QString& root) {
    for (const QString& item : sortedChildren(root)) {
        const QFileInfo info(item);
        if (info.isDir() && !info.isSymLink() && isCopyInProgress(info.fileName()) &&
            isTrustedEntry(item))
            QDir(item).removeRecursively();
    }
}

} // namespace

bool prepareApplicationFolder(const QString& shippedData, FolderNotWritten* notWritten) {
    FolderNotWritten failed;
    if (!notWritten) notWritten = &failed;
    const QString root = applicationFolder();
    if (!untrustedFolderMessage(root).isEmpty()) return false;
    struct stat st {};
    const bool firstStart = ::lstat(QFile::encodeName(root).constData(), &st) != 0;
    if (firstStart && !makeFolderPath(root, &notWritten->reason)) {
        notWritten->folder = root;
        return false;
    }
    if (!QFileInfo(root).isDir()) return false;
    removeCopiesInProgress(root);
    // An application folder without "Commands" (new, made by hand, or left
    // by a start stopped while it copied) gets the shipped folders it lacks.
    // Without shipped folders a first start still makes "Commands" and goes
    // on; a later start finds none and says the installation is incomplete.
    const QString commands = childPath(root, QStringLiteral("Commands"));
    if (::lstat(QFile::encodeName(commands).constData(), &st) != 0) {
        if (!shippedData.isEmpty() && QFileInfo(shippedData).isDir() && isTrustedPath(shippedData))
            *notWritten = fillFromShippedFolders(root, shippedData);
        else if (firstStart && ::mkdir(QFile::encodeName(commands).constData(), 0777) != 0)
            *notWritten = {commands, systemReason(errno)};
    }
    // The event layout files are written and listed there: a start without it
    // (the user removed it) makes it again, empty. A folder still without
    // "Commands" is left to be filled whole by a later start.
    if (QFileInfo(commands).isDir())
        QDir().mkpath(childPath(root, QStringLiteral("Image Layouts")));
    return true;
}

namespace {

// The folders of the application folder that the program reads and writes,
// each after the folder that holds it.
constexpr const char* kProgramFolders[] = {"Commands",
                                           "Commands/cache",
                                           "Image Layouts",
                                           "Image Masks",
                                           "Image Masks/Mask Database",
                                           "Image Overlays",
                                           "Image Overlays/Overlay Database",
                                           "Watermarks"};

bool exists(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

QString untrustedFolderMessage(const QString& folder) {
    // A folder not made yet is judged by the one it will be made in.
    QString there = QDir::cleanPath(folder);
    while (!exists(there) && there != QLatin1String("/") && !there.isEmpty())
        there = QFileInfo(there).path();
    const Distrust distrust = distrustOf(there);
    if (distrust.cause != Distrust::AnotherOwner && distrust.cause != Distrust::OthersCanChange)
        return QString();
    const QString start =
        QStringLiteral("Veluma Does Not Use The Folder ") + folder + QStringLiteral(": ");
    const bool itself = distrust.entry == QDir::cleanPath(folder);
    if (distrust.cause == Distrust::AnotherOwner)
        return start +
               (itself ? QStringLiteral("It Belongs To Another User.")
                       : distrust.entry + QStringLiteral(", On Its Way, Belongs To Another User."));
    return start + (itself ? QStringLiteral("Other Users Can Change It.")
                           : QStringLiteral("Other Users Can Change ") + distrust.entry +
                                 QStringLiteral(", On Its Way."));
}

bool isUsableFolder(const QString& folder) {
    return QFileInfo(folder).isDir() && isTrustedPath(folder);
}

QStringList untrustedProgramFolderMessages() {
    QStringList said;
    QStringList named; // a folder inside one already named is not named again
    for (const char* name : kProgramFolders) {
        const QString folder = childPath(applicationFolder(), QString::fromLatin1(name));
        if (!exists(folder)) continue;
        bool inside = false;
        for (const QString& outer : named)
            inside |= folder.startsWith(outer + QLatin1Char('/'));
        if (inside) continue;
        const QString message = untrustedFolderMessage(folder);
        if (message.isEmpty()) continue;
        said << message;
        named << folder;
    }
    return said;
}

void removeStraySaveCopiesInProgramFolders() {
    removeStraySaveCopies(preferencesFolder());
    const QString root = applicationFolder();
    // Nothing is removed from a folder that is not the user's alone.
    if (!isTrustedPath(root)) return;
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
        if (own && isTrustedEntry(path)) removeStraySaveCopies(path);
    }
}

} // namespace veluma
