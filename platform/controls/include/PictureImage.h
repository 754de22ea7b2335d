#pragma once
// A picture decoded by PictureData.h as the toolkit's image, transparency
// included: what a TImage draws, and the program icon.

#include "PictureData.h"

#include <QImage>

QImage PictureImage(const PicturePixels& pixels);
