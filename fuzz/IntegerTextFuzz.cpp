// The integer text conversions on any text.
//
// Properties:
//  - TryParseIntegerText agrees with Reference below, a plain reading of the same
//    grammar on 64-bit arithmetic;
//  - ParseIntegerText fails exactly when there is no value, and its message quotes
//    the whole text untouched;
//  - a value written in decimal or in "$" hexadecimal reads back unchanged: the
//    value just read, and the value whose bytes open the input.

#include "IntegerText.h"

#include "Exceptions.h"
#include "FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

int DigitValue(char c, int base)
{
    int digit = -1;
    if (c >= '0' && c <= '9')
        digit = c - '0';
    else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
    return digit < base ? digit : -1;
}

// Blanks, then a sign and decimal digits, or a prefix ($, x, X, 0x, 0X) and
// hexadecimal digits; everything in 64 bits, where nothing of 32 bits overflows.
std::optional<std::int32_t> Reference(std::string_view text)
{
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos)
        return std::nullopt;
    bool negative = false;
    int base = 10;
    if (text[at] == '-' || text[at] == '+') {
        negative = text[at] == '-';
        at += 1;
    } else if (text[at] == '$' || text[at] == 'x' || text[at] == 'X') {
        base = 16;
        at += 1;
    } else if (text.substr(at, 2) == "0x" || text.substr(at, 2) == "0X") {
        base = 16;
        at += 2;
    }
    if (at == text.size())
        return std::nullopt;

    std::int64_t value = 0;
    for (; at < text.size(); ++at) {
        const int digit = DigitValue(text[at], base);
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        if (value > 0xFFFFFFFFll) // more than 32 bits in either base
            return std::nullopt;
    }
    if (base == 16)
        return static_cast<std::int32_t>(value >= 0x80000000ll ? value - 0x100000000ll : value);
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool IsHexDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

void CheckWrittenValue(std::int32_t value, int minDigits)
{
    const std::string decimal = FormatIntegerText(value);
    const std::string hex = FormatHexText(value, 0);
    FUZZ_CHECK(decimal.size() <= 11);
    FUZZ_CHECK(IsHexDigits(hex) && hex.size() <= 8 && (hex == "0" || hex[0] != '0'));
    FUZZ_CHECK(ParseIntegerText(decimal) == value);
    FUZZ_CHECK(ParseIntegerText("$" + hex) == value);

    const std::string padded = FormatHexText(value, minDigits);
    FUZZ_CHECK(padded.size() == std::max<std::size_t>(hex.size(), minDigits < 0 ? 0 : minDigits));
    FUZZ_CHECK(padded == std::string(padded.size() - hex.size(), '0') + hex);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::optional<std::int32_t> parsed = TryParseIntegerText(text);
    FUZZ_CHECK(parsed == Reference(text));
    try {
        FUZZ_CHECK(ParseIntegerText(text) == parsed);
    } catch (const EConvertError& error) {
        FUZZ_CHECK(!parsed.has_value());
        FUZZ_CHECK(error.Message() == "'" + text + "' is not a valid integer value");
    }

    // The first byte also gives a digit count from -2 to 13 for the padded form.
    const int minDigits = size > 0 ? data[0] % 16 - 2 : 0;
    if (parsed)
        CheckWrittenValue(*parsed, minDigits);
    if (size >= 4) {
        std::int32_t value;
        std::memcpy(&value, data, sizeof value);
        CheckWrittenValue(value, minDigits);
    }
    return 0;
}
