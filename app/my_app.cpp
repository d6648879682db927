#include "app/my_app.h"

#include <exception>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/debug_window.h"
#include "app/version.h"
#include "mainwindow/window1.h"
#include "platform/app_folders.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/printing.h"

using namespace veluma;

namespace {
MyApp* g_app = nullptr;
}

MyApp& App() { return *g_app; }
bool AppExists() { return g_app != nullptr; }

MyApp::MyApp() {
    g_app = this;
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                [this] { Event_Close(); });
}

MyApp::~MyApp() {
    if (g_app == this) g_app = nullptr;
}

QString MyApp::versionNumberText() const {
    QString t = QStringLiteral("%1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(BugVersion);
    if (isPreRelease()) t += QStringLiteral("b%1").arg(NonReleaseVersion);
    return t;
}

QString MyApp::shippedDataFolder() {
    const QString installed = QStringLiteral(VELUMA_DATA_DIR);
    if (QFileInfo(installed).isDir()) return installed;
    return QStringLiteral(VELUMA_SOURCE_DATA_DIR);
}

void MyApp::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    Event_Close();
    QCoreApplication::quit();
}

void MyApp::Event_Close() {
    // Every quit passes here once; the store is written if it was built.
    if (closed_) return;
    closed_ = true;
    if (mPrefs) mPrefs->Write();
}

void MyApp::Event_Open() {
    try {
        // 1. Defaults, then the saved values over them.
        mPrefs = MakePreferences();
        if (!mPrefs) throw std::runtime_error("no preference store");
        mPrefs->Read();

        // 2. The cache folder inside "Commands"; without "Commands" nothing can run.
        prepareApplicationFolder(shippedDataFolder());
        const QString commands = childPath(applicationFolder(), QStringLiteral("Commands"));
        const QString cache = childPath(commands, QStringLiteral("cache"));
        if (QFileInfo(commands).isDir() && !QFileInfo(cache).exists()) QDir(commands).mkdir("cache");
        if (QFileInfo(cache).isDir()) {
            Window1& w = Window1::instance();
            w.vx_raw_path = cache;
            deleteRegularFilesIn(cache);
        } else {
            MsgBox(QStringLiteral("You are missing the Commands folder. Please download and "
                                  "Install the newest version of Veluma from ") +
                   QString::fromLatin1(kMakerHost));
            Quit();
            return;
        }

        // 3. A printer must report a page.
        {
            PrinterSetup check;
            if (check.Width() == 0) {
                MsgBox(QStringLiteral("No Printer Is Selected...\rPlease Select One In The "
                                      "Chooser\r And Restart Veluma!"));
                Quit();
                return;
            }
        }

        // 4. First display of the main window.
        Window1& w = Window1::instance();
        w.Show();
        w.window_refresh = true;
        w.Refresh(true);

        // 5. The version check every Nth launch, else the folder selection.
        if (mPrefs->GetBoolean(QStringLiteral("Version_Check"))) {
            mPrefs->PutInteger(QStringLiteral("Launch_Count"),
                               mPrefs->GetInteger(QStringLiteral("Launch_Count")) + 1);
            if (mPrefs->GetInteger(QStringLiteral("Launch_Limit")) <=
                mPrefs->GetInteger(QStringLiteral("Launch_Count"))) {
                mPrefs->PutInteger(QStringLiteral("Launch_Count"), 0);
                w.runOnlineVersionCheck();
            } else {
                w.SelectImageFolder();
            }
        } else {
            w.SelectImageFolder();
        }
        if (quitRequested_) return;

        // 6. Pre-release builds log from the start, the Debug window docked beside the window.
        if (isPreRelease()) {
            debug_window* dw = debug_window::instance();
            dw->Show();
            w.dockDebugWindow(dw);
            w.debug_enable = true;
        }

        // 7. The version label.
        QString label = QStringLiteral("v %1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(BugVersion);
        if (isPreRelease()) label += QStringLiteral("b%1").arg(NonReleaseVersion);
        w.VersionText->setText(label);

        // 8. The saved settings into the main window.
        w.restoreSettings();
    } catch (...) {
        MsgBox(QStringLiteral("UnHandled Error Occured In...App:Open, Program Must Exit"));
        Quit();
    }
}

void MyApp::Event_OpenDocument(const QString& item) {
    try {
        Window1& w = Window1::instance();
        const bool project = QFileInfo(item).isFile() && isProjectFile(item);
        w.hideFolderWindow();
        if (project) {
            w.open_file = item;
            if (w.image_ready) w.confirmProjectLoad();
            else w.load_save(QStringLiteral("OpenFile"));
        } else {
            w.Load_folder(item);
        }
    } catch (...) {
        MsgBox(QStringLiteral("UnHandled Error Occured In: App:OpenDocument, Must Exit Program"));
    }
}
