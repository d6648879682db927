#pragma once
// The one hand-back to the event loop that long loops use, the busy flag
// that keeps a second long command from starting inside the first, and what
// the user can reach while a long command runs.

#include <QList>
#include <QPointer>

class QWidget;

namespace veluma {

// Lets the event loop process pending events. Does nothing inside a paint,
// where processing events would paint again inside it, nor while a
// HandBackHold is in force. User input is taken only in the hand-backs of a
// long command itself, as far as that command lets it (see BusyGuard); in
// every other hand-back it waits until the event loop is free again.
void handBack();

// Keeps the window drawing for ms milliseconds while taking no user input, so
// that a message stays on screen and no other command starts meanwhile.
void pauseWithoutInput(int ms);

// True while a long loop has handed control back to the event loop, so an
// event handled now runs in the middle of that loop.
bool insideHandBack();

// While one exists, handBack() does nothing: the steps of a change that must
// finish before anything is painted (a page switch) run through without a turn
// of the event loop in between.
class HandBackHold {
  public:
    HandBackHold();
    ~HandBackHold();
    HandBackHold(const HandBackHold&) = delete;
    HandBackHold& operator=(const HandBackHold&) = delete;
};

// Marks a long command (a load, a print, a save, an export) as running.
// acquired() is false when another long command is already running; the caller
// then does nothing.
//
// While the command hands control back to the event loop the window keeps
// painting and its timers run. The user can open the menus, whose commands are
// refused while the command runs, and use the widgets the command names as
// reachable (with everything inside them); a press, key, wheel turn or drop
// anywhere else in the program's windows is dropped. What the user starts runs
// to its end before the command goes on, and takes no further input meanwhile.
// A window with an event loop of its own (a message box, a dialog) takes its
// input as always.
class BusyGuard {
  public:
    BusyGuard();
    explicit BusyGuard(const QList<QWidget*>& reachable);
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    bool acquired() const { return acquired_; }
    static bool busy();

  private:
    bool acquired_;
};

} // namespace veluma
