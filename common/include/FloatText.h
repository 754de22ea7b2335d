#pragma once
// FloatText: the decimal text of an Extended number, as a user types it and as a
// program shows it. The decimal separator is a parameter (',' or '.'); nothing here
// reads the program's locale, so the same text gives the same number everywhere.
//
// ParseFloatText accepts, from the first character to the last:
//
//     blanks  [+|-]  digits [separator digits]  [(E|e) [+|-] digits]  blanks
//
// where "blanks" are any number of space characters (no tabs) and either run of
// mantissa digits may be empty, but not both: "," alone is 0, "5," is 5, ",5" is
// 0.5. An exponent letter without digits counts as exponent 0 ("1e" is 1). The
// exponent's digits are read until they add up to 500 or more; a digit still left
// then makes the text invalid ("1e4999" is read, "1e5000" is not).
// The number is the decimal value rounded correctly to the nearest Extended (ties
// to even); "-0" gives minus zero. A value too small becomes a subnormal number or
// zero without error; a value that rounds beyond the largest Extended is invalid.
// Invalid text raises EConvertError: "'<text>' is not a valid floating point value",
// with the text exactly as given.
//
// FormatFloatText writes at most 15 significant digits, trailing zeros dropped,
// rounded in two steps (see RoundToDecimal below):
//
//     97.88 -> "97,88"      1/3 -> "0,333333333333333"      0.0001 -> "0,0001"
//     0.00001 -> "1E-5"     1e15 -> "1E15"      -1800000000000032 -> "-1,80000000000003E15"
//
// Zero of either sign is "0". Numbers from 0.0001 up to just below 1E15 are
// written positionally, all others with an exponent. Infinity and NaN, which the
// checked arithmetic never produces, are written "INF", "-INF" and "NAN".
//
// The separator must not be a digit, a sign, a blank or the letter E.
// Both functions round to nearest whatever the caller's rounding mode, and leave
// that mode and errno as they found them. ParseFloatText computes with whole
// numbers only; FormatFloatText builds on the C library's printf. Either may
// raise floating-point exception flags (FormatFloatText inexact or underflow, both
// the x87 unit's flag for a subnormal operand when they move one); nothing in the
// programs reads those, and Extended's operations start from clear flags.

#include "Extended.h"

#include <optional>
#include <string>
#include <string_view>

Extended ParseFloatText(std::string_view text, char decimalSeparator);
std::string FormatFloatText(Extended value, char decimalSeparator);

// The steps of the two conversions, public so that each can be checked on its own.

// ParseFloatText without the error: no value when the text is invalid.
std::optional<Extended> TryParseFloatText(std::string_view text, char decimalSeparator);

// A number rounded to at most 15 significant decimal digits:
// the value is (minus, when negative) 0.d1 d2 ... dn × 10^exponent.
struct DecimalNumber {
    bool negative = false;
    std::string digits;  // d1 ... dn: from 1 to 15 digits, d1 and dn not '0' (zero: "0")
    int exponent = 0;

    friend bool operator==(const DecimalNumber&, const DecimalNumber&) = default;
};

// First step of FormatFloatText: the value is rounded to 18 significant digits
// (to nearest, ties to even), and that decimal is rounded to 15 digits, upwards
// when its 16th digit is 5 or more. Zero of either sign gives the one digit 0 with
// the exponent 1, which WriteDecimal writes "0". Infinity and NaN have no digits:
// they raise EInvalidOp.
DecimalNumber RoundToDecimal(Extended value);

// Second step of FormatFloatText: the text of a rounded decimal.
std::string WriteDecimal(const DecimalNumber& number, char decimalSeparator);
