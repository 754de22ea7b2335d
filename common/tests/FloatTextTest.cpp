// Tables of named cases for ParseFloatText and FormatFloatText.
//
// Texts in the tables are written with ',' as the decimal separator; each one is
// also run with '.' after swapping the two characters, so "1,5" is read with ','
// and "1.5" with '.'.

#include "FloatText.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// A locale whose decimal point is ',' (and thousands separator '.'), chosen for
// the whole program; false when the system has none (CommaLocale_*.cpp).
bool UseCommaLocale();

namespace {

const long double kInvalid = NAN;  // marks a text that must be rejected

std::string Hex(long double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%La", x);
    return text;
}

// The x87 format keeps its number in 10 bytes: 64 significand bits, then the sign
// bit and 15 exponent bits. Equal bytes mean the same value and the same sign,
// so minus zero and zero differ here.
testing::AssertionResult SameBits(long double actual, long double expected)
{
    if (std::memcmp(&actual, &expected, 10) == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << Hex(actual) << ", expected " << Hex(expected);
}

// The same text for the other separator: ',' and '.' change places.
std::string SwapSeparators(std::string text)
{
    for (char& c : text) {
        if (c == ',')
            c = '.';
        else if (c == '.')
            c = ',';
    }
    return text;
}

struct ParseCase {
    const char* name;
    std::string text;  // with ',' as separator
    long double expected;  // kInvalid when the text must be rejected
};

// Checks one text with the given separator: the exact value, or for an invalid
// text, EConvertError with the text quoted untouched.
void CheckParse(const std::string& text, char separator, long double expected)
{
    SCOPED_TRACE("text '" + text + "', separator '" + std::string(1, separator) + "'");
    if (std::isnan(expected)) {
        try {
            ParseFloatText(text, separator);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "'" + text + "' is not a valid floating point value");
            EXPECT_STREQ(error.ClassName(), "EConvertError");
        }
        EXPECT_FALSE(TryParseFloatText(text, separator).has_value());
    } else {
        EXPECT_TRUE(SameBits(ParseFloatText(text, separator).Value(), expected));
    }
}

void CheckParseTable(const std::vector<ParseCase>& cases)
{
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CheckParse(c.text, ',', c.expected);
        CheckParse(SwapSeparators(c.text), '.', c.expected);
    }
}

TEST(ParseFloatText, Basic)
{
    CheckParseTable({
        {"integer", "37", 37},
        {"fraction", "97,88", 97.88L},
        {"negative fraction", "-273,15", -273.15L},
        {"plus sign", "+36,6", 36.6L},
        {"one tenth is rounded, not truncated", "0,1", 0x1.999999999999999ap-4L},
        {"leading zeros", "007,50", 7.5},
        {"30 digits", "123456789012345678901234567890", 1.23456789012345678901234567890e29L},
        {"exponent", "1,5e3", 1500},
        {"capital exponent letter", "25E-2", 0.25},
        {"nothing", "", kInvalid},
        {"a word", "abc", kInvalid},
        {"trailing letter", "12a", kInvalid},
        {"hexadecimal", "0x1A", kInvalid},
        {"hexadecimal digit", "1A", kInvalid},
        {"infinity", "INF", kInvalid},
        {"infinity word", "infinity", kInvalid},
        {"not a number", "NAN", kInvalid},
        {"non-ASCII digit", "\xd9\xa3", kInvalid},        // ARABIC-INDIC DIGIT THREE
        {"Greek letter after digits", "12\xce\xb1", kInvalid},  // 12α
    });
}

TEST(ParseFloatText, Separators)
{
    CheckParseTable({
        {"separator last", "5,", 5},
        {"separator first", ",25", 0.25},
        {"separator alone", ",", 0},
        {"minus and separator", "-,", -0.0L},
        {"plus and separator", "+,", 0},
        {"separator and exponent", ",e5", 0},
        {"separator, exponent letter only", ",e", 0},
        {"two separators", "1,2,3", kInvalid},
        {"the other separator", "1.5", kInvalid},
        {"thousands separator", "1.000,5", kInvalid},
        {"separator in the exponent", "1e1,5", kInvalid},
        {"exponent without mantissa", "e5", kInvalid},
        {"sign and exponent without mantissa", "-e5", kInvalid},
    });
}

TEST(ParseFloatText, Blanks)
{
    CheckParseTable({
        {"one blank each side", " 12 ", 12},
        {"many blanks", "    -3,5     ", -3.5},
        {"blanks after exponent", "1e2  ", 100},
        {"only blanks", "   ", kInvalid},
        {"blank after sign", "- 1", kInvalid},
        {"blank inside digits", "1 000", kInvalid},
        {"blank after separator", "1, 5", kInvalid},
        {"blank before exponent", "1 e5", kInvalid},
        {"blank after exponent letter", "1e 5", kInvalid},
        {"tab", "\t1", kInvalid},
        {"line feed", "1\n", kInvalid},
        {"no-break space", "1\xc2\xa0", kInvalid},
        {"NUL character", std::string("1\0", 2), kInvalid},
    });
}

TEST(ParseFloatText, SignAndZero)
{
    CheckParseTable({
        {"zero", "0", 0},
        {"plus zero", "+0", 0},
        {"minus zero", "-0", -0.0L},
        {"minus zero with fraction and exponent", "-0,000e-12", -0.0L},
        {"sign alone", "-", kInvalid},
        {"plus alone", "+", kInvalid},
        {"sign and blanks", " + ", kInvalid},
        {"two signs", "+-1", kInvalid},
        {"two minus signs", "--1", kInvalid},
        {"sign at the end", "1-", kInvalid},
    });
}

TEST(ParseFloatText, ExponentAndItsCutOff)
{
    CheckParseTable({
        {"letter without digits", "1e", 1},
        {"letter and plus", "1e+", 1},
        {"letter and minus", "1e-", 1},
        {"letter and blank", "2E ", 2},
        {"negative exponent", "1e-2", 0.01L},
        {"plus in exponent", "1E+05", 1e5L},
        {"leading zeros in exponent", "1e00000000007", 1e7L},
        {"three digits", "1e0499", 1e499L},
        {"exactly 500", "1e500", 1e500L},
        {"exactly -500", "1e-500", 1e-500L},
        {"four digits read, then overflow", "1e4999", kInvalid},
        {"four digits of a zero", "0e4999", 0},
        {"four digits, underflow to zero", "1e-4999", 0},
        {"minus zero, four digits", "-1e-4999", -0.0L},
        {"999 is read whole", "0e999", 0},
        {"digit left over after 500", "1e5000", kInvalid},
        {"digit left over, zero mantissa", "0e5000", kInvalid},
        {"digit left over, negative exponent", "1e-5000", kInvalid},
        {"digit left over after 999", "0e9999", kInvalid},
        {"two exponents", "1e5e", kInvalid},
        {"two exponent letters", "1ee5", kInvalid},
        {"two exponent signs", "1e+-5", kInvalid},
        {"many zeros shift the point", "0," + std::string(4000, '0') + "1e4999", 1e998L},
    });
}

// ---- Exact decimal text of values at the ends of the range ----------------
//
// Every Extended, and every midpoint between two neighbours, is a whole multiple
// of 2^-16446, so it has an exact decimal with 16446 digits after the point.
// glibc's printf writes such digits exactly; sums and halves are done on the
// digit strings, as on paper.

constexpr int kFractionDigits = 16446;

std::string ExactDecimal(long double x)  // x ≥ 0
{
    const int size = std::snprintf(nullptr, 0, "%.*Lf", kFractionDigits, x);
    std::string text(size + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*Lf", kFractionDigits, x);
    text.pop_back();
    return text;
}

// a + b, both from ExactDecimal.
std::string Add(std::string a, std::string b)
{
    const std::size_t length = std::max(a.size(), b.size()) + 1;
    a.insert(0, length - a.size(), '0');
    b.insert(0, length - b.size(), '0');
    int carry = 0;
    for (std::size_t i = length; i-- > 0;) {
        if (a[i] == '.')
            continue;
        const int sum = (a[i] - '0') + (b[i] - '0') + carry;
        a[i] = char('0' + sum % 10);
        carry = sum / 10;
    }
    return a;
}

// a / 2, for a from ExactDecimal or Add. Exact for the values here: all are
// multiples of 2^-16445, so the last of the 16446 digits is an even 0.
std::string Half(std::string a)
{
    int remainder = 0;
    for (char& c : a) {
        if (c == '.')
            continue;
        const int value = remainder * 10 + (c - '0');
        c = char('0' + value / 2);
        remainder = value % 2;
    }
    return a;
}

// The exact decimal without needless zeros: "0001.2500" becomes "1.25",
// "0.0500" becomes ".05" (which the grammar accepts).
std::string Trim(std::string a)
{
    a.erase(a.find_last_not_of('0') + 1);
    if (a.back() == '.')
        a.pop_back();
    a.erase(0, std::min(a.find_first_not_of('0'), a.size() - 1));
    return a;
}

std::string Midpoint(long double a, long double b)
{
    return Trim(Half(Add(ExactDecimal(a), ExactDecimal(b))));
}

// A text a hair above or below an exact decimal d (d's last digit is not 0).
std::string JustAbove(std::string d)
{
    return d + (d.find('.') == std::string::npos ? ".1" : "1");
}

std::string JustBelow(std::string d)
{
    --d.back();
    return d + (d.find('.') == std::string::npos ? ".9" : "9");
}

// Exact decimals come with '.'; the tables are written with ','.
std::string Commas(std::string text)
{
    return SwapSeparators(std::move(text));
}

TEST(ParseFloatText, OverflowAndSubnormals)
{
    const long double max = LDBL_MAX;
    const long double belowMax = std::nextafterl(max, 0);
    const long double tiny = LDBL_TRUE_MIN;  // 2^-16445, the smallest subnormal
    const long double largestSubnormal = std::nextafterl(LDBL_MIN, 0);

    // Past LDBL_MAX the next step of its binade would be 2^16384. The midpoint
    // LDBL_MAX + 2^16319 ties, and ties go to the even significand: 2^16384,
    // beyond the range. So the midpoint is invalid and anything below it is read.
    const std::string overflowLine = Trim(Add(ExactDecimal(max), ExactDecimal(std::ldexp(1.0L, 16319))));

    const std::string halfTiny = Trim(Half(ExactDecimal(tiny)));  // 2^-16446

    CheckParseTable({
        {"LDBL_MAX exactly", Commas(Trim(ExactDecimal(max))), max},
        {"LDBL_MAX, 21 digits", "1,18973149535723176502e4932", max},
        {"-LDBL_MAX, 21 digits", "-1,18973149535723176502e4932", -max},
        {"just below the overflow line", Commas(JustBelow(overflowLine)), max},
        {"on the overflow line", Commas(overflowLine), kInvalid},
        {"on the overflow line, negative", "-" + Commas(overflowLine), kInvalid},
        {"just above the overflow line", Commas(JustAbove(overflowLine)), kInvalid},
        {"just below the overflow line, negative", "-" + Commas(JustBelow(overflowLine)), -max},
        {"neighbour below LDBL_MAX", Commas(Trim(ExactDecimal(belowMax))), belowMax},
        {"tie below LDBL_MAX goes to the even neighbour", Commas(Midpoint(belowMax, max)), belowMax},
        {"above the tie below LDBL_MAX", Commas(JustAbove(Midpoint(belowMax, max))), max},
        {"1e4933", "1e4933", kInvalid},

        {"smallest subnormal exactly", Commas(Trim(ExactDecimal(tiny))), 0x1p-16445L},
        {"smallest subnormal, 20 digits", "3,6451995318824746025e-4951", tiny},
        {"half the smallest subnormal ties to zero", Commas(halfTiny), 0},
        {"negative half ties to minus zero", "-" + Commas(halfTiny), -0.0L},
        {"just above half the smallest subnormal", Commas(JustAbove(halfTiny)), tiny},
        {"just below half the smallest subnormal", Commas(JustBelow(halfTiny)), 0},
        {"tie between 1 and 2 steps goes to 2", Commas(Midpoint(tiny, 2 * tiny)), 2 * tiny},
        {"just below that tie", Commas(JustBelow(Midpoint(tiny, 2 * tiny))), tiny},
        {"tie below LDBL_MIN goes up to LDBL_MIN", Commas(Midpoint(largestSubnormal, LDBL_MIN)), LDBL_MIN},
        {"largest subnormal", Commas(Trim(ExactDecimal(largestSubnormal))), largestSubnormal},
        {"subnormal, few digits", "1e-4940", 0x0.000000663278e62p-16385L},
        {"far below the range", "1e-4960", 0},
    });
}

TEST(ParseFloatText, RoundingTies)
{
    // 1 + 2^-64 lies halfway between 1 and its upper neighbour 1 + 2^-63.
    const std::string halfwayAboveOne = "1,0000000000000000000542101086242752217003726400434970855712890625";
    // 1 + 3 * 2^-64 lies halfway between 1 + 2^-63 and 1 + 2^-62.
    const std::string halfwayAboveNext = "1,0000000000000000001626303258728256651011179201304912567138671875";
    CheckParseTable({
        {"halfway above 1 goes to 1 (even)", halfwayAboveOne, 1},
        {"halfway, up to even", halfwayAboveNext, 0x1.0000000000000004p0L},
        {"above halfway by one digit in 800", halfwayAboveOne + std::string(800, '0') + "1", 0x1.0000000000000002p0L},
        {"below halfway by a long tail", "1,0000000000000000001626303258728256651011179201304912567138671874" + std::string(800, '9'), 0x1.0000000000000002p0L},
        {"halfway as an integer, 2^64 + 1", "18446744073709551617", 0x1p64L},
        {"halfway as an integer, 2^64 + 3", "18446744073709551619", 0x1.0000000000000004p64L},
        {"halfway with an exponent", "1844674407370955161,7e1", 0x1p64L},
        {"halfway, negative", "-18446744073709551617", -0x1p64L},
    });
}

TEST(ParseFloatText, MessageKeepsTextUntouched)
{
    // The message quotes the text exactly, blanks and UTF-8 included.
    const std::vector<std::string> texts = {"", " 12 x ", "\xce\xb4\xce\xad\xce\xba\xce\xb1"};  // δέκα
    for (const std::string& text : texts) {
        try {
            ParseFloatText(text, ',');
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), "'" + text + "' is not a valid floating point value");
            EXPECT_STREQ(error.ClassName(), "EConvertError");
        }
    }
}

// ---- FormatFloatText ------------------------------------------------------

struct FormatCase {
    const char* name;
    long double value;
    const char* expected;  // with ',' as separator
};

void CheckFormatTable(const std::vector<FormatCase>& cases)
{
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", value " + Hex(c.value));
        EXPECT_EQ(FormatFloatText(c.value, ','), c.expected);
        EXPECT_EQ(FormatFloatText(c.value, '.'), SwapSeparators(c.expected));
    }
}

TEST(FormatFloatText, Examples)
{
    CheckFormatTable({
        {"zero", 0.0L, "0"},
        {"minus zero", -0.0L, "0"},
        {"integer", 37, "37"},
        {"fraction", 97.88L, "97,88"},
        {"negative", -459.67L, "-459,67"},
        {"one third", 1.0L / 3, "0,333333333333333"},
        {"two thirds rounds up", 2.0L / 3, "0,666666666666667"},
        {"1e-4", 0.0001L, "0,0001"},
        {"1e-5", 0.00001L, "1E-5"},
        {"1e15", 1e15L, "1E15"},
        {"16 digits", 1800000000000032.0L, "1,80000000000003E15"},
        {"negative with exponent", -1.8e20L, "-1,8E20"},
        {"large exponent", 1.8e4931L, "1,8E4931"},
        {"LDBL_MAX", LDBL_MAX, "1,18973149535723E4932"},
        {"-LDBL_MAX", -LDBL_MAX, "-1,18973149535723E4932"},
        {"LDBL_MIN", LDBL_MIN, "3,36210314311209E-4932"},
        {"smallest subnormal", LDBL_TRUE_MIN, "3,64519953188247E-4951"},
        // The subnormal nearest 1e-4940 has only 35 significant bits.
        {"negative subnormal", -0x0.000000663278e62p-16385L, "-9,99999999996053E-4941"},
        {"not from the arithmetic: infinity", INFINITY, "INF"},
        {"not from the arithmetic: minus infinity", -INFINITY, "-INF"},
        {"not from the arithmetic: NaN", NAN, "NAN"},
    });
}

TEST(FormatFloatText, PositionalOrExponent)
{
    // Positional exactly when the decimal exponent e (value = 0.d1d2... × 10^e)
    // is from -3 to 15.
    CheckFormatTable({
        {"e = -4", 0.000012L, "1,2E-5"},
        {"e = -3", 0.00012L, "0,00012"},
        {"e = -3, 15 digits", 0.000123456789012345L, "0,000123456789012345"},
        {"e = 0", 0.5L, "0,5"},
        {"e = 1", 1.25L, "1,25"},
        {"e = 15, integer", 999999999999999.0L, "999999999999999"},
        {"e = 15, zeros after the digits", 120000000000000.0L, "120000000000000"},
        {"e = 14, last digit after the point", 12345678901234.5L, "12345678901234,5"},
        {"e = 16", 1234567890123456.0L, "1,23456789012346E15"},
        {"e = 16, negative", -1e15L, "-1E15"},
        {"e = -4, negative", -0.00001L, "-1E-5"},
        {"exponent with two digits", 1.5e-10L, "1,5E-10"},
    });
}

TEST(FormatFloatText, RoundingAndCarries)
{
    CheckFormatTable({
        {"16th digit 4 rounds down", 1.234567890123454L, "1,23456789012345"},
        {"16th digit 5 rounds up", 1.234567890123455L, "1,23456789012346"},
        // 100000000000000.5 is exact in binary: a true tie at the 16th digit.
        // Half-up gives ...01; ties-to-even would have kept ...00.
        {"exact tie rounds up", 100000000000000.5L, "100000000000001"},
        {"carry through nines", 0.1999999999999999L, "0,2"},
        {"carry into a new digit", 999999999999999.5L, "1E15"},
        {"carry from exponent form into positional", 0.00009999999999999995L, "0,0001"},
        {"carry adds a digit to the exponent", -9.9999999999999999e15L, "-1E16"},
        {"carry far down the range", 9.999999999999999e-4000L, "1E-3999"},
    });
}

TEST(FormatFloatText, DoubleRoundingIsPinned)
{
    // These values were found by a search over random Extended numbers for
    // those whose exact 16th to 19th digits are 4,9,9,(5 or more): rounding the
    // exact value once to 15 digits would go down, but the first rounding to 18
    // digits makes them ...500, and the second rounding then goes up.
    CheckFormatTable({
        // exact 6.868823626874904997741816..., 18 digits 6.86882362687490500
        {"in [1, 10)", 0xd.bcd6734ed6f3201p-1L, "6,86882362687491"},
        // exact -2.601269401057554997653067..., 18 digits -2.60126940105755500
        {"negative", -0xa.67b32a7682c5801p-2L, "-2,60126940105756"},
        // exact 6868823626874904.99755859375 (no further digits)
        {"above 1E15", 0xc.33945027000c7fbp+49L, "6,86882362687491E15"},
        // exact 4.623027959412924997138738..., 18 digits 4.62302795941292500
        {"small", 0xc.6250289f71b7311p-998L, "4,62302795941293E-300"},
        // exact 6.868823626874904997942304...E4900
        {"large", 0x9.5e2fadbd412b9a5p+16277L, "6,86882362687491E4900"},
        // exact 5.535292526001584997526562...E-4940, a subnormal
        {"subnormal", 0x0.00000235b0efea7p-16385L, "5,53529252600159E-4940"},
        // exact 123456789012345499.5: its 19th digit is a tie at 18 digits,
        // which goes to the even ...500, and then up at 15.
        {"tie at the 18th digit", 123456789012345499.5L, "1,23456789012346E17"},
    });
}

TEST(FormatFloatText, Steps)
{
    // RoundToDecimal: value -> {negative, digits, exponent}, value = 0.digits × 10^exponent
    struct RoundCase {
        const char* name;
        long double value;
        DecimalNumber expected;
    };
    const std::vector<RoundCase> rounds = {
        {"one", 1, {false, "1", 1}},
        {"negative fraction", -97.88L, {true, "9788", 2}},
        {"small", 0.00001L, {false, "1", -4}},
        {"all nines carry", 999999999999999.5L, {false, "1", 16}},
        {"15 digits kept", 1.0L / 3, {false, "333333333333333", 0}},
        {"LDBL_MAX", LDBL_MAX, {false, "118973149535723", 4933}},
        {"smallest subnormal", -LDBL_TRUE_MIN, {true, "364519953188247", -4950}},
    };
    for (const RoundCase& c : rounds) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoundToDecimal(c.value), c.expected);
    }

    // Every input has an answer: zero is the digit 0, and the values without
    // digits fail cleanly (NaN once read past the end of a buffer).
    EXPECT_EQ(RoundToDecimal(-0.0L), (DecimalNumber{false, "0", 1}));
    EXPECT_EQ(WriteDecimal(RoundToDecimal(0.0L), ','), "0");
    for (long double noDigits : {(long double)NAN, -(long double)NAN, (long double)INFINITY, -(long double)INFINITY}) {
        SCOPED_TRACE(Hex(noDigits));
        EXPECT_THROW(RoundToDecimal(noDigits), EInvalidOp);
    }

    // WriteDecimal alone, on decimals no Extended gives exactly.
    EXPECT_EQ(WriteDecimal({false, "5", -3}, ','), "0,0005");
    EXPECT_EQ(WriteDecimal({true, "123456789012345", 16}, '.'), "-1.23456789012345E15");
    EXPECT_EQ(WriteDecimal({false, "1", 16}, ','), "1E15");
    EXPECT_EQ(WriteDecimal({false, "1", -99999}, ','), "1E-100000");
    EXPECT_EQ(WriteDecimal({false, "7", 15}, ','), "700000000000000");
    EXPECT_EQ(WriteDecimal({false, "1", INT_MIN}, ','), "1E-2147483649");
}

// ---- Independence from the environment -----------------------------------

TEST(FloatText, ProgramLocaleDoesNotMatter)
{
    if (!UseCommaLocale())
        GTEST_SKIP() << "no locale with ',' as decimal point could be made";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    // Plain strtold would stop at '.' in this locale and printf would write ','.
    EXPECT_TRUE(SameBits(ParseFloatText("1.5", '.').Value(), 1.5L));
    EXPECT_TRUE(SameBits(ParseFloatText("-1234.5e-1", '.').Value(), -123.45L));
    EXPECT_TRUE(SameBits(ParseFloatText("1,5", ',').Value(), 1.5L));
    EXPECT_THROW(ParseFloatText("1,5", '.'), EConvertError);
    EXPECT_EQ(FormatFloatText(1234567.25L, '.'), "1234567.25");
    EXPECT_EQ(FormatFloatText(-97.88L, '.'), "-97.88");
    EXPECT_EQ(FormatFloatText(1.8e20L, '.'), "1.8E20");
    EXPECT_EQ(FormatFloatText(1234567.25L, ','), "1234567,25");

    std::setlocale(LC_ALL, "C");
}

TEST(FloatText, CallerRoundingModeDoesNotMatter)
{
    // The conversions round to nearest whatever the caller's rounding mode, and
    // give back the mode, and errno, as they were.
    const int modes[] = {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    for (int mode : modes) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(std::fesetround(mode), 0);

        // Upwards or downwards, one of these would differ in its last bit.
        const long double oneTenth = ParseFloatText("0,1", ',').Value();
        const long double minusOneTenth = ParseFloatText("-0,1", ',').Value();
        const long double tinyValue = ParseFloatText("1e-4940", ',').Value();
        // Below the overflow line, nearer LDBL_MAX: upwards it would overflow.
        const long double nearMax = ParseFloatText("1,18973149535723176505e4932", ',').Value();
        // 18 digits of these round up to nearest, and would not towards zero.
        const std::string twoThirds = FormatFloatText(0xa.aaaaaaaaaaaaaabp-4L, ',');
        const std::string pinned = FormatFloatText(0xd.bcd6734ed6f3201p-1L, ',');
        errno = 0;
        ParseFloatText("1e-4950", ',');  // the C library's strtold reports ERANGE here
        const int errnoAfter = errno;

        const int modeAfter = std::fegetround();
        std::fesetround(FE_TONEAREST);

        EXPECT_TRUE(SameBits(oneTenth, 0x1.999999999999999ap-4L));
        EXPECT_TRUE(SameBits(minusOneTenth, -0x1.999999999999999ap-4L));
        EXPECT_TRUE(SameBits(tinyValue, 0x0.000000663278e62p-16385L));
        EXPECT_TRUE(SameBits(nearMax, LDBL_MAX));
        EXPECT_EQ(twoThirds, "0,666666666666667");
        EXPECT_EQ(pinned, "6,86882362687491");
        EXPECT_EQ(errnoAfter, 0);
        EXPECT_EQ(modeAfter, mode);
    }
}

} // namespace
