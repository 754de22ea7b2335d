#include "IntegerText.h"

#include "Exceptions.h"
#include "Hex.h"

namespace {

// The largest magnitude a decimal text may reach: that of -2147483648.
constexpr std::uint32_t largestMagnitude = 2147483648u;

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One or more decimal digits up to the end of digits; the magnitude, or no value
// when a character is no digit or the magnitude passes 2147483648. The check
// comes before each step, so a text of any length stops without overflowing.
std::optional<std::uint32_t> ReadDecimalMagnitude(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t magnitude = 0;
    for (const char c : digits) {
        if (!IsDecimalDigit(c))
            return std::nullopt;
        const std::uint32_t digit = static_cast<std::uint32_t>(c - '0');
        if (magnitude > (largestMagnitude - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    return magnitude;
}

// One or more hexadecimal digits up to the end of digits; the 32-bit pattern, or
// no value when a character is no digit or the digits after the leading zeros
// are more than 8.
std::optional<std::uint32_t> ReadHexPattern(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t pattern = 0;
    int significantDigits = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        if (pattern != 0 || digit != 0)
            ++significantDigits;
        if (significantDigits > 8)
            return std::nullopt;
        pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
    }
    return pattern;
}

// Reads the digits after a hexadecimal prefix. The pattern becomes the signed
// value with the same 32 bits (C++20 defines the conversion so): 0xFFFFFFFB is -5.
std::optional<std::int32_t> ReadHexValue(std::string_view digits)
{
    const std::optional<std::uint32_t> pattern = ReadHexPattern(digits);
    if (!pattern)
        return std::nullopt;
    return static_cast<std::int32_t>(*pattern);
}

} // namespace

std::optional<std::int32_t> TryParseIntegerText(std::string_view text)
{
    std::string_view rest = text;
    while (rest.starts_with(' '))
        rest.remove_prefix(1);

    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+'))
        rest.remove_prefix(1); // then decimal digits only: "- 5", "-$5" and "-0x5" are invalid
    else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        return ReadHexValue(rest.substr(1));
    else if (rest.starts_with("0x") || rest.starts_with("0X"))
        return ReadHexValue(rest.substr(2));

    const std::optional<std::uint32_t> magnitude = ReadDecimalMagnitude(rest);
    if (!magnitude)
        return std::nullopt;
    if (negative)
        return static_cast<std::int32_t>(0u - *magnitude); // 2147483648 gives -2147483648
    if (*magnitude > 2147483647u)
        return std::nullopt;
    return static_cast<std::int32_t>(*magnitude);
}

std::int32_t ParseIntegerText(std::string_view text)
{
    if (const std::optional<std::int32_t> value = TryParseIntegerText(text))
        return *value;
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::string FormatIntegerText(std::int32_t value)
{
    return std::to_string(value);
}

std::string FormatHexText(std::int32_t value, int minDigits)
{
    std::uint32_t pattern = static_cast<std::uint32_t>(value);
    // The last digit first: each one goes in front of those already written.
    std::string digits;
    do {
        digits.insert(digits.begin(), HexDigit(static_cast<int>(pattern % 16)));
        pattern /= 16;
    } while (pattern != 0);
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return digits;
}
