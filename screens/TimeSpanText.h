#pragma once
// Text forms shared by the match screens.

#include <string>

// `seconds` as a time span in the constant form "[-][d.]hh:mm:ss[.fffffff]": rounded to the
// millisecond (halves away from zero) first, the seven fraction digits only when the fraction
// is not zero. 90.4 gives "00:01:30.4000000", -0.01 gives "-00:00:00.0100000". NaN counts as
// 0; magnitudes beyond about 31 700 years are limited to that.
std::string FormatTimeSpan(double seconds);

// A whole-valued number of the progress record in plain decimal digits (no grouping, no
// fraction); a fraction, should one ever be stored, is dropped.
std::string WholeDigits(double value);
