#include "Hex.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(Hex, EveryByteHasTheValueOfItsDigitOrNone)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const bool digit = c != '\0' && std::strchr("0123456789abcdefABCDEF", c) != nullptr;
        const int expected = digit ? static_cast<int>(std::strtol(std::string(1, c).c_str(), nullptr, 16)) : -1;
        EXPECT_EQ(HexDigitValue(c), expected) << "byte " << byte;
        EXPECT_EQ(IsHexDigit(c), digit) << "byte " << byte;
    }
    for (int value = 0; value < 16; ++value)
        EXPECT_EQ(HexDigitValue(HexDigit(value)), value);
    EXPECT_EQ(std::string({HexDigit(10), HexDigit(15)}), "AF");
}

// The bytes as "0A 1B", for a readable comparison.
std::string Spelled(const Bytes& bytes)
{
    std::string spelled;
    for (const std::uint8_t byte : bytes)
        spelled += (spelled.empty() ? "" : " ") + std::string({HexDigit(byte >> 4), HexDigit(byte & 0x0F)});
    return spelled;
}

TEST(Hex, ReadsDigitsWithBlanksAndLineEndsBetweenThemUpToAnyOtherByte)
{
    struct Case {
        std::string text;
        std::string bytes; // as Spelled writes them
        std::size_t end;
        std::size_t digitCount;
        int lineEnds;
        std::size_t lineStart;
    };
    const Case cases[] = {
        {"", "", 0, 0, 0, 0},
        {"0954496D", "09 54 49 6D", 8, 8, 0, 0},
        {"abcdefABCDEF", "AB CD EF AB CD EF", 12, 12, 0, 0},
        // A byte's two digits may stand apart, on two lines.
        {"0A 1\n  B}", "0A 1B", 8, 4, 1, 5},
        {"0A\t1B\t}", "0A 1B", 6, 4, 0, 0},
        // LF, CR LF and a lone CR each end a line, at the end of the text too.
        {"0011\r\n2233\r  44\n", "00 11 22 33 44", 16, 10, 3, 16},
        {"01\r", "01", 3, 2, 1, 3},
        {"01\r\n", "01", 4, 2, 1, 4},
        // An odd last digit is counted and makes no byte.
        {"123", "12", 3, 3, 0, 0},
        // Reading stops at the first other byte, whatever it is.
        {"0011\n2233\n  44 5X66", "00 11 22 33 44", 16, 11, 2, 10},
        {"01G2", "01", 2, 2, 0, 0},
        {"01@", "01", 2, 2, 0, 0},
        {std::string("01\0" "02", 5), "01", 2, 2, 0, 0},
        {"01\xCE\xB1", "01", 2, 2, 0, 0},
        {"01\v02", "01", 2, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\"");
        Bytes bytes;
        const HexText read = ReadHexText(c.text, 0, bytes);
        EXPECT_EQ(Spelled(bytes), c.bytes);
        EXPECT_EQ(read.end, c.end);
        EXPECT_EQ(read.digitCount, c.digitCount);
        EXPECT_EQ(read.lineEnds, c.lineEnds);
        if (c.lineEnds > 0) {
            EXPECT_EQ(read.lineStart, c.lineStart);
        }
    }
}

TEST(Hex, ReadsFromAnOffsetAndAppendsToTheBytesThere)
{
    Bytes bytes{0xFF};
    const HexText read = ReadHexText("{ 0102 }", 1, bytes);
    EXPECT_EQ(Spelled(bytes), "FF 01 02");
    EXPECT_EQ(read.end, 7u);
    EXPECT_EQ(read.digitCount, 4u);
}

TEST(Hex, PrintsLinesOf32BytesEach)
{
    std::vector<std::uint8_t> bytes(65);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    const std::string lines = PrintHexLines(bytes, "  ");
    EXPECT_EQ(lines, "  00070E151C232A31383F464D545B626970777E858C939AA1A8AFB6BDC4CBD2D9\n"
                     "  E0E7EEF5FC030A11181F262D343B424950575E656C737A81888F969DA4ABB2B9\n"
                     "  C0");
    std::string oneLine;
    for (int i = 0; i < 32; ++i)
        oneLine += "AB";
    EXPECT_EQ(PrintHexLines(std::vector<std::uint8_t>(32, 0xAB), ""), oneLine) << "no line end after a full line";
    EXPECT_EQ(PrintHexLines({}, "    "), "");
    // What is printed reads back to the bytes.
    Bytes read;
    ReadHexText(lines, 0, read);
    EXPECT_EQ(read, Bytes(bytes.begin(), bytes.end()));
}

// Each length at its bounds, and each way a character can be ill-formed: a
// stray continuation byte, an overlong encoding, a surrogate, a code above
// U+10FFFF, a character cut short by the end of the text or by another byte.
TEST(Utf8, TellsTheLengthOfAWellFormedCharacterAndNoneOtherwise)
{
    struct Case {
        std::string text;
        std::size_t length;
    };
    const Case cases[] = {
        {"a", 1}, {std::string(1, '\0'), 1}, {"\x7F", 1},
        {"\xC2\x80", 2}, {"\xCE\xB1", 2}, {"\xDF\xBF", 2},
        {"\xE0\xA0\x80", 3}, {"\xED\x9F\xBF", 3}, {"\xEE\x80\x80", 3}, {"\xEF\xBF\xBF", 3},
        {"\xF0\x90\x80\x80", 4}, {"\xF3\xBF\xBF\xBF", 4}, {"\xF4\x8F\xBF\xBF", 4},
        {"\x80", 0}, {"\xBF", 0},
        {"\xC0\x80", 0}, {"\xC1\xBF", 0}, {"\xE0\x9F\xBF", 0}, {"\xF0\x8F\xBF\xBF", 0},
        {"\xED\xA0\x80", 0}, {"\xED\xBF\xBF", 0},
        {"\xF4\x90\x80\x80", 0}, {"\xF5\x80\x80\x80", 0}, {"\xFF", 0},
        {"\xCE", 0}, {"\xE0\xA0", 0}, {"\xF0\x90\x80", 0},
        {"\xCE" "a", 0}, {"\xE0\xA0" "a", 0}, {"\xF0\x90\x80\xC0", 0},
    };
    for (const Case& c : cases) {
        std::string bytes;
        for (const char byte : c.text)
            bytes += Spelled({static_cast<std::uint8_t>(byte)}) + " ";
        EXPECT_EQ(Utf8CharacterLength(c.text, 0), c.length) << bytes;
        EXPECT_EQ(Utf8CharacterLength("<" + c.text, 1), c.length) << "after another character: " << bytes;
    }
}

TEST(Utf8, EncodesEachLengthAtItsBounds)
{
    struct Case {
        char32_t character;
        const char* utf8;
    };
    for (const Case& c : {Case{U'\x00', ""}, Case{U'\x7F', "\x7F"}, Case{U'\x80', "\xC2\x80"},
                          Case{U'\x7FF', "\xDF\xBF"}, Case{U'\x800', "\xE0\xA0\x80"}, Case{U'α', "\xCE\xB1"},
                          Case{U'\xFFFF', "\xEF\xBF\xBF"}, Case{U'\x10000', "\xF0\x90\x80\x80"},
                          Case{U'\x10FFFF', "\xF4\x8F\xBF\xBF"}}) {
        std::string text = "<";
        AppendUtf8(text, c.character);
        const std::string expected = c.character == 0 ? std::string("<\0", 2) : "<" + std::string(c.utf8);
        EXPECT_EQ(text, expected) << "U+" << std::hex << static_cast<unsigned>(c.character);
    }
}

TEST(Utf8, ConvertsUtf16BothWaysWithSurrogatePairs)
{
    const std::u16string wide = u"Αα\U0001D11E.mid";
    const std::string narrow = "\xCE\x91\xCE\xB1\xF0\x9D\x84\x9E.mid";
    EXPECT_EQ(Utf16ToUtf8(wide), narrow);
    EXPECT_EQ(Utf8ToUtf16(narrow), wide);
    // A surrogate without its partner is no character.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD834), u'b'}), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDD1E)}), "\xEF\xBF\xBD");
}

} // namespace
