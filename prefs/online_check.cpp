/*
 * Runs one version check in a single dialog: the published text is fetched, turned into a number
 * and compared with that of the running program. A newer version leaves the dialog open with its
 * two buttons, while the other outcomes are shown for a pause and lead on to the folder selection.
 * The flag checking_ refuses any closing in the meantime, so Close clears it first. The one live
 * dialog is kept in g_check, which is cleared on closing so that the next request builds a new
 * one.
 */
#include "prefs/online_check.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>

#include "app/embedded_pictures.h"
#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/http.h"
#include "prefs/pref_container.h"
#include "prefs/version_number.h"

using namespace veluma;

namespace {

// The live dialog, or null. Cleared on closing, before the object is deleted, so a dialog on its
// way out is never handed out again.
online_check* g_check = nullptr;
// Both times lie outside the dialog, so a value set before it exists also holds for later ones.
int g_pauseMs = 3000;
int g_timeoutMs = 10000;

StaticText* text(QWidget* parent, const QString& name, const QString& t, QRect r, int size,
                 bool bold = false) {
    auto* s = new StaticText(t, parent);
    s->setObjectName(name);
    s->setGeometry(r);
    s->setFont(programFont(QStringLiteral("System"), size, bold));
    s->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    s->setWordWrap(true);
    s->setStyleSheet(QStringLiteral("color: black"));
    return s;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, QRect r) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setFont(programFont(QStringLiteral("System"), 12));
    // Otherwise the Enter key could press a button the user did not choose.
    b->setAutoDefault(false);
    return b;
}

} // namespace

void online_check::setPauseMs(int ms) {
    g_pauseMs = ms < 0 ? 0 : ms;
}
void online_check::setTimeoutMs(int ms) {
    g_timeoutMs = ms < 1 ? 1 : ms;
}
int online_check::timeoutMs() {
    return g_timeoutMs;
}

// The pointer is good only until the dialog closes; ask again instead of keeping it.
online_check* online_check::instance() {
    if (!g_check) g_check = new online_check;
    return g_check;
}

bool online_check::exists() {
    return g_check != nullptr;
}

online_check::online_check()
    : QDialog(Window1::exists() ? &Window1::instance() : nullptr,
              Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                  Qt::WindowMaximizeButtonHint) {
    letDocumentsThrough(this);
    // Set here already, so exists() is true during the rest of the construction.
    g_check = this;
    setWindowTitle(QStringLiteral("Untitled"));
    setFixedSize(476, 95);

    PushButton1 = button(this, QStringLiteral("PushButton1"), QStringLiteral("Use Veluma"),
                         {301, 60, 153, 20});
    // Both buttons stay hidden until a newer version is found.
    PushButton1->setVisible(false);
    Canvas1 = new Canvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(20, 14, 64, 64);
    StaticText2 = text(this, QStringLiteral("StaticText2"),
                       QStringLiteral("Checking for a new release of Veluma..."),
                       {119, 15, 343, 16}, 13, true);
    StaticText1 = text(this, QStringLiteral("StaticText1"),
                       QStringLiteral("No personal data is being sent."), {120, 34, 300, 18}, 11);
    ChasingArrows1 = new QProgressBar(this);
    ChasingArrows1->setObjectName(QStringLiteral("ChasingArrows1"));
    ChasingArrows1->setGeometry(90, 15, 16, 16);
    ChasingArrows1->setRange(0, 0); // spins without a known end
    ChasingArrows1->setTextVisible(false);
    PushButton3 = button(this, QStringLiteral("PushButton3"), QStringLiteral("Open Download Page"),
                         {119, 60, 153, 20});
    PushButton3->setVisible(false);

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    // The page opens as soon as the button goes down, not on release.
    connect(PushButton3, &QPushButton::pressed, this, [this] { PushButton3_MouseDown(); });
    Canvas1->Paint = [this](Graphics& g) { Canvas1_Paint(g); };
    StaticText2_Open();
    Event_Open();
}

// A new dialog may have been made between the closing of this one and its deletion; the comparison
// keeps its pointer from being cleared.
online_check::~online_check() {
    if (g_check == this) g_check = nullptr;
}

void online_check::Show() {
    show();
    raise();
    activateWindow();
}

// The flag must go first, or closeEvent would refuse the close.
void online_check::Close() {
    checking_ = false;
    close();
}

void online_check::closeEvent(QCloseEvent* e) {
    // The check ends by itself within its time-out and pause; until then it
    // cannot be closed, so the running check never loses its window.
    if (checking_) {
        e->ignore();
        return;
    }
    e->accept();
    if (g_check == this) g_check = nullptr;
    // Deletion waits for the event loop, so a method that called Close can still return through
    // this object.
    deleteLater();
}

// Escape arrives here. QDialog's own version would only hide the window, passing by the guard and
// the clean-up in closeEvent.
void online_check::reject() {
    close();
}

// Version_Server has no default, so the setting is empty unless the preferences supply it.
QString online_check::server() const {
    const QString setting = AppExists() && App().mPrefs
                                ? App().mPrefs->GetString(QStringLiteral("Version_Server"))
                                : QString();
    return versionServer(setting);
}

void online_check::online_version_check() {
    checking_ = true;
    const HttpResult reply = httpGet(versionFileUrl(server()), g_timeoutMs, kMaxReplyBytes);
    const int running =
        runningVersionNumber(App().MajorVersion, App().MinorVersion, App().BugVersion);
    // The number is read from the same shortened text that is shown, so the user sees exactly what
    // was compared.
    const QString shown = shownReply(reply.body, kShownReplyChars);
    const int remote = remoteVersionNumber(shown);
    ChasingArrows1->hide();

    // A failed transfer never counts as newer, whatever its body holds. An equal or lower number
    // counts as current.
    if (reply.ok && remote > running) {
        // From here on the user decides, so the window must be closable again.
        checking_ = false;
        StaticText2->setText(QStringLiteral("A newer version of Veluma is available..."));
        StaticText1->setText(QStringLiteral("Version ") + shown);
        StaticText1->repaint();
        PushButton1->setVisible(true);
        PushButton3->setVisible(true);
        return;
    }
    if (!reply.ok)
        showOutcome(QStringLiteral("Could Not connect to server, Try again later..."),
                    QStringLiteral("Returning to Veluma..."));
    else
        showOutcome(QStringLiteral("You're running the current version..."),
                    QStringLiteral("Returning to Veluma..."));
    // checking_ is still set, so the message cannot be closed before the pause ends.
    pause();
    Close();
    Window1::instance().SelectImageFolder();
}

// Repaints at once instead of waiting for the event loop to deliver the paint events.
void online_check::showOutcome(const QString& headline, const QString& detail) {
    StaticText2->setText(headline);
    StaticText2->repaint();
    StaticText1->setText(detail);
    StaticText1->repaint();
}

void online_check::pause() {
    // The outcome stays on screen for the pause.
    pauseWithoutInput(g_pauseMs);
}

void online_check::PushButton1_Action() {
    Close();
    Window1::instance().SelectImageFolder();
}

// The dialog stays open, so the user can still go on with PushButton1.
bool online_check::PushButton3_MouseDown() {
    dialogs().openAddress(downloadPageUrl(server()), this);
    return false;
}

void online_check::Canvas1_Paint(Graphics&) {
    const Picture* icon = pictures::icon();
    Window1::instance().button_paint(Canvas1, icon ? *icon : Picture(), 0);
}

// The dialog may already be closed when the check returns, so the pointer must not be used
// afterwards.
void Window1::runOnlineVersionCheck() {
    online_check* check = online_check::instance();
    check->Show();
    check->online_version_check();
}
