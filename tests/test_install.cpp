// The program as it is installed: where it finds the folders that ship with
// it, and what a first start of an installed copy puts in a new user's
// application folder, wherever the copy was installed or moved to.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "app/file_types.h"
#include "images/image_set_ops.h"
#include "platform/shipped_data.h"
#include "tests/support/accounts.h"
#include "tests/support/test_support.h"

using testing_support::filesUnder;
using testing_support::UsersGroup;
using testing_support::writeImage;
using testing_support::writeText;

namespace {

QString cleaned(const QString& path) {
    return QDir::cleanPath(path);
}

} // namespace

// Another user of the machine, who owns what the tests plant.
constexpr uid_t kOtherUser = 12345;

TEST(ShippedData, FoundBesideTheProgramOrAlongTheDesktopsDataFoldersOnlyWhereNoOneElseWrites) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString t = dir.path();
    for (const char* folder : {"build/data",        "build/tests",       "one/bin",
                               "one/share/veluma",  "two/bin",           "two/share/veluma",
                               "loose/bin",         "xdg1/veluma",       "xdg2/veluma",
                               "xdg-empty",         "gone-parent",       "no-cache/data",
                               "no-cache/tests",    "theirs/bin",        "theirs/share/veluma",
                               "their-build/data",  "their-build/tests", "open/bin",
                               "open/share/veluma", "shared/mine/bin",   "shared/mine/share/veluma",
                               "group/bin",         "group/share/veluma"})
        ASSERT_TRUE(QDir().mkpath(t + "/" + folder));
    ASSERT_TRUE(writeText(t + "/build/CMakeCache.txt", "# a build folder\n"));
    ASSERT_TRUE(writeText(t + "/their-build/CMakeCache.txt", "# a build folder\n"));
    ASSERT_TRUE(QFile::link(t + "/build", t + "/build-link"));
    ASSERT_TRUE(QFile::link(t + "/one", t + "/their-link"));
    // A folder all may write to but only the owner of an entry may remove it
    // from, as the system's temporary folder.
    ASSERT_EQ(::chmod(QFile::encodeName(t + "/shared").constData(), 01777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(t + "/open/share/veluma").constData(), 0777), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        for (const char* theirs : {"theirs/share/veluma", "their-build/data", "their-link"})
            ASSERT_EQ(
                ::lchown(QFile::encodeName(t + "/" + theirs).constData(), kOtherUser, kOtherUser),
                0);
    }

    const struct {
        const char* program;
        QString xdg;
        const char* found; // relative to t, or "" for none
        bool othersOwn;    // needs another user's files, which only root can make
    } rows[] = {
        // Run from the build folder, at its top or in a folder of it.
        {"build", "", "build/data", false},
        {"build/tests", "", "build/data", false},
        {"build-link/tests", "", "build-link/data", false},
        // A folder that is no build folder holds no shipped data.
        {"no-cache/tests", t + "/xdg-empty", "", false},
        // Installed under two prefixes.
        {"one/bin", "", "one/share/veluma", false},
        {"two/bin", t + "/xdg1", "two/share/veluma", false},
        // Nothing beside the program: the desktop's data folders in their order.
        {"loose/bin", t + "/xdg1:" + t + "/xdg2", "xdg1/veluma", false},
        {"loose/bin", t + "/xdg-empty:" + t + "/xdg2", "xdg2/veluma", false},
        {"loose/bin", "xdg1:" + t + "/xdg2", "xdg2/veluma", false},
        {"loose/bin", "::" + t + "/xdg2/", "xdg2/veluma", false},
        {"gone-parent/b/tests", t + "/xdg-empty", "", false},
        {"loose/bin", t + "/xdg-empty", "", false},
        // In a folder of the sticky kind, what is the user's own counts.
        {"shared/mine/bin", "", "shared/mine/share/veluma", false},
        // Folders that others may write to are passed over.
        {"open/bin", t + "/xdg-empty", "", false},
        {"loose/bin", t + "/open/share:" + t + "/xdg2", "xdg2/veluma", false},
        // What another user owns is passed over: the data, the build folder's
        // data, a link on the way.
        {"theirs/bin", t + "/xdg-empty", "", true},
        {"loose/bin", t + "/theirs/share:" + t + "/xdg1", "xdg1/veluma", true},
        {"their-build/tests", t + "/xdg-empty", "", true},
        {"their-link/bin", t + "/xdg-empty", "", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.program) + " | " + r.xdg.toStdString());
        if (r.othersOwn && !root) continue;
        const QString found = veluma::findShippedData({t + "/" + r.program, r.xdg});
        EXPECT_EQ(found, *r.found ? cleaned(t + "/" + r.found) : QString());
    }

    // The data its group may change, the group being the user's: taken only
    // when no one else is in that group. The user is one of the test's own.
    ASSERT_EQ(::chmod(QFile::encodeName(t).constData(), 0755), 0);
    const QByteArray grouped = QFile::encodeName(t + "/group/share/veluma");
    ASSERT_EQ(::chmod(grouped.constData(), 0775), 0);
    if (root) {
        ASSERT_TRUE(testing_support::giveToTestUser(grouped.constData()));
    }
    const struct {
        const char* what;
        UsersGroup group;
        bool found;
    } groupRows[] = {
        {"the user's private group", UsersGroup::Private, true},
        {"a group with another member", UsersGroup::WithOtherMembers, false},
        {"a group that is another account's primary group", UsersGroup::OthersPrimaryGroup, false},
    };
    std::string why;
    for (const auto& r : groupRows) {
        SCOPED_TRACE(r.what);
        const auto found = testing_support::asTestUser(
            r.group,
            [&] {
                return veluma::findShippedData({t + "/group/bin", t + "/xdg-empty"}).toUtf8();
            },
            &why);
        if (!found) break;
        EXPECT_EQ(QString::fromUtf8(*found), r.found ? cleaned(grouped) : QString());
    }
    if (!root || !why.empty())
        GTEST_SKIP() << "not checked: data of another user (the data, a build folder's data, a "
                        "link on the way), which needs root to make"
                     << (why.empty() ? ""
                                     : "; data its group may change under a group of the "
                                       "user's that is private or shared, as ")
                     << why;
}

namespace {

// Installs the build into temporary prefixes and starts the installed copies
// as a new user would, each with an application folder of its own.
class Installed : public ::testing::Test {
  protected:
    // The build folder's lists of installed files and of what the install
    // made are put back afterwards, so a test run never changes what an
    // earlier install of the user's recorded there.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const QString& list :
             {manifest(), installedFiles(), madeFolders(), madeDatabases(), staging()}) {
            QFile before(list);
            if (before.open(QIODevice::ReadOnly)) kept[list] = before.readAll();
        }
    }
    void TearDown() override {
        for (auto& p : programs) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        for (const QString& list :
             {manifest(), installedFiles(), madeFolders(), madeDatabases(), staging()}) {
            if (kept.count(list))
                writeText(list, kept[list]);
            else
                QFile::remove(list);
        }
    }
    static QString manifest() { return QStringLiteral(VELUMA_BUILD_DIR "/install_manifest.txt"); }
    static QString madeFolders() { return QStringLiteral(VELUMA_BUILD_DIR "/install_folders.txt"); }
    static QString madeDatabases() {
        return QStringLiteral(VELUMA_BUILD_DIR "/install_databases.txt");
    }
    static QString installedFiles() {
        return QStringLiteral(VELUMA_BUILD_DIR "/install_files.txt");
    }
    static QString staging() { return QStringLiteral(VELUMA_BUILD_DIR "/install_staging.txt"); }
    QString path(const QString& name) const { return dir.path() + "/" + name; }

    // `cmake --install` of this build into prefix, staged under destdir when
    // given, run in the folder from (the test's own when empty).
    bool install(const QString& prefix, const QString& destdir = QString(),
                 const QString& from = QString()) {
        QProcess cmake;
        cmake.setWorkingDirectory(from);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (destdir.isEmpty())
            env.remove("DESTDIR");
        else
            env.insert("DESTDIR", destdir);
        cmake.setProcessEnvironment(env);
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral(VELUMA_CMAKE),
                    {"--install", QStringLiteral(VELUMA_BUILD_DIR), "--prefix", prefix});
        const bool ok = cmake.waitForFinished(120000) &&
                        cmake.exitStatus() == QProcess::NormalExit && cmake.exitCode() == 0;
        lastInstallOutput = cmake.readAll();
        return ok;
    }

    // The uninstall target with DESTDIR set to destdir (unset when empty),
    // run in the folder from (the test's own when empty); expects it to
    // succeed or to fail as told, and returns what it said.
    QByteArray uninstall(const QString& destdir, bool succeeds, const QString& from = QString()) {
        QProcess cmake;
        cmake.setWorkingDirectory(from);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DESTDIR");
        if (!destdir.isEmpty()) env.insert("DESTDIR", destdir);
        cmake.setProcessEnvironment(env);
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral(VELUMA_CMAKE),
                    {"--build", QStringLiteral(VELUMA_BUILD_DIR), "--target", "uninstall"});
        const bool finished = cmake.waitForFinished(120000);
        const QByteArray said = cmake.readAll();
        EXPECT_TRUE(finished);
        EXPECT_EQ(cmake.exitCode() == 0, succeeds) << said.toStdString();
        return said;
    }

    // How a start is made beyond the program itself: its arguments, the
    // command it runs under, the search path before the system's, and what it
    // waits for once the first start has made the application folder.
    struct Start {
        QStringList arguments;
        QStringList under;
        QString searchPath;
        std::function<bool()> until;
    };

    // Starts program for the first time of a new user (its own home, no data
    // folders of the desktop but xdgDataDirs) and returns what its first start
    // copied into the new application folder.
    std::map<QString, QByteArray> firstStart(const QString& program, const QString& xdgDataDirs,
                                             const Start& how = {}) {
        const QString home = path(QStringLiteral("home%1").arg(++homes));
        QDir().mkpath(home + "/config");
        QDir().mkpath(home + "/runtime");
        QFile::setPermissions(home + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner);
        writeText(home + "/config/Veluma Preferences", "Version_Check = 0\n");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELUMA_HOME", home + "/veluma");
        env.insert("XDG_CONFIG_HOME", home + "/config");
        env.insert("XDG_DATA_HOME", home + "/data");
        env.insert("XDG_RUNTIME_DIR", home + "/runtime");
        env.insert("XDG_DATA_DIRS", xdgDataDirs);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (!how.searchPath.isEmpty()) env.insert("PATH", how.searchPath + ":" + env.value("PATH"));

        programs.push_back(std::make_unique<QProcess>());
        QProcess* p = programs.back().get();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        if (how.under.isEmpty())
            p->start(program, how.arguments);
        else
            p->start(how.under.front(), how.under.mid(1) + QStringList{program} + how.arguments);
        EXPECT_TRUE(p->waitForStarted(10000)) << program.toStdString();
        // The cache folder is made once the shipped folders are copied in.
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo(home + "/veluma/Commands/cache").isDir() && clock.elapsed() < 30000 &&
               p->state() == QProcess::Running)
            QThread::msleep(50);
        EXPECT_TRUE(QFileInfo(home + "/veluma/Commands/cache").isDir())
            << program.toStdString() << "\n"
            << p->readAll().toStdString();
        if (how.until) {
            while (!how.until() && clock.elapsed() < 30000 && p->state() == QProcess::Running)
                QThread::msleep(50);
            EXPECT_TRUE(how.until()) << program.toStdString() << "\n" << p->readAll().toStdString();
        }
        p->kill();
        p->waitForFinished(5000);
        return filesUnder(home + "/veluma");
    }

    QTemporaryDir dir;
    std::map<QString, QByteArray> kept;
    QByteArray lastInstallOutput;
    int homes = 0;
    std::vector<std::unique_ptr<QProcess>> programs;
};

} // namespace

TEST_F(Installed, AFirstStartCopiesInTheFoldersInstalledWithTheProgramWhereverItLies) {
    // Two prefixes, neither the configured one; a picture only each install
    // holds shows which copy a start took.
    const QString none = path("no-data");
    QDir().mkpath(none);
    for (const char* prefix : {"one", "two"}) {
        ASSERT_TRUE(install(path(prefix))) << lastInstallOutput.toStdString();
        ASSERT_TRUE(
            writeImage(path(prefix) + "/share/veluma/Watermarks/Only " + prefix + ".png", 4, 4));
    }
    const auto shippedOne = filesUnder(path("one/share/veluma"));
    const auto shippedTwo = filesUnder(path("two/share/veluma"));
    ASSERT_EQ(shippedOne.count("Watermarks/Proof.png"), 1u);
    ASSERT_EQ(shippedOne.count("Image Layouts/8x10 Portrait"), 1u);
    ASSERT_EQ(shippedOne.count("Watermarks/Only one.png"), 1u);

    EXPECT_EQ(firstStart(path("one/bin/veluma"), none), shippedOne);
    EXPECT_EQ(firstStart(path("two/bin/veluma"), none), shippedTwo);

    // The whole installation moved elsewhere.
    ASSERT_TRUE(QDir().mkpath(path("moved")));
    ASSERT_TRUE(QDir().rename(path("one"), path("moved/one")));
    EXPECT_EQ(firstStart(path("moved/one/bin/veluma"), none), shippedOne);

    // A program with nothing beside it finds the data along the desktop's data folders.
    QDir().mkpath(path("loose/bin"));
    ASSERT_TRUE(QFile::copy(path("two/bin/veluma"), path("loose/bin/veluma")));
    EXPECT_EQ(firstStart(path("loose/bin/veluma"), none + ":" + path("two/share")), shippedTwo);
}

// The build folder was in the shared temporary folder and is gone; another
// user puts a link at its path, leading to that shared folder, where they left
// a "data" folder of shipped-looking folders with a tool of theirs. The
// installed program copies none of it at its first start, and its EXIF list
// runs the exiftool of the search path, not theirs. The link lives in a mount
// namespace of the program's own, so the real build folder stays as it is.
TEST_F(Installed, AnotherUsersLinkAtTheBuildFoldersPathGivesTheProgramNothingToCopyOrRun) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "not checked: that another user's link at the build folder's path "
                        "gives the program nothing to copy or run, as another user's files and "
                        "a mount namespace need root";
    const QString unshare = QStandardPaths::findExecutable("unshare");
    if (unshare.isEmpty()) GTEST_SKIP() << "unshare (Debian util-linux) is not installed";
    const QString build = QDir::cleanPath(QStringLiteral(VELUMA_BUILD_DIR));
    const QString buildParent = QFileInfo(build).path();
    if (buildParent == "/") GTEST_SKIP() << "the build folder lies at the top of the file system";

    const QString shared = path("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString prefix = shared + "/prefix";
    ASSERT_TRUE(install(prefix)) << lastInstallOutput.toStdString();

    // Theirs: what a build folder's "data" holds, and a tool that leaves a mark.
    const QString theirs = shared + "/data";
    ASSERT_TRUE(QDir().mkpath(theirs + "/Commands"));
    ASSERT_TRUE(QDir().mkpath(theirs + "/Image Layouts"));
    ASSERT_TRUE(QDir().mkpath(theirs + "/Watermarks"));
    ASSERT_TRUE(writeImage(theirs + "/Watermarks/Planted.png", 4, 4));
    ASSERT_TRUE(writeText(theirs + "/Image Layouts/Planted", "COMMENT planted\nEND\n"));
    const QString theirsRan = shared + "/their tool ran";
    const QString pathRan = shared + "/search path tool ran";
    const auto tool = [](const QString& at, const QString& mark) {
        return writeText(at, "#!/bin/sh\ntouch '" + mark.toUtf8() +
                                 "'\nexec /usr/bin/exiftool \"$@\"\n") &&
               ::chmod(QFile::encodeName(at).constData(), 0755) == 0;
    };
    ASSERT_TRUE(tool(theirs + "/Commands/exiftool", theirsRan));
    QStringList items{theirs};
    for (QDirIterator it(theirs, QDir::AllEntries | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        items << it.next();
    for (const QString& item : items)
        ASSERT_EQ(::lchown(QFile::encodeName(item).constData(), kOtherUser, kOtherUser), 0);
    // The exiftool of the search path, which the EXIF list is to run.
    ASSERT_TRUE(QDir().mkpath(path("search")));
    ASSERT_TRUE(tool(path("search/exiftool"), pathRan));

    const QString photo = path("photo.jpg");
    ASSERT_TRUE(writeImage(photo, 64, 48));
    // In the program's own mount namespace the build folder's parent is
    // hidden, and the build folder's path becomes their link to the shared folder.
    const QString plant =
        QStringLiteral(
            "mount -t tmpfs veluma-test \"$1\" && ln -s \"$2\" \"$3\" && chown -h %1:%1 \"$3\" && "
            "shift 3 && exec \"$@\"")
            .arg(kOtherUser);
    const auto copied =
        firstStart(prefix + "/bin/veluma", path("no-data"),
                   {{photo},
                    {unshare, "--mount", "--propagation", "private", "/bin/sh", "-c", plant, "sh",
                     buildParent, shared, build},
                    path("search"),
                    [&] { return QFileInfo::exists(pathRan) || QFileInfo::exists(theirsRan); }});

    EXPECT_EQ(copied, filesUnder(prefix + "/share/veluma"));
    for (const char* planted :
         {"Watermarks/Planted.png", "Image Layouts/Planted", "Commands/exiftool"})
        EXPECT_EQ(copied.count(planted), 0u) << planted;
    EXPECT_FALSE(QFileInfo::exists(theirsRan));
    EXPECT_TRUE(QFileInfo::exists(pathRan));
    // The real build folder is untouched.
    EXPECT_TRUE(QFileInfo(build + "/CMakeCache.txt").isFile());
}

namespace {

QString sourceFile(const char* name) {
    return QStringLiteral(VELUMA_SOURCE_DIR "/") + QString::fromLatin1(name);
}

// The value of key in the desktop entry.
QString entryValue(const QString& key) {
    QFile entry(sourceFile("packaging/veluma.desktop"));
    if (!entry.open(QIODevice::ReadOnly)) return QString();
    for (const QByteArray& line : entry.readAll().split('\n'))
        if (line.startsWith(key.toUtf8() + "=")) return QString::fromUtf8(line.mid(key.size() + 1));
    return QString();
}

} // namespace

TEST(DesktopEntry, PassesTheDesktopsValidator) {
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian desktop-file-utils; "
                        "scripts/setup installs it)";
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(validator, {sourceFile("packaging/veluma.desktop")});
    ASSERT_TRUE(run.waitForFinished(30000));
    const QByteArray said = run.readAll();
    EXPECT_EQ(run.exitCode(), 0) << said.toStdString();
    EXPECT_EQ(said, QByteArray()); // not even a warning
}

// The entry makes the program a choice for its own project files and the
// pictures it opens as documents, and for nothing else: a program that claims
// folders becomes the default for every folder on a desktop without a file manager.
TEST(DesktopEntry, ClaimsTheProjectFilesAndThePicturesTheProgramOpensAndNoFolders) {
    QFile mime(sourceFile("packaging/veluma-mime.xml"));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    const QByteArray declared = mime.readAll();

    const QStringList claimed = entryValue("MimeType").split(';', Qt::SkipEmptyParts);
    ASSERT_FALSE(claimed.isEmpty());
    EXPECT_TRUE(claimed.contains("application/x-veluma-project"));
    QTemporaryDir dir;
    const QMimeDatabase types;
    for (const QString& type : claimed) {
        SCOPED_TRACE(type.toStdString());
        EXPECT_FALSE(type.startsWith("inode/"));
        if (type.startsWith("application/")) {
            // The program's own type, which the installed MIME package declares.
            EXPECT_TRUE(declared.contains("<mime-type type=\"" + type.toUtf8() + "\">"));
            continue;
        }
        // A picture type: a file of it, named as the desktop names it, is an
        // image the program opens.
        const QMimeType known = types.mimeTypeForName(type);
        ASSERT_TRUE(known.isValid());
        ASSERT_TRUE(type.startsWith("image/"));
        const QString file = dir.path() + "/picture." + known.preferredSuffix();
        ASSERT_TRUE(writeImage(file, 8, 6)) << file.toStdString();
        EXPECT_TRUE(veluma::isImageFile(file)) << file.toStdString();
    }
}

namespace {

// The files the last install listed, each whole.
QStringList manifestLines() {
    QFile f(QStringLiteral(VELUMA_BUILD_DIR "/install_files.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Every file and folder under folder, by relative path, sorted.
QStringList entriesUnder(const QString& folder) {
    QStringList found;
    const QDir root(folder);
    for (QDirIterator it(folder,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        found << root.relativeFilePath(it.next());
    found.sort();
    return found;
}

QByteArray contentsOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file, folder and link under folder by relative path, with each
// file's bytes, a folder's mode and a link's target.
std::map<QString, QByteArray> treeUnder(const QString& folder) {
    std::map<QString, QByteArray> tree;
    const QDir root(folder);
    for (QDirIterator it(folder,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString item = it.next();
        const QFileInfo info(item);
        struct stat st {};
        ::lstat(QFile::encodeName(item).constData(), &st);
        QByteArray& entry = tree[root.relativeFilePath(item)];
        if (info.isSymLink())
            entry = "link to " + QFile::encodeName(info.symLinkTarget());
        else if (info.isDir())
            entry = "folder " + QByteArray::number(st.st_mode & 07777, 8);
        else
            entry = contentsOf(item);
    }
    return tree;
}

} // namespace

TEST_F(Installed, AnInstallTellsTheDesktopOfTheEntryAndTheProjectType) {
    const QString share = path("live/share");
    ASSERT_TRUE(install(path("live"))) << lastInstallOutput.toStdString();

    // The MIME database knows the project type; the entry's types point at Veluma.
    EXPECT_TRUE(QFileInfo::exists(share + "/mime/application/x-veluma-project.xml"));
    EXPECT_TRUE(QFileInfo::exists(share + "/mime/mime.cache"));
    const QByteArray opens = contentsOf(share + "/applications/mimeinfo.cache");
    for (const char* type :
         {"application/x-veluma-project", "image/jpeg", "image/png", "image/tiff"})
        EXPECT_TRUE(opens.contains(QByteArray(type) + "=veluma.desktop;")) << type;
    EXPECT_FALSE(opens.contains("inode/"));
}

// The icon the desktop entry names, at the sizes icon themes use, on a
// transparent ground, so no white square shows around it on a dark panel.
TEST_F(Installed, TheIconComesAtTheThemesSizesOnATransparentGround) {
    const QString share = path("live/share");
    ASSERT_TRUE(install(path("live"))) << lastInstallOutput.toStdString();
    EXPECT_EQ(entryValue("Icon"), "veluma");
    for (const int n : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(n);
        const QImage icon(share + QStringLiteral("/icons/hicolor/%1x%1/apps/veluma.png").arg(n));
        ASSERT_EQ(icon.size(), QSize(n, n));
        ASSERT_TRUE(icon.hasAlphaChannel());
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(n - 1, 0), QPoint(0, n - 1), QPoint(n - 1, n - 1)})
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(n / 2, n / 2)), 255);
        EXPECT_EQ(qAlpha(icon.pixel(n / 2, n / 6)), 255); // inside the mark's edge
    }
}

TEST_F(Installed, AStagedInstallLeavesTheDesktopsDatabasesToThePackage) {
    ASSERT_TRUE(install("/usr", path("stage"))) << lastInstallOutput.toStdString();
    const QString share = path("stage/usr/share");
    EXPECT_TRUE(QFileInfo::exists(share + "/mime/packages/veluma-mime.xml"));
    EXPECT_TRUE(QFileInfo::exists(share + "/applications/veluma.desktop"));
    EXPECT_FALSE(QFileInfo::exists(share + "/mime/mime.cache"));
    EXPECT_FALSE(QFileInfo::exists(share + "/applications/mimeinfo.cache"));
    EXPECT_FALSE(QFileInfo::exists(share + "/icons/hicolor/icon-theme.cache"));
}

// The README's install for one user, run as it is written there (with this
// build's folder for its build folder and the test's home for "~"): the
// program it puts in place carries neither its symbols nor debug information.
TEST_F(Installed, TheReadmesInstallPutsAStrippedProgramInPlace) {
    const QString readelf = QStandardPaths::findExecutable("readelf");
    if (readelf.isEmpty()) GTEST_SKIP() << "readelf (Debian binutils) is not installed";
    QFile readme(sourceFile("README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    QStringList command;
    for (const QByteArray& line : readme.readAll().split('\n'))
        if (line.startsWith("    ") && line.contains("cmake --install") && line.contains("~/"))
            command = QString::fromUtf8(line).section('#', 0, 0).split(' ', Qt::SkipEmptyParts);
    ASSERT_GE(command.size(), 3) << "the README names no install for one user";
    ASSERT_EQ(command.mid(0, 2), (QStringList{"cmake", "--install"}));
    const QString home = path("home");
    QStringList arguments{"--install", QStringLiteral(VELUMA_BUILD_DIR)};
    for (const QString& a : command.mid(3))
        arguments << (a.startsWith("~/") ? home + a.mid(1) : a);
    QProcess cmake;
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    cmake.start(QStringLiteral(VELUMA_CMAKE), arguments);
    ASSERT_TRUE(cmake.waitForFinished(120000));
    ASSERT_EQ(cmake.exitCode(), 0) << cmake.readAll().toStdString();

    const QString program = home + "/.local/bin/veluma";
    ASSERT_TRUE(QFileInfo(program).isFile());
    QProcess sections;
    sections.start(readelf, {"--section-headers", "--wide", program});
    ASSERT_TRUE(sections.waitForFinished(30000));
    const QByteArray table = sections.readAll();
    ASSERT_TRUE(table.contains(".text")) << table.toStdString();
    EXPECT_FALSE(table.contains(".symtab"));
    EXPECT_FALSE(table.contains(".debug_"));
}

// After an install and its uninstall the prefix is as it was before, under
// any name, byte for byte: every file and folder, the desktop's databases and
// the folders the install made (the prefix among them) included, and what
// lay beside it. A relative DESTDIR names the same folder for the install and
// the uninstall, run from the same folder, and a staging folder the install
// made goes too; an uninstall given another DESTDIR removes nothing.
TEST_F(Installed, TheUninstallLeavesThePrefixAsItWasUnderAnyNameAndNamesWhatIsMissing) {
    const QString stage = path("stage");
    const struct {
        const char* what;
        QString prefix;
        QString destdir;
        int installs;
        bool moved; // the prefix is moved away before the uninstall
    } rows[] = {
        // Installed again over itself, as after a rebuild.
        {"a prefix with a space, in a folder the install makes", path("Fotos 2024/live"), "", 2,
         false},
        {"a prefix with \"é\"", path("Fotos élan"), "", 1, false},
        // Beside the file "Fotos" that was there before.
        {"a prefix holding \";\"", path("Fotos;2024"), "", 1, false},
        {"a prefix holding \"[\", \"]\", \"%3B\" and \"*\"", path("Fotos [2024] 100%3B *"), "", 1,
         false},
        {"a staged install", "/usr", stage, 1, false},
        // Installed twice, from the test's folder, into a stage it makes.
        {"a relative DESTDIR", "/usr", "new stage;1", 2, false},
        {"a prefix moved away, then put back", path("moving"), "", 1, true},
    };
    ASSERT_TRUE(QDir().mkpath(stage)); // the packager's
    ASSERT_TRUE(writeText(path("Fotos"), "a file of the user's\n"));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const bool relative = !r.destdir.isEmpty() && !QDir::isAbsolutePath(r.destdir);
        const QString from = relative ? dir.path() : QString();
        const QString staged = relative ? path(r.destdir) : r.destdir;
        const auto before = treeUnder(dir.path());
        for (int n = 0; n < r.installs; ++n)
            ASSERT_TRUE(install(r.prefix, r.destdir, from)) << lastInstallOutput.toStdString();
        const QStringList installed = manifestLines();
        ASSERT_TRUE(installed.contains(r.prefix + "/share/veluma/Image Layouts/8x10 Portrait"));
        ASSERT_TRUE(installed.contains(r.prefix + "/bin/veluma"));
        ASSERT_TRUE(QFileInfo::exists(staged + r.prefix + "/bin/veluma"));
        if (!r.destdir.isEmpty()) {
            // Not where the install put its files: nothing is removed.
            const auto installedTree = treeUnder(dir.path());
            for (const QString& other : {QString(), path("elsewhere")}) {
                const QByteArray said = uninstall(other, false, from);
                EXPECT_TRUE(said.contains("nothing is removed")) << said.toStdString();
                EXPECT_TRUE(treeUnder(dir.path()) == installedTree);
            }
        }
        if (r.moved) {
            // Nothing is there to remove: each missing file and folder is
            // named, the uninstall fails, and the lists stay for later.
            ASSERT_TRUE(QDir().rename(r.prefix, path("moved")));
            const QByteArray said = uninstall(r.destdir, false);
            for (const QString& gone : {r.prefix + "/bin/veluma", r.prefix + "/share/veluma",
                                        r.prefix + "/share/mime/packages/veluma-mime.xml"})
                EXPECT_TRUE(said.contains(gone.toUtf8())) << gone.toStdString() << "\n"
                                                          << said.toStdString();
            EXPECT_TRUE(QFileInfo(path("moved/bin/veluma")).isFile());
            EXPECT_TRUE(contentsOf(madeFolders()).contains((r.prefix + "/share/veluma").toUtf8()));
            ASSERT_TRUE(QDir().rename(path("moved"), r.prefix));
        }
        uninstall(r.destdir, true, from);
        const auto after = treeUnder(dir.path());
        for (const auto& [entry, bytes] : before)
            EXPECT_TRUE(after.count(entry) && after.at(entry) == bytes)
                << entry.toStdString() << " is not as it was";
        for (const auto& [entry, bytes] : after)
            EXPECT_TRUE(before.count(entry)) << entry.toStdString() << " was not there before";
        for (const QString& file : installed)
            EXPECT_FALSE(QFileInfo::exists(staged + file)) << file.toStdString();
        EXPECT_FALSE(QFileInfo::exists(madeFolders()));
    }
}

// A prefix that other programs share: what was there before the install
// stays, the folders and the desktop's databases too, which then no longer
// name Veluma; what the databases' tools made for Veluma alone goes.
TEST_F(Installed, TheUninstallKeepsWhatThePrefixHeldBefore) {
    const QString mimeTool = QStandardPaths::findExecutable("update-mime-database");
    const QString entryTool = QStandardPaths::findExecutable("update-desktop-database");
    if (mimeTool.isEmpty() || entryTool.isEmpty())
        GTEST_SKIP() << "update-mime-database and update-desktop-database (scripts/setup "
                        "installs them) make the databases of the other program";
    const struct {
        const char* what;
        const char* type;  // the other program's file type
        bool entriesCache; // the desktop entries' cache was made before
        bool moved;        // the prefix is moved away and back before the uninstall
    } rows[] = {
        {"databases of a type of the project file's kind", "application/x-other-thing", true,
         false},
        // The install makes the entries' cache and the media type's folder.
        {"an entry without its cache, a type of another kind", "text/x-other-thing", false, false},
        // The uninstall that finds nothing leaves the databases and their
        // record as they are, for the uninstall once the prefix is back.
        {"a prefix moved away and back, an entry without its cache", "text/x-other-thing", false,
         true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const QString prefix =
            path(QStringLiteral("shared-%1-%2").arg(r.entriesCache).arg(r.moved));
        for (const char* folder : {"bin", "share/mime/packages", "share/applications"})
            ASSERT_TRUE(QDir().mkpath(prefix + "/" + folder));
        const QByteArray type = r.type;
        ASSERT_TRUE(writeText(prefix + "/share/mime/packages/other.xml",
                              "<?xml version=\"1.0\"?>\n<mime-info xmlns="
                              "\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                              "<mime-type type=\"" +
                                  type +
                                  "\"><comment>Other</comment>"
                                  "<glob pattern=\"*.other\"/></mime-type>\n</mime-info>\n"));
        ASSERT_TRUE(writeText(prefix + "/share/applications/other.desktop",
                              "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\n"
                              "MimeType=" +
                                  type + ";\n"));
        ASSERT_EQ(QProcess::execute(mimeTool, {prefix + "/share/mime"}), 0);
        if (r.entriesCache) {
            ASSERT_EQ(QProcess::execute(entryTool, {"-q", prefix + "/share/applications"}), 0);
        }
        const QStringList before = entriesUnder(prefix);
        const auto bytesBefore = treeUnder(prefix);

        ASSERT_TRUE(install(prefix)) << lastInstallOutput.toStdString();
        if (r.moved) {
            const QString away = prefix + " moved";
            ASSERT_TRUE(QDir().rename(prefix, away));
            const auto installed = treeUnder(away);
            uninstall(QString(), false);
            EXPECT_TRUE(treeUnder(away) == installed);
            ASSERT_TRUE(QDir().rename(away, prefix));
        }
        uninstall(QString(), true);

        EXPECT_EQ(entriesUnder(prefix), before);
        EXPECT_TRUE(treeUnder(prefix) == bytesBefore);
        if (r.entriesCache) {
            const QByteArray opens = contentsOf(prefix + "/share/applications/mimeinfo.cache");
            EXPECT_TRUE(opens.contains(type + "=other.desktop;"));
            EXPECT_FALSE(opens.contains("veluma"));
        }
        EXPECT_FALSE(contentsOf(prefix + "/share/mime/types").contains("veluma"));
        EXPECT_TRUE(contentsOf(prefix + "/share/mime/types").contains(type));
    }
}
