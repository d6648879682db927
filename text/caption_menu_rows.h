#pragma once
// The rows of the menu buttons that size and place image names and captions,
// the same on the Contact Sheet and the Page Layout pages. A project file
// keeps the chosen row's index, so both pages list them in this order.

namespace veluma {

inline constexpr const char* kCaptionSizeRows = "7 pt,9 pt,11 pt,12 pt,15 pt,19 pt,21 pt";
inline constexpr const char* kCaptionPositionRows = "Left Justified,Center Justified";

} // namespace veluma
