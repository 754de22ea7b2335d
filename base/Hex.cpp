#include "Hex.h"

HexText ReadHexText(std::string_view text, std::size_t from, Bytes& bytes)
{
    // Room for as many bytes as the rest of the text could hold, written through
    // a pointer of its own, then cut to the bytes there were.
    const std::size_t start = bytes.size();
    bytes.resize(start + (text.size() - from) / 2);
    std::uint8_t* const first = bytes.data() + start;
    std::uint8_t* out = first;

    HexText read;
    std::size_t at = from;
    // Moves over the blanks and line ends from at on; returns the value of the
    // digit after them, or -1 where another byte or the end of the text comes.
    const auto nextDigit = [&] {
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (const int value = HexDigitValue(c); value >= 0)
                return value;
            // LF ends a line, and so does a CR alone; the CR of a CR LF pair is
            // passed over, and its LF ends the line.
            if (c == '\n' || (c == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
                ++read.lineEnds;
                read.lineStart = at + 1;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                break;
            }
        }
        return -1;
    };
    // A byte at a time: its first digit, then its second. Most often the two
    // stand side by side, and are taken together.
    while (true) {
        if (at + 1 < text.size()) {
            const int high = HexDigitValue(text[at]);
            const int low = HexDigitValue(text[at + 1]);
            if (high >= 0 && low >= 0) {
                *out++ = static_cast<std::uint8_t>(high << 4 | low);
                at += 2;
                continue;
            }
        }
        const int high = nextDigit();
        if (high < 0)
            break;
        ++at;
        const int low = nextDigit();
        if (low < 0) {
            read.digitCount = 1; // a first digit alone
            break;
        }
        ++at;
        *out++ = static_cast<std::uint8_t>(high << 4 | low);
    }
    read.end = at;
    read.digitCount += 2 * static_cast<std::size_t>(out - first);
    bytes.resize(start + static_cast<std::size_t>(out - first));
    return read;
}

std::string PrintHexLines(std::span<const std::uint8_t> bytes, std::string_view indent)
{
    constexpr std::size_t bytesPerLine = 32;
    std::string printed;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % bytesPerLine == 0) {
            if (i > 0)
                printed += '\n';
            printed += indent;
        }
        printed += HexDigit(bytes[i] >> 4);
        printed += HexDigit(bytes[i] & 0x0F);
    }
    return printed;
}
