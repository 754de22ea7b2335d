#pragma once
// Hexadecimal digits (0-9, a-f and A-F), and binary data written in them as
// forms and their data files hold it: digits, two to a byte, with blanks, tabs
// and line ends anywhere between them.
//
//     0954496D 00       the bytes 09 54 49 6D 00
//     0A 1              the bytes 0A 1B: a byte's two digits may stand apart,
//       B               even on two lines

#include "Bytes.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace hex_detail {

// The value of each digit by its byte, -1 for every other byte.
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

// Where ReadHexText stopped, and what it passed on the way, for the caller's
// messages and positions. Line ends are LF, CR LF or a lone CR.
struct HexText {
    std::size_t end = 0;        // the offset of the first byte that is no digit, blank,
                                // tab or line end, or the size of the text
    std::size_t digitCount = 0; // an odd last digit makes no byte
    int lineEnds = 0;
    std::size_t lineStart = 0;  // where the line of end starts, when lineEnds > 0
};

// Reads hexadecimal text from text[from] on and appends its bytes to bytes,
// giving them room first for as many as the rest of the text could make.
HexText ReadHexText(std::string_view text, std::size_t from, Bytes& bytes);

// Bytes as hexadecimal text, as a form lays out binary data between its braces:
// 64 upper-case digits (32 bytes) to a line, each line after indent, a line end
// between two lines and none after the last. No bytes give no text.
std::string PrintHexLines(std::span<const std::uint8_t> bytes, std::string_view indent);
