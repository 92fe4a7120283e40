#pragma once

#include "platform/terminal/graphics/IndexedImage.h"

#include <string>

namespace orvex {

// The image as a PNG file of 8-bit colour numbers with a palette of the
// colours it uses, in the order of their colour numbers.
std::string encodePng(const IndexedImage& image);

} // namespace orvex
