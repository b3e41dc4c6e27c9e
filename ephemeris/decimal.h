#pragma once
// The one number grammar of the answers, the date fields and the catalogue's
// fields: leading blanks, an optional sign, digits, an optional point with
// digits, an optional exponent (E or e, optional sign, digits), and nothing
// after it.

#include <string_view>

// true and the value when text is exactly such a number whose value is a finite
// double; a value too small for a double reads as 0. false otherwise, value
// untouched.
bool parseDecimal(std::string_view text, double& value);
