#include "PictureImage.h"

#include <cstring>

QImage PictureImage(const PicturePixels& pixels)
{
    // Both hold each pixel as the 32-bit number 0xAARRGGBB, row after row, so the
    // rows are copied as they are.
    QImage image(pixels.width, pixels.height, QImage::Format_ARGB32);
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * sizeof(std::uint32_t);
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(image.scanLine(y), pixels.argb.data() + static_cast<std::size_t>(y) * pixels.width, rowBytes);
    return image;
}
