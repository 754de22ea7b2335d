// The form-description lexer on any bytes: it ends in EndOfText or EReadError,
// never anything else.
//
// Properties of the tokens it gives:
//  - each starts after the one before it (line, then column);
//  - an integer's value is that of its digits, checked against 128-bit arithmetic;
//  - a string is well-formed UTF-8 without NUL, whatever bytes it came from;
//  - binary data holds the bytes its digits spell, read one digit at a time;
//  - after EndOfText comes EndOfText again.

#include "FormLexer.h"

#include "Exceptions.h"
#include "FuzzCheck.h"

#include <cctype>
#include <cstdint>
#include <vector>
#include <limits>
#include <string>
#include <string_view>

namespace {

bool Before(SourcePosition a, SourcePosition b)
{
    return a.line < b.line || (a.line == b.line && a.column < b.column);
}

// The value of "[+|-]digits", or false when it lies beyond 64 bits. The digits
// may be many, so accumulation stops as soon as the value is out of range.
bool ReferenceInteger(std::string_view text, std::int64_t& value)
{
    const bool negative = text.front() == '-';
    if (text.front() == '-' || text.front() == '+')
        text.remove_prefix(1);
    __int128 magnitude = 0;
    for (const char digit : text) {
        magnitude = magnitude * 10 + (digit - '0');
        if (magnitude > (__int128(1) << 64))
            return false;
    }
    const __int128 signedValue = negative ? -magnitude : magnitude;
    if (signedValue < std::numeric_limits<std::int64_t>::min() || signedValue > std::numeric_limits<std::int64_t>::max())
        return false;
    value = static_cast<std::int64_t>(signedValue);
    return true;
}

// UTF-8 as the standard defines it: shortest form, no surrogates, at most U+10FFFF.
bool IsUtf8WithoutNul(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0)
            return false;
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length > text.size())
            return false;
        std::uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if ((lead >= 0x80 && lead < 0xC0) || lead > 0xF4 || code < smallest[length] || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The offset of a line and column, counted as the lexer counts them: a line
// ends with LF, CR LF or a lone CR.
std::size_t OffsetOf(std::string_view text, SourcePosition position)
{
    std::size_t offset = 0;
    for (int line = 1; line < position.line; ++line) {
        while (text[offset] != '\n' && text[offset] != '\r')
            ++offset;
        offset += text.compare(offset, 2, "\r\n") == 0 ? 2 : 1;
    }
    return offset + position.column - 1;
}

// The bytes of the binary data "{ digits }" at offset: every hexadecimal digit up
// to the closing brace, two to a byte, the first the high half.
Bytes ReferenceBinary(std::string_view text, std::size_t offset)
{
    Bytes bytes;
    std::string digits;
    for (std::size_t at = offset + 1; text[at] != '}'; ++at)
        if (std::isxdigit(static_cast<unsigned char>(text[at])))
            digits += text[at];
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FormLexer lexer(text);
    SourcePosition previous{0, 0};
    try {
        while (true) {
            const Token token = lexer.Next();
            FUZZ_CHECK(Before(previous, token.position));
            previous = token.position;
            if (token.kind == TokenKind::EndOfText) {
                FUZZ_CHECK(lexer.Next().kind == TokenKind::EndOfText);
                break;
            }
            if (token.kind == TokenKind::Integer) {
                std::int64_t expected = 0;
                FUZZ_CHECK(ReferenceInteger(token.text, expected) && token.integer == expected);
            }
            if (token.kind == TokenKind::String)
                FUZZ_CHECK(IsUtf8WithoutNul(token.text));
            if (token.kind == TokenKind::Binary)
                FUZZ_CHECK(token.bytes == ReferenceBinary(text, OffsetOf(text, token.position)));
            if (token.kind == TokenKind::Identifier)
                FUZZ_CHECK(!token.text.empty());
        }
    } catch (const EReadError& error) {
        FUZZ_CHECK(error.Message().rfind("Error reading form: line ", 0) == 0);
    }
    return 0;
}
