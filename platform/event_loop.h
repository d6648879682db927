#pragma once
// The one hand-back to the event loop that long loops use, and the busy flag
// that keeps a second long command from starting inside the first.

namespace veluma {

// Lets the event loop process pending events other than user input. Does
// nothing inside a paint, where processing events would paint again inside it,
// nor while a HandBackHold is in force.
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
class BusyGuard {
public:
    BusyGuard();
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    bool acquired() const { return acquired_; }
    static bool busy();

private:
    bool acquired_;
};

} // namespace veluma
