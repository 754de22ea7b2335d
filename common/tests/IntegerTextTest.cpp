// The integer text conversions: tables of named cases by theme, then seeded random
// comparisons with a plain 64-bit reference (strtoll, printf).

#include "IntegerText.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

struct Accepted {
    const char* text;
    std::int32_t value;
};

void ExpectAll(std::initializer_list<Accepted> cases)
{
    for (const Accepted& accepted : cases) {
        SCOPED_TRACE(std::string("text \"") + accepted.text + "\"");
        EXPECT_EQ(ParseIntegerText(accepted.text), accepted.value);
    }
}

void ExpectAllRejected(std::initializer_list<std::string> texts)
{
    for (const std::string& text : texts) {
        SCOPED_TRACE("text \"" + text + "\"");
        EXPECT_EQ(TryParseIntegerText(text), std::nullopt);
    }
}

TEST(ParseIntegerText, Decimal)
{
    ExpectAll({
        {"0", 0},
        {"255", 255},
        {"-5", -5},
        {"+12", 12},
        {"-0", 0},
        {"+0", 0},
        {"007", 7},
        {"-007", -7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"0000000000002147483647", 2147483647},
        {"-000000000002147483648", -2147483647 - 1},
    });
}

TEST(ParseIntegerText, Hexadecimal)
{
    ExpectAll({
        {"$FF", 255},
        {"$ff", 255},
        {"$fF", 255},
        {"0x1A", 26},
        {"0X1a", 26},
        {"x1a", 26},
        {"X1A", 26},
        {"$0", 0},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"$FFFFFFFB", -5},
        {"$000000FF", 255},
        {"$0FFFFFFFF", -1},           // leading zeros do not count towards the 8 digits
        {"0x0000000000000001", 1},
    });
}

TEST(ParseIntegerText, BlanksOnlyBeforeTheNumber)
{
    ExpectAll({
        {"  7", 7},
        {" -7", -7},
        {" $7", 7},
        {"   0x7", 7},
    });
    ExpectAllRejected({
        "7 ",
        "$7 ",
        " ",
        "  ",
        "- 5",
        "+ 5",
        "$ 5",
        "0x 5",
        "\t7", // only the space character is a blank
        "7\t",
        " 7 ",
    });
}

TEST(ParseIntegerText, SignsAndPrefixes)
{
    ExpectAllRejected({
        "",
        "-",
        "+",
        "$",
        "x",
        "0x",
        "0X",
        " $",
        "-$5",
        "+$5",
        "-x5",
        "-0x5",
        "$-5",
        "--5",
        "+-5",
        "00x5",
        "0$5",
    });
}

TEST(ParseIntegerText, OtherCharacters)
{
    ExpectAllRejected({
        "ff",
        "1E3",
        "1e3",
        "12a",
        "$FG",
        "0x1.5",
        "1,000",
        "1 000",
        "1.",
        "５", // a full-width digit
        "\xCE\xB1", // Greek alpha
        std::string("1\0" "2", 3),
    });
}

TEST(ParseIntegerText, OutOfRange)
{
    ExpectAllRejected({
        "2147483648",
        "-2147483649",
        "+2147483648",
        "4294967295",
        "4294967296",
        "9999999999",
        "00000000009999999999",
        "123456789012345678901234567890", // would wrap a 32- or 64-bit accumulator
        "-123456789012345678901234567890",
        "18446744073709551616",           // 2^64: wraps a 64-bit accumulator to 0
        "$100000000",
        "$FFFFFFFFF",
        "$000100000000",
        "0x10000000000000000",            // 2^64 in hexadecimal
    });
}

TEST(ParseIntegerText, TheErrorCarriesTheWholeText)
{
    const std::string texts[] = {"7 ", "  ", " $", "2147483648", "-", "\xCE\xB1\xCE\xB2"};
    for (const std::string& text : texts) {
        SCOPED_TRACE("text \"" + text + "\"");
        try {
            ParseIntegerText(text);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "'" + text + "' is not a valid integer value");
        }
    }
}

TEST(FormatIntegerText, Basic)
{
    EXPECT_EQ(FormatIntegerText(0), "0");
    EXPECT_EQ(FormatIntegerText(7), "7");
    EXPECT_EQ(FormatIntegerText(-5), "-5");
    EXPECT_EQ(FormatIntegerText(2147483647), "2147483647");
    EXPECT_EQ(FormatIntegerText(-2147483647 - 1), "-2147483648");
}

TEST(FormatHexText, Basic)
{
    EXPECT_EQ(FormatHexText(0, 0), "0");
    EXPECT_EQ(FormatHexText(255, 0), "FF");
    EXPECT_EQ(FormatHexText(26, 0), "1A");
    EXPECT_EQ(FormatHexText(-5, 0), "FFFFFFFB");
    EXPECT_EQ(FormatHexText(-1, 0), "FFFFFFFF");
    EXPECT_EQ(FormatHexText(2147483647, 0), "7FFFFFFF");
    EXPECT_EQ(FormatHexText(-2147483647 - 1, 0), "80000000");
    EXPECT_EQ(FormatHexText(0x10, 0), "10");
}

TEST(FormatHexText, MinimumDigits)
{
    EXPECT_EQ(FormatHexText(0, 1), "0");
    EXPECT_EQ(FormatHexText(0, 4), "0000");
    EXPECT_EQ(FormatHexText(26, 4), "001A");
    EXPECT_EQ(FormatHexText(0x12345, 4), "12345"); // never cut
    EXPECT_EQ(FormatHexText(-1, 10), "00FFFFFFFF");
    EXPECT_EQ(FormatHexText(255, -3), "FF");
}

// The reference: what a plain 64-bit reading of the same text gives, with the
// range rules applied by hand.
std::optional<std::int32_t> ReferenceDecimal(const std::string& digitsWithSign)
{
    errno = 0;
    const long long value = std::strtoll(digitsWithSign.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ReferenceHex(const std::string& digits)
{
    errno = 0;
    const unsigned long long pattern = std::strtoull(digits.c_str(), nullptr, 16);
    if (errno == ERANGE || pattern > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<std::int32_t>(pattern >= 0x80000000ull ? static_cast<long long>(pattern) - 0x100000000ll
                                                               : static_cast<long long>(pattern));
}

std::string Printed(const char* format, std::int32_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

TEST(IntegerTextRoundTrip, TheExtremesAndTheirNeighbours)
{
    const std::int32_t values[] = {INT32_MIN, INT32_MIN + 1, -65536, -256, -1, 0, 1, 15, 16, 255, 256,
                                   65535, INT32_MAX - 1, INT32_MAX};
    for (const std::int32_t value : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ParseIntegerText(FormatIntegerText(value)), value);
        EXPECT_EQ(ParseIntegerText("$" + FormatHexText(value, 0)), value);
    }
}

TEST(IntegerTextRoundTrip, RandomValuesAgainstTheReference)
{
    std::mt19937 generator(20261215);
    std::uniform_int_distribution<std::int32_t> anyValue(INT32_MIN, INT32_MAX);
    for (int i = 0; i < 200000; ++i) {
        // Small magnitudes too, where the digit counts change.
        std::int32_t value = anyValue(generator);
        if (i % 4 == 1)
            value >>= generator() % 31;
        const std::string decimal = FormatIntegerText(value);
        const std::string hex = FormatHexText(value, 0);
        ASSERT_EQ(decimal, Printed("%" PRId32, value)) << value;
        ASSERT_EQ(hex, Printed("%" PRIX32, value)) << value;
        ASSERT_EQ(ParseIntegerText(decimal), value) << decimal;
        ASSERT_EQ(ParseIntegerText("$" + hex), value) << hex;
    }
}

TEST(IntegerTextRoundTrip, RandomTextsAgainstTheReference)
{
    // Runs of digits from 1 to 12 long, with leading zeros, signs and prefixes:
    // about half of them beyond the 32-bit range.
    std::mt19937 generator(1215);
    const std::string signs[] = {"", "-", "+"};
    const std::string prefixes[] = {"$", "x", "X", "0x", "0X"};
    const char* const hexDigits = "0123456789abcdefABCDEF";
    for (int i = 0; i < 100000; ++i) {
        const int length = 1 + static_cast<int>(generator() % 12);
        const int leadingZeros = generator() % 3 == 0 ? static_cast<int>(generator() % 4) : 0;

        std::string decimal(static_cast<std::size_t>(leadingZeros), '0');
        std::string hex = decimal;
        for (int d = 0; d < length; ++d) {
            decimal += static_cast<char>('0' + generator() % 10);
            hex += hexDigits[generator() % 22];
        }
        const std::string sign = signs[generator() % 3];
        ASSERT_EQ(TryParseIntegerText(sign + decimal), ReferenceDecimal(sign + decimal)) << sign + decimal;
        const std::string prefix = prefixes[generator() % 5];
        ASSERT_EQ(TryParseIntegerText(prefix + hex), ReferenceHex(hex)) << prefix + hex;
    }
}

} // namespace
