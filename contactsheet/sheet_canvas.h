#pragma once
// The main window's side of the contact sheet preview: the geometry inputs
// read from its controls and properties, and the test of a contextual press.

#include <functional>

#include "contactsheet/sheet_hit_test.h"

class Window1;

namespace veluma {

// The sheet geometry's inputs as the window holds them now.
ContactLayoutInput contactLayoutInput(const Window1& w);

// Whether the press being handled is a contextual click: the right button, or
// the left one with Control held. Tests replace it.
extern std::function<bool()> contextualPress;

} // namespace veluma
