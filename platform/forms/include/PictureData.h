#pragma once
// PictureData: the pictures that a form description stores, decoded into pixels.
//
// A stored picture is a block of bytes: the picture's class name with a byte for
// its length in front, then the picture's file. The one class read here is
// TIcon, whose file is an .ico file:
//
//     05 54 49 63 6F 6E          "TIcon"
//     00 00 01 00 01 00          ICONDIR: reserved, type 1 (icon), one image
//     20 20 10 00 ...            ICONDIRENTRY: 32 x 32, 16 colours, size and offset
//     28 00 00 00 ...            BITMAPINFOHEADER, with the height doubled
//     palette, colour rows, mask rows
//
// The colour rows hold palette indices of 1, 4 or 8 bits, the mask rows one bit a
// pixel (1: transparent); both run from the bottom row up, each row padded to a
// multiple of 4 bytes. Of an .ico file with several images, the first is read.
//
// The bytes come from outside: every offset and size is checked before it is
// used, and anything that does not fit throws EReadError with one of the messages
// below. Nothing here allocates more than the 256 x 256 pixels of the largest icon.

#include "Exceptions.h"

#include <cstdint>
#include <span>
#include <vector>

// Pixels from the top row down, each 0xAARRGGBB; alpha is 0 (transparent) or 255.
struct PicturePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

inline constexpr const char* kPictureEndsEarly = "Picture data ends early";
inline constexpr const char* kUnsupportedPicture = "Unsupported picture format";
inline constexpr const char* kInvalidIcon = "Invalid icon image";

// A stored picture: its class name, then its file.
PicturePixels ReadPictureData(std::span<const std::uint8_t> data);

// The first image of an .ico file.
PicturePixels ReadIconFile(std::span<const std::uint8_t> file);
