#include "FormLexer.h"

#include "Exceptions.h"
#include "Hex.h"
#include "HexLines.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr std::uint32_t kLargestCharacterCode = 0x10FFFF;

// The character tests are written out rather than taken from <cctype>, whose
// answers depend on the locale: a form description is ASCII outside its strings.
constexpr bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number of blanks and tabs in a row from text[at] on.
std::size_t CountBlanks(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t'))
        ++end;
    return end - at;
}

bool IsIdentifierStart(char c)
{
    return IsLetter(c) || c == '_';
}

bool IsIdentifierPart(char c)
{
    return IsIdentifierStart(c) || IsDigit(c);
}

// The length of the well-formed UTF-8 character that starts at text[at], or 0
// when the bytes there are no such character. Well-formed means: the shortest
// encoding, no surrogate (U+D800 to U+DFFF), nothing above U+10FFFF. The lead
// byte gives the length; it also narrows the range of the second byte, which is
// how the three rules are kept.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;

    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead == 0xE0) {
        length = 3;
        secondLow = 0xA0;  // below: an overlong encoding
    } else if (lead == 0xED) {
        length = 3;
        secondHigh = 0x9F; // above: a surrogate
    } else if (lead >= 0xE1 && lead <= 0xEF) {
        length = 3;
    } else if (lead == 0xF0) {
        length = 4;
        secondLow = 0x90;  // below: an overlong encoding
    } else if (lead == 0xF4) {
        length = 4;
        secondHigh = 0x8F; // above: beyond U+10FFFF
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        length = 4;
    } else {
        return 0;
    }

    if (at + length > text.size())
        return 0;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < secondLow || second > secondHigh)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (next < 0x80 || next > 0xBF)
            return 0;
    }
    return length;
}

// Converts an optional sign and decimal digits to a 64-bit integer. Returns false
// when the number lies outside the range. The magnitude is built up unsigned,
// because the most negative value, -9223372036854775808, has no positive twin.
bool ToInt64(std::string_view spelling, std::int64_t& value)
{
    const bool negative = spelling.front() == '-';
    if (spelling.front() == '-' || spelling.front() == '+')
        spelling.remove_prefix(1);

    constexpr std::uint64_t largest = std::numeric_limits<std::int64_t>::max();
    const std::uint64_t limit = negative ? largest + 1 : largest;
    std::uint64_t magnitude = 0;
    for (char digit : spelling) {
        const std::uint64_t digitValue = digit - '0';
        if (magnitude > (limit - digitValue) / 10)
            return false;
        magnitude = magnitude * 10 + digitValue;
    }

    if (!negative)
        value = static_cast<std::int64_t>(magnitude);
    else if (magnitude == largest + 1)
        value = std::numeric_limits<std::int64_t>::min();
    else
        value = -static_cast<std::int64_t>(magnitude);
    return true;
}

// Puts text between quotes for a message, shortened when very long.
std::string Quote(std::string_view text)
{
    constexpr std::size_t longest = 40;
    if (text.size() <= longest)
        return "'" + std::string(text) + "'";
    std::size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // never cut a UTF-8 character in two
    return "'" + std::string(text.substr(0, cut)) + "...'";
}

// Names one character for a message: a visible character in quotes, a control
// character or a byte that is no UTF-8 character by its number.
std::string DescribeCharacter(std::string_view character)
{
    const auto first = static_cast<unsigned char>(character.front());
    const bool invisible = first < 0x20 || first == 0x7F;
    const bool strayByte = character.size() == 1 && first >= 0x80;
    if (!invisible && !strayByte)
        return Quote(character);

    constexpr char hexDigits[] = "0123456789ABCDEF";
    return std::string("byte 0x") + hexDigits[first >> 4] + hexDigits[first & 0x0F];
}

} // namespace

FormLexer::FormLexer(std::string_view text) : text_(text) {}

Token FormLexer::Next()
{
    SkipWhitespace();
    if (AtEnd())
        return StartToken(TokenKind::EndOfText);

    const char c = Peek();
    if (IsIdentifierStart(c))
        return ReadIdentifier();
    if (IsDigit(c) || ((c == '-' || c == '+') && IsDigit(Peek(1))))
        return ReadInteger();
    if (c == '\'' || c == '#')
        return ReadString();
    if (c == '{')
        return ReadBinary();
    return ReadSymbol();
}

// A token of the given kind that starts at the next byte.
Token FormLexer::StartToken(TokenKind kind) const
{
    Token token;
    token.kind = kind;
    token.position = position_;
    return token;
}

bool FormLexer::AtEnd() const
{
    return offset_ >= text_.size();
}

// The byte `ahead` places after the next one, or '\0' past the end of the text.
// A '\0' in the text itself looks the same, so callers that must tell them
// apart ask AtEnd() first.
char FormLexer::Peek(std::size_t ahead) const
{
    const std::size_t at = offset_ + ahead;
    return at < text_.size() ? text_[at] : '\0';
}

// Moves `count` bytes on, keeping position_ up to date. A line ends with LF,
// CR LF or a lone CR. In a CR LF pair the CR counts as one more column and the
// LF starts the new line.
void FormLexer::Advance(std::size_t count)
{
    for (; count > 0 && !AtEnd(); --count) {
        const char c = text_[offset_++];
        const bool endsLine = c == '\n' || (c == '\r' && Peek() != '\n');
        if (endsLine) {
            ++position_.line;
            position_.column = 1;
        } else {
            ++position_.column;
        }
    }
}

// Blanks and tabs only move the column on; a line end, of whichever kind, is one
// step to the start of the next line. (The whitespace within a binary value is
// read with its digits, by ReadHexDigits.)
void FormLexer::SkipWhitespace()
{
    while (true) {
        AdvanceWithinLine(offset_ + CountBlanks(text_, offset_));
        if (AtEnd() || (Peek() != '\r' && Peek() != '\n'))
            return;
        // A line end, LF, CR LF or a lone CR, in one step.
        offset_ += Peek() == '\r' && Peek(1) == '\n' ? 2 : 1;
        ++position_.line;
        position_.column = 1;
    }
}

// Moves on to `end` over bytes that end no line, such as the letters of a name:
// the column moves on with the offset.
void FormLexer::AdvanceWithinLine(std::size_t end)
{
    position_.column += static_cast<int>(end - offset_);
    offset_ = end;
}

Token FormLexer::ReadIdentifier()
{
    Token token = StartToken(TokenKind::Identifier);
    std::size_t end = offset_;
    while (end < text_.size() && IsIdentifierPart(text_[end]))
        ++end;
    token.text = text_.substr(offset_, end - offset_);
    AdvanceWithinLine(end);
    return token;
}

// An optional sign written against the digits, then the digits: -11, +5, 192.
Token FormLexer::ReadInteger()
{
    Token token = StartToken(TokenKind::Integer);
    const std::size_t start = offset_;
    if (Peek() == '-' || Peek() == '+')
        Advance();
    while (IsDigit(Peek()))
        Advance();
    token.text = text_.substr(start, offset_ - start);
    if (!ToInt64(token.text, token.integer))
        ThrowSyntaxError(token.position, "64-bit integer", Quote(token.text));
    return token;
}

// A string is one or more pieces written without space between them; each
// piece is a quoted text or a character code:
//     'Line 1'#13#10'Line 2'      'It''s'      #937
Token FormLexer::ReadString()
{
    Token token = StartToken(TokenKind::String);
    while (true) {
        if (Peek() == '\'')
            ReadQuotedPiece(token.text);
        else if (Peek() == '#')
            ReadCharacterCode(token.text);
        else
            return token;
    }
}

// 'text': two quotes in a row stand for one quote. The text must end on the
// line where it starts, and it must be well-formed UTF-8; it is copied as is.
// The one character it may not hold is NUL, just as #0 is no character code:
// a text that reaches a control is never cut short by a NUL inside it.
void FormLexer::ReadQuotedPiece(std::string& text)
{
    Advance(); // the opening quote
    while (true) {
        if (AtEnd() || Peek() == '\r' || Peek() == '\n')
            ThrowSyntaxError(position_, "closing quote", DescribeCurrentCharacter());
        if (Peek() == '\0')
            ThrowSyntaxError(position_, "character other than NUL", DescribeCurrentCharacter());
        if (Peek() == '\'' && Peek(1) == '\'') {
            text += '\'';
            Advance(2);
        } else if (Peek() == '\'') {
            Advance();
            return;
        } else {
            const std::size_t length = Utf8CharacterLength(text_, offset_);
            if (length == 0)
                ThrowSyntaxError(position_, "valid UTF-8", DescribeCurrentCharacter());
            text += text_.substr(offset_, length);
            Advance(length);
        }
    }
}

// #nnn: the character whose code is the decimal number nnn, stored as UTF-8.
void FormLexer::ReadCharacterCode(std::string& text)
{
    const SourcePosition start = position_;
    const std::size_t startOffset = offset_;
    Advance(); // '#'
    if (!IsDigit(Peek()))
        ThrowSyntaxError(position_, "character code", DescribeCurrentCharacter());

    // Past the largest code the number stops growing, so it cannot overflow.
    std::uint32_t code = 0;
    while (IsDigit(Peek())) {
        code = std::min<std::uint32_t>(code * 10 + (Peek() - '0'), kLargestCharacterCode + 1);
        Advance();
    }

    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code == 0 || code > kLargestCharacterCode || surrogate)
        ThrowSyntaxError(start, "character code between 1 and 1114111 (not a surrogate)",
                         Quote(text_.substr(startOffset, offset_ - startOffset)));
    AppendUtf8(text, code);
}

// { 0954 496D ... }: hexadecimal digits, two to a byte. Whitespace and line ends
// may stand anywhere between the digits: "0A 1" "B" gives the bytes 0A and 1B.
Token FormLexer::ReadBinary()
{
    Token token = StartToken(TokenKind::Binary);
    Advance(); // '{'
    // A stored picture or link holds tens of thousands of digits. The bytes go
    // straight into room for as many as the text up to the next '}' could hold,
    // so that the buffer is allocated once and never copied.
    const std::size_t closing = std::min(text_.find('}', offset_), text_.size());
    token.bytes.resize((closing - offset_) / 2);
    std::uint8_t* out = token.bytes.data();
    const std::size_t digitCount = ReadHexDigits(closing, out);
    if (offset_ != closing || AtEnd())
        ThrowSyntaxError(position_, "hexadecimal digit or '}'", DescribeCurrentCharacter());
    Advance(); // '}'

    if (digitCount % 2 != 0)
        ThrowSyntaxError(token.position, "even number of hexadecimal digits", std::to_string(digitCount));
    token.bytes.resize(out - token.bytes.data());
    return token;
}

// Reads hexadecimal digits, blanks and line ends from the byte at hand on, up to
// `end` or the first other byte, and turns each two digits into a byte at out: a
// byte's two digits may stand apart, split by a line end. Returns how many digits
// there were; an odd one at the end is lost, and the caller fails on their number.
std::size_t FormLexer::ReadHexDigits(std::size_t end, std::uint8_t*& out)
{
    // Kept in locals while reading: a store through a byte pointer could change
    // any member.
    const char* const text = text_.data();
    const std::size_t size = text_.size();
    std::size_t at = offset_;
    int line = position_.line;
    std::size_t lineStart = offset_ + 1 - static_cast<std::size_t>(position_.column);
    std::uint8_t* bytes = out;
    int highHalf = -1; // the first digit of a byte, while the second is to come
    std::size_t digitCount = 0;
    while (at < end) {
        const char c = text[at];
        if (const int value = HexDigitValue(c); value >= 0) {
            if (highHalf < 0) {
                // Where a byte starts: whole blocks of digits at once, and the
                // line ends and indents of the usual layout between them.
                std::uint8_t* const before = bytes;
                const HexLines lines = ReadHexLines(text + at, text + end, bytes);
                if (lines.next != text + at) {
                    digitCount += 2 * static_cast<std::size_t>(bytes - before);
                    if (lines.lineEnds > 0) {
                        line += lines.lineEnds;
                        lineStart = static_cast<std::size_t>(lines.lineStart - text);
                    }
                    at = static_cast<std::size_t>(lines.next - text);
                    continue;
                }
                highHalf = value;
            } else {
                *bytes++ = static_cast<std::uint8_t>(highHalf << 4 | value);
                highHalf = -1;
            }
            ++digitCount;
            ++at;
        } else if (c == ' ' || c == '\t') {
            ++at;
        } else if (c == '\n' || (c == '\r' && (at + 1 == size || text[at + 1] != '\n'))) {
            ++line;
            lineStart = ++at;
        } else if (c == '\r') {
            ++at; // the CR of a CR LF pair counts as a column; the LF ends the line
        } else {
            break;
        }
    }
    out = bytes;
    offset_ = at;
    position_ = {line, static_cast<int>(at - lineStart) + 1};
    return digitCount;
}

// Any other character is a token by itself. A character beyond ASCII is taken
// whole, all its UTF-8 bytes, so that a message can show it; a byte that starts
// no well-formed character is taken alone.
Token FormLexer::ReadSymbol()
{
    Token token = StartToken(TokenKind::Symbol);
    const std::size_t length = std::max<std::size_t>(1, Utf8CharacterLength(text_, offset_));
    token.text = text_.substr(offset_, length);
    Advance(length);
    return token;
}

// Names the character at hand for a message about the token being read.
std::string FormLexer::DescribeCurrentCharacter() const
{
    if (AtEnd())
        return "end of file";
    if (Peek() == '\r' || Peek() == '\n')
        return "end of line";
    const std::size_t length = std::max<std::size_t>(1, Utf8CharacterLength(text_, offset_));
    return DescribeCharacter(text_.substr(offset_, length));
}

std::string DescribeToken(const Token& token)
{
    switch (token.kind) {
    case TokenKind::Identifier:
    case TokenKind::Integer:
        return Quote(token.text);
    case TokenKind::String:
        return "string constant";
    case TokenKind::Binary:
        return "binary data";
    case TokenKind::Symbol:
        return DescribeCharacter(token.text);
    case TokenKind::EndOfText:
        break;
    }
    return "end of file";
}

void ThrowSyntaxError(SourcePosition where, std::string_view expected, std::string_view found)
{
    throw EReadError("Error reading form: line " + std::to_string(where.line) + ", column " +
                     std::to_string(where.column) + ": " + std::string(expected) +
                     " expected but " + std::string(found) + " found");
}
