#pragma once
// Time as the program counts it: ticks of 1/60 second since start.

#include <cstdint>

namespace veluma {

std::int64_t Ticks();
// The desktop's double-click interval, in ticks.
int DoubleClickTime();

} // namespace veluma
