#pragma once
// Hexadecimal digits: 0-9, a-f and A-F.

#include <array>

namespace hex_detail {

// The value of each digit by its byte, -1 for every other byte: a form's binary
// block holds tens of thousands of digits, and one look-up each is cheap.
constexpr std::array<signed char, 256> digitValues = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        values[c] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c)
        values[c] = static_cast<signed char>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c)
        values[c] = static_cast<signed char>(c - 'A' + 10);
    return values;
}();

} // namespace hex_detail

// The value of a hexadecimal digit, or -1 for any other character.
constexpr int HexDigitValue(char c)
{
    return hex_detail::digitValues[static_cast<unsigned char>(c)];
}

constexpr bool IsHexDigit(char c)
{
    return HexDigitValue(c) >= 0;
}

// The digit of a value from 0 to 15, upper case as stored forms write it.
constexpr char HexDigit(int value)
{
    return "0123456789ABCDEF"[value];
}
