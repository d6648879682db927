/*
 * Counts from the first call of Ticks, which starts the shared timer.
 */
#include "platform/ticks.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>

namespace veluma {

namespace {
QElapsedTimer& clock() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
} // namespace

std::int64_t Ticks() {
    // Multiplying first keeps part seconds: 1.5 s gives 90.
    return clock().nsecsElapsed() * 60 / 1000000000;
}

int DoubleClickTime() {
    // Stands without a GUI application: 24 ticks.
    int ms = 400;
    if (qGuiApp) ms = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    return ms * 60 / 1000;
}

} // namespace veluma
