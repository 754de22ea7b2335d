#include "FormLexer.h"
#include "FormParser.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// ---- Writing a parsed tree as text, so that a whole tree is compared at once ----

std::string Show(SourcePosition position)
{
    return std::to_string(position.line) + ":" + std::to_string(position.column);
}

// Control characters and quotes are escaped; other bytes, Greek included, are
// written as they are.
std::string ShowText(const std::string& text)
{
    std::string shown = "\"";
    for (char c : text) {
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (c == '\t')
            shown += "\\t";
        else if (c == '"' || c == '\\')
            shown += std::string("\\") + c;
        else
            shown += c;
    }
    return shown + "\"";
}

std::string Show(const FormValue& value)
{
    std::string shown;
    switch (value.kind) {
    case FormValue::Kind::Integer:
        return "Integer " + std::to_string(value.integer);
    case FormValue::Kind::Identifier:
        return "Identifier " + value.text;
    case FormValue::Kind::String:
        return "String " + ShowText(value.text);
    case FormValue::Kind::Set:
        for (const std::string& name : value.names)
            shown += (shown.empty() ? "" : ", ") + name;
        return "Set [" + shown + "]";
    case FormValue::Kind::List:
        for (const FormValue& item : value.items)
            shown += (shown.empty() ? "" : ", ") + Show(item.position) + " " + Show(item);
        return "List (" + shown + ")";
    case FormValue::Kind::Binary:
        for (std::uint8_t byte : value.bytes) {
            constexpr char hexDigits[] = "0123456789ABCDEF";
            shown += std::string(" ") + hexDigits[byte >> 4] + hexDigits[byte & 0x0F];
        }
        return "Binary" + shown;
    }
    return "?";
}

// One line per object, property and "end", indented by depth, each with the
// positions the parser recorded.
std::string Show(const FormObject& object, const std::string& indent = "")
{
    std::string shown = indent + Show(object.position) + " object " + object.name + ": " +
                        object.className + "\n";
    for (const FormProperty& property : object.properties)
        shown += indent + "  " + Show(property.position) + " " + property.name + " = " +
                 Show(property.value.position) + " " + Show(property.value) + "\n";
    for (const FormObject& child : object.children)
        shown += Show(child, indent + "  ");
    return shown + indent + "end\n";
}

// Parses a form with the single property "P = <value>" and returns the value.
FormValue ParseValue(const std::string& value)
{
    FormObject form = ParseFormDescription("object F: TF\n  P = " + value + "\nend\n");
    EXPECT_EQ(form.properties.size(), 1u);
    return form.properties.empty() ? FormValue{} : form.properties.front().value;
}

// ---- A whole form ----

const std::string kSampleForm = R"(object Form1: TForm1
  Left = 192
  Font.Height = -11
  Caption = 'Μετατροπή θερμοκρασίας'
  Font.Style = []
  Color = clBtnFace
  object Label1: TLabel
    Caption = 'It''s ' + 
      'long'#13#10'text'
    Font.Style = [fsBold, fsItalic]
  end
  object Systems: TRadioGroup
    Items.Strings = (
      'Δεκαδικό'
      'Δεκαεξαδικό')
    OnClick = SystemsClick
  end
  object Image1: TImage
    Picture.Data = {
      0954496D616765
      4142}
  end
end
)";

TEST(FormParser, ReadsAWholeFormWithPositions)
{
    EXPECT_EQ(Show(ParseFormDescription(kSampleForm)),
              "1:1 object Form1: TForm1\n"
              "  2:3 Left = 2:10 Integer 192\n"
              "  3:3 Font.Height = 3:17 Integer -11\n"
              "  4:3 Caption = 4:13 String \"Μετατροπή θερμοκρασίας\"\n"
              "  5:3 Font.Style = 5:16 Set []\n"
              "  6:3 Color = 6:11 Identifier clBtnFace\n"
              "  7:3 object Label1: TLabel\n"
              "    8:5 Caption = 8:15 String \"It's long\\r\\ntext\"\n"
              "    10:5 Font.Style = 10:18 Set [fsBold, fsItalic]\n"
              "  end\n"
              "  12:3 object Systems: TRadioGroup\n"
              "    13:5 Items.Strings = 13:21 List (14:7 String \"Δεκαδικό\", "
              "15:7 String \"Δεκαεξαδικό\")\n"
              "    16:5 OnClick = 16:15 Identifier SystemsClick\n"
              "  end\n"
              "  18:3 object Image1: TImage\n"
              "    19:5 Picture.Data = 19:20 Binary 09 54 49 6D 61 67 65 41 42\n"
              "  end\n"
              "end\n");
}

// Properties may follow child objects; each list keeps the order of the text.
// Keywords may be written in capitals, and nothing but whitespace may follow.
TEST(FormParser, AcceptsInterleavedPropertiesAndKeywordsInAnyCase)
{
    const FormObject form = ParseFormDescription("OBJECT F: TF\n"
                                                 "  B = 1\n"
                                                 "  Object X: TX End\n"
                                                 "  A = 2\n"
                                                 "  object Y: TY\n"
                                                 "    object Z: TZ eNd\n"
                                                 "  end\n"
                                                 "  C = 3\n"
                                                 "END \r\n\t\n");
    EXPECT_EQ(Show(form), "1:1 object F: TF\n"
                          "  2:3 B = 2:7 Integer 1\n"
                          "  4:3 A = 4:7 Integer 2\n"
                          "  8:3 C = 8:7 Integer 3\n"
                          "  3:3 object X: TX\n"
                          "  end\n"
                          "  5:3 object Y: TY\n"
                          "    6:5 object Z: TZ\n"
                          "    end\n"
                          "  end\n"
                          "end\n");
}

// Lines end with LF, CR LF or a lone CR; columns count bytes, not characters,
// and a tab is one byte like any other.
TEST(FormParser, CountsLinesAndColumnsInBytes)
{
    const FormObject form = ParseFormDescription("object F: TF\r\n"
                                                 "  A = ('Ω' 'Ω')\r"
                                                 "\tB = 1\n"
                                                 "end");
    EXPECT_EQ(Show(form), "1:1 object F: TF\n"
                          "  2:3 A = 2:7 List (2:8 String \"Ω\", 2:13 String \"Ω\")\n"
                          "  3:2 B = 3:6 Integer 1\n"
                          "end\n");
}

TEST(FormParser, AcceptsDeeplyNestedObjects)
{
    constexpr int depth = 200;
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "object O" + std::to_string(i) + ": T\n";
    for (int i = 0; i < depth; ++i)
        text += "end\n";

    const FormObject form = ParseFormDescription(text);
    const FormObject* innermost = &form;
    while (!innermost->children.empty())
        innermost = &innermost->children.front();
    EXPECT_EQ(innermost->name, "O" + std::to_string(depth - 1));
    EXPECT_EQ(innermost->position.line, depth);
}

// ---- Strings ----

struct StringCase {
    const char* name;
    std::string source;
    std::string expected;
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const StringCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class FormParserStrings : public testing::TestWithParam<StringCase> {};

TEST_P(FormParserStrings, DecodesTheString)
{
    const FormValue value = ParseValue(GetParam().source);
    EXPECT_EQ(value.kind, FormValue::Kind::String);
    EXPECT_EQ(value.text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormParserStrings,
    testing::Values(
        StringCase{"Plain", "'abc'", "abc"},
        StringCase{"Empty", "''", ""},
        StringCase{"DoubledQuote", "'It''s'", "It's"},
        StringCase{"OnlyAQuote", "''''", "'"},
        StringCase{"QuotesAtBothEnds", "'''a'''", "'a'"},
        StringCase{"Greek", "'Μετατροπή θερμοκρασίας'", "Μετατροπή θερμοκρασίας"},
        StringCase{"TabInside", "'a\tb'", "a\tb"},
        StringCase{"CharacterCodesAlone", "#13#10", "\r\n"},
        StringCase{"CodesBetweenPieces", "'a'#9'b'#39", "a\tb'"},
        StringCase{"LeadingZerosInCode", "#0065", "A"},
        StringCase{"TwoByteCode", "#937", "Ω"},
        StringCase{"ThreeByteCode", "#8364", "€"},
        StringCase{"FourByteCode", "#128512", "\xF0\x9F\x98\x80"},
        StringCase{"LargestCode", "#1114111", "\xF4\x8F\xBF\xBF"},
        StringCase{"CodesBesideSurrogates", "#55295#57344", "\xED\x9F\xBF\xEE\x80\x80"},
        StringCase{"JoinedOnOneLine", "'a' + 'b'+'c'", "abc"},
        StringCase{"JoinedAtLineEnd", "'It''s ' + \n      'long'#13#10'text'", "It's long\r\ntext"},
        StringCase{"JoinedAtLineStart", "'a'\n  + 'b'", "ab"},
        StringCase{"JoinedAcrossCrLf", "'α' +\r\n  'β'", "αβ"},
        StringCase{"JoinedCodes", "#65 + #66", "AB"}),
    [](const testing::TestParamInfo<StringCase>& info) { return info.param.name; });

// ---- The other kinds of value ----

struct ValueCase {
    const char* name;
    std::string source;
    std::string expected; // as Show() writes it
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const ValueCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class FormParserValues : public testing::TestWithParam<ValueCase> {};

TEST_P(FormParserValues, ReadsTheValue)
{
    EXPECT_EQ(Show(ParseValue(GetParam().source)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormParserValues,
    testing::Values(
        ValueCase{"Zero", "0", "Integer 0"},
        ValueCase{"PlusSign", "+5", "Integer 5"},
        ValueCase{"LeadingZeros", "-007", "Integer -7"},
        ValueCase{"LargestInteger", "9223372036854775807", "Integer 9223372036854775807"},
        ValueCase{"SmallestInteger", "-9223372036854775808", "Integer -9223372036854775808"},
        ValueCase{"Identifier", "DEFAULT_CHARSET", "Identifier DEFAULT_CHARSET"},
        ValueCase{"IdentifierWithUnderscoreAndDigits", "_x1_2", "Identifier _x1_2"},
        ValueCase{"EmptySet", "[]", "Set []"},
        ValueCase{"SetWithSpacesAndLineEnds", "[ fsBold ,\n fsItalic ]", "Set [fsBold, fsItalic]"},
        ValueCase{"EmptyList", "()", "List ()"},
        ValueCase{"ListOfEveryKind", "(1 x [a] {0A} 'a')",
                  "List (2:8 Integer 1, 2:10 Identifier x, 2:12 Set [a], 2:16 Binary 0A, "
                  "2:21 String \"a\")"},
        ValueCase{"NestedLists", "(('a') ())", "List (2:8 List (2:9 String \"a\"), 2:14 List ())"},
        ValueCase{"EmptyBinary", "{}", "Binary"},
        ValueCase{"BinaryInEitherCaseSplitAnywhere", "{ 0a\n  F f }", "Binary 0A FF"},
        ValueCase{"BinaryOfEveryDigit", "{0123456789abcdefABCDEF}", "Binary 01 23 45 67 89 AB CD EF AB CD EF"},
        ValueCase{"BinaryLongRunOfOddLength", "{0123456789ABCDEF0123456789abcdef0\n1}",
                  "Binary 01 23 45 67 89 AB CD EF 01 23 45 67 89 AB CD EF 01"},
        ValueCase{"BinaryLinesOfSixteenAndFortyEightDigits",
                  "{0123456789ABCDEF\n0123456789ABCDEF0123456789ABCDEF0123456789abcdef\n01}",
                  "Binary 01 23 45 67 89 AB CD EF 01 23 45 67 89 AB CD EF 01 23 45 67 89 AB CD EF "
                  "01 23 45 67 89 AB CD EF 01"},
        ValueCase{"BinaryBytesSplitByEveryLineEnd", "{0\r\n12\r3\t4 5}", "Binary 01 23 45"},
        ValueCase{"PlaceAfterALongRunOfBlanks", "(1                 \tx)", "List (2:8 Integer 1, 2:27 Identifier x)"},
        ValueCase{"PlaceAfterBinaryOverLines", "({0\r\n1\r23} x)", "List (2:8 Binary 01 23, 4:5 Identifier x)"}),
    [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

// ---- Errors ----

struct ErrorCase {
    const char* name;
    std::string input;
    std::string message; // after "Error reading form: "
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const ErrorCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class FormParserErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(FormParserErrors, ThrowsReadErrorWithPlaceAndReason)
{
    try {
        ParseFormDescription(GetParam().input);
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message(), "Error reading form: " + GetParam().message);
    }
}

const std::string kForm = "object F: TF\n";

INSTANTIATE_TEST_SUITE_P(
    Structure, FormParserErrors,
    testing::Values(
        ErrorCase{"EmptyInput", "", "line 1, column 1: 'object' expected but end of file found"},
        ErrorCase{"OnlyWhitespace", " \r\n\t\n  ",
                  "line 3, column 3: 'object' expected but end of file found"},
        ErrorCase{"NoObjectKeyword", "form F: TF\nend",
                  "line 1, column 1: 'object' expected but 'form' found"},
        ErrorCase{"MissingObjectName", "object : TF\nend",
                  "line 1, column 8: object name expected but ':' found"},
        ErrorCase{"KeywordAsObjectName", "object End: TF\nend",
                  "line 1, column 8: object name expected but 'End' found"},
        ErrorCase{"MissingColon", "object Form1 TForm1\nend",
                  "line 1, column 14: ':' expected but 'TForm1' found"},
        ErrorCase{"MissingClassName", "object Form1:\nend",
                  "line 2, column 1: class name expected but 'end' found"},
        ErrorCase{"MissingEquals", "object Form1: TForm1\n  Left = 192\n  Top\n  Caption = 'x'\nend",
                  "line 4, column 3: '=' expected but 'Caption' found"},
        ErrorCase{"DottedNameCutShort", kForm + "  Font. = 1\nend",
                  "line 2, column 9: identifier expected but '=' found"},
        ErrorCase{"MissingEnd", kForm + "  Left = 1\n",
                  "line 3, column 1: 'end' expected but end of file found"},
        ErrorCase{"MissingOuterEnd", kForm + "  object B: TB\n  end\n",
                  "line 4, column 1: 'end' expected but end of file found"},
        ErrorCase{"SecondTopLevelObject", kForm + "end\nobject G: TG\nend\n",
                  "line 3, column 1: end of file expected but 'object' found"},
        ErrorCase{"CharacterAfterLastEnd", kForm + "end.",
                  "line 2, column 4: end of file expected but '.' found"},
        ErrorCase{"ControlByteInBody", kForm + "  Left = 1\x01" "\nend",
                  "line 2, column 11: 'end' expected but byte 0x01 found"},
        ErrorCase{"StringsSeparatedBySpace", kForm + "  Caption = 'a' 'b'\nend",
                  "line 2, column 17: 'end' expected but string constant found"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Values, FormParserErrors,
    testing::Values(
        ErrorCase{"ValueStartsWithBracket", kForm + "  Left = )\nend",
                  "line 2, column 10: value expected but ')' found"},
        ErrorCase{"ValueMissing", kForm + "  Left =\nend",
                  "line 3, column 1: value expected but 'end' found"},
        ErrorCase{"GreekOutsideQuotes", kForm + "  Caption = Ω\nend",
                  "line 2, column 13: value expected but 'Ω' found"},
        ErrorCase{"StrayUtf8ByteOutsideQuotes", kForm + "  Caption = \xCE\nend",
                  "line 2, column 13: value expected but byte 0xCE found"},
        ErrorCase{"IntegerTooLarge", kForm + "  Tag = 9223372036854775808\nend",
                  "line 2, column 9: 64-bit integer expected but '9223372036854775808' found"},
        ErrorCase{"IntegerTooSmall", kForm + "  Tag = -9223372036854775809\nend",
                  "line 2, column 9: 64-bit integer expected but '-9223372036854775809' found"},
        ErrorCase{"SetWithoutComma", kForm + "  Font.Style = [fsBold fsItalic]\nend",
                  "line 2, column 24: ',' or ']' expected but 'fsItalic' found"},
        ErrorCase{"SetWithTrailingComma", kForm + "  Font.Style = [fsBold,]\nend",
                  "line 2, column 24: identifier expected but ']' found"},
        ErrorCase{"SetOfNumbers", kForm + "  Font.Style = [1]\nend",
                  "line 2, column 17: identifier or ']' expected but '1' found"},
        ErrorCase{"ListNotClosed", kForm + "  Items.Strings = (\n    'a'\nend",
                  "line 4, column 1: value or ')' expected but 'end' found"},
        ErrorCase{"PlusAtLastLine", kForm + "  Caption = 'a' +\nend",
                  "line 3, column 1: string expected but 'end' found"},
        ErrorCase{"PlusBeforeNumber", kForm + "  Caption = 'a' + 5\nend",
                  "line 2, column 19: string expected but '5' found"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Strings, FormParserErrors,
    testing::Values(
        ErrorCase{"UnterminatedAtLineEnd", kForm + "  Caption = 'abc\nend",
                  "line 2, column 17: closing quote expected but end of line found"},
        ErrorCase{"UnterminatedAtCarriageReturn", kForm + "  Caption = 'abc\r\nend",
                  "line 2, column 17: closing quote expected but end of line found"},
        ErrorCase{"UnterminatedAtEndOfFile", kForm + "  Caption = 'abc",
                  "line 2, column 17: closing quote expected but end of file found"},
        ErrorCase{"HashWithoutDigits", kForm + "  Caption = 'a'#x\nend",
                  "line 2, column 17: character code expected but 'x' found"},
        ErrorCase{"HashAtEndOfFile", kForm + "  Caption = #",
                  "line 2, column 14: character code expected but end of file found"},
        ErrorCase{"CodeZero", kForm + "  Caption = #0\nend",
                  "line 2, column 13: character code between 1 and 1114111 (not a surrogate) "
                  "expected but '#0' found"},
        ErrorCase{"RawNulLikeCodeZero", kForm + "  Caption = 'a" + std::string(1, '\0') + "b'\nend",
                  "line 2, column 15: character other than NUL expected but byte 0x00 found"},
        ErrorCase{"CodeOfFirstSurrogate", kForm + "  Caption = 'a'#55296\nend",
                  "line 2, column 16: character code between 1 and 1114111 (not a surrogate) "
                  "expected but '#55296' found"},
        ErrorCase{"CodeOfLastSurrogate", kForm + "  Caption = #57343\nend",
                  "line 2, column 13: character code between 1 and 1114111 (not a surrogate) "
                  "expected but '#57343' found"},
        ErrorCase{"CodeJustTooLarge", kForm + "  Caption = #1114112\nend",
                  "line 2, column 13: character code between 1 and 1114111 (not a surrogate) "
                  "expected but '#1114112' found"},
        ErrorCase{"CodeThatWrapsAroundIn32Bits", kForm + "  Caption = #4294967361\nend",
                  "line 2, column 13: character code between 1 and 1114111 (not a surrogate) "
                  "expected but '#4294967361' found"},
        ErrorCase{"CodeBeyondAnyInteger", kForm + "  Caption = #99999999999999999999\nend",
                  "line 2, column 13: character code between 1 and 1114111 (not a surrogate) "
                  "expected but '#99999999999999999999' found"},
        ErrorCase{"Utf8LeadByteAlone", kForm + "  Caption = 'a\xC3" "(b'\nend",
                  "line 2, column 15: valid UTF-8 expected but byte 0xC3 found"},
        ErrorCase{"Utf8CutByClosingQuote", kForm + "  Caption = '\xCE'\nend",
                  "line 2, column 14: valid UTF-8 expected but byte 0xCE found"},
        ErrorCase{"Utf8OverlongTwoBytes", kForm + "  Caption = '\xC0\xAF'\nend",
                  "line 2, column 14: valid UTF-8 expected but byte 0xC0 found"},
        ErrorCase{"Utf8OverlongThreeBytes", kForm + "  Caption = '\xE0\x80\xAF'\nend",
                  "line 2, column 14: valid UTF-8 expected but byte 0xE0 found"},
        ErrorCase{"Utf8OverlongFourBytes", kForm + "  Caption = '\xF0\x8F\xBF\xBF'\nend",
                  "line 2, column 14: valid UTF-8 expected but byte 0xF0 found"},
        ErrorCase{"Utf8EncodedSurrogate", kForm + "  Caption = '\xED\xA0\x80'\nend",
                  "line 2, column 14: valid UTF-8 expected but byte 0xED found"},
        ErrorCase{"Utf8BeyondLargestCode", kForm + "  Caption = '\xF4\x90\x80\x80'\nend",
                  "line 2, column 14: valid UTF-8 expected but byte 0xF4 found"},
        ErrorCase{"Utf8ContinuationByteAlone", kForm + "  Caption = 'Ω\xA9'\nend",
                  "line 2, column 16: valid UTF-8 expected but byte 0xA9 found"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Binary, FormParserErrors,
    testing::Values(
        ErrorCase{"OddNumberOfDigits", kForm + "  Data = {0954\n    496}\nend",
                  "line 2, column 10: even number of hexadecimal digits expected but 7 found"},
        ErrorCase{"NotAHexDigit", kForm + "  Data = {09G4}\nend",
                  "line 2, column 13: hexadecimal digit or '}' expected but 'G' found"},
        ErrorCase{"NotAHexDigitInALongRun", kForm + "  Data = {0123456789abcdef0123G567}\nend",
                  "line 2, column 31: hexadecimal digit or '}' expected but 'G' found"},
        ErrorCase{"NotAHexDigitAfterALineEnd", kForm + "  Data = {09\r\n  4G}\nend",
                  "line 3, column 4: hexadecimal digit or '}' expected but 'G' found"},
        ErrorCase{"NotClosed", kForm + "  Data = {0954",
                  "line 2, column 15: hexadecimal digit or '}' expected but end of file found"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// ---- The sources' dialect: notes at the top, data files named where the data stands ----

// The bytes of each data file by its name; the names asked for, with the place of
// their '{', in order.
struct DataFiles {
    std::map<std::string, Bytes> files;
    std::vector<std::string> asked;

    DataFileReader Reader()
    {
        return [this](const std::string& name, SourcePosition where) {
            asked.push_back(name + " " + Show(where));
            const auto file = files.find(name);
            if (file == files.end())
                throw EReadError("no data file " + name);
            return file->second;
        };
    }
};

TEST(FormParser, ReadsTheNotesAndTheDataFilesOfASource)
{
    DataFiles dataFiles{{{"Ring.hex", {0x05, 0x54}}, {"Link.hex", {}}}, {}};
    const FormObject form = ParseFormDescription("// The pictures are in Ring.hex,\r\n"
                                                 "// the link in Link.hex.\r"
                                                 "//\n"
                                                 "object F: TF\n"
                                                 "  Caption = '{@Link.hex}'\n"
                                                 "  object I: TImage\n"
                                                 "    Picture.Data = {@Ring.hex}\n"
                                                 "  end\n"
                                                 "  Data = {@Link.hex} Other = {01 02}\n"
                                                 "  Again = {@Ring.hex}\n"
                                                 "end\n",
                                                 dataFiles.Reader());
    EXPECT_EQ(Show(form), "4:1 object F: TF\n"
                          "  5:3 Caption = 5:13 String \"{@Link.hex}\"\n"
                          "  9:3 Data = 9:10 Binary\n"
                          "  9:22 Other = 9:30 Binary 01 02\n"
                          "  10:3 Again = 10:11 Binary 05 54\n"
                          "  6:3 object I: TImage\n"
                          "    7:5 Picture.Data = 7:20 Binary 05 54\n"
                          "  end\n"
                          "end\n");
    EXPECT_EQ(dataFiles.asked, (std::vector<std::string>{"Ring.hex 7:20", "Link.hex 9:10", "Ring.hex 10:11"}));
}

TEST(FormParser, RejectsADataFileItCannotReadAndNotesBelowTheTop)
{
    struct Case {
        const char* name;
        std::string input;
        bool withReader;
        std::string message;
    };
    const Case cases[] = {
        {"NoReaderOfDataFiles", kForm + "  Data = {@Ring.hex}\nend", false,
         "Error reading form: line 2, column 11: hexadecimal digit or '}' expected but '@' found"},
        {"NameNotClosedOnItsLine", kForm + "  Data = {@Ring.hex\n}\nend", true,
         "Error reading form: line 2, column 20: '}' expected but end of line found"},
        {"NameNotClosed", kForm + "  Data = {@Ring.h", true,
         "Error reading form: line 2, column 18: '}' expected but end of file found"},
        {"TheReadersOwnError", kForm + "  Data = {@Missing.hex}\nend", true, "no data file Missing.hex"},
        {"NoteBelowTheTop", kForm + "// A note.\nend", true,
         "Error reading form: line 2, column 1: 'end' expected but '/' found"},
        {"NoteAfterBlanks", "  // A note.\n" + kForm + "end", true,
         "Error reading form: line 1, column 3: 'object' expected but '/' found"},
        {"NotesAlone", "// A note.\n// Another.", true,
         "Error reading form: line 2, column 12: 'object' expected but end of file found"},
    };
    for (const Case& c : cases) {
        DataFiles dataFiles{{{"Ring.hex", {0x05}}}, {}};
        try {
            ParseFormDescription(c.input, c.withReader ? dataFiles.Reader() : DataFileReader());
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message(), c.message) << c.name;
        }
    }
}

// Each object and each list is one level; the form itself is the first.
TEST(FormParser, RejectsNestingBeyondTheLimit)
{
    try {
        ParseFormDescription(kForm + "  A = " + std::string(100000, '('));
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message(), "Error reading form: line 2, column 1006: "
                                   "nesting of at most 1000 levels expected but '(' found");
    }

    std::string objects;
    for (int i = 0; i < 100000; ++i)
        objects += "object O: T\n";
    EXPECT_THROW(ParseFormDescription(objects), EReadError);
}

// ---- Damaged input: the parser must end, and with EReadError only ----

// Parses text that may or may not be a valid form. Any exception other than
// EReadError, or an EReadError without a place in its message, is a failure.
// Returns whether the text was accepted.
bool ParsesOrRejects(const std::string& text)
{
    try {
        ParseFormDescription(text);
        return true;
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message().rfind("Error reading form: line ", 0), 0u) << error.Message();
    } catch (const std::exception& error) {
        ADD_FAILURE() << "unexpected exception: " << error.what();
    }
    return false;
}

// A cut anywhere before the last "end" is complete leaves the form unclosed.
TEST(FormParserDamagedInput, RejectsEveryTruncation)
{
    const std::size_t lastEnd = kSampleForm.rfind("end");
    for (std::size_t length = 0; length < lastEnd + 3; ++length)
        EXPECT_FALSE(ParsesOrRejects(kSampleForm.substr(0, length))) << "length " << length;
    EXPECT_TRUE(ParsesOrRejects(kSampleForm.substr(0, lastEnd + 3)));
}

TEST(FormParserDamagedInput, EndsOnRandomDamage)
{
    std::mt19937 random(20240611);
    const std::string syntax = "object end = : . , + - [ ] ( ) { } ' # 0 9 A f \r\n\t";
    auto randomByte = [&] {
        if (random() % 2 == 0)
            return syntax[random() % syntax.size()];
        return static_cast<char>(random() % 256);
    };

    for (int round = 0; round < 3000; ++round) {
        std::string damaged = kSampleForm;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i)
            damaged[random() % damaged.size()] = randomByte();
        ParsesOrRejects(damaged);

        std::string noise(random() % 200, ' ');
        for (char& c : noise)
            c = randomByte();
        ParsesOrRejects(noise);
        ParsesOrRejects("object F: TF\n  P = " + noise);
    }
}

// ---- The lexer on its own ----

TEST(FormLexer, GivesKindTextValueAndPositionThenEndOfTextForEver)
{
    FormLexer lexer("Font.Style = -11 'a'#13 {0A}\n  [x] Ω");
    struct Expected {
        TokenKind kind;
        std::string text;
        int line;
        int column;
    };
    const std::vector<Expected> expected = {
        {TokenKind::Identifier, "Font", 1, 1}, {TokenKind::Symbol, ".", 1, 5},
        {TokenKind::Identifier, "Style", 1, 6}, {TokenKind::Symbol, "=", 1, 12},
        {TokenKind::Integer, "-11", 1, 14},    {TokenKind::String, "a\r", 1, 18},
        {TokenKind::Binary, "", 1, 25},        {TokenKind::Symbol, "[", 2, 3},
        {TokenKind::Identifier, "x", 2, 4},    {TokenKind::Symbol, "]", 2, 5},
        {TokenKind::Symbol, "Ω", 2, 7},        {TokenKind::EndOfText, "", 2, 9},
        {TokenKind::EndOfText, "", 2, 9},
    };
    for (const Expected& want : expected) {
        const Token token = lexer.Next();
        EXPECT_EQ(token.kind, want.kind) << want.text;
        EXPECT_EQ(token.text, want.text);
        EXPECT_EQ(token.position.line, want.line) << want.text;
        EXPECT_EQ(token.position.column, want.column) << want.text;
        if (token.kind == TokenKind::Integer) {
            EXPECT_EQ(token.integer, -11);
        }
        if (token.kind == TokenKind::Binary) {
            EXPECT_EQ(token.bytes, Bytes{0x0A});
        }
    }
}

} // namespace
