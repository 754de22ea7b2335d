#include "FloatText.h"

#include "CText.h"
#include "Exceptions.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Both directions hand the hard part, exact rounding between decimal and binary,
// to the C library: glibc's strtold and printf compute with as many digits as the
// number needs, so "0.1" becomes the Extended nearest to one tenth, not an
// approximation built up digit by digit. This file does what the library does not:
// it checks the text against our own grammar, and it keeps the program's locale
// and rounding mode out of the result.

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

// The room WriteCText needs: the digits, and one character each for the sign,
// a leading "0", '.', 'e', the exponent's '-', four exponent digits and '\0'.
std::size_t CTextLength(const NumberText& number)
{
    return number.integerDigits.size() + number.fractionDigits.size() + 10;
}

// Writes the number as C text for strtold_l, "[-]digits[.digits][e[-]N]", into
// buffer, which must hold CTextLength(number) characters. Only what is needed is
// written, since strtold_l reads shorter text faster.
// Examples: negative, "", "5", -3 gives "-0.5e-3"; "12", "", 0 gives "12".
void WriteCText(const NumberText& number, char* buffer)
{
    char* out = buffer;
    if (number.negative)
        *out++ = '-';
    if (number.integerDigits.empty())
        *out++ = '0';  // so that ",5" becomes "0.5" and "," becomes "0"
    for (char digit : number.integerDigits)
        *out++ = digit;
    if (!number.fractionDigits.empty()) {
        *out++ = '.';
        for (char digit : number.fractionDigits)
            *out++ = digit;
    }
    if (number.exponent != 0) {
        *out++ = 'e';
        int exponent = number.exponent;
        if (exponent < 0) {
            *out++ = '-';
            exponent = -exponent;
        }
        // The digits of the exponent, found from the right: 4999 gives 9, 9, 9, 4.
        char reversed[4];
        int count = 0;
        for (; exponent > 0; exponent /= 10)
            reversed[count++] = char('0' + exponent % 10);
        while (count > 0)
            *out++ = reversed[--count];
    }
    *out = '\0';
}

} // namespace

std::optional<Extended> TryParseFloatText(std::string_view text, char decimalSeparator)
{
    const std::optional<NumberText> number = ReadText(text, decimalSeparator);
    if (!number)
        return std::nullopt;

    // Short texts, the usual ones, are copied onto the stack; only very long ones
    // need memory from the heap.
    char shortBuffer[128];
    std::string longBuffer;
    char* buffer = shortBuffer;
    if (CTextLength(*number) > sizeof shortBuffer) {
        longBuffer.resize(CTextLength(*number));
        buffer = longBuffer.data();
    }
    WriteCText(*number, buffer);

    // strtold_l reports underflow and overflow in errno; we report by our result.
    const int callerErrno = errno;
    long double value;
    {
        RoundToNearestScope nearest;
        value = ReadCText(buffer);
    }
    errno = callerErrno;

    // Beyond the largest Extended strtold gives infinity (HUGE_VALL). Below the
    // smallest subnormal it gives zero, which is the right answer there.
    if (std::isinf(value))
        return std::nullopt;
    return Extended(value);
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
