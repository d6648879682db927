#include "platform/event_loop.h"

#include <QCoreApplication>

#include "platform/canvas.h"

namespace veluma {

namespace {
bool g_busy = false;
}

void handBack() {
    if (insidePaint()) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

BusyGuard::BusyGuard() : acquired_(!g_busy) {
    if (acquired_) g_busy = true;
}

BusyGuard::~BusyGuard() {
    if (acquired_) g_busy = false;
}

bool BusyGuard::busy() { return g_busy; }

} // namespace veluma
