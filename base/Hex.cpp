#include "Hex.h"

HexText ReadHexText(std::string_view text, std::size_t from, Bytes& bytes)
{
    HexText read;
    int highHalf = -1; // the first digit of a byte, while the second is to come
    std::size_t at = from;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (const int value = HexDigitValue(c); value >= 0) {
            ++read.digitCount;
            if (highHalf < 0) {
                highHalf = value;
            } else {
                bytes.push_back(static_cast<std::uint8_t>(highHalf << 4 | value));
                highHalf = -1;
            }
        } else if (c == '\n' || (c == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
            ++read.lineEnds;
            read.lineStart = at + 1;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            // (A CR that is passed over is that of a CR LF pair, whose LF ends the line.)
            break;
        }
    }
    read.end = at;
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
