#include "PictureData.h"

#include <string_view>

namespace {

// Little-endian fields of a byte block, each read only after a bounds check.
// Offsets are counted in 64 bits, so that no sum of two 32-bit fields wraps.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint64_t Size() const { return bytes_.size(); }

    std::uint8_t U8(std::uint64_t offset) const { return Field(offset, 1)[0]; }
    std::uint16_t U16(std::uint64_t offset) const
    {
        const auto b = Field(offset, 2);
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    }
    std::uint32_t U32(std::uint64_t offset) const
    {
        const auto b = Field(offset, 4);
        return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    std::int32_t I32(std::uint64_t offset) const { return static_cast<std::int32_t>(U32(offset)); }

    // The bytes from offset on, count of them.
    std::span<const std::uint8_t> Field(std::uint64_t offset, std::uint64_t count) const
    {
        if (offset > bytes_.size() || count > bytes_.size() - offset)
            throw EReadError(kPictureEndsEarly);
        return bytes_.subspan(offset, count);
    }

private:
    std::span<const std::uint8_t> bytes_;
};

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
PicturePixels ReadIconImage(const Bytes image)
{
    constexpr std::uint32_t kInfoHeaderSize = 40;
    constexpr std::uint32_t kRgbCompression = 0; // BI_RGB: no compression
    constexpr std::string_view kPngSignature = "\x89PNG";

    const auto start = image.Field(0, 4);
    if (std::string_view(reinterpret_cast<const char*>(start.data()), 4) == kPngSignature)
        throw EReadError(kUnsupportedPicture);

    const std::uint32_t headerSize = image.U32(0);
    const std::int32_t width = image.I32(4);
    const std::int32_t doubledHeight = image.I32(8); // colour rows and mask rows
    const std::uint16_t planes = image.U16(12);
    const std::uint16_t bitsPerPixel = image.U16(14);
    const std::uint32_t compression = image.U32(16);
    std::uint32_t colours = image.U32(32);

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
    const auto palette = image.Field(headerSize, colours * 4ull);
    const auto colourRows = image.Field(headerSize + palette.size(), colourRowBytes * height);
    const auto maskRows = image.Field(headerSize + palette.size() + colourRows.size(), maskRowBytes * height);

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

    const Bytes bytes(file);
    const std::uint16_t reserved = bytes.U16(0);
    const std::uint16_t type = bytes.U16(2);
    const std::uint16_t count = bytes.U16(4);
    if (reserved != 0 || type != kIconType || count == 0)
        throw EReadError(kInvalidIcon);
    bytes.Field(kDirectorySize, count * kEntrySize); // every entry is there

    const std::uint32_t imageSize = bytes.U32(kDirectorySize + 8);
    const std::uint32_t imageOffset = bytes.U32(kDirectorySize + 12);
    return ReadIconImage(Bytes(bytes.Field(imageOffset, imageSize)));
}

PicturePixels ReadPictureData(std::span<const std::uint8_t> data)
{
    constexpr std::string_view kIconClass = "TIcon";

    const Bytes bytes(data);
    const std::uint8_t nameLength = bytes.U8(0);
    const auto name = bytes.Field(1, nameLength);
    if (std::string_view(reinterpret_cast<const char*>(name.data()), name.size()) != kIconClass)
        throw EReadError(kUnsupportedPicture);
    return ReadIconFile(data.subspan(1 + nameLength));
}
