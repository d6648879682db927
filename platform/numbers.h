#pragma once
// Number conversions shared by the whole program: one truncation from real to
// integer and one number formatter, both independent of the user's locale.

#include <QString>

namespace veluma {

// Truncates toward zero, as every real-to-integer assignment of the program does.
int whole(double value);

// Plain decimal text of an integer ("-12"), no grouping.
QString Str(long long value);

// Text of a real the way the program has always printed reals: up to seven
// significant digits, no trailing zeros, "." as decimal point ("0.75", "12", "1e+08").
QString Str(double value);

// Fixed number of decimals in the C locale ("2.50" for decimals 2).
QString FormatFixed(double value, int decimals);

// Reads the number at the start of text, skipping leading blanks; stops at the
// first character that cannot continue it; gives 0 when there is none ("12abc" -> 12).
double Val(const QString& text);

// Integer value of text as Val reads it, truncated toward zero.
int CLong(const QString& text);

} // namespace veluma
