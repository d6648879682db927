#include "platform/event_loop.h"

#include <optional>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "platform/canvas.h"
#include "platform/freed_memory.h"

namespace veluma {

namespace {

bool g_busy = false;
int g_handBackDepth = 0;
int g_holds = 0;

// The long command that runs: the widgets it lets the user reach, and the
// hand-back depth it was started at, so that its own hand-backs are told
// from those of a handler that runs inside one of them.
struct LongCommand {
    QList<QPointer<QWidget>> reachable;
    int depth = 0;
};
std::optional<LongCommand> g_command;

// The hand-backs under way, innermost last: the event-loop level each runs
// at, and whether it takes user input.
struct Turn {
    int loopLevel;
    bool input;
};
QList<Turn> g_turns;

// Presses, keys, wheel turns, pointer moves and drops: what a user does to a
// widget. Releases always pass, so a press taken before a command began
// never stays held.
bool isUserAction(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

bool reachable(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        // The menus open; their commands meet the busy flag.
        if (qobject_cast<const QMenuBar*>(p) || qobject_cast<const QMenu*>(p)) return true;
        if (g_command)
            for (const QPointer<QWidget>& r : g_command->reachable)
                if (r && r == p) return true;
    }
    return false;
}

// Sees every event of the application before its receiver does, and drops
// the user's actions on widgets the running command does not let them reach.
class InputGate : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* target, QEvent* e) override {
        if (g_turns.isEmpty() || !g_turns.last().input || !isUserAction(e->type())) return false;
        // A window running its own event loop (a dialog, a drag) takes its input.
        if (QThread::currentThread()->loopLevel() != g_turns.last().loopLevel) return false;
        // A window hands the event on to its widget, which is judged then; an
        // action (a menu item's shortcut) meets the busy flag.
        const auto* w = qobject_cast<const QWidget*>(target);
        if (!w) return false;
        return !reachable(w);
    }
};

void installInputGate() {
    static QPointer<InputGate> gate;
    if (gate || !QCoreApplication::instance()) return;
    gate = new InputGate(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(gate);
}

} // namespace

void handBack() {
    if (insidePaint() || g_holds > 0) return;
    // Only the command's own hand-backs take input: not those of a handler
    // that runs inside one of them, nor those outside any long command.
    const bool input = g_command && g_command->depth == g_handBackDepth;
    if (input) installInputGate();
    g_turns.append({QThread::currentThread()->loopLevel(), input});
    ++g_handBackDepth;
    QCoreApplication::processEvents(input ? QEventLoop::AllEvents
                                          : QEventLoop::ExcludeUserInputEvents);
    --g_handBackDepth;
    g_turns.removeLast();
}

void pauseWithoutInput(int ms) {
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool insideHandBack() {
    return g_handBackDepth > 0;
}

BusyGuard::BusyGuard() : BusyGuard(QList<QWidget*>{}) {}

BusyGuard::BusyGuard(const QList<QWidget*>& reachable) : acquired_(!g_busy) {
    if (!acquired_) return;
    g_busy = true;
    LongCommand command;
    for (QWidget* w : reachable)
        command.reachable.append(w);
    command.depth = g_handBackDepth;
    g_command = std::move(command);
}

BusyGuard::~BusyGuard() {
    if (!acquired_) return;
    g_busy = false;
    g_command.reset();
    // The command's pictures are gone: what they left free in the threads'
    // heaps goes back to the system too.
    returnFreedMemory();
}

HandBackHold::HandBackHold() {
    ++g_holds;
}

HandBackHold::~HandBackHold() {
    --g_holds;
}

bool BusyGuard::busy() {
    return g_busy;
}

} // namespace veluma
