#include "app/my_app.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>

#include "app/debug_window.h"
#include "app/file_types.h"
#include "app/version.h"
#include "mainwindow/window1.h"
#include "platform/app_folders.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/printing.h"
#include "platform/shipped_data.h"

using namespace veluma;

namespace {
MyApp* g_app = nullptr;

// Said at a first start that found no shipped folders to copy in; the
// application folder's path follows.
constexpr char kNoShippedData[] =
    "Veluma could not find the folders that are installed with it, so this first start copies "
    "no watermarks, event layouts, masks or overlays into ";

// How often a queued document looks again whether the program is free.
constexpr int kDocumentRetryMs = 20;
// How long documents wait for those of a start made before them that has not
// handed them over yet (one that hangs must not hold the program up).
constexpr qint64 kEarlierStartWaitMs = 10000;

// True for an item that is there but whose name is not UTF-8, so the
// program cannot open it: it is named as the loads name such files.
bool thereButNotUtf8(const QString& item) {
    return pathNotUtf8(item) && lookAtPathNotUtf8(item, nullptr);
}

// Why an item handed over cannot be opened, or empty when it can be tried.
QString whyNotOpenable(const QString& item) {
    if (pathNotUtf8(item))
        return lookAtPathNotUtf8(item, nullptr) ? QString()
                                                : QStringLiteral("It Could Not Be Found.");
    const QFileInfo info(item);
    if (!info.exists()) return QStringLiteral("It Could Not Be Found.");
    if (info.isDir()) return QString();
    if (!info.isFile() || !info.isReadable()) return QStringLiteral("It Cannot Be Read.");
    if (isProjectFile(item) || isImageFile(item)) return QString();
    return QStringLiteral("It Is Not A Folder, An Image Or A Veluma State File.");
}
} // namespace

MyApp& App() {
    return *g_app;
}
bool AppExists() {
    return g_app != nullptr;
}

MyApp::MyApp() {
    g_app = this;
    documentRetry_ = new QTimer(this);
    documentRetry_->setSingleShot(true);
    documentRetry_->setInterval(kDocumentRetryMs);
    connect(documentRetry_, &QTimer::timeout, this, [this] { openQueuedDocuments(); });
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

namespace {
std::optional<QString> g_shippedDataForTesting;
}

QString MyApp::shippedDataFolder() {
    if (g_shippedDataForTesting) return *g_shippedDataForTesting;
    return findShippedData(
        {QCoreApplication::applicationDirPath(), QString::fromLocal8Bit(qgetenv("XDG_DATA_DIRS"))});
}

void MyApp::setShippedDataFolderForTesting(std::optional<QString> folder) {
    g_shippedDataForTesting = std::move(folder);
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
    if (mPrefs) writePreferences();
}

void MyApp::Event_Open() {
    try {
        // 1. Defaults, then the saved values over them. A copy left by a save
        // that was stopped part-way goes first, so it is never read or listed.
        removeStraySaveCopiesInProgramFolders();
        mPrefs = MakePreferences();
        if (!mPrefs) throw std::runtime_error("no preference store");
        readPreferences();

        // 2. The cache folder inside "Commands"; without "Commands" nothing can run.
        // An application folder without "Commands" is filled from the shipped
        // folders; a first start without them says so once and goes on with
        // what it has, a later one finds the installation incomplete.
        // A folder that another user owns or others can change is not the
        // user's: it is named once, and the program neither reads nor writes
        // it. Without the application folder, "Commands" or its cache there
        // is nothing to run with, as without "Commands".
        const auto refused = [this](const QString& folder) {
            const QString why = untrustedFolderMessage(folder);
            if (why.isEmpty()) return false;
            MsgBox(why);
            Quit();
            return true;
        };
        if (refused(applicationFolder())) return;
        // A folder that could not be written (a full disk) is named with
        // why, as every failed write is, and nothing can run without it.
        const auto notWritten = [this](const FolderNotWritten& failed) {
            if (failed.isEmpty()) return false;
            MsgBox(folderWriteFailureText(failed.folder, failed.reason));
            Quit();
            return true;
        };
        const bool firstStart = !QFileInfo(applicationFolder()).exists();
        const QString shipped = shippedDataFolder();
        FolderNotWritten failed;
        const bool prepared = prepareApplicationFolder(shipped, &failed);
        if (notWritten(failed)) return;
        if (prepared && firstStart && shipped.isEmpty())
            MsgBox(QString::fromLatin1(kNoShippedData) + applicationFolder() + QLatin1Char('.'));
        const QString commands = childPath(applicationFolder(), QStringLiteral("Commands"));
        const QString cache = childPath(commands, QStringLiteral("cache"));
        if (refused(commands)) return;
        if (QFileInfo(commands).isDir() && !QFileInfo(cache).exists() &&
            ::mkdir(QFile::encodeName(cache).constData(), 0777) != 0 &&
            notWritten({cache, QString::fromLocal8Bit(std::strerror(errno))}))
            return;
        if (refused(cache)) return;
        if (QFileInfo(cache).isDir()) {
            for (const QString& why : untrustedProgramFolderMessages())
                MsgBox(why);
            Window1& w = Window1::instance();
            w.vx_raw_path = cache;
            w.emptyRawCache();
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
        if (versionCheckDue())
            w.runOnlineVersionCheck();
        else
            w.SelectImageFolder();
        if (quitRequested_) return;

        // 6. Pre-release builds log from the start, the Debug window docked beside the window.
        if (isPreRelease()) {
            debug_window* dw = debug_window::instance();
            dw->Show();
            w.dockDebugWindow(dw);
            w.debug_enable = true;
        }

        // 7. The version label.
        w.VersionText_Open();

        // 8. The saved settings into the main window.
        w.restoreSettings();

        // Documents handed over meanwhile wait for the sequence to finish.
        opened_ = true;
        if (!queuedDocuments_.empty()) documentRetry_->start();
    } catch (...) {
        MsgBox(QStringLiteral("UnHandled Error Occured In...App:Open, Program Must Exit"));
        Quit();
    }
}

namespace {
// The property that marks a window letting documents through.
constexpr char kLetsDocumentsThrough[] = "veluma_lets_documents_through";
} // namespace

void letDocumentsThrough(QWidget* window) {
    window->setProperty(kLetsDocumentsThrough, true);
}

namespace {

// The window that works on the open set up beside the main window, if any: a
// settings window, Margins, Print To File, the export, Image Adjust and their
// like. A document opened beneath it would change the set that the window
// shows and then applies. The windows that hold nothing of the set let
// documents through: the folder selection (which a document hides), the Debug
// and About windows, the version check and the progress windows.
QWidget* windowOnTheSet() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || (Window1::exists() && top == &Window1::instance())) continue;
        const Qt::WindowType type = top->windowType();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Sheet && type != Qt::Tool)
            continue;
        if (top->property(kLetsDocumentsThrough).toBool()) continue;
        return top;
    }
    return nullptr;
}

} // namespace

void MyApp::openDocuments(const QStringList& items, StartStamp started) {
    if (items.isEmpty()) return;
    // Before the first group that is not being opened and whose start came
    // later; a start not known comes after every known one.
    const auto later = [started](const DocumentGroup& g) {
        if (g.begun || !started.known()) return false;
        return !g.started.known() || started < g.started;
    };
    auto at = std::find_if(queuedDocuments_.begin(), queuedDocuments_.end(), later);
    queuedDocuments_.insert(at, DocumentGroup{started, items, false});
    if (opened_ && !documentRetry_->isActive()) documentRetry_->start();
}

void MyApp::documentsHandedOver(const QStringList& items, StartStamp started) {
    if (opened_ && !quitRequested_ && Window1::exists()) {
        Window1& w = Window1::instance();
        w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
        w.Show();
        // The documents wait for a window on the set to be closed: it stays
        // in front of the main window, where the user can answer it.
        if (QWidget* up = windowOnTheSet()) {
            up->raise();
            up->activateWindow();
        }
    }
    openDocuments(items, started);
}

bool MyApp::canOpenDocumentNow() const {
    // Never inside another command: not while a load, print, save or export
    // runs, a project is read, a long loop has handed control back, or a
    // dialog runs its own event loop; nor beneath a window that works on the
    // open set, until it is closed.
    if (BusyGuard::busy() || insideHandBack()) return false;
    if (QThread::currentThread()->loopLevel() > 1) return false;
    if (windowOnTheSet()) return false;
    return !(Window1::exists() && Window1::instance().loading);
}

bool MyApp::waitingForEarlierStart() {
    if (!earlierStartPending_ || queuedDocuments_.empty() || queuedDocuments_.front().begun) {
        waitingSince_.invalidate();
        return false;
    }
    const StartStamp started = queuedDocuments_.front().started;
    if (!earlierStartPending_(
            started.known() ? started : StartStamp{std::numeric_limits<qint64>::max(), 0})) {
        waitingSince_.invalidate();
        return false;
    }
    if (!waitingSince_.isValid()) waitingSince_.start();
    return waitingSince_.elapsed() < kEarlierStartWaitMs;
}

void MyApp::openQueuedDocuments() {
    if (openingDocuments_ || !opened_ || quitRequested_ || queuedDocuments_.empty()) return;
    if (!canOpenDocumentNow() || waitingForEarlierStart()) {
        documentRetry_->start();
        return;
    }
    // Each document is opened whole before the next; documents handed over
    // while one opens join the queue in the order of their starts.
    openingDocuments_ = true;
    while (!queuedDocuments_.empty() && !quitRequested_) {
        if (waitingForEarlierStart()) {
            documentRetry_->start();
            break;
        }
        DocumentGroup& group = queuedDocuments_.front();
        group.begun = true;
        const QString item = group.items.takeFirst();
        // The items of one start or hand-over that cannot be opened for their
        // names are named in one message, where the first of them stands,
        // whatever lies between them.
        QStringList notUtf8;
        if (thereButNotUtf8(item)) {
            notUtf8 << shownPath(item);
            for (auto it = group.items.begin(); it != group.items.end();) {
                if (thereButNotUtf8(*it)) {
                    notUtf8 << shownPath(*it);
                    it = group.items.erase(it);
                } else {
                    ++it;
                }
            }
        }
        if (group.items.isEmpty()) queuedDocuments_.pop_front();
        if (notUtf8.isEmpty()) {
            Event_OpenDocument(item);
        } else {
            // As for any document, the folder selection goes first.
            Window1* w = Window1::exists() ? &Window1::instance() : nullptr;
            if (w) w->hideFolderWindow();
            reportNamesNotUtf8(notUtf8, w);
        }
    }
    openingDocuments_ = false;
}

void MyApp::Event_OpenDocument(const QString& item) {
    try {
        Window1& w = Window1::instance();
        // Every document handed over hides the folder selection first, one
        // that cannot be opened too: the message about it stands alone.
        w.hideFolderWindow();
        const QString reason = whyNotOpenable(item);
        if (!reason.isEmpty()) {
            MsgBox(QStringLiteral("Sorry, Veluma Cannot Open \"") +
                       shownPath(item).section(QLatin1Char('/'), -1) + QStringLiteral("\". ") +
                       reason,
                   &w);
            return;
        }
        if (thereButNotUtf8(item)) {
            reportNamesNotUtf8({shownPath(item)}, &w);
            return;
        }
        const bool project = QFileInfo(item).isFile() && isProjectFile(item);
        if (project) {
            w.open_file = item;
            if (w.image_ready)
                w.confirmProjectLoad();
            else
                w.load_save(QStringLiteral("OpenFile"));
        } else {
            w.Load_folder(item);
        }
    } catch (...) {
        MsgBox(QStringLiteral("UnHandled Error Occured In: App:OpenDocument, Must Exit Program"));
    }
}
