// ParseFloatText on any text, and FormatFloatText on what it read.
// The first byte is the separator when it is ',', and '.' otherwise; the rest is
// the text: ",36,6" reads "36,6" with ','.
//
// Properties:
//  - ParseFloatText fails exactly when TryParseFloatText has no value, and its
//    message quotes the whole text untouched;
//  - a value read is finite, and its text has at most 15 significant digits, the
//    sign of the value and no other separator;
//  - reading that text again gives a value with the same text: the number keeps
//    its value to 15 significant digits.

#include "FloatText.h"

#include "Exceptions.h"
#include "FuzzCheck.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// The digits of a written number before its exponent, leading zeros not counted:
// "-0,000123" has 3, "1,5E20" has 2.
int SignificantDigits(const std::string& text)
{
    int count = 0;
    for (const char c : text) {
        if (c == 'E')
            break;
        if (c >= '1' && c <= '9')
            ++count;
        else if (c == '0' && count > 0)
            ++count;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = data[0] == ',' ? ',' : '.';
    const char otherSeparator = separator == ',' ? '.' : ',';
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::optional<Extended> parsed = TryParseFloatText(text, separator);
    try {
        const Extended value = ParseFloatText(text, separator);
        FUZZ_CHECK(parsed.has_value() && std::signbit(value.Value()) == std::signbit(parsed->Value()) &&
                   value == *parsed);
    } catch (const EConvertError& error) {
        FUZZ_CHECK(!parsed.has_value());
        FUZZ_CHECK(error.Message() == "'" + text + "' is not a valid floating point value");
    }
    if (!parsed)
        return 0;

    const long double value = parsed->Value();
    FUZZ_CHECK(std::isfinite(value));
    const std::string shown = FormatFloatText(*parsed, separator);
    FUZZ_CHECK(SignificantDigits(shown) <= 15);
    FUZZ_CHECK(shown.find(otherSeparator) == std::string::npos);
    FUZZ_CHECK((shown.front() == '-') == (value < 0));
    FUZZ_CHECK(WriteDecimal(RoundToDecimal(*parsed), separator) == shown);

    const std::optional<Extended> again = TryParseFloatText(shown, separator);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(FormatFloatText(*again, separator) == shown);
    return 0;
}
