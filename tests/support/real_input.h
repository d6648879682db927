#pragma once
// Input as a person gives it: the window on screen and active, clicks on the
// control, and keys typed into whatever holds the keyboard focus, so that
// focus, order and double handling show in the result.

#include <QApplication>
#include <QDialog>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace testing_support {

// Lets queued events (repaints, timers due now) run.
inline void settle(int ms = 30) {
    QTest::qWait(ms);
    QCoreApplication::processEvents();
}

// Shows a window and waits until it is the active one.
inline bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Types one key into the widget that has the keyboard focus.
inline void typeKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget holds the keyboard";
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

// Clicks the tab of the given page.
inline void clickTab(QTabBar* tabs, int page) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    settle();
}

// What a modal run does before its user answers: the dialog comes up, takes
// the keyboard, and the window behind it loses it.
inline bool comeUpAsModal(QDialog& dialog) {
    return showActive(dialog);
}

} // namespace testing_support
