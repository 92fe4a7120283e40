// Each encoder's output read back with a decoder of the test's own and
// compared, pixel for pixel, with the frame it was made from.
#include "platform/terminal/graphics/Base64.h"
#include "platform/terminal/graphics/ImageDecoders.h"
#include "platform/terminal/graphics/IndexedImage.h"
#include "platform/terminal/graphics/PngEncoder.h"
#include "platform/terminal/graphics/SixelEncoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvex {
namespace {

using testing::DecodedImage;

// The dice roller's ground: a red strip over cyan, the leftmost column left
// black, a die box, a few characters' worth of speckle, colour 0 magenta.
Frame diceFrame() {
    Frame frame;
    frame.mode = DisplayMode::Graphics640x350;
    frame.pixels.reset(640, 350, 8, 14);
    for (int y = 0; y < 350; ++y) {
        for (int x = 1; x < 640; ++x) {
            frame.pixels.setPixel(x, y, y <= 10 ? 4 : 3);
        }
    }
    for (int x = 200; x <= 250; ++x) {
        frame.pixels.setPixel(x, 50, 4);
        frame.pixels.setPixel(x, 90, 4);
    }
    for (int y = 50; y <= 90; ++y) {
        frame.pixels.setPixel(200, y, 4);
        frame.pixels.setPixel(250, y, 4);
    }
    for (int i = 0; i < 3000; ++i) {
        frame.pixels.setPixel((i * 37) % 640, 100 + (i * 11) % 200, static_cast<std::uint8_t>(i % 16));
    }
    frame.pixels.colourZeroDisplay = 5;
    return frame;
}

// The title's mode with every one of the 256 colours, in runs and single pixels.
Frame titleFrame() {
    Frame frame;
    frame.mode = DisplayMode::Graphics320x200;
    frame.pixels.reset(320, 200, 8, 8);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int colour = y < 100 ? (x / 5 + y) % 256 : (x * 7 + y * 13) % 256;
            frame.pixels.setPixel(x, y, static_cast<std::uint8_t>(colour));
        }
    }
    return frame;
}

void expectSamePixels(const IndexedImage& image, const DecodedImage& decoded, int tolerance) {
    ASSERT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.width, image.width);
    ASSERT_EQ(decoded.height, image.height);
    int wrong = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb expected = image.palette[image.at(x, y)];
            const Rgb actual = decoded.at(x, y);
            const bool close = decoded.isDrawn(x, y) && std::abs(expected.red - actual.red) <= tolerance &&
                               std::abs(expected.green - actual.green) <= tolerance &&
                               std::abs(expected.blue - actual.blue) <= tolerance;
            if (!close && ++wrong <= 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(actual.red) << ","
                              << int(actual.green) << "," << int(actual.blue) << ", expected "
                              << int(expected.red) << "," << int(expected.green) << "," << int(expected.blue);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

struct Case {
    const char* name;
    Frame (*frame)();
    int width;
    int height;
};

void PrintTo(const Case& value, std::ostream* out) {
    *out << value.name;
}

class ImageEncoders : public ::testing::TestWithParam<Case> {};

// Sizes that a frame meets in real terminals: 1:1, rows doubled in part, both
// ways doubled, smaller than the frame, and a height that is no whole band.
INSTANTIATE_TEST_SUITE_P(Frames, ImageEncoders,
                         ::testing::Values(Case{"dice_640x350", diceFrame, 640, 350},
                                           Case{"dice_640x400", diceFrame, 640, 400},
                                           Case{"dice_720x475", diceFrame, 720, 475},
                                           Case{"title_640x400", titleFrame, 640, 400},
                                           Case{"title_320x200", titleFrame, 320, 200},
                                           Case{"title_250x149", titleFrame, 250, 149}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_P(ImageEncoders, SixelDecodesToTheFrameWithinAPercentStep) {
    const IndexedImage image = scaledFrameImage(GetParam().frame(), GetParam().width, GetParam().height);
    // The colours are percentages: 255 steps of the frame become 100 of sixel.
    expectSamePixels(image, testing::decodeSixel(encodeSixel(image)), 1);
}

TEST_P(ImageEncoders, PngDecodesToTheFrameExactly) {
    const IndexedImage image = scaledFrameImage(GetParam().frame(), GetParam().width, GetParam().height);
    expectSamePixels(image, testing::decodePng(encodePng(image)), 0);
}

TEST(SixelEncoder, ColoursThatDoNotOverlapShareAPassAndRunsAreRepeated) {
    const IndexedImage image = scaledFrameImage(diceFrame(), 640, 350);
    const std::string sixel = encodeSixel(image);
    // The red strip fills the first band but its leftmost column: black, then red in one pass.
    const std::size_t firstBand = sixel.find("#0~#");
    ASSERT_NE(firstBand, std::string::npos) << sixel.substr(0, 200);
    EXPECT_LT(sixel.find("!639~"), sixel.find('-')) << "the strip as one repeat";
    EXPECT_EQ(sixelRegistersNeeded(image), 16);
    // Far below a byte a pixel.
    EXPECT_LT(sixel.size(), 640u * 350u / 4u);
}

TEST(PngEncoder, ThePaletteHoldsOnlyTheColoursUsed) {
    const IndexedImage image = scaledFrameImage(diceFrame(), 640, 400);
    const std::string png = encodePng(image);
    const std::size_t palette = png.find("PLTE");
    ASSERT_NE(palette, std::string::npos);
    EXPECT_EQ(static_cast<unsigned char>(png[palette - 1]), 16u * 3u);
    EXPECT_LT(png.size(), 16000u);
}

// Colour numbers that tell where each pixel came from: the row, or half the column.
Frame tracerFrame(bool byRow) {
    Frame frame;
    frame.mode = DisplayMode::Graphics320x200;
    frame.pixels.reset(320, 200, 8, 8);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            frame.pixels.setPixel(x, y, static_cast<std::uint8_t>(byRow ? y : x / 2));
        }
    }
    return frame;
}

// Each frame row (or column) takes `scale` or `scale` + 1 image rows, in
// order, none left out: from the first to the last, up only by one.
void expectWholePixels(const std::vector<int>& shown, int frameSize) {
    const int scale = static_cast<int>(shown.size()) / frameSize;
    ASSERT_EQ(shown.front(), 0);
    ASSERT_EQ(shown.back(), frameSize - 1);
    int run = 1;
    for (std::size_t i = 1; i <= shown.size(); ++i) {
        if (i < shown.size() && shown[i] == shown[i - 1]) {
            ++run;
            continue;
        }
        EXPECT_TRUE(run == scale || run == scale + 1)
            << "frame line " << shown[i - 1] << " shows " << run << " times";
        if (i < shown.size()) {
            EXPECT_EQ(shown[i], shown[i - 1] + 1);
        }
        run = 1;
    }
}

TEST(ScaledFrameImage, EveryFrameRowAndColumnShowsInOrderAsAWholeNumberOfPixels) {
    for (const auto& [width, height] : {std::pair{640, 400}, {720, 475}, {320, 200}, {1000, 399}}) {
        const IndexedImage rows = scaledFrameImage(tracerFrame(true), width, height);
        std::vector<int> shownRows;
        for (int y = 0; y < height; ++y) {
            shownRows.push_back(rows.at(width - 1, y));
        }
        expectWholePixels(shownRows, 200);
        const IndexedImage columns = scaledFrameImage(tracerFrame(false), width, height);
        std::vector<int> shownColumns;
        for (int x = 0; x < width; x += 1) {
            shownColumns.push_back(columns.at(x, height - 1));
        }
        // Two frame columns to a colour number: the pairs show as one.
        expectWholePixels(shownColumns, 160);
    }
}

TEST(Base64, EncodesEachPadding) {
    EXPECT_EQ(base64(""), "");
    EXPECT_EQ(base64("f"), "Zg==");
    EXPECT_EQ(base64("fo"), "Zm8=");
    EXPECT_EQ(base64("foo"), "Zm9v");
    EXPECT_EQ(base64(std::string("\xff\x00\x10", 3)), "/wAQ");
}

} // namespace
} // namespace orvex
