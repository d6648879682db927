#include "platform/event_loop.h"

#include <QCoreApplication>

#include "platform/canvas.h"

namespace veluma {

namespace {
bool g_busy = false;
int g_handBackDepth = 0;
}

void handBack() {
    if (insidePaint()) return;
    ++g_handBackDepth;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --g_handBackDepth;
}

bool insideHandBack() { return g_handBackDepth > 0; }

BusyGuard::BusyGuard() : acquired_(!g_busy) {
    if (acquired_) g_busy = true;
}

BusyGuard::~BusyGuard() {
    if (acquired_) g_busy = false;
}

bool BusyGuard::busy() { return g_busy; }

} // namespace veluma
