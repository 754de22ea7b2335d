// FormatFloatText and RoundToDecimal on every 80-bit pattern: the ten bytes of the
// input are the number as it lies in memory, so NaNs, infinities, subnormals and
// the encodings that no arithmetic produces come too.
//
// Properties:
//  - RoundToDecimal raises EInvalidOp exactly for infinity and NaN; otherwise
//    its digits are 1 to 15 with no zero at either end (zero: the digit 0), and
//    WriteDecimal of them is FormatFloatText's text;
//  - the text of a finite value reads back to a value with the same text.

#include "FloatText.h"

#include "Exceptions.h"
#include "FuzzCheck.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t bytes = 10; // the x87 format's 64 + 16 bits
    if (size != bytes)
        return 0;
    long double raw = 0;
    std::memcpy(&raw, data, bytes);
    const Extended value(raw);
    const bool finite = std::isfinite(raw);

    const std::string shown = FormatFloatText(value, ',');
    try {
        const DecimalNumber number = RoundToDecimal(value);
        FUZZ_CHECK(finite);
        FUZZ_CHECK(!number.digits.empty() && number.digits.size() <= 15);
        FUZZ_CHECK(number.digits == "0" || (number.digits.front() != '0' && number.digits.back() != '0'));
        FUZZ_CHECK(WriteDecimal(number, ',') == shown);
    } catch (const EInvalidOp&) {
        FUZZ_CHECK(!finite);
        return 0;
    }

    const std::optional<Extended> again = TryParseFloatText(shown, ',');
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(FormatFloatText(*again, ',') == shown);
    return 0;
}
