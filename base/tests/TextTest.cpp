#include "Hex.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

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
