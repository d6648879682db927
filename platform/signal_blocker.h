#pragma once
// Blocks a control's signals for a scope.

#include <QSignalBlocker>

namespace veluma {

using SignalBlocker = QSignalBlocker;

} // namespace veluma
