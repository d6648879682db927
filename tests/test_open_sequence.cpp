#include <csignal>
#include <map>

#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QTemporaryDir>
#include <QTest>

#include "app/debug_window.h"
#include "app/my_app.h"
#include "effects/water_mark_dialog.h"
#include "eventlayout/event_file.h"
#include "images/folder_window.h"
#include "mainwindow/window1.h"
#include "platform/printing.h"
#include "prefs/online_check.h"
#include "prefs/pref_container.h"
#include "tests/support/real_input.h"
#include "tests/support/test_support.h"
#include "viewer/strip_layout.h"

using testing_support::filesUnder;
using testing_support::ShellTest;
using testing_support::writeText;
using veluma::PrinterSetup;

namespace {

const char* const kMissingCommands =
    "You are missing the Commands folder. Please download and Install the newest version of "
    "Veluma from www.veluma.app";

class OpenSequence : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        online_check::setPauseMs(0);
    }
    void TearDown() override {
        if (online_check::exists()) delete online_check::instance();
        ShellTest::TearDown();
    }
    // One launch: a fresh application object and main window, as a new process has.
    void launch(int stageCode = 3) {
        if (debug_window::exists()) delete debug_window::instance();
        if (folder_window::exists()) delete folder_window::instance();
        Window1::destroyInstance();
        app = std::make_unique<MyApp>();
        app->StageCode = stageCode;
        app->NonReleaseVersion = 4;
        app->Event_Open();
    }
    void quit() {
        app->Event_Close();
        app.reset();
    }
    QString prefsFile() const { return home->configFolder() + "/Veluma Preferences"; }
    std::unique_ptr<MyApp> app;
};

QStringList names(const veluma::FixedArray<QString, 2048>& files, int count) {
    QStringList out;
    for (int k = 1; k <= count; ++k)
        out << QFileInfo(files[k]).fileName();
    return out;
}

} // namespace

TEST_F(OpenSequence, FirstRunCreatesFoldersCountsTheLaunchAndShowsFolderSelection) {
    launch();
    ASSERT_FALSE(app->quitRequested());
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_TRUE(QFileInfo(home->appFolder() + "/Commands/cache").isDir());
    EXPECT_EQ(Window1::instance().vx_raw_path, home->appFolder() + "/Commands/cache");
    EXPECT_EQ(app->mPrefs->GetInteger("Launch_Count"), 1);
    ASSERT_TRUE(folder_window::exists());
    EXPECT_TRUE(folder_window::instance()->isVisible());
    EXPECT_TRUE(Window1::instance().isVisible());
    EXPECT_EQ(Window1::instance().VersionText->text(), QStringLiteral("v %1.%2.%3")
                                                           .arg(app->MajorVersion)
                                                           .arg(app->MinorVersion)
                                                           .arg(app->BugVersion));
    EXPECT_EQ(Window1::instance().layout_page_count, 1);
    EXPECT_FALSE(Window1::instance().loading);
    EXPECT_FALSE(Window1::instance().file_saved);
    EXPECT_FALSE(debug_window::exists()); // release build
    quit();
    EXPECT_TRUE(QFile::exists(prefsFile()));
}

TEST_F(OpenSequence, LaunchCountAgainstTheLimit) {
    struct Row {
        bool check;
        int limit;
        int countBefore;
        int countAfter;
    };
    const Row rows[] = {
        {true, 3, 0, 1},
        {true, 3, 1, 2},
        {true, 3, 2, 0},
        {true, 3, 3, 0},
        {true, 1, 0, 0},
        {true, 0, 5, 0},
        {false, 3, 2, 2},
        {false, 1, 0, 0},
        // A count at the integer limit starts the check instead of turning negative.
        {true, 3, 2147483647, 0},
    };
    for (const Row& r : rows) {
        // The check, when due, asks a port on this machine where nothing listens.
        writeText(prefsFile(),
                  QStringLiteral("Version_Server = http://127.0.0.1:1\n"
                                 "Version_Check = %1\nLaunch_Limit = %2\nLaunch_Count = %3\n")
                      .arg(r.check ? 1 : 0)
                      .arg(r.limit)
                      .arg(r.countBefore)
                      .toUtf8());
        launch();
        EXPECT_EQ(app->mPrefs->GetInteger("Launch_Count"), r.countAfter)
            << r.check << " " << r.limit << " " << r.countBefore;
        // Every launch ends in the folder selection when no newer version is found.
        ASSERT_TRUE(folder_window::exists());
        EXPECT_TRUE(folder_window::instance()->isVisible());
        quit();
    }
}

TEST_F(OpenSequence, CacheIsEmptiedOfRegularFilesOnly) {
    home->makeCommandsFolder();
    const QString cache = home->appFolder() + "/Commands/cache";
    QDir().mkpath(cache);
    writeText(cache + "/old.tiff", "x");
    writeText(home->path() + "/keep.jpg", "x");
    QFile::link(home->path() + "/keep.jpg", cache + "/link.jpg");
    launch();
    EXPECT_FALSE(QFile::exists(cache + "/old.tiff"));
    EXPECT_TRUE(QFile::exists(home->path() + "/keep.jpg"));
    quit();
}

// Whole copies left by a save that was stopped part-way are removed at the
// next start beside the program's own files, and only there; only the copies
// the program names as its own are, so what the user named is kept, and a
// copy is never listed as an event layout or a library item.
TEST_F(OpenSequence, CopiesLeftByAStoppedSaveAreRemovedAtTheNextStart) {
    home->makeCommandsFolder();
    const QString folder = home->appFolder();
    const QString prefs = home->configFolder();
    for (const QString& f :
         {prefs, folder + "/Image Layouts", folder + "/Image Masks/Mask Database",
          folder + "/Image Overlays/Overlay Database", folder + "/Watermarks",
          home->path() + "/photos"})
        QDir().mkpath(f);
    ASSERT_TRUE(writeText(prefsFile(), "thumb_res = 450\n"));
    ASSERT_TRUE(writeText(folder + "/Image Layouts/Wedding", "COMMENT a\nPAGE_COUNT 1\nEND\n"));
    const QByteArray layout = "COMMENT a\nPAGE_COUNT 1\nEND\n";
    const QByteArray tiff = "II*\0 a whole copy";
    const struct {
        QString path;
        QByteArray text;
        bool removed;
    } rows[] = {
        {prefs + "/.Veluma Preferences.veluma-save-AbC123", "thumb_res = 300\n", true},
        {folder + "/Image Layouts/.Wedding.veluma-save-XyZ4bc", layout, true},
        {folder + "/Image Layouts/.Party.veluma-save-KlMNop", layout, true}, // a first save stopped
        {folder + "/Image Masks/.Sample Mask.tiff.veluma-save-QrStUv", tiff, true},
        {folder + "/Image Masks/Mask Database/.Mask List.veluma-save-WxYzAb", "a.tif\n", true},
        {folder + "/Image Overlays/Overlay Database/.s_o.tif.veluma-save-CdEfGh", tiff, true},
        {folder + "/Watermarks/.logo.png.veluma-save-IjKlMn", "x", true},
        // Names the user gave, and places the program does not own, are kept.
        {folder + "/Image Layouts/Wedding.Summer", layout, false},
        {folder + "/Image Layouts/Notes.backup", layout, false},
        {folder + "/Image Layouts/Wedding.XyZabc", layout, false},
        {folder + "/Image Layouts/Wedding.veluma-save-XyZ4bc", layout, false},
        {folder + "/Image Layouts/.Wedding.veluma-save-XyZ4b", layout, false},
        {folder + "/Image Layouts/.Wedding.veluma-save-XyZ4b!", layout, false},
        {home->path() + "/photos/.IMG_1.jpg.veluma-save-AbCdEf", "x", false},
    };
    for (const auto& r : rows)
        ASSERT_TRUE(writeText(r.path, r.text)) << r.path.toStdString();
    // A link named like a copy is not one: it stays, and so does what it leads to.
    const QString linked = folder + "/Image Layouts/.Notes.veluma-save-Link01";
    ASSERT_TRUE(QFile::link(folder + "/Image Layouts/Notes.backup", linked));
    launch();
    for (const auto& r : rows)
        EXPECT_EQ(QFileInfo::exists(r.path), !r.removed) << r.path.toStdString();
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(app->mPrefs->GetInteger("thumb_res"), 450);

    // A copy that appears later in the run is not listed either.
    ASSERT_TRUE(writeText(folder + "/Image Layouts/.Wedding.veluma-save-PqRstu", layout));
    Window1& w = Window1::instance();
    w.load_event_list();
    QStringList listed;
    for (int row = 0; row < w.event_list->ListCount(); ++row)
        listed << w.event_list->Cell(row, 0);
    EXPECT_EQ(listed, (QStringList{"Notes.backup", "Wedding", "Wedding.Summer", "Wedding.XyZabc",
                                   "Wedding.veluma-save-XyZ4bc"}));
    QImage(20, 10, QImage::Format_RGB32).save(folder + "/Image Masks/m.tif", "tiff");
    QImage(20, 10, QImage::Format_RGB32)
        .save(folder + "/Image Masks/.m.tif.veluma-save-GhIjKl", "tiff");
    w.mask_load2();
    EXPECT_EQ(w.mask_count, 1);
    quit();
}

// An application folder without "Commands" that the installed folders
// cannot fill: the installation is incomplete.
TEST_F(OpenSequence, MissingCommandsFolderQuitsWithItsMessageAndStillWritesPreferences) {
    QDir().mkpath(home->appFolder());           // not a first start
    PrinterSetup::setNoPrinterForTesting(true); // the folder message comes first
    MyApp::setShippedDataFolderForTesting(QString());
    launch();
    MyApp::setShippedDataFolderForTesting(std::nullopt);
    EXPECT_TRUE(app->quitRequested());
    EXPECT_EQ(dialogs->messages(), QStringList{kMissingCommands});
    EXPECT_FALSE(QFileInfo(home->appFolder() + "/Commands").exists());
    quit();
    EXPECT_TRUE(QFile::exists(prefsFile()));

    // Once the installation is whole again, a start fills the folder.
    PrinterSetup::setNoPrinterForTesting(false);
    dialogs->clear();
    launch();
    EXPECT_FALSE(app->quitRequested());
    EXPECT_EQ(filesUnder(home->appFolder()), filesUnder(MyApp::shippedDataFolder()));
    quit();
}

// A first start that cannot make the application folder, or cannot write a
// shipped folder into it, names that folder and the system's reason, as every
// failed write is told, and quits; nothing of the installation is missing.
// The shipped folders put in place before it stay, and a later start with
// room puts in the others.
TEST_F(OpenSequence, AFirstStartThatCannotWriteItsFoldersNamesTheFolderAndWhy) {
    const auto told = [](const QString& folder, const QString& why) {
        return ("The Folder Could Not Be Written:\n" + folder + "\n" + why).toStdString();
    };
    const auto messages = [&] { return dialogs->messages().join("|").toStdString(); };
    {
        SCOPED_TRACE("files of at most 100 kB, which the largest mask passes");
        const auto shipped = filesUnder(MyApp::shippedDataFolder());
        ASSERT_EQ(shipped.count("Image Masks/Soft Vignette.tif"), 1u);
        rlimit before{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        const rlimit small{100000, before.rlim_max};
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN); // a write past it fails instead
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        launch();
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldSignal);
        EXPECT_TRUE(app->quitRequested());
        EXPECT_EQ(messages(), told(home->appFolder() + "/Image Masks", "File too large"));
        EXPECT_EQ(QDir(home->appFolder())
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"Image Layouts"});
        quit();
        dialogs->clear();
        launch();
        EXPECT_FALSE(app->quitRequested());
        EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join('|').toStdString();
        EXPECT_EQ(filesUnder(home->appFolder()), shipped);
        quit();
    }
    {
        SCOPED_TRACE("an application folder below a file");
        dialogs->clear();
        writeText(home->path() + "/plainfile", "x");
        qputenv("VELUMA_HOME", (home->path() + "/plainfile/veluma").toLocal8Bit());
        launch();
        EXPECT_TRUE(app->quitRequested());
        EXPECT_EQ(messages(), told(home->path() + "/plainfile/veluma", "Not a directory"));
        quit();
    }
}

TEST_F(OpenSequence, NoPrinterQuitsWithItsMessage) {
    PrinterSetup::setNoPrinterForTesting(true);
    launch();
    EXPECT_TRUE(app->quitRequested());
    EXPECT_EQ(dialogs->messages(),
              QStringList{"No Printer Is Selected...\rPlease Select One In The Chooser\r And "
                          "Restart Veluma!"});
    EXPECT_FALSE(Window1::instance().isVisible());
    quit();
    EXPECT_TRUE(QFile::exists(prefsFile()));
}

TEST_F(OpenSequence, PreReleaseBuildDocksTheDebugWindowAndLogs) {
    launch(2);
    ASSERT_TRUE(debug_window::exists());
    Window1& w = Window1::instance();
    EXPECT_TRUE(w.debug_enable);
    EXPECT_EQ(w.VersionText->text(), "v " + QStringLiteral("%1.%2.%3b4")
                                                .arg(app->MajorVersion)
                                                .arg(app->MinorVersion)
                                                .arg(app->BugVersion));
    debug_window* dw = debug_window::instance();
    EXPECT_EQ(dw->geometry().x(), w.Left() + w.width() + 10);
    EXPECT_EQ(dw->geometry().y(), w.Top() - 6);
    quit();
}

TEST_F(OpenSequence, DocumentsAreRoutedByTheirContents) {
    launch();
    Window1& w = Window1::instance();
    const QString folder = home->path() + "/pics";
    QDir().mkpath(folder);
    testing_support::writeImage(folder + "/b.jpg", 8, 8);
    testing_support::writeImage(folder + "/a.png", 8, 8);
    writeText(folder + "/notes.txt", "not an image");
    folder_window::instance()->show();
    app->Event_OpenDocument(folder);
    EXPECT_FALSE(folder_window::instance()->isVisible());
    EXPECT_TRUE(w.image_ready);

    // A project file while images are loaded asks first; "Cancel" loads nothing.
    const QString project = home->path() + "/My Info";
    writeText(project, "// Veluma State File\nend\n");
    const int before = w.I_count;
    dialogs->answerModal([](QDialog& d) {
        d.reject();
        return d.result();
    });
    app->Event_OpenDocument(project);
    EXPECT_EQ(w.open_file, project);
    EXPECT_EQ(w.I_count, before);
    bool asked = false;
    for (const auto& a : dialogs->asked())
        asked |= a.kind == "modal" && a.text == "Load Image Set";
    EXPECT_TRUE(asked);
    quit();
}

TEST_F(OpenSequence, FirstStartFillsTheApplicationFolderAndLaterStartsKeepTheUsersFiles) {
    const auto shipped = filesUnder(MyApp::shippedDataFolder());
    for (const char* file :
         {"Watermarks/Watermark Tutorial.html", "Watermarks/Proof.png", "Watermarks/Copyright.png",
          "Watermarks/Studio Logo.png", "Image Layouts/8x10 Portrait", "Image Layouts/Two 5x7",
          "Image Layouts/Four 4x6", "Image Layouts/Nine Wallets",
          "Image Layouts/5x7 Rounded With Keyline", "Image Masks/Sample Mask.tiff",
          "Image Overlays/Sample Overlay.tiff"})
        EXPECT_EQ(shipped.count(file), 1u) << file;

    launch();
    ASSERT_FALSE(app->quitRequested());
    EXPECT_EQ(filesUnder(home->appFolder()), shipped);
    // The watermark pictures are offered, each with its transparency.
    WaterMark& d = WaterMark::instance();
    ASSERT_EQ(d.water_mark_files->ListCount(), 3);
    EXPECT_EQ(d.water_mark_files->List(0), "Copyright.png");
    EXPECT_EQ(d.water_mark_files->List(1), "Proof.png");
    EXPECT_EQ(d.water_mark_files->List(2), "Studio Logo.png");
    for (const char* png : {"Copyright.png", "Proof.png", "Studio Logo.png"}) {
        const QImage img(home->appFolder() + "/Watermarks/" + png);
        ASSERT_TRUE(img.hasAlphaChannel()) << png;
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << png;
    }
    WaterMark::destroyInstance();
    // The libraries load the shipped masks and overlays beside their samples.
    Window1& w = Window1::instance();
    w.mask_load2();
    w.overlay_load2();
    EXPECT_EQ(names(w.mask_file, w.mask_count),
              QStringList(
                  {"Oval.tif", "Rounded Rectangle.tif", "Sample Mask.tiff", "Soft Vignette.tif"}));
    EXPECT_EQ(names(w.overlay_file, w.overlay_count),
              QStringList({"Keyline.tif", "Sample Overlay.tiff", "White Border.tif"}));
    for (int k = 1; k <= w.mask_count; ++k)
        EXPECT_EQ(w.mask_buff[k]->Width(), 100) << k;
    EXPECT_TRUE(dialogs->messages().isEmpty());
    quit();

    // The user's own files stay as the user left them; nothing shipped comes back.
    const QString layout = home->appFolder() + "/Image Layouts/Two 5x7";
    writeText(layout, "COMMENT mine\nPAGE_COUNT 1\nNEW_PAGE\nEND\n");
    ASSERT_TRUE(testing_support::writeImage(home->appFolder() + "/Watermarks/Proof.png", 5, 5));
    QFile::remove(home->appFolder() + "/Image Masks/Oval.tif");
    const auto changed = filesUnder(home->appFolder());
    launch();
    EXPECT_EQ(filesUnder(home->appFolder()), changed);
    quit();

    // A start without "Image Layouts" makes it again, empty.
    QDir(home->appFolder() + "/Image Layouts").removeRecursively();
    launch();
    EXPECT_TRUE(QFileInfo(home->appFolder() + "/Image Layouts").isDir());
    EXPECT_TRUE(QDir(home->appFolder() + "/Image Layouts").isEmpty());
    quit();
}

namespace {

// The files that differ between two listings, by name, for a failure message.
std::string changedFiles(const std::map<QString, QByteArray>& before,
                         const std::map<QString, QByteArray>& after) {
    std::string out;
    for (const auto& [file, text] : before)
        if (!after.count(file) || after.at(file) != text) out += " " + file.toStdString();
    for (const auto& [file, text] : after)
        if (!before.count(file)) out += " +" + file.toStdString();
    return out;
}

// The names directly inside folder, hidden ones too.
QStringList entryNames(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// A first start stopped while it copies (the machine stops, the program is
// killed): the next start finds every shipped folder whole, and nothing of
// the stopped copy is left.
TEST_F(OpenSequence, AFirstStartStoppedWhileItCopiesLeavesTheNextStartEveryShippedFolderWhole) {
    const QString shipped = MyApp::shippedDataFolder();
    const auto whole = filesUnder(shipped);
    ASSERT_EQ(whole.count("Image Masks/Soft Vignette.tif"), 1u); // the file past 100 kB
    QStringList folders = entryNames(shipped);
    for (const char* made : {"Image Layouts", "Commands"})
        if (!folders.contains(made)) folders << made;
    folders.sort();
    for (const char* when : {"write", "rename", "large"}) {
        SCOPED_TRACE(when);
        testing_support::removeTree(home->appFolder());
        QProcess stopped;
        stopped.setProcessChannelMode(QProcess::ForwardedChannels);
        stopped.start(QStringLiteral(KILLED_FIRST_START), {shipped, QString::fromLatin1(when)});
        ASSERT_TRUE(stopped.waitForFinished(30000));
        ASSERT_EQ(stopped.exitStatus(), QProcess::CrashExit) << "exit code " << stopped.exitCode();

        launch();
        ASSERT_FALSE(app->quitRequested()) << dialogs->messages().join("\n").toStdString();
        EXPECT_EQ(filesUnder(home->appFolder()), whole);
        EXPECT_EQ(entryNames(home->appFolder()), folders);
        EXPECT_TRUE(dialogs->messages().isEmpty());
        quit();
    }
}

// An application folder that has no "Commands" (made by hand, or left so by
// an older start) gets the shipped folders it lacks; what the user put there
// stays as it is, and a folder the user has is not added to.
TEST_F(OpenSequence, AnApplicationFolderWithoutCommandsGetsTheShippedFoldersItLacks) {
    const auto shipped = filesUnder(MyApp::shippedDataFolder());
    using Files = std::map<QString, QByteArray>;
    const QByteArray layout = "COMMENT mine\nPAGE_COUNT 1\nNEW_PAGE\nEND\n";
    const struct {
        const char* what;
        Files users;
        QStringList usersFolders; // folders of the user's that the shipped ones do not fill
    } rows[] = {
        {"an empty folder made by hand", {}, {}},
        {"the user's own watermark and event layout",
         {{"Watermarks/Mine.png", "mine"}, {"Image Layouts/Two 5x7", layout}, {"Notes", "n"}},
         {"Watermarks", "Image Layouts"}},
        {"a copy left part-way by a stopped start",
         {{".Image Masks.veluma-new-AbC123/Oval.tif", "half"}},
         {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        testing_support::removeTree(home->appFolder());
        ASSERT_TRUE(QDir().mkpath(home->appFolder()));
        for (const auto& [file, text] : r.users) {
            const QString at = home->appFolder() + "/" + file;
            ASSERT_TRUE(QDir().mkpath(QFileInfo(at).path()) && writeText(at, text));
        }
        Files expected;
        for (const auto& [file, text] : shipped)
            if (!r.usersFolders.contains(file.section('/', 0, 0))) expected[file] = text;
        for (const auto& [file, text] : r.users)
            if (!file.startsWith('.')) expected[file] = text;

        launch();
        ASSERT_FALSE(app->quitRequested()) << dialogs->messages().join("\n").toStdString();
        EXPECT_EQ(filesUnder(home->appFolder()), expected);
        EXPECT_TRUE(QFileInfo(home->appFolder() + "/Commands/cache").isDir());
        EXPECT_TRUE(dialogs->messages().isEmpty());
        quit();
    }
}

// What another user owns or can change in the shipped folders is not copied
// into the new application folder, where it would become the user's own.
TEST_F(OpenSequence, AFirstStartCopiesNothingOfTheShippedFoldersThatOthersCanChange) {
    // Another user's files only root can make; what all may write anyone can.
    const bool root = ::geteuid() == 0;
    QTemporaryDir shipped;
    const QString s = shipped.path();
    for (const char* folder : {"Watermarks", "Image Layouts", "Image Masks", "Commands"})
        ASSERT_TRUE(QDir().mkpath(s + "/" + folder));
    QStringList files{"Watermarks/Mine.png", "Watermarks/Open.png", "Image Masks/Open.tif"};
    if (root)
        files << "Watermarks/Theirs.png"
              << "Image Layouts/Theirs"
              << "Commands/exiftool";
    for (const QString& file : files)
        ASSERT_TRUE(writeText(s + "/" + file, "x"));
    const auto set = [&](const char* item, uid_t owner, mode_t mode) {
        const QByteArray at = QFile::encodeName(s + "/" + item);
        return (owner == ::geteuid() || ::chown(at.constData(), owner, owner) == 0) &&
               ::chmod(at.constData(), mode) == 0;
    };
    ASSERT_TRUE(set("Watermarks/Open.png", ::geteuid(), 0666));
    ASSERT_TRUE(set("Image Masks", ::geteuid(), 0777));
    if (root) {
        ASSERT_TRUE(set("Watermarks/Theirs.png", 12345, 0644));
        ASSERT_TRUE(set("Image Layouts", 12345, 0755));
        ASSERT_TRUE(set("Commands/exiftool", 12345, 0755));
    }

    MyApp::setShippedDataFolderForTesting(s);
    launch();
    MyApp::setShippedDataFolderForTesting(std::nullopt);
    ASSERT_FALSE(app->quitRequested());
    EXPECT_EQ(filesUnder(home->appFolder()),
              (std::map<QString, QByteArray>{{"Watermarks/Mine.png", "x"}}));
    quit();
    if (!root)
        GTEST_SKIP() << "not checked: shipped files and folders of another user, which need root "
                        "to make";
}

// A folder of the application folder's that another user owns or others can
// change (as one made first in a shared temporary folder) is not the user's:
// one message names it and why, and the program reads and writes nothing of
// it. Without the application folder, "Commands" or its cache it stops, as
// without "Commands"; without a library, the event layouts or the watermarks
// it goes on as when they are missing.
TEST_F(OpenSequence, AFolderOfTheApplicationThatIsNotTheUsersAloneIsNamedOnceAndNotUsed) {
    const bool root = ::geteuid() == 0;
    const uid_t other = 12345;
    const QString folder = home->appFolder();
    Window1* w = nullptr;
    const auto eventListEmpty = [&] {
        w->load_event_list();
        EXPECT_EQ(w->event_list->ListCount(), 1);
        EXPECT_EQ(w->event_list->Cell(0, 0), QString::fromLatin1(eventlayout::kNoLayoutFiles));
    };
    const auto masksEmpty = [&] {
        w->mask_load2();
        EXPECT_EQ(w->mask_count, 0);
    };
    const auto watermarksEmpty = [&] {
        WaterMark& d = WaterMark::instance();
        EXPECT_EQ(d.water_mark_files->ListCount(), 1);
        EXPECT_EQ(d.water_mark_files->List(0), "No Water Marks");
        WaterMark::destroyInstance();
    };
    const struct {
        const char* what;
        QString at;  // the folder made another's or open to others
        uid_t owner; // 0: the user's
        mode_t mode;
        QString why; // how the message, which names the application's folder, ends
        std::function<void()> goesOnWithout; // empty: the program stops
    } rows[] = {
        {"an application folder of another user",
         folder,
         other,
         0755,
         "It Belongs To Another User.",
         {}},
        {"an application folder others can change",
         folder,
         0,
         0777,
         "Other Users Can Change It.",
         {}},
        {"a folder on its way others can change",
         home->path(),
         0,
         0777,
         "Other Users Can Change " + home->path() + ", On Its Way.",
         {}},
        {"a Commands folder others can change",
         folder + "/Commands",
         0,
         0777,
         "Other Users Can Change It.",
         {}},
        {"a cache of another user",
         folder + "/Commands/cache",
         other,
         0755,
         "It Belongs To Another User.",
         {}},
        {"event layouts others can change", folder + "/Image Layouts", 0, 0777,
         "Other Users Can Change It.", eventListEmpty},
        {"a mask library of another user", folder + "/Image Masks", other, 0755,
         "It Belongs To Another User.", masksEmpty},
        {"a mask database others can change", folder + "/Image Masks/Mask Database", 0, 0777,
         "Other Users Can Change It.", masksEmpty},
        {"watermarks of another user", folder + "/Watermarks", other, 0755,
         "It Belongs To Another User.", watermarksEmpty},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.owner != 0 && !root) continue;
        testing_support::removeTree(folder);
        launch(); // a first start fills the application folder
        quit();
        ASSERT_TRUE(QDir().mkpath(r.at));
        ASSERT_TRUE(writeText(folder + "/Commands/cache/kept.tiff", "x"));
        const QByteArray at = QFile::encodeName(r.at);
        ASSERT_EQ(::chmod(at.constData(), r.mode), 0);
        if (r.owner != 0) {
            ASSERT_EQ(::chown(at.constData(), r.owner, r.owner), 0);
        }
        auto before = filesUnder(folder);
        // A cache that may be used is emptied, as at every start.
        if (r.goesOnWithout) before.erase("Commands/cache/kept.tiff");
        dialogs->clear();

        launch();
        w = &Window1::instance();
        EXPECT_EQ(dialogs->messages().join('|').toStdString(),
                  ("Veluma Does Not Use The Folder " + (r.at == home->path() ? folder : r.at) +
                   ": " + r.why)
                      .toStdString());
        EXPECT_EQ(app->quitRequested(), !r.goesOnWithout);
        if (r.goesOnWithout) r.goesOnWithout();
        EXPECT_EQ(changedFiles(before, filesUnder(folder)), "");
        quit();
        ASSERT_EQ(::chmod(QFile::encodeName(home->path()).constData(), 0700), 0);
    }
    if (!root)
        GTEST_SKIP() << "not checked: folders of another user (the application folder, the cache, "
                        "a library, the watermarks), which need root to make";
}

TEST_F(OpenSequence, AFirstStartWithoutTheShippedFoldersSaysSoOnceAndGoesOn) {
    MyApp::setShippedDataFolderForTesting(QString());
    launch();
    MyApp::setShippedDataFolderForTesting(std::nullopt);
    ASSERT_FALSE(app->quitRequested());
    const QString said = "Veluma could not find the folders that are installed with it, so this "
                         "first start copies no watermarks, event layouts, masks or overlays "
                         "into " +
                         home->appFolder() + ".";
    EXPECT_EQ(dialogs->messages(), QStringList{said});
    EXPECT_TRUE(QFileInfo(home->appFolder() + "/Commands/cache").isDir());
    EXPECT_TRUE(Window1::instance().isVisible());
    quit();

    // Only the first start says it.
    dialogs->clear();
    MyApp::setShippedDataFolderForTesting(QString());
    launch();
    MyApp::setShippedDataFolderForTesting(std::nullopt);
    EXPECT_TRUE(dialogs->messages().isEmpty());
    quit();
}

namespace {

// Everything done in or to a folder (opened, listed, read, written, made,
// removed, renamed, changed), as the kernel tells it.
class FolderWatch {
  public:
    explicit FolderWatch(const QString& folder)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          watch_(fd_ < 0 ? -1
                         : ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                                               IN_ALL_EVENTS & ~IN_CLOSE_NOWRITE)) {}
    ~FolderWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool watching() const { return watch_ >= 0; }
    // What was done since the watch began, one line an event: what, and the
    // entry it was done to ("." for the folder itself).
    QStringList done() const {
        QStringList lines;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                const QString entry =
                    event->len ? QFile::decodeName(event->name) : QStringLiteral(".");
                lines << QStringLiteral("0x%1 %2").arg(event->mask, 0, 16).arg(entry);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return lines;
    }

  private:
    int fd_;
    int watch_;
};

} // namespace

// Each library of the application folder (its event layouts, masks, overlays
// and watermarks) that another user made, or that a group others are in may
// change, is named once, with why, and then never opened, listed, read or
// written, whatever the user does that would read it: the Event Layout page
// and its layouts (whose boxes name a mask and an overlay of that library),
// and the contact sheet's watermark. What it holds shows nowhere.
TEST_F(OpenSequence, ALibraryThatIsNotTheUsersAloneIsNamedOnceAndNeverRead) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "not checked: libraries of another user or of a shared group, which "
                        "need root to make";
    const QString folder = home->appFolder();
    const QString pictures = home->path() + "/pictures";
    ASSERT_TRUE(QDir().mkpath(pictures));
    ASSERT_TRUE(testing_support::writeImage(pictures + "/one.png", 60, 40));
    // A group with no account of the user's name in it: others may be in it.
    constexpr gid_t kSharedGroup = 4343;
    const struct {
        const char* library;
        const char* theirs; // what they put in it
        bool sharedGroup;   // else it is another user's
    } rows[] = {
        {"Image Layouts", "Theirs", false},      {"Image Layouts", "Theirs", true},
        {"Image Masks", "Theirs.tif", false},    {"Image Masks", "Theirs.tif", true},
        {"Image Overlays", "Theirs.tif", false}, {"Image Overlays", "Theirs.tif", true},
        {"Watermarks", "Theirs.png", false},     {"Watermarks", "Theirs.png", true},
    };
    for (const auto& r : rows) {
        const QString library = folder + "/" + r.library;
        SCOPED_TRACE(library.toStdString() + (r.sharedGroup ? ", a shared group's" : ", theirs"));
        testing_support::removeTree(folder);
        launch(); // a first start fills the application folder
        quit();
        // A layout whose box names their mask and overlay; theirs, in their
        // folder of layouts, names the same.
        const QByteArray layout = "COMMENT Theirs\nPAGE_COUNT 1\n"
                                  "BOX 36,36,200,200,0,0,0,1,1,Theirs.tif,0,Theirs.tif,0\n"
                                  "NEW_PAGE\nEND\n";
        ASSERT_TRUE(writeText(folder + "/Image Layouts/Boxed", layout));
        const QString planted = library + "/" + r.theirs;
        if (QString(r.library) == "Image Layouts")
            ASSERT_TRUE(writeText(planted, layout));
        else
            ASSERT_TRUE(testing_support::writeImage(planted, 40, 40, Qt::blue));
        const QByteArray at = QFile::encodeName(library);
        if (r.sharedGroup) {
            ASSERT_EQ(::chown(at.constData(), ::geteuid(), kSharedGroup), 0);
            ASSERT_EQ(::chmod(at.constData(), 0775), 0);
        } else {
            ASSERT_EQ(::chown(at.constData(), 12345, 12345), 0);
            ASSERT_EQ(::chmod(at.constData(), 0755), 0);
        }
        const FolderWatch watch(library);
        ASSERT_TRUE(watch.watching());
        dialogs->clear();

        launch();
        ASSERT_FALSE(app->quitRequested());
        const QString named =
            "Veluma Does Not Use The Folder " + library + ": " +
            (r.sharedGroup ? "Other Users Can Change It." : "It Belongs To Another User.");
        EXPECT_EQ(dialogs->messages(), QStringList{named});

        Window1& w = Window1::instance();
        ASSERT_TRUE(testing_support::showActive(w));
        w.Load_folder(pictures);
        ASSERT_EQ(w.I_count, 1);
        // The Event Layout page, its picture chosen in the strip and its
        // layouts, each chosen with a click.
        testing_support::clickTab(w.TabPanel1->tabBar(), Window1::EventLayoutPage);
        const veluma::StripLayout strip =
            veluma::stripLayout(w.large_scroll_size, w.thumb_select_cv->height());
        QTest::mouseClick(w.thumb_select_cv, Qt::LeftButton, {},
                          veluma::cellOrigin(strip, 1) +
                              QPoint(strip.cellWidth / 2, strip.cellHeight / 2));
        testing_support::settle();
        ASSERT_EQ(w.event_cell, 1);
        QStringList listed;
        for (int row = 0; row < w.event_list->ListCount(); ++row)
            listed << w.event_list->Cell(row, 0);
        EXPECT_FALSE(listed.contains("Theirs")) << listed.join(", ").toStdString();
        for (int row = 0; row < w.event_list->ListCount(); ++row) {
            QTableWidgetItem* item = w.event_list->item(row, 0);
            w.event_list->scrollToItem(item);
            QTest::mouseClick(w.event_list->viewport(), Qt::LeftButton, {},
                              w.event_list->visualItemRect(item).center());
            testing_support::settle();
        }
        // The watermark of the contact sheet, as its box is ticked.
        testing_support::clickTab(w.TabPanel1->tabBar(), Window1::ContactSheetPage);
        QTest::mouseClick(w.cs_watermark, Qt::LeftButton);
        testing_support::settle();
        WaterMark& d = WaterMark::instance();
        EXPECT_TRUE(d.isVisible());
        QStringList watermarks;
        for (int k = 0; k < d.water_mark_files->ListCount(); ++k)
            watermarks << d.water_mark_files->List(k);
        EXPECT_FALSE(watermarks.contains(r.theirs)) << watermarks.join(", ").toStdString();
        QTest::mouseClick(d.PushButton4, Qt::LeftButton);
        WaterMark::destroyInstance();

        EXPECT_EQ(watch.done().join("; ").toStdString(), "");
        int naming = 0;
        for (const QString& message : dialogs->messages())
            naming += message.contains(library);
        EXPECT_EQ(naming, 1) << dialogs->messages().join("\n").toStdString();
        quit();
    }
}
