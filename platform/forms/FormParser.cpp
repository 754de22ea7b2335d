#include "FormParser.h"

#include "FormLexer.h"

#include <string>
#include <utility>

namespace {

// Objects and lists may nest inside each other, and each level is one more call
// of ParseObject or ParseList. The limit keeps a malicious or broken text from
// exhausting the stack; real forms nest a handful of levels.
constexpr int kMaxNesting = 1000;

// A recursive-descent parser: one member function for each rule of the grammar,
// which calls the functions of the rules inside it. It looks at one token at a
// time (current_) and decides from that token alone what comes next.
//
// The tokens come from a FormLexer; the parser never looks at characters.
class FormParser {
public:
    FormParser(std::string_view text, const DataFileReader& readDataFile);

    FormObject ParseDescription();

private:
    FormObject ParseObject();
    FormProperty ParseProperty();
    FormValue ParseValue();
    FormValue ParseInteger();
    FormValue ParseIdentifierValue();
    FormValue ParseString();
    FormValue ParseSet();
    FormValue ParseList();
    FormValue ParseBinary();

    FormValue StartValue(FormValue::Kind kind) const;
    bool CanStartValue() const;
    std::string ReadIdentifier(std::string_view expected);
    std::string ReadName(std::string_view expected);
    void ReadKeyword(std::string_view keyword);
    void ReadSymbol(std::string_view symbol);
    bool IsKeyword(std::string_view keyword) const;
    bool IsReservedWord() const;
    bool IsSymbol(std::string_view symbol) const;
    void EnterNestedLevel();
    void LeaveNestedLevel();
    void Advance();
    [[noreturn]] void Fail(std::string_view expected) const;

    FormLexer lexer_;
    Token current_;
    int nesting_ = 0;
};

FormParser::FormParser(std::string_view text, const DataFileReader& readDataFile) : lexer_(text, readDataFile)
{
    Advance();
}

// The whole text: exactly one object, then nothing but whitespace.
FormObject FormParser::ParseDescription()
{
    FormObject form = ParseObject();
    if (current_.kind != TokenKind::EndOfText)
        Fail("end of file");
    return form;
}

// object Name: ClassName
//   properties and child objects, in any order
// end
FormObject FormParser::ParseObject()
{
    EnterNestedLevel();
    FormObject object;
    object.position = current_.position;
    ReadKeyword("object");
    object.name = ReadName("object name");
    ReadSymbol(":");
    object.className = ReadName("class name");

    while (!IsKeyword("end")) {
        if (IsKeyword("object"))
            object.children.push_back(ParseObject());
        else if (current_.kind == TokenKind::Identifier)
            object.properties.push_back(ParseProperty());
        else
            Fail("'end'");
    }
    Advance(); // end
    LeaveNestedLevel();
    return object;
}

// Name = value, where the name may be dotted: Font.Height = -11
FormProperty FormParser::ParseProperty()
{
    FormProperty property;
    property.position = current_.position;
    property.name = ReadIdentifier("property name");
    while (IsSymbol(".")) {
        Advance();
        property.name += '.' + ReadIdentifier("identifier");
    }
    ReadSymbol("=");
    property.value = ParseValue();
    return property;
}

// The first token of a value tells its kind.
FormValue FormParser::ParseValue()
{
    switch (current_.kind) {
    case TokenKind::Integer:
        return ParseInteger();
    case TokenKind::Identifier:
        return ParseIdentifierValue();
    case TokenKind::String:
        return ParseString();
    case TokenKind::Binary:
        return ParseBinary();
    case TokenKind::Symbol:
        if (IsSymbol("["))
            return ParseSet();
        if (IsSymbol("("))
            return ParseList();
        break;
    case TokenKind::EndOfText:
        break;
    }
    Fail("value");
}

FormValue FormParser::ParseInteger()
{
    FormValue value = StartValue(FormValue::Kind::Integer);
    value.integer = current_.integer;
    Advance();
    return value;
}

// A name that stands for a value: clBtnFace, True, CmdConvertClick.
FormValue FormParser::ParseIdentifierValue()
{
    if (IsReservedWord())
        Fail("value");
    FormValue value = StartValue(FormValue::Kind::Identifier);
    value.text = std::move(current_.text);
    Advance();
    return value;
}

// One string token, or several joined by '+', usually at the end of a line:
//     Caption = 'It''s ' +
//       'long'#13#10'text'
FormValue FormParser::ParseString()
{
    FormValue value = StartValue(FormValue::Kind::String);
    value.text = std::move(current_.text);
    Advance();
    while (IsSymbol("+")) {
        Advance();
        if (current_.kind != TokenKind::String)
            Fail("string");
        value.text += current_.text;
        Advance();
    }
    return value;
}

// [ident, ident, ...], possibly empty: []
FormValue FormParser::ParseSet()
{
    FormValue value = StartValue(FormValue::Kind::Set);
    Advance(); // [
    if (!IsSymbol("]")) {
        value.names.push_back(ReadIdentifier("identifier or ']'"));
        while (IsSymbol(",")) {
            Advance();
            value.names.push_back(ReadIdentifier("identifier"));
        }
    }
    if (!IsSymbol("]"))
        Fail("',' or ']'");
    Advance(); // ]
    return value;
}

// ( value value ... ), possibly empty: ()
// The items are separated by whitespace only, usually one item to a line.
FormValue FormParser::ParseList()
{
    EnterNestedLevel();
    FormValue value = StartValue(FormValue::Kind::List);
    Advance(); // (
    while (!IsSymbol(")")) {
        if (!CanStartValue())
            Fail("value or ')'");
        value.items.push_back(ParseValue());
    }
    Advance(); // )
    LeaveNestedLevel();
    return value;
}

// { hex digits } or {@data file}: the lexer has already read the bytes.
FormValue FormParser::ParseBinary()
{
    FormValue value = StartValue(FormValue::Kind::Binary);
    value.bytes = std::move(current_.bytes);
    Advance();
    return value;
}

// A value of the given kind that starts at the current token.
FormValue FormParser::StartValue(FormValue::Kind kind) const
{
    FormValue value;
    value.kind = kind;
    value.position = current_.position;
    return value;
}

// Whether ParseValue would accept the current token as the start of a value.
bool FormParser::CanStartValue() const
{
    switch (current_.kind) {
    case TokenKind::Integer:
    case TokenKind::String:
    case TokenKind::Binary:
        return true;
    case TokenKind::Identifier:
        return !IsReservedWord();
    case TokenKind::Symbol:
        return IsSymbol("[") || IsSymbol("(");
    case TokenKind::EndOfText:
        break;
    }
    return false;
}

// Reads an identifier and returns it; `expected` names it in the error message.
std::string FormParser::ReadIdentifier(std::string_view expected)
{
    if (current_.kind != TokenKind::Identifier)
        Fail(expected);
    std::string identifier = std::move(current_.text);
    Advance();
    return identifier;
}

// Reads the name of an object or class, which may not be a keyword: so that in
// "object Form1:" followed by "end" the missing class name is reported.
std::string FormParser::ReadName(std::string_view expected)
{
    if (IsReservedWord())
        Fail(expected);
    return ReadIdentifier(expected);
}

void FormParser::ReadKeyword(std::string_view keyword)
{
    if (!IsKeyword(keyword))
        Fail("'" + std::string(keyword) + "'");
    Advance();
}

void FormParser::ReadSymbol(std::string_view symbol)
{
    if (!IsSymbol(symbol))
        Fail("'" + std::string(symbol) + "'");
    Advance();
}

// Keywords are identifiers in any mix of capitals: object, Object, END.
bool FormParser::IsKeyword(std::string_view keyword) const
{
    if (current_.kind != TokenKind::Identifier || current_.text.size() != keyword.size())
        return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        char c = current_.text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != keyword[i])
            return false;
    }
    return true;
}

bool FormParser::IsReservedWord() const
{
    return IsKeyword("object") || IsKeyword("end");
}

bool FormParser::IsSymbol(std::string_view symbol) const
{
    return current_.kind == TokenKind::Symbol && current_.text == symbol;
}

void FormParser::EnterNestedLevel()
{
    if (nesting_ == kMaxNesting)
        Fail("nesting of at most " + std::to_string(kMaxNesting) + " levels");
    ++nesting_;
}

void FormParser::LeaveNestedLevel()
{
    --nesting_;
}

void FormParser::Advance()
{
    current_ = lexer_.Next();
}

// Reports that the current token is not what the grammar expects here.
void FormParser::Fail(std::string_view expected) const
{
    ThrowSyntaxError(current_.position, expected, DescribeToken(current_));
}

} // namespace

FormObject ParseFormDescription(std::string_view text, const DataFileReader& readDataFile)
{
    return FormParser(text, readDataFile).ParseDescription();
}
