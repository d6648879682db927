#pragma once
// Time as the program counts it: ticks of 1/60 second and microseconds since start.

#include <cstdint>

namespace veluma {

std::int64_t Ticks();
std::int64_t Microseconds();
// The desktop's double-click interval, in ticks.
int DoubleClickTime();

} // namespace veluma
