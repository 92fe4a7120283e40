#pragma once

#include "platform/terminal/graphics/IndexedImage.h"

#include <string>

namespace orvex {

// The image as one sixel string (DCS ... ST), with a colour register for
// each colour number it uses, numbered from 0 in the order of the colour
// numbers. Every pixel is drawn, so nothing behind the image shows through.
std::string encodeSixel(const IndexedImage& image);

// How many colour registers encodeSixel needs for the image.
int sixelRegistersNeeded(const IndexedImage& image);

} // namespace orvex
