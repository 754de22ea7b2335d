// Reading stored pictures: the pixels of small icons written here byte by byte,
// and errors, never a crash, for every truncated or corrupted copy.

#include "PictureData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, unsigned value)
{
    out.push_back(value & 0xFF);
    out.push_back(value >> 8 & 0xFF);
}

void Put32(Bytes& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// An .ico file with one image drawn as text, top row first: a digit is a palette
// index, '.' a transparent pixel. The palette entries are 0xRRGGBB; as many as the
// pixel size allows are stored.
Bytes IconFile(const std::vector<std::string>& rows, unsigned bitsPerPixel, std::vector<std::uint32_t> palette)
{
    if (palette.size() > 1u << bitsPerPixel)
        palette.resize(1u << bitsPerPixel);
    const unsigned width = rows[0].size(), height = rows.size();
    const unsigned colourRowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    const unsigned maskRowBytes = (width + 31) / 32 * 4;
    Bytes colours, mask;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        Bytes colourRow(colourRowBytes), maskRow(maskRowBytes);
        for (unsigned x = 0; x < width; ++x) {
            const char pixel = (*row)[x];
            const unsigned index = pixel == '.' ? 0 : pixel - '0';
            const unsigned bit = x * bitsPerPixel;
            colourRow[bit / 8] |= index << (8 - bitsPerPixel - bit % 8);
            if (pixel == '.')
                maskRow[x / 8] |= 0x80 >> (x % 8);
        }
        colours.insert(colours.end(), colourRow.begin(), colourRow.end());
        mask.insert(mask.end(), maskRow.begin(), maskRow.end());
    }

    Bytes image;
    Put32(image, 40);
    Put32(image, width);
    Put32(image, 2 * height);
    Put16(image, 1);
    Put16(image, bitsPerPixel);
    Put32(image, 0);                              // no compression
    Put32(image, colours.size() + mask.size());
    Put32(image, 0);
    Put32(image, 0);
    Put32(image, palette.size());
    Put32(image, 0);
    for (const std::uint32_t rgb : palette)
        Put32(image, rgb);                        // blue, green, red, 0
    image.insert(image.end(), colours.begin(), colours.end());
    image.insert(image.end(), mask.begin(), mask.end());

    Bytes file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, 1);
    file.push_back(width);
    file.push_back(height);
    file.push_back(palette.size());
    file.push_back(0);
    Put16(file, 1);
    Put16(file, bitsPerPixel);
    Put32(file, image.size());
    Put32(file, 22);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

Bytes StoredIcon(const Bytes& file)
{
    Bytes data = {5, 'T', 'I', 'c', 'o', 'n'};
    data.insert(data.end(), file.begin(), file.end());
    return data;
}

const std::vector<std::uint32_t> kColours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// Offsets in the icons made by IconFile.
constexpr std::size_t kEntry = 6, kInfo = 22;

TEST(PictureData, ReadsEachPixelTopRowFirst)
{
    // Widths that do and do not fill whole 32-bit words, at each pixel size.
    struct Case {
        unsigned bitsPerPixel;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {4, {"0.1", "234", "..4"}},
        {8, {"4321.", "0...0"}},
        {1, {".1", "10", "01"}},
        {4, {"01234432100123443210012344321001."}}, // 33 pixels: two words a row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows[0]);
        const PicturePixels pixels = ReadPictureData(StoredIcon(IconFile(c.rows, c.bitsPerPixel, kColours)));
        ASSERT_EQ(pixels.width, static_cast<int>(c.rows[0].size()));
        ASSERT_EQ(pixels.height, static_cast<int>(c.rows.size()));
        ASSERT_EQ(pixels.argb.size(), c.rows.size() * c.rows[0].size());
        for (std::size_t y = 0; y < c.rows.size(); ++y)
            for (std::size_t x = 0; x < c.rows[y].size(); ++x) {
                const char pixel = c.rows[y][x];
                const std::uint32_t expected = pixel == '.' ? 0 : 0xFF000000u | kColours[pixel - '0'];
                EXPECT_EQ(pixels.argb[y * pixels.width + x], expected) << "x " << x << " y " << y;
            }
    }
}

TEST(PictureData, EveryTruncatedCopyEndsEarly)
{
    const Bytes whole = StoredIcon(IconFile({"0.1", "234"}, 4, kColours));
    ASSERT_NO_THROW(ReadPictureData(whole));
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        try {
            ReadPictureData(std::span(whole).first(size));
            ADD_FAILURE() << "read a picture cut to " << size << " bytes";
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message(), kPictureEndsEarly);
        }
    }
}

TEST(PictureData, CorruptedFieldsAreRejected)
{
    struct Corruption {
        const char* name;
        std::size_t offset; // into the .ico file
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    const Corruption corruptions[] = {
        {"reserved word", 0, {1}, kInvalidIcon},
        {"cursor, not icon", 2, {2}, kInvalidIcon},
        {"no image", 4, {0}, kInvalidIcon},
        {"more entries than bytes", 4, {0xFF, 0xFF}, kPictureEndsEarly},
        {"image beyond the file", kEntry + 12, {0xFF, 0xFF, 0xFF, 0x00}, kPictureEndsEarly},
        {"offset that wraps at 32 bits", kEntry + 12, {0xFF, 0xFF, 0xFF, 0xFF}, kPictureEndsEarly},
        {"size that wraps at 32 bits", kEntry + 8, {0xFF, 0xFF, 0xFF, 0xFF}, kPictureEndsEarly},
        {"header size beyond the image", kInfo, {0xFF, 0xFF, 0xFF, 0x7F}, kPictureEndsEarly},
        {"header too small", kInfo, {12}, kInvalidIcon},
        {"width 0", kInfo + 4, {0}, kInvalidIcon},
        {"negative width", kInfo + 4, {0xFD, 0xFF, 0xFF, 0xFF}, kInvalidIcon},
        {"width beyond 256", kInfo + 4, {0x01, 0x01}, kInvalidIcon},
        {"odd doubled height", kInfo + 8, {3}, kInvalidIcon},
        {"negative height", kInfo + 8, {0xFC, 0xFF, 0xFF, 0xFF}, kInvalidIcon},
        {"huge height", kInfo + 8, {0x00, 0x00, 0x00, 0x40}, kInvalidIcon},
        {"two planes", kInfo + 12, {2}, kInvalidIcon},
        {"24 bits a pixel", kInfo + 14, {24}, kUnsupportedPicture},
        {"compressed", kInfo + 16, {1}, kUnsupportedPicture},
        {"more colours than the pixel size allows", kInfo + 32, {17}, kInvalidIcon},
        {"palette index beyond the palette", kInfo + 32, {4}, kInvalidIcon},
        {"rows beyond the image", kInfo + 8, {0x00, 0x02}, kPictureEndsEarly},
        {"PNG image", kInfo, {0x89, 'P', 'N', 'G'}, kUnsupportedPicture},
    };
    for (const Corruption& corruption : corruptions) {
        SCOPED_TRACE(corruption.name);
        Bytes file = IconFile({"0.1", "234"}, 4, kColours);
        std::copy(corruption.bytes.begin(), corruption.bytes.end(), file.begin() + corruption.offset);
        try {
            ReadIconFile(file);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message(), corruption.message);
        }
    }
}

TEST(PictureData, RandomlyCorruptedCopiesAreReadOrRejected)
{
    const Bytes whole = StoredIcon(IconFile({"0.1.", "234.", "4321"}, 4, kColours));
    std::mt19937 random(1215);
    std::uniform_int_distribution<std::size_t> place(0, whole.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255), changes(1, 4);
    for (int i = 0; i < 20000; ++i) {
        Bytes data = whole;
        for (int n = changes(random); n > 0; --n)
            data[place(random)] = static_cast<std::uint8_t>(byte(random));
        try {
            const PicturePixels pixels = ReadPictureData(data);
            ASSERT_EQ(pixels.argb.size(), static_cast<std::size_t>(pixels.width) * pixels.height);
        } catch (const EReadError&) {
            // rejected with a message: as good as read
        }
    }
}

TEST(PictureData, OnlyIconsAreRead)
{
    const Bytes file = IconFile({"1"}, 4, kColours);
    const std::vector<std::string> classNames = {"TBitmap", "TIco", "TIconX", "ticon", ""};
    for (const std::string& name : classNames) {
        SCOPED_TRACE(name);
        Bytes data = {static_cast<std::uint8_t>(name.size())};
        data.insert(data.end(), name.begin(), name.end());
        data.insert(data.end(), file.begin(), file.end());
        try {
            ReadPictureData(data);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message(), kUnsupportedPicture);
        }
    }
}

} // namespace
