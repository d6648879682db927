/*
 * Drops real temporary folders and files on gatherDroppedImages and checks which paths come back,
 * in what order, and what is logged on the way.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "mainwindow/drop_files.h"
#include "tests/support/test_support.h"

using testing_support::writeImage;
using testing_support::writeText;

namespace {
// Judges by suffix alone, ignoring case, so a .nef holding plain text passes, and so does a path
// with no file behind it.
bool isImage(const QString& p) {
    const QString s = QFileInfo(p).suffix().toLower();
    return s == "jpg" || s == "png" || s == "nef";
}
QStringList names(const QStringList& paths, const QString& root) {
    QStringList out;
    for (const QString& p : paths)
        out << QDir(root).relativeFilePath(p);
    return out;
}
} // namespace

TEST(DropFiles, FoldersAndLooseFilesInterleaveByPathWithoutDescending) {
    QTemporaryDir dir;
    const QString r = dir.path();
    QDir().mkpath(r + "/f1/sub");
    QDir().mkpath(r + "/f2");
    writeImage(r + "/f1/b.jpg", 4, 4);
    writeImage(r + "/f1/a.png", 4, 4);
    writeText(r + "/f1/notes.txt", "x");
    writeImage(r + "/f1/sub/deep.jpg", 4, 4);
    writeImage(r + "/f2/c.jpg", 4, 4);
    writeText(r + "/f1 loose $;'\"é.nef", "raw");
    QStringList log;
    // The drop order is not the expected order, and missing.jpg passes isImage yet must not be
    // returned.
    const QStringList got =
        gatherDroppedImages({r + "/f2", r + "/f1", r + "/f1 loose $;'\"é.nef", r + "/missing.jpg"},
                            isImage, [&](const QString& l) { log << l; });
    // A space (0x20) sorts before a slash (0x2F), so the loose file comes ahead of f1's contents;
    // sub/deep.jpg stays out.
    EXPECT_EQ(names(got, r),
              (QStringList{"f1 loose $;'\"é.nef", "f1/a.png", "f1/b.jpg", "f2/c.jpg"}));
    EXPECT_TRUE(log.contains("Loop Count=1"));
    // A file the filter rejects is still logged.
    EXPECT_TRUE(log.contains("Name=notes.txt"));
}

TEST(DropFiles, NothingAcceptedGivesNothing) {
    QTemporaryDir dir;
    writeText(dir.filePath("a.txt"), "x");
    EXPECT_TRUE(gatherDroppedImages({dir.path(), dir.filePath("a.txt")}, isImage).isEmpty());
    EXPECT_TRUE(gatherDroppedImages({}, isImage).isEmpty());
}
