#include "PictureImage.h"

QImage PictureImage(const PicturePixels& pixels)
{
    QImage image(pixels.width, pixels.height, QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            image.setPixel(x, y, pixels.argb[static_cast<std::size_t>(y) * pixels.width + x]);
    return image;
}
