#include "FormLexer.h"

#include "Exceptions.h"
#include "Hex.h"
#include "Utf8.h"

#include <algorithm>
#include <limits>
#include <utility>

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

    return std::string("byte 0x") + HexDigit(first >> 4) + HexDigit(first & 0x0F);
}

} // namespace

FormLexer::FormLexer(std::string_view text, DataFileReader readDataFile)
    : text_(text), readDataFile_(std::move(readDataFile))
{
    SkipNotes();
}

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
// step to the start of the next line.
void FormLexer::SkipWhitespace()
{
    while (true) {
        AdvanceWithinLine(offset_ + CountBlanks(text_, offset_));
        if (AtEnd() || (Peek() != '\r' && Peek() != '\n'))
            return;
        AdvanceOverLineEnd();
    }
}

// Notes stand at the very top, each on a line of its own that starts with "//".
void FormLexer::SkipNotes()
{
    while (text_.substr(offset_, 2) == "//") {
        AdvanceWithinLine(std::min(text_.find_first_of("\r\n", offset_), text_.size()));
        if (AtEnd())
            return;
        AdvanceOverLineEnd();
    }
}

// Moves over the line end at hand, LF, CR LF or a lone CR, in one step.
void FormLexer::AdvanceOverLineEnd()
{
    offset_ += Peek() == '\r' && Peek(1) == '\n' ? 2 : 1;
    ++position_.line;
    position_.column = 1;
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

// { 0954 496D ... }: hexadecimal text (Hex.h), two digits to a byte, with blanks
// and line ends anywhere between the digits; or {@NAME}, binary data kept in the
// data file NAME.
Token FormLexer::ReadBinary()
{
    Token token = StartToken(TokenKind::Binary);
    Advance(); // '{'
    if (Peek() == '@' && readDataFile_) {
        ReadDataFile(token);
        return token;
    }

    // Read up to the next '}': the bytes are given room for as many as the digits
    // there could make.
    const std::size_t closing = std::min(text_.find('}', offset_), text_.size());
    const HexText read = ReadHexText(text_.substr(0, closing), offset_, token.bytes);
    if (read.lineEnds > 0) {
        position_.line += read.lineEnds;
        position_.column = static_cast<int>(read.end - read.lineStart) + 1;
    } else {
        position_.column += static_cast<int>(read.end - offset_);
    }
    offset_ = read.end;
    if (Peek() != '}' || AtEnd())
        ThrowSyntaxError(position_, "hexadecimal digit or '}'", DescribeCurrentCharacter());
    Advance(); // '}'

    if (read.digitCount % 2 != 0)
        ThrowSyntaxError(token.position, "even number of hexadecimal digits", std::to_string(read.digitCount));
    return token;
}

// @NAME}: the name runs to the '}', which ends it on its line.
void FormLexer::ReadDataFile(Token& token)
{
    Advance(); // '@'
    const std::size_t nameEnd = std::min(text_.find_first_of("}\r\n", offset_), text_.size());
    const std::string name(text_.substr(offset_, nameEnd - offset_));
    AdvanceWithinLine(nameEnd);
    if (Peek() != '}' || AtEnd())
        ThrowSyntaxError(position_, "'}'", DescribeCurrentCharacter());
    Advance(); // '}'
    token.bytes = readDataFile_(name, token.position);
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
