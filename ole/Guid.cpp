#include "Guid.h"

#include "Hex.h"

#include <cstdio>
#include <stdexcept>

namespace {

// Where each byte's two digits stand in "{00000300-0000-0000-C000-000000000046}":
// the first three groups are written most significant byte first, but stored
// least significant byte first.
constexpr int digitPositions[16] = {7, 5, 3, 1, 12, 10, 17, 15, 20, 22, 25, 27, 29, 31, 33, 35};

} // namespace

Guid Guid::FromText(const std::string& text)
{
    if (text.size() != 38 || text.front() != '{' || text.back() != '}' || text[9] != '-' || text[14] != '-' ||
        text[19] != '-' || text[24] != '-')
        throw std::invalid_argument("not a class identifier: " + text);
    Guid guid;
    for (int i = 0; i < 16; ++i) {
        const int high = HexDigitValue(text[digitPositions[i]]);
        const int low = HexDigitValue(text[digitPositions[i] + 1]);
        if (high < 0 || low < 0)
            throw std::invalid_argument("not a class identifier: " + text);
        guid.bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return guid;
}

std::string Guid::ToText() const
{
    std::string text = "{00000000-0000-0000-0000-000000000000}";
    for (int i = 0; i < 16; ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        text[digitPositions[i]] = digits[0];
        text[digitPositions[i] + 1] = digits[1];
    }
    return text;
}
