/*
 * Runs the online version check against small HTTP servers on the local machine and looks at the
 * window it shows. The fixture puts a server's address in the preferences and starts the check
 * from the main window, while a timer notes the texts on screen. The reply is turned into a number
 * and compared with that of the running version: a newer one leaves the window open for the user,
 * and the other outcomes close it after a pause and show the folder selection. The pause and the
 * timeout are shared by the whole process, so the fixture shortens them before a test and sets
 * them back after it.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "app/my_app.h"
#include "images/folder_window.h"
#include "mainwindow/window1.h"
#include "prefs/online_check.h"
#include "prefs/pref_container.h"
#include "prefs/version_number.h"
#include "tests/support/test_support.h"

using namespace veluma;
using testing_support::ShellTest;
using testing_support::writeText;

namespace {

// Serves every connection on 127.0.0.1 with the same reply, or never answers.
class VersionServer : public QObject {
  public:
    explicit VersionServer(QByteArray reply) : reply_(std::move(reply)) {
        // Port 0 lets the system pick a free port, so several servers can run in one test.
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                // The reply goes out as soon as data arrives, without looking for the end of the
                // request, and requests gains an entry per read. The tests that count one request
                // rely on it coming in one piece.
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    requests << s->readAll();
                    // The connection stays open without an answer, so the client has to end the
                    // wait through its own timeout.
                    if (reply_.isEmpty()) return; // silent
                    s->write(reply_);
                    // Qt closes the socket after the pending bytes are written, so the reply is
                    // not cut off here.
                    s->disconnectFromHost();
                });
            }
        });
    }
    // An empty body still makes a complete reply with a length of 0, unlike the empty reply that
    // keeps the server silent.
    static QByteArray ok(const QByteArray& body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    QString address() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
    }
    QList<QByteArray> requests;

  private:
    QTcpServer server_;
    QByteArray reply_;
};

class VersionCheck : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The preferences and the version are set by hand because the application's open sequence
        // is not run here. Version 2.1.3 counts as 213, the number the replies below are measured
        // against.
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
        app->MajorVersion = 2;
        app->MinorVersion = 1;
        app->BugVersion = 3;
        online_check::setPauseMs(150);
        online_check::setTimeoutMs(1500);
    }
    void TearDown() override {
        online_check::setPauseMs(3000);
        online_check::setTimeoutMs(10000);
        // The application goes before the base class takes down the environment it was made in,
        // the reverse of SetUp.
        app.reset();
        ShellTest::TearDown();
    }
    struct Seen {
        QString headline, detail;
        // Starts as true, so a test that expects false also fails when no sample was taken.
        bool wheelVisible = true;
    };
    // Runs the check as the open sequence does, noting what the window shows
    // while it is still open (during the pause).
    Seen run(const QString& server) {
        app->mPrefs->PutString("Version_Server", server);
        Window1::instance();
        Seen seen;
        QTimer sampler;
        // Ticks while the check runs its event loop, and overwrites the last sample, so what
        // remains is the state just before the window closed.
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            // Asking for the instance creates a window when there is none, so its existence is
            // tested first.
            if (!online_check::exists()) return;
            online_check* c = online_check::instance();
            seen = {c->StaticText2->text(), c->StaticText1->text(), c->ChasingArrows1->isVisible()};
        });
        sampler.start(5);
        Window1::instance().runOnlineVersionCheck();
        // The window is still there when a newer version was found; this takes its final state
        // instead of the last tick.
        if (online_check::exists()) {
            online_check* c = online_check::instance();
            seen = {c->StaticText2->text(), c->StaticText1->text(), c->ChasingArrows1->isVisible()};
        }
        return seen;
    }
    bool folderSelectionShown() const {
        return folder_window::exists() && folder_window::instance()->isVisible();
    }
    std::unique_ptr<MyApp> app;
};

} // namespace

TEST(VersionNumbers, PositionsOneThreeAndFive) {
    struct Row {
        const char* reply;
        int number;
    };
    // The digits are taken from fixed places, and a place that is missing or holds no digit counts
    // as 0. "10.0.0" has "1", "." and "." there and gives 100.
    const Row rows[] = {{"2.1.3", 213}, {"2.1", 210}, {"10.0.0", 100}, {"2.1.3\r\n", 213},
                        {"", 0},        {"abc", 0},   {"1.9.9", 199},  {"9x9x9 and more", 999},
                        {"<html>", 0}};
    for (const Row& r : rows)
        EXPECT_EQ(remoteVersionNumber(r.reply), r.number) << r.reply;
    EXPECT_EQ(runningVersionNumber(2, 1, 3), 213);
    // The running version is a weighted sum, not a row of digits: 1 x 100 + 10 x 10 + 0 = 200.
    EXPECT_EQ(runningVersionNumber(1, 10, 0), 200);
}

TEST(VersionNumbers, ServerAddressComesFromTheSettingOrTheMakersSite) {
    EXPECT_EQ(versionFileUrl("").toString(), "http://www.veluma.app/version/ver.txt");
    EXPECT_EQ(downloadPageUrl("").toString(), "http://www.veluma.app/");
    EXPECT_EQ(versionFileUrl("http://127.0.0.1:8080").toString(),
              "http://127.0.0.1:8080/version/ver.txt");
    // The path and the query of the setting are dropped; the scheme and the host remain.
    EXPECT_EQ(downloadPageUrl("https://example.org/some/page?x=1").toString(),
              "https://example.org/");
    // Settings with another scheme or without a host fall back to the default site.
    for (const char* bad :
         {"file:///etc/passwd", "ftp://host", "javascript:alert(1)", "no host", "http://"})
        EXPECT_EQ(versionFileUrl(bad).host(), "www.veluma.app") << bad;
}

TEST_F(VersionCheck, CurrentVersionReturnsToTheFolderSelection) {
    VersionServer server(VersionServer::ok("2.1.3"));
    const Seen seen = run(server.address());
    EXPECT_EQ(seen.headline, "You're running the current version...");
    EXPECT_EQ(seen.detail, "Returning to Veluma...");
    EXPECT_FALSE(seen.wheelVisible);
    EXPECT_FALSE(online_check::exists());
    EXPECT_TRUE(folderSelectionShown());
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].startsWith("GET /version/ver.txt HTTP/1.1\r\n"));
}

TEST_F(VersionCheck, AnyReplyThatIsNoNewerVersionCountsAsCurrent) {
    // These replies count as 0, 0, 199 and 0, none above 213. The last one needs its length given
    // because it begins with a zero byte.
    for (const QByteArray& body : {QByteArray(), QByteArray("<html><b>hello</b></html>"),
                                   QByteArray("1.9.9"), QByteArray("\x00\xff\xfe", 3)}) {
        VersionServer server(VersionServer::ok(body));
        const Seen seen = run(server.address());
        EXPECT_EQ(seen.headline, "You're running the current version...") << body.toStdString();
        EXPECT_FALSE(online_check::exists());
        EXPECT_TRUE(folderSelectionShown());
        // Hidden again so that the next round cannot pass on the window shown by this one.
        folder_window::instance()->hide();
    }
}

TEST_F(VersionCheck, NewerVersionWaitsForTheUser) {
    // 214 is above 213. The text after the first five characters plays no part in the comparison
    // but is shown.
    VersionServer server(VersionServer::ok("2.1.4\r\n<b>notes</b>"));
    const Seen seen = run(server.address());
    ASSERT_TRUE(online_check::exists());
    online_check* c = online_check::instance();
    EXPECT_EQ(seen.headline, "A newer version of Veluma is available...");
    EXPECT_EQ(seen.detail, "Version 2.1.4\r\n<b>notes</b>");
    // Plain text keeps the server's markup from being rendered in the label.
    EXPECT_EQ(c->StaticText1->textFormat(), Qt::PlainText);
    EXPECT_TRUE(c->PushButton1->isVisible());
    EXPECT_TRUE(c->PushButton3->isVisible());
    EXPECT_FALSE(folderSelectionShown());

    // The page opens on the press, every time; the window stays.
    c->PushButton3->pressed();
    // click() emits pressed as well, so two addresses in the list mean one page per press and none
    // added by the release.
    c->PushButton3->click();
    EXPECT_EQ(dialogs->addressesOpened(),
              QStringList({server.address() + "/", server.address() + "/"}));
    EXPECT_TRUE(online_check::exists());

    c->PushButton1->click(); // "Use Veluma"
    EXPECT_FALSE(online_check::exists());
    EXPECT_TRUE(folderSelectionShown());
}

TEST_F(VersionCheck, ALongReplyIsCutForDisplay) {
    VersionServer server(VersionServer::ok("9.9.9 " + QByteArray(3000, 'x')));
    const Seen seen = run(server.address());
    EXPECT_EQ(seen.headline, "A newer version of Veluma is available...");
    // The reply has 3006 characters. The limit applies to the reply itself, and the word put
    // before it comes on top.
    EXPECT_EQ(seen.detail.size(), QString("Version ").size() + online_check::kShownReplyChars);
}

TEST_F(VersionCheck, FailuresReportThatTheServerCouldNotBeReached) {
    // Listening and then closing yields a port where nothing answers, so the connection is refused
    // at once.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const QString refused = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    // The body would count as 999, a newer version, if the status were not looked at.
    VersionServer notFound(
        "HTTP/1.1 404 Not Found\r\nContent-Length: 5\r\nConnection: close\r\n\r\n9.9.9");
    // 100005 bytes are treated as a failure, although the text starts with a newer version.
    VersionServer huge(VersionServer::ok("9.9.9" + QByteArray(100000, 'x')));
    VersionServer silent("");

    for (const QString& address : {refused, notFound.address(), huge.address(), silent.address()}) {
        QElapsedTimer t;
        t.start();
        const Seen seen = run(address);
        // The silent server costs the 1500 ms timeout and the 150 ms pause; the bound leaves room
        // for that but lies below the usual 10000 ms.
        EXPECT_LT(t.elapsed(), 5000) << address.toStdString();
        EXPECT_EQ(seen.headline, "Could Not connect to server, Try again later...")
            << address.toStdString();
        EXPECT_EQ(seen.detail, "Returning to Veluma...");
        EXPECT_FALSE(online_check::exists());
        EXPECT_TRUE(folderSelectionShown());
        folder_window::instance()->hide();
    }
}

TEST_F(VersionCheck, PauseKeepsTheOutcomeOnScreenForItsLength) {
    VersionServer server(VersionServer::ok("2.1.3"));
    online_check::setPauseMs(400);
    QElapsedTimer t;
    t.start();
    run(server.address());
    // Leaves 20 ms of slack, as Qt's coarse timers may fire up to 5% early.
    EXPECT_GE(t.elapsed(), 380);
}

TEST_F(VersionCheck, ClosingTheNewerOutcomeWindowDoesNotOpenTheFolderSelection) {
    VersionServer server(VersionServer::ok("3.0.0"));
    run(server.address());
    ASSERT_TRUE(online_check::exists());
    // Closing the window is not the same as pressing its button, which does lead on to the folder
    // selection.
    online_check::instance()->close();
    EXPECT_FALSE(online_check::exists());
    EXPECT_FALSE(folderSelectionShown());
    // The next use makes a fresh window with its design texts.
    online_check* fresh = online_check::instance();
    EXPECT_EQ(fresh->StaticText2->text(), "Checking for a new release of Veluma...");
    // The fresh window has not been shown, so isVisible() would be false in either case;
    // isVisibleTo tells whether the button itself is hidden.
    EXPECT_FALSE(fresh->PushButton1->isVisibleTo(fresh));
}

TEST_F(VersionCheck, TheOpenSequenceRunsTheCheckWhenItIsDue) {
    VersionServer server(VersionServer::ok("2.1.3"));
    // Written before the application is made, so that its open sequence finds it. With 2 launches
    // counted and a limit of 3, this launch makes the check due, and the count then starts again
    // at 0.
    writeText(home->configFolder() + "/Veluma Preferences",
              ("Launch_Count = 2\nLaunch_Limit = 3\nVersion_Server = " + server.address() + "\n")
                  .toUtf8());
    home->makeCommandsFolder();
    // The fixture's application gives way to the one made here, which goes through the real open
    // sequence.
    app.reset();
    MyApp a;
    a.MajorVersion = 2;
    a.MinorVersion = 1;
    a.BugVersion = 3;
    a.Event_Open();
    EXPECT_FALSE(a.quitRequested());
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(a.mPrefs->GetInteger("Launch_Count"), 0);
    EXPECT_FALSE(online_check::exists());
    EXPECT_TRUE(folderSelectionShown());
    EXPECT_TRUE(dialogs->messages().isEmpty());
}
