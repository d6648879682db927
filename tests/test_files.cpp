#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <thread>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "app/file_types.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "tests/support/test_support.h"

using namespace veluma;
using testing_support::writeImage;
using testing_support::writeText;

TEST(Files, SortedChildrenByName) {
    QTemporaryDir dir;
    for (const char* n : {"b.jpg", "a.jpg", "C.jpg", "a b.jpg"})
        writeText(dir.filePath(n), "x");
    QStringList names;
    for (const QString& p : sortedChildren(dir.path()))
        names << QFileInfo(p).fileName();
    EXPECT_EQ(names, (QStringList{"C.jpg", "a b.jpg", "a.jpg", "b.jpg"}));
}

TEST(Files, EmptyingDeletesOnlyRegularFilesAndFollowsNoLink) {
    QTemporaryDir root;
    const QString cache = root.filePath("cache"), outside = root.filePath("outside");
    QDir().mkpath(cache);
    QDir().mkpath(outside);
    QDir().mkpath(cache + "/sub");
    writeText(cache + "/a.tiff", "x");
    writeText(cache + "/sub/keep.tiff", "x");
    writeText(outside + "/precious.jpg", "x");
    QFile::link(outside + "/precious.jpg", cache + "/link.jpg");
    QFile::link(outside, cache + "/linkdir");
    EXPECT_EQ(deleteRegularFilesIn(cache), 1);
    EXPECT_FALSE(QFile::exists(cache + "/a.tiff"));
    EXPECT_TRUE(QFile::exists(cache + "/sub/keep.tiff"));
    EXPECT_TRUE(QFile::exists(outside + "/precious.jpg"));

    // A cache folder that is itself a link is left alone.
    const QString linkedCache = root.filePath("linkedcache");
    QFile::link(outside, linkedCache);
    EXPECT_EQ(deleteRegularFilesIn(linkedCache), 0);
    EXPECT_TRUE(QFile::exists(outside + "/precious.jpg"));
}

TEST(FileTypes, TableIsRegisteredInOrderWithItsCodes) {
    FileTypes::_Initialize();
    const auto& rows = FileTypeRegistry::rows();
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(rows[0].name, "text");
    EXPECT_EQ(rows[0].macCreator, "Plyx");
    EXPECT_EQ(rows[2].name, "Plyx");
    EXPECT_EQ(rows[2].macType, "text");
    EXPECT_EQ(rows[12].macType, "PNG ");
    EXPECT_EQ(rows[13].extensions, ".dng;.cr2;.crw;.fpx;.fpix;.raf;.dcr;.mrw;.nef;.orf;.srf");
    for (const auto& r : rows) {
        EXPECT_EQ(r.macType.size(), 4) << r.name.toStdString();
        EXPECT_EQ(r.macCreator.size(), 4) << r.name.toStdString();
    }
}

TEST(FileTypes, FilesAreNamedByTheirRows) {
    FileTypes::_Initialize();
    QTemporaryDir dir;
    struct Row {
        const char* file;
        const char* type;
    };
    writeImage(dir.filePath("a.JPG"), 4, 4);
    writeImage(dir.filePath("b.jpeg"), 4, 4);
    writeImage(dir.filePath("c.png"), 4, 4);
    writeImage(dir.filePath("d.tif"), 4, 4);
    writeText(dir.filePath("e.nef"), "raw");
    writeText(dir.filePath("My Info"), "// Veluma State File\nend\n");
    writeText(dir.filePath("layout"), "COMMENT x\nEND\n");
    writeText(dir.filePath("f.plx"), "// Veluma State File\n");
    writeText(dir.filePath("g.bin"), QByteArray("\0\1\2", 3));
    const Row rows[] = {
        {"a.JPG", "image/jpeg"},   {"b.jpeg", "jpeg"},     {"c.png", "image/png"},
        {"d.tif", "image/x-tiff"}, {"e.nef", "image/raw"}, {"My Info", "text"},
        {"layout", "text"},        {"f.plx", "Plyx"},      {"g.bin", "special/any"}};
    for (const Row& r : rows)
        EXPECT_EQ(FileTypeRegistry::typeOf(dir.filePath(r.file)), r.type) << r.file;
    EXPECT_EQ(FileTypeRegistry::typeOf(dir.path()), "special/folder");
    EXPECT_TRUE(isProjectFile(dir.filePath("My Info")));
    EXPECT_FALSE(isProjectFile(dir.filePath("layout")));
    EXPECT_EQ(FileTypeRegistry::macCreatorOf(dir.filePath("My Info")), "Plyx");
    EXPECT_TRUE(FileTypeRegistry::matchesFilter(dir.filePath("My Info"), "plyx;text"));
    EXPECT_TRUE(FileTypeRegistry::matchesFilter(dir.filePath("f.plx"), "plyx;text"));
    EXPECT_FALSE(FileTypeRegistry::matchesFilter(dir.filePath("c.png"), "plyx;text"));
}

TEST(Files, LinesAndEncodings) {
    EXPECT_EQ(splitLines("a\rb\r\nc\nd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(decodeText("caf\xc3\xa9"), QString::fromUtf8("café"));
    EXPECT_EQ(decodeText("caf\x8e"), QString::fromUtf8("café")); // Mac Roman
    // Line by line: the Mac Roman line does not turn the UTF-8 line into Mac Roman.
    EXPECT_EQ(decodeLines("caf\x8e\r\ncaf\xc3\xa9\r\rx\n"),
              (QStringList{QString::fromUtf8("café"), QString::fromUtf8("café"), "", "x"}));
    EXPECT_EQ(decodeLines("a\nb"), (QStringList{"a", "b"}));
    EXPECT_EQ(decodeLines(""), QStringList());
    EXPECT_EQ(decodeLines("\n"), QStringList{""});
}

// A path handed over whole, whatever its bytes: every byte comes back, a UTF-8
// path is held as it always was, and the user sees each part that is not
// UTF-8 read as Latin-1, beside the parts that are.
TEST(Files, PathsThatAreNotUtf8KeepTheirBytes) {
    struct Row {
        QByteArray bytes;
        bool notUtf8;
        QString shown;
    };
    const Row rows[] = {
        {"/home/caf\xC3\xA9/a.jpg", false, "/home/caf\u00E9/a.jpg"},
        {"/home/caf\xE9.jpg", true, "/home/caf\u00E9.jpg"},
        {"/home/Jos\xC3\xA9/\xFF\xFE/caf\xE9 x.jpg", true,
         "/home/Jos\u00E9/\u00FF\u00FE/caf\u00E9 x.jpg"},
        // One part that is UTF-8 in places is read as Latin-1 whole.
        {"/a/\xC3\xA9\xE9", true, "/a/\u00C3\u00A9\u00E9"},
        {"/a/\xED\xB3\xA9", true, "/a/\u00ED\u00B3\u00A9"}, // a surrogate's UTF-8 form
        {"/", false, "/"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bytes.toHex().toStdString());
        const QString held = pathFromBytes(r.bytes);
        EXPECT_EQ(pathBytes(held), r.bytes);
        EXPECT_EQ(pathNotUtf8(held), r.notUtf8);
        EXPECT_EQ(shownPath(held), r.shown);
        if (!r.notUtf8) {
            EXPECT_EQ(held, QString::fromUtf8(r.bytes));
        }
    }
}

// A replaced file keeps its permissions, a link keeps leading to the file it
// names (which gets the new content), and names up to the longest the system
// takes are replaced with no copy left beside them.
TEST(Files, ReplacingKeepsModeLinksAndLongNames) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/Veluma Preferences";
    ASSERT_TRUE(writeText(file, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
    ASSERT_TRUE(replaceFileWith(file, QByteArray("new")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    const QString link = dir.path() + "/link";
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_TRUE(replaceFileWith(link, QByteArray("through the link")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "through the link");

    // Names of 1 to 255 bytes, one of them of two-byte letters only.
    for (const QString& name :
         {QString("n"), QString(236, 'n'), QString(255, 'n'), QString(127, QChar(0xe9))}) {
        SCOPED_TRACE(name.size());
        const QString path = dir.path() + "/" + name;
        QString why;
        EXPECT_TRUE(replaceFileWith(path, QByteArray("x"), &why)) << why.toStdString();
        EXPECT_TRUE(replaceFileWith(path, QByteArray("y"), &why)) << why.toStdString();
        QFile::remove(path);
    }
    QDirIterator items(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList left;
    while (items.hasNext())
        left << QFileInfo(items.next()).fileName();
    left.sort();
    EXPECT_EQ(left, (QStringList{"Veluma Preferences", "link"}));
}

// Writes of one file from many threads at once (two copies of one name on
// the export's workers) each succeed: no write takes another's copy for one
// left by a killed save, and no copy is left.
TEST(Files, ReplacingOneFileFromManyThreadsAtOnce) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/s_a.jpg";
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 40; ++k)
                if (!replaceFileWith(file, QByteArray(1000 + t, char('a' + t)))) ++failed;
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"s_a.jpg"});
}
