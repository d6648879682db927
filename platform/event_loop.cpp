#include "platform/event_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/canvas.h"

namespace veluma {

namespace {
bool g_busy = false;
int g_handBackDepth = 0;
int g_holds = 0;
} // namespace

void handBack() {
    if (insidePaint() || g_holds > 0) return;
    ++g_handBackDepth;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --g_handBackDepth;
}

void pauseWithoutInput(int ms) {
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool insideHandBack() { return g_handBackDepth > 0; }

BusyGuard::BusyGuard() : acquired_(!g_busy) {
    if (acquired_) g_busy = true;
}

BusyGuard::~BusyGuard() {
    if (acquired_) g_busy = false;
}

HandBackHold::HandBackHold() {
    ++g_holds;
}

HandBackHold::~HandBackHold() {
    --g_holds;
}

bool BusyGuard::busy() { return g_busy; }

} // namespace veluma
