#include "HexLines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Reader = HexLines (*)(const char*, const char*, std::uint8_t*&);

struct ReaderCase {
    const char* name;
    Reader read;
};

void PrintTo(const ReaderCase& reader, std::ostream* out)
{
    *out << reader.name;
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct Result {
    std::size_t stop = 0;
    int lineEnds = 0;
    std::size_t lineStart = 0;
    std::vector<std::uint8_t> bytes;
};

// One byte at a time: whole blocks of 16 digits, and the line ends and blanks
// after them, until neither comes.
Result Expected(const std::string& text)
{
    Result result;
    std::size_t at = 0;
    while (true) {
        while (at + 16 <= text.size()) {
            bool whole = true;
            for (std::size_t i = at; i < at + 16; ++i)
                whole = whole && DigitValue(text[i]) >= 0;
            if (!whole)
                break;
            for (std::size_t i = at; i < at + 16; i += 2)
                result.bytes.push_back(static_cast<std::uint8_t>(DigitValue(text[i]) << 4 | DigitValue(text[i + 1])));
            at += 16;
        }
        if (at == text.size() || (text[at] != ' ' && text[at] != '\n'))
            break;
        for (; at < text.size() && (text[at] == ' ' || text[at] == '\n'); ++at)
            if (text[at] == '\n') {
                ++result.lineEnds;
                result.lineStart = at + 1;
            }
    }
    result.stop = at;
    return result;
}

// What reader reads of text, checking that it writes nothing beyond the bytes
// it reports.
Result Read(Reader reader, const std::string& text)
{
    std::vector<std::uint8_t> buffer(text.size() / 2 + 32, 0xEE);
    std::uint8_t* out = buffer.data();
    const HexLines lines = reader(text.data(), text.data() + text.size(), out);
    Result result;
    result.stop = static_cast<std::size_t>(lines.next - text.data());
    result.lineEnds = lines.lineEnds;
    if (lines.lineEnds > 0)
        result.lineStart = static_cast<std::size_t>(lines.lineStart - text.data());
    result.bytes.assign(buffer.data(), out);
    for (const std::uint8_t* rest = out; rest != buffer.data() + buffer.size(); ++rest)
        EXPECT_EQ(*rest, 0xEE) << "written beyond the bytes read, at " << rest - buffer.data();
    return result;
}

// Digits of every kind, in both cases, starting at a different one each time.
std::string Digits(std::size_t count, std::size_t start = 0)
{
    const std::string alphabet = "0123456789abcdefABCDEF";
    std::string digits;
    for (std::size_t i = 0; i < count; ++i)
        digits += alphabet[(start + i * 7) % alphabet.size()];
    return digits;
}

// Lines of the given number of digits, each after a line end and an indent.
std::string Lines(std::size_t lines, std::size_t digitsPerLine, const std::string& indent = "      ")
{
    std::string text;
    for (std::size_t i = 0; i < lines; ++i)
        text += "\n" + indent + Digits(digitsPerLine, i);
    return text;
}

class ReadingHexLines : public testing::TestWithParam<ReaderCase> {
protected:
    void SetUp() override
    {
        if (GetParam().read == &ReadHexLines256 && !HasHexLines256())
            GTEST_SKIP() << "this processor has no 256-bit vector instructions";
#ifndef __SSE2__
        GTEST_SKIP() << "built without vector instructions";
#endif
    }

    void ExpectReadsAsOneByteAtATime(const std::string& text)
    {
        SCOPED_TRACE(testing::Message() << "text of " << text.size() << " bytes: " << text);
        const Result expected = Expected(text);
        const Result read = Read(GetParam().read, text);
        EXPECT_EQ(read.stop, expected.stop);
        EXPECT_EQ(read.bytes, expected.bytes);
        EXPECT_EQ(read.lineEnds, expected.lineEnds);
        EXPECT_EQ(read.lineStart, expected.lineStart);
    }
};

TEST_P(ReadingHexLines, ReadEveryWholeBlockOfARunOfAnyLengthAndNoMore)
{
    // Lengths about each block and pair of blocks; what follows the run is the
    // end of the text, or a byte next to the digits in the character table
    // (':' after '9', '@' before 'A', '`' before 'a', 'G', 'g'), or beyond ASCII.
    const std::vector<std::string> afters = {"", ":", "/", "@", "`", "G", "g", "}", "\x80", "\xC1", "\t", "\r\n"};
    for (std::size_t length : {0, 1, 15, 16, 17, 31, 32, 33, 47, 48, 49, 63, 64, 65, 80, 96, 100})
        for (const std::string& after : afters)
            ExpectReadsAsOneByteAtATime(Digits(length, length) + after + Digits(40));
}

TEST_P(ReadingHexLines, StopAtTheBlockOfTheFirstByteThatIsNoDigit)
{
    for (std::size_t at = 0; at < 64; ++at)
        for (char other : {'G', ':', '\0', '\xE6', '\r', ' ', '\n'}) {
            std::string text = Digits(96);
            text[at] = other;
            ExpectReadsAsOneByteAtATime(text);
        }
}

TEST_P(ReadingHexLines, GoOnOverLineEndsAndIndentsAfterWholeBlocks)
{
    // The stored layout, 64 digits to a line, and lines of other lengths; the
    // value's last line is shorter, and a brace or the end of the text follows.
    for (std::size_t digitsPerLine : {16, 32, 48, 64, 80, 70, 7})
        for (const std::string& last : {std::string(), Lines(1, 10), Lines(1, 32) + "}", Lines(1, 64) + "\n  }"})
            ExpectReadsAsOneByteAtATime(Digits(64) + Lines(5, digitsPerLine) + last);
    // Other indents, blank lines, and a line end that is CR LF or follows a tab.
    ExpectReadsAsOneByteAtATime(Digits(32) + Lines(3, 32, "") + "\n\n   \n" + Lines(2, 64, "  "));
    ExpectReadsAsOneByteAtATime(Digits(32) + Lines(2, 32) + "\r\n  " + Digits(64));
    ExpectReadsAsOneByteAtATime(Digits(32) + Lines(2, 32) + "\t\n  " + Digits(64));
}

INSTANTIATE_TEST_SUITE_P(Readers, ReadingHexLines,
                         testing::Values(ReaderCase{"Sse2", &ReadHexLines128}, ReaderCase{"Avx2", &ReadHexLines256},
                                         ReaderCase{"Dispatched", &ReadHexLines}),
                         [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

} // namespace
