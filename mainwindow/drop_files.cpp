/*
 * Turns dropped paths into a sorted list of the files that the caller's accept function takes.
 * Each item becomes a list of candidates, either itself or its folder's children, and one file
 * test runs over both. Names that cannot be opened take a separate way into leftOut, and only when
 * the caller gave that list.
 */
#include "mainwindow/drop_files.h"

#include <algorithm>

#include <QFileInfo>

#include "platform/app_folders.h"
#include "platform/files.h"

QStringList
gatherDroppedImages(const QStringList& dropped, const std::function<bool(const QString&)>& accept,
                    const std::function<void(const QString&)>& log,
                    const std::function<bool(const veluma::UnopenableName&)>& acceptUnopenable,
                    QStringList* leftOut) {
    QStringList accepted;
    for (const QString& item : dropped) {
        // An item whose own path is not UTF-8 cannot be opened: a folder of
        // such a name, and a file that would be an image, are named.
        if (veluma::pathNotUtf8(item)) {
            veluma::UnopenableName odd;
            // A folder is named without asking, while a file needs a yes from acceptUnopenable, so
            // without that function only folders are named here.
            if (leftOut && veluma::lookAtPathNotUtf8(item, &odd) &&
                (odd.folder || (odd.regularFile && acceptUnopenable && acceptUnopenable(odd))))
                *leftOut << veluma::shownPath(item);
            continue;
        }
        const QFileInfo info(item);
        if (!info.exists()) continue;
        QStringList candidates{info.absoluteFilePath()};
        if (info.isDir()) {
            const veluma::FolderListing listing = veluma::listFolder(info.absoluteFilePath());
            // The children replace the folder's own path, so an empty folder logs a count of 0.
            candidates = listing.children;
            for (const veluma::UnopenableName& odd : listing.unopenable)
                if (leftOut && odd.regularFile && acceptUnopenable && acceptUnopenable(odd))
                    *leftOut << veluma::childPath(info.absoluteFilePath(), odd.shown);
        }
        if (log) log(QStringLiteral("Loop Count=") + QString::number(candidates.size()));
        for (const QString& c : candidates) {
            const QFileInfo ci(c);
            if (!ci.isFile()) continue;
            if (log) log(QStringLiteral("Name=") + ci.fileName());
            if (accept(ci.absoluteFilePath())) accepted << ci.absoluteFilePath();
        }
    }
    // The same comparison as folder loading: plain path order.
    const auto byPath = [](const QString& a, const QString& b) { return a.compare(b) < 0; };
    // Case counts in this order: "B.jpg" comes before "a.jpg". Duplicates are kept.
    std::sort(accepted.begin(), accepted.end(), byPath);
    // The whole list is sorted, with anything the caller already had in it.
    if (leftOut) std::sort(leftOut->begin(), leftOut->end(), byPath);
    return accepted;
}
