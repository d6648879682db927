#pragma once
// The length formatter of the readouts: a whole number of points as inches or
// centimetres, cut (not rounded) to a number of decimals.

#include <QString>

namespace veluma {

// points / 72 (x 2.54 for centimetres) in general notation, cut after
// `decimals` digits behind the point; " in" or " cm" appended when withUnit.
QString pointToLength(int points, int decimals, bool withUnit, bool inches);

} // namespace veluma
