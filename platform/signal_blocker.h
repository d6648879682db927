#pragma once
// Small RAII helpers: block a control's signals for a scope, and own a dialog
// that is deleted when the scope ends even if the dialog was closed early.

#include <QPointer>
#include <QSignalBlocker>

namespace veluma {

using SignalBlocker = QSignalBlocker;

template <typename T> class DialogGuard {
  public:
    explicit DialogGuard(T* dialog) : dialog_(dialog) {}
    ~DialogGuard() { delete dialog_.data(); }
    DialogGuard(const DialogGuard&) = delete;
    DialogGuard& operator=(const DialogGuard&) = delete;
    T* operator->() const { return dialog_.data(); }
    T* get() const { return dialog_.data(); }
    explicit operator bool() const { return !dialog_.isNull(); }

  private:
    QPointer<T> dialog_;
};

} // namespace veluma
