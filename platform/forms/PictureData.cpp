#include "PictureData.h"

#include "ByteReader.h"

#include <string_view>

namespace {

// The fields of a picture's bytes; a picture cut short is reported as such.
// Offsets are counted in 64 bits, so that no sum of two 32-bit fields wraps.
using PictureBytes = ByteReader<EReadError>;

// A row of a bitmap takes whole 32-bit words: 32 pixels of 4 bits fill 16 bytes.
std::uint64_t RowBytes(std::uint64_t width, std::uint64_t bitsPerPixel)
{
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// Bits number `index` of a row packed most significant bit first, bitsPerPixel of them.
unsigned PixelBits(std::span<const std::uint8_t> row, unsigned index, unsigned bitsPerPixel)
{
    const unsigned bit = index * bitsPerPixel;
    const unsigned shift = 8 - bitsPerPixel - bit % 8;
    return (row[bit / 8] >> shift) & ((1u << bitsPerPixel) - 1);
}

// One image of an icon: a BITMAPINFOHEADER, the palette, the colour rows and the mask rows.
PicturePixels ReadIconImage(const PictureBytes image)
{
    constexpr std::uint32_t kInfoHeaderSize = 40;
    constexpr std::uint32_t kRgbCompression = 0; // BI_RGB: no compression
    constexpr std::string_view kPngSignature = "\x89PNG";

    const auto start = image.FieldAt(0, 4);
    if (std::string_view(reinterpret_cast<const char*>(start.data()), 4) == kPngSignature)
        throw EReadError(kUnsupportedPicture);

    const std::uint32_t headerSize = image.U32At(0);
    const std::int32_t width = static_cast<std::int32_t>(image.U32At(4));
    const std::int32_t doubledHeight = static_cast<std::int32_t>(image.U32At(8)); // colour rows and mask rows
    const std::uint16_t planes = image.U16At(12);
    const std::uint16_t bitsPerPixel = image.U16At(14);
    const std::uint32_t compression = image.U32At(16);
    std::uint32_t colours = image.U32At(32);

    if (headerSize < kInfoHeaderSize || width < 1 || width > 256 || doubledHeight < 2 ||
        doubledHeight > 512 || doubledHeight % 2 != 0 || planes != 1)
        throw EReadError(kInvalidIcon);
    if ((bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8) || compression != kRgbCompression)
        throw EReadError(kUnsupportedPicture);
    if (colours == 0)
        colours = 1u << bitsPerPixel;
    if (colours > 1u << bitsPerPixel)
        throw EReadError(kInvalidIcon);

    const int height = doubledHeight / 2;
    const std::uint64_t colourRowBytes = RowBytes(width, bitsPerPixel);
    const std::uint64_t maskRowBytes = RowBytes(width, 1);
    const auto palette = image.FieldAt(headerSize, colours * 4ull);
    const auto colourRows = image.FieldAt(headerSize + palette.size(), colourRowBytes * height);
    const auto maskRows = image.FieldAt(headerSize + palette.size() + colourRows.size(), maskRowBytes * height);

    PicturePixels pixels{width, height, {}};
    pixels.argb.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::uint64_t fromBottom = height - 1 - y;
        const auto colourRow = colourRows.subspan(fromBottom * colourRowBytes, colourRowBytes);
        const auto maskRow = maskRows.subspan(fromBottom * maskRowBytes, maskRowBytes);
        for (int x = 0; x < width; ++x) {
            const unsigned index = PixelBits(colourRow, x, bitsPerPixel);
            if (index >= colours)
                throw EReadError(kInvalidIcon);
            // A masked pixel lets the background through. (Windows would also invert
            // the background where a masked pixel has a colour other than black;
            // that is not drawn here.)
            if (PixelBits(maskRow, x, 1) == 1) {
                pixels.argb.push_back(0);
                continue;
            }
            const auto entry = palette.subspan(index * 4, 4); // blue, green, red, unused
            pixels.argb.push_back(0xFF000000u | entry[2] << 16 | entry[1] << 8 | entry[0]);
        }
    }
    return pixels;
}

} // namespace

PicturePixels ReadIconFile(std::span<const std::uint8_t> file)
{
    constexpr std::uint16_t kIconType = 1;
    constexpr std::uint64_t kDirectorySize = 6;
    constexpr std::uint64_t kEntrySize = 16;

    const PictureBytes bytes(file, kPictureEndsEarly);
    const std::uint16_t reserved = bytes.U16At(0);
    const std::uint16_t type = bytes.U16At(2);
    const std::uint16_t count = bytes.U16At(4);
    if (reserved != 0 || type != kIconType || count == 0)
        throw EReadError(kInvalidIcon);
    bytes.FieldAt(kDirectorySize, count * kEntrySize); // every entry is there

    const std::uint32_t imageSize = bytes.U32At(kDirectorySize + 8);
    const std::uint32_t imageOffset = bytes.U32At(kDirectorySize + 12);
    return ReadIconImage(PictureBytes(bytes.FieldAt(imageOffset, imageSize), kPictureEndsEarly));
}

PicturePixels ReadPictureData(std::span<const std::uint8_t> data)
{
    constexpr std::string_view kIconClass = "TIcon";

    const PictureBytes bytes(data, kPictureEndsEarly);
    const std::uint8_t nameLength = bytes.U8At(0);
    const auto name = bytes.FieldAt(1, nameLength);
    if (std::string_view(reinterpret_cast<const char*>(name.data()), name.size()) != kIconClass)
        throw EReadError(kUnsupportedPicture);
    return ReadIconFile(data.subspan(1 + nameLength));
}
