#pragma once
// IntegerText: the text of a 32-bit integer, in decimal or in hexadecimal, as a
// user types it and as a program shows it. Pure functions: no locale, no I/O.
//
// ParseIntegerText reads, from the first character to the last:
//
//     blanks  [-|+] decimal-digits
//     blanks  ($|x|X|0x|0X) hexadecimal-digits
//
// "Blanks" are any number of space characters before the number (no tabs, and
// nothing after it: "7 " is invalid). A sign stands directly before decimal
// digits, so "- 5", "-$5" and "+" are invalid; a negative value can still be
// typed in hexadecimal as its 32-bit pattern, "$FFFFFFFB" for -5.
//   Decimal: the value must lie in -2147483648 .. 2147483647; leading zeros are
//   allowed ("007" is 7, "-0" is 0).
//   Hexadecimal: digits 0-9, a-f, A-F; at most 8 of them after the leading zeros,
//   read as an unsigned 32-bit pattern and taken as the signed value with that
//   pattern: "$FF" is 255, "$80000000" is -2147483648, "$000000FF" is 255,
//   "$100000000" is invalid.
// Invalid text raises EConvertError: "'<text>' is not a valid integer value",
// with the text exactly as given, blanks included.
//
// FormatIntegerText writes the decimal digits, with "-" before a negative value:
//     255 -> "255"      -5 -> "-5"      -2147483648 -> "-2147483648" (11 characters)
//
// FormatHexText writes the value's 32-bit pattern in base 16 with capital
// letters, padded with zeros to at least minDigits digits:
//     (255, 0) -> "FF"    (-1, 0) -> "FFFFFFFF"    (0, 0) -> "0"    (26, 4) -> "001A"
//
// Only ParseIntegerText can fail; the two formatting functions take any value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::int32_t ParseIntegerText(std::string_view text);
std::string FormatIntegerText(std::int32_t value);
std::string FormatHexText(std::int32_t value, int minDigits);

// ParseIntegerText without the error: no value when the text is invalid.
std::optional<std::int32_t> TryParseIntegerText(std::string_view text);
