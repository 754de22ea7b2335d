// The stored-picture reader on any bytes, read both as a stored picture (class
// name, then file) and as an .ico file.
//
// Properties: each reading gives EReadError with one of the reader's three
// messages, or a picture of 1 to 256 pixels each way with one pixel per place,
// every pixel either fully transparent (0) or opaque.

#include "PictureData.h"

#include "Exceptions.h"
#include "FuzzCheck.h"

#include <cstdint>
#include <span>
#include <string>

namespace {

template <typename Reader>
void CheckPicture(Reader read, std::span<const std::uint8_t> bytes)
{
    PicturePixels picture;
    try {
        picture = read(bytes);
    } catch (const EReadError& error) {
        const std::string& message = error.Message();
        FUZZ_CHECK(message == kPictureEndsEarly || message == kUnsupportedPicture || message == kInvalidIcon);
        return;
    }
    FUZZ_CHECK(picture.width >= 1 && picture.width <= 256);
    FUZZ_CHECK(picture.height >= 1 && picture.height <= 256);
    FUZZ_CHECK(picture.argb.size() == static_cast<std::size_t>(picture.width) * picture.height);
    for (const std::uint32_t pixel : picture.argb)
        FUZZ_CHECK(pixel == 0 || pixel >> 24 == 0xFF);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    CheckPicture(ReadPictureData, bytes);
    CheckPicture(ReadIconFile, bytes);
    return 0;
}
