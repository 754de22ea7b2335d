#include "FloatText.h"

#include "Exceptions.h"

#include "BigUnsigned.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

// Text to number is done here from first to last: the text is checked against
// our own grammar, and its exact decimal value is rounded to the nearest Extended
// with whole-number arithmetic, as many digits as the number needs, so "0.1"
// becomes the Extended nearest to one tenth, not an approximation built up digit
// by digit.
//
// Number to text hands the exact rounding to 18 digits to the C library's printf,
// and keeps the program's locale and rounding mode out of the result. On Windows
// that printf is mingw-w64's own, which C++ programs get by default
// (__USE_MINGW_ANSI_STDIO): the Windows C runtime's printf takes a long double
// for a double. float_text_table_test checks the digits on both platforms.

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The library's conversions round in the current rounding mode. Our programs
// never change it, but a conversion should not depend on that: an object of this
// class makes the mode "to nearest" for as long as it lives, when it is not so
// already, and gives the caller's mode back at the end. Only reading the mode is
// cheap, so the common case costs next to nothing.
class RoundToNearestScope {
public:
    RoundToNearestScope() : callerMode_(std::fegetround())
    {
        if (callerMode_ != FE_TONEAREST)
            std::fesetround(FE_TONEAREST);
    }
    ~RoundToNearestScope()
    {
        if (callerMode_ != FE_TONEAREST)
            std::fesetround(callerMode_);
    }
    RoundToNearestScope(const RoundToNearestScope&) = delete;
    RoundToNearestScope& operator=(const RoundToNearestScope&) = delete;

private:
    const int callerMode_;
};

// The pieces of a valid text, found by ReadText.
struct NumberText {
    bool negative = false;
    std::string_view integerDigits;   // may be empty
    std::string_view fractionDigits;  // may be empty
    int exponent = 0;                 // from -4999 to 4999
};

// Checks the text against the grammar in FloatText.h and picks out its pieces.
// Example with the separator ',': "  -12,50e3 " gives negative, "12", "50", 3.
std::optional<NumberText> ReadText(std::string_view text, char separator)
{
    NumberText number;
    std::size_t i = 0;
    const std::size_t n = text.size();

    while (i < n && text[i] == ' ')
        ++i;

    if (i < n && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }

    const std::size_t integerStart = i;
    while (i < n && IsDigit(text[i]))
        ++i;
    number.integerDigits = text.substr(integerStart, i - integerStart);

    bool hasSeparator = false;
    if (i < n && text[i] == separator) {
        hasSeparator = true;
        ++i;
        const std::size_t fractionStart = i;
        while (i < n && IsDigit(text[i]))
            ++i;
        number.fractionDigits = text.substr(fractionStart, i - fractionStart);
    }

    // A mantissa needs a digit or the separator: "," is 0, "" and "-" are nothing.
    if (number.integerDigits.empty() && !hasSeparator)
        return std::nullopt;

    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        // Digits count until the exponent reaches 500: in "1e4999" all four digits
        // are read (499, then 4999); in "1e5000" the last '0' is left over after
        // 500, and the check for the end of the text below rejects it.
        while (i < n && IsDigit(text[i]) && number.exponent < 500) {
            number.exponent = number.exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (exponentNegative)
            number.exponent = -number.exponent;
    }

    while (i < n && text[i] == ' ')
        ++i;

    if (i != n)
        return std::nullopt;
    return number;
}

// ---- From decimal to binary -------------------------------------------------
//
// The number a text stands for is an exact decimal, digits × 10^exponent. It is
// turned into an exact fraction of whole numbers, and the Extended nearest to that
// fraction is found with whole-number arithmetic alone (BigUnsigned): no floating-
// point operation takes part, so neither the rounding mode nor the flags nor the
// C library can change the result.

// The x87 format: value = significand × 2^(biasedExponent - 16383 - 63), where
// the significand's top bit is the integer bit. Subnormal numbers have biased
// exponent 0, a clear integer bit and the scale of biased exponent 1.
constexpr int kSignificandBits = 64;
constexpr long kExponentBias = 16383;
constexpr long kLargestBiasedExponent = 32766;  // 32767 is infinity and NaN
// The exponent of the lowest significand bit: normal numbers of biased exponent 1
// and all subnormals share it, 1 - 16383 - 63 = -16445 (LDBL_TRUE_MIN is 2^-16445).
constexpr long kLowestBitExponent = 1 - kExponentBias - (kSignificandBits - 1);
// The largest Extended is below 2^16384, the smallest normal one 2^-16382.
constexpr long kTopBitAbove = kLargestBiasedExponent - kExponentBias;  // 16383
constexpr long kNormalTopBitFrom = 1 - kExponentBias;                  // -16382

// The Extended with the given sign whose value is significand × 2^lowestBit,
// where the significand has its top bit set or lowestBit is kLowestBitExponent
// (a subnormal number or zero). No value if that is beyond the largest Extended.
std::optional<Extended> FromParts(bool negative, std::uint64_t significand, long lowestBit)
{
    std::uint16_t signAndExponent = 0;
    if (significand >> (kSignificandBits - 1)) {
        const long biased = lowestBit + (kSignificandBits - 1) + kExponentBias;
        if (biased > kLargestBiasedExponent)
            return std::nullopt;
        signAndExponent = std::uint16_t(biased);
    }
    if (negative)
        signAndExponent |= 0x8000;
    // In memory: the significand in the first eight bytes, then sign and exponent.
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return Extended(value);
}

// The Extended nearest to (whole + a fraction) × 2^exponent, where the fraction
// lies strictly between 0 and 1 when fractionBeyond is set and is 0 otherwise.
// Rounds to nearest, ties to even, keeping 64 bits for a normal number and as
// many as the format has below 2^-16382. whole must not be zero, and when
// fractionBeyond is set it must have more bits than the result keeps, so that
// its lowest bit lies below the rounding bit.
// Example: whole 0b10110 (22), exponent -1, no fraction beyond: 11, exactly.
std::optional<Extended> Round(bool negative, const BigUnsigned& whole, bool fractionBeyond, long exponent)
{
    const long length = whole.BitLength();
    const long topBit = length - 1 + exponent;  // the value lies in [2^topBit, 2^(topBit+1))
    if (topBit > kTopBitAbove)
        return std::nullopt;
    // Below 2^-16382 the lowest bit stays at 2^-16445: fewer bits remain, maybe none.
    const long keep = topBit >= kNormalTopBitFrom ? kSignificandBits : topBit - kLowestBitExponent + 1;
    const long dropped = length - keep;  // negative when whole has fewer bits than kept

    std::uint64_t significand;
    if (dropped <= 0) {
        significand = whole.Bits(0, int(length)) << -dropped;
    } else {
        significand = keep > 0 ? whole.Bits(dropped, int(keep)) : 0;
        const bool half = whole.Bit(dropped - 1);
        const bool aboveHalf = whole.AnyBitBelow(dropped - 1) || fractionBeyond;
        if (half && (aboveHalf || (significand & 1))) {
            if (significand == UINT64_MAX) {
                // 2^64 × 2^lowestBit is 2^63 × 2^(lowestBit + 1)
                significand = std::uint64_t(1) << (kSignificandBits - 1);
                ++exponent;
            } else {
                ++significand;  // may reach 2^63 from a subnormal: then LDBL_MIN
            }
        }
    }
    return FromParts(negative, significand, exponent + dropped);
}

// Enough significant digits to tell every pair of neighbouring Extended apart.
// A text decides between two neighbours by lying above or below their midpoint,
// (2m + 1) × 2^(e - 1) with m below 2^64. The midpoints with the most digits are
// the smallest: (2m + 1) × 2^-16446 = (2m + 1) × 5^16446 × 10^-16446, whose digits
// number at most 65 × log10(2) + 16446 × log10(5) + 1 = 11515.8..., so 11515. Digits
// beyond the first kKeptDigits change the value only within one unit of the last
// kept digit, where no midpoint lies; all that matters of them is whether they
// are all zeros, and a single digit 1 in their place says that they are not.
constexpr std::size_t kKeptDigits = 11520;

// A decimal number as whole numbers: digits × 10^exponent.
struct ExactDecimal {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty for zero
    long long exponent = 0;
};

ExactDecimal Significant(const NumberText& number)
{
    ExactDecimal decimal;
    decimal.negative = number.negative;
    decimal.exponent = number.exponent - static_cast<long long>(number.fractionDigits.size());
    bool nonZeroLeftOut = false;
    auto take = [&](char digit) {
        if (decimal.digits.empty() && digit == '0')
            return;  // a leading zero
        if (decimal.digits.size() < kKeptDigits) {
            decimal.digits += digit;
        } else {
            ++decimal.exponent;
            nonZeroLeftOut = nonZeroLeftOut || digit != '0';
        }
    };
    for (char digit : number.integerDigits)
        take(digit);
    for (char digit : number.fractionDigits)
        take(digit);

    while (!decimal.digits.empty() && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
        ++decimal.exponent;
    }
    if (nonZeroLeftOut) {
        decimal.digits += '1';
        --decimal.exponent;
    }
    return decimal;
}

// The Extended nearest to the decimal, or no value beyond the largest Extended.
std::optional<Extended> NearestExtended(const ExactDecimal& decimal)
{
    if (decimal.digits.empty())
        return Extended(decimal.negative ? -0.0L : 0.0L);

    // The value lies in [10^(magnitude-1), 10^magnitude). From 10^4933 on it is
    // beyond LDBL_MAX (about 1.19 × 10^4932); below 10^-4951 it is less than half
    // the smallest subnormal (about 3.65 × 10^-4951) and becomes zero. Within
    // these bounds the whole numbers below have some ten thousand digits at most.
    const long long magnitude = static_cast<long long>(decimal.digits.size()) + decimal.exponent;
    if (magnitude > 4933)
        return std::nullopt;
    if (magnitude < -4950)
        return Extended(decimal.negative ? -0.0L : 0.0L);

    // The digits, nine at a time: 10^9 is the largest power of ten in 32 bits.
    BigUnsigned digits;
    std::uint32_t group = 0;
    std::uint32_t groupScale = 1;
    for (char digit : decimal.digits) {
        group = group * 10 + std::uint32_t(digit - '0');
        groupScale *= 10;
        if (groupScale == 1000000000) {
            digits.MultiplyAdd(groupScale, group);
            group = 0;
            groupScale = 1;
        }
    }
    if (groupScale > 1)
        digits.MultiplyAdd(groupScale, group);

    // digits × 10^n = digits × 5^n × 2^n: a whole number times a power of two.
    const long exponent = long(decimal.exponent);
    if (exponent >= 0) {
        digits.Multiply(BigUnsigned::PowerOfFive(exponent));
        return Round(decimal.negative, digits, false, exponent);
    }

    // digits × 10^-n = digits / 5^n × 2^-n. The quotient is taken with 66 or 67
    // bits (64 to keep, the rounding bit, and one more, so that the remainder only
    // tells whether anything is left): the dividend is scaled by 2^shift, or the
    // divisor by 2^-shift when the digits are longer than that needs.
    BigUnsigned divisor = BigUnsigned::PowerOfFive(-exponent);
    const long shift = 66 + divisor.BitLength() - digits.BitLength();
    if (shift >= 0)
        digits.ShiftLeft(shift);
    else
        divisor.ShiftLeft(-shift);
    bool remainderLeft = false;
    const BigUnsigned quotient = Divide(digits, divisor, remainderLeft);
    return Round(decimal.negative, quotient, remainderLeft, exponent - shift);
}

} // namespace

std::optional<Extended> TryParseFloatText(std::string_view text, char decimalSeparator)
{
    const std::optional<NumberText> number = ReadText(text, decimalSeparator);
    if (!number)
        return std::nullopt;
    return NearestExtended(Significant(*number));
}

Extended ParseFloatText(std::string_view text, char decimalSeparator)
{
    if (const std::optional<Extended> value = TryParseFloatText(text, decimalSeparator))
        return *value;
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

DecimalNumber RoundToDecimal(Extended value)
{
    // Infinity and NaN have no digits to round, and the C library writes them as
    // words, which the digit collection below must never see. Zero is the digit 0.
    if (!std::isfinite(value.Value()))
        throw EInvalidOp();
    if (value.Value() == 0)
        return DecimalNumber{false, "0", 1};

    // First rounding: "%.17Le" writes 18 significant digits, exactly rounded.
    // The Extended nearest to -97.88 is -97.8799999999999999975..., and its
    // text is "-9.78800000000000000e+01".
    char text[64];
    {
        RoundToNearestScope nearest;
        std::snprintf(text, sizeof text, "%.17Le", value.Value());
    }

    // The character between the first two digits is the locale's decimal point,
    // which may be ',' or even several bytes. We only collect the 18 digits
    // before 'e', and read the exponent after it.
    char digits[18];
    int count = 0;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (IsDigit(*p))
            digits[count++] = *p;
    }
    ++p;  // past 'e'
    const bool exponentNegative = *p == '-';
    ++p;  // past the exponent's sign, which "%e" always writes
    int exponent = 0;
    for (; IsDigit(*p); ++p)
        exponent = exponent * 10 + (*p - '0');
    if (exponentNegative)
        exponent = -exponent;

    // "d.ddd e+X" is 0.dddd × 10^(X+1).
    DecimalNumber number;
    number.negative = text[0] == '-';
    number.exponent = exponent + 1;

    // Second rounding, to 15 digits: upwards when the 16th digit is 5 or more.
    // The carry runs left over nines: 0.999999999999999|5 becomes 0.1 × 10^1,
    // so the exponent grows by one.
    if (digits[15] >= '5') {
        int i = 14;
        while (i >= 0 && digits[i] == '9') {
            digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            ++number.exponent;
        }
    }

    // Trailing zeros say nothing: 0.125000000000000 is written 0.125.
    count = 15;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    number.digits.assign(digits, count);
    return number;
}

std::string WriteDecimal(const DecimalNumber& number, char decimalSeparator)
{
    const std::string& digits = number.digits;
    const int count = int(digits.size());
    const int e = number.exponent;

    std::string text;
    if (number.negative)
        text += '-';

    if (e >= -3 && e <= 0) {
        // 0.d1d2... × 10^-2 is "0,00d1d2..."
        text += '0';
        text += decimalSeparator;
        text.append(-e, '0');
        text += digits;
    } else if (e >= 1 && e <= 15) {
        // The first e digits are the whole part: 0.9788 × 10^2 is "97,88",
        // 0.18 × 10^3 is "180".
        if (count <= e) {
            text += digits;
            text.append(e - count, '0');
        } else {
            text.append(digits, 0, e);
            text += decimalSeparator;
            text.append(digits, e);
        }
    } else {
        // One digit before the separator: 0.18 × 10^21 is "1,8E20",
        // 0.1 × 10^-4 is "1E-5".
        text += digits[0];
        if (count > 1) {
            text += decimalSeparator;
            text.append(digits, 1);
        }
        text += 'E';
        text += std::to_string(static_cast<long long>(e) - 1);  // no overflow at the int's least value
    }
    return text;
}

std::string FormatFloatText(Extended value, char decimalSeparator)
{
    const long double x = value.Value();
    if (x == 0)
        return "0";
    // The checked arithmetic of Extended never produces infinity or NaN; should
    // one come from elsewhere, it still gets a readable name.
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";
    return WriteDecimal(RoundToDecimal(value), decimalSeparator);
}
