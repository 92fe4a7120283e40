/*
 * Drives a Console through its two graphics modes by drawing and printing, then reads back the
 * frame's pixels, its display setting for colour 0 and its record of which cells hold characters.
 * One fixture joins a scripted device and a pattern font source to the console, so the expected
 * glyph pixels come from the same pattern function as the font. Pixels count from 0 while text
 * rows and columns count from 1, so the expectations convert between the two. Separate tests cover
 * when fonts are requested and whether the colour tables hold the standard values.
 */
#include "console/Console.h"
#include "console/EgaColours.h"
#include "console/GraphicsColours.h"
#include "console/VgaPalette.h"
#include "support/PatternFonts.h"
#include "support/ScreenText.h"
#include "support/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace orvex {
namespace {

// The console is built from the device and the fonts, so both must stay declared before it:
// members are initialised in declaration order and destroyed in reverse.
struct GraphicsScreenTest : ::testing::Test {
    testing::ScriptedDevice device;
    testing::PatternFonts fonts;
    Console console{device, fonts};
    const PixelScreen& pixels() const { return console.frame().pixels; }

    // The pixels of one text cell, row by row, as 0 (colour 0) or the expected colour.
    void expectCellShows(int row, int column, std::uint8_t character, std::uint8_t colour) {
        // A cell's top left pixel is ((column - 1) * 8, (row - 1) * height). In the 14-pixel mode,
        // row 6 and column 29 give x 224 and y 70.
        const int height = pixels().cellHeight();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The highest bit of a pattern row is the leftmost pixel, so 0x80 is shifted right
                // by x.
                const bool set = (testing::PatternFonts::row(character, y) & (0x80 >> x)) != 0;
                // A failed ASSERT leaves only this helper; the calling test carries on with its
                // next statement.
                ASSERT_EQ(pixels().pixel((column - 1) * 8 + x, (row - 1) * height + y), set ? colour : 0)
                    << "cell " << row << "," << column << " pixel " << x << "," << y;
            }
        }
    }
};

TEST_F(GraphicsScreenTest, ModesHaveTheirSizesAndSwitchingClearsToBlack) {
    console.setDisplayMode(DisplayMode::Graphics640x350);
    EXPECT_EQ(pixels().width(), 640);
    EXPECT_EQ(pixels().height(), 350);
    EXPECT_EQ(pixels().cellHeight(), 14);
    EXPECT_EQ(console.columns(), 80);
    // The far corner and colour 0 both get values other than their defaults, so that a kept
    // picture and a cleared one can be told apart.
    console.fillBox(0, 0, 639, 349, 3);
    console.setBackgroundColour(5);
    // Asking for the mode already shown keeps the picture.
    console.setDisplayMode(DisplayMode::Graphics640x350);
    EXPECT_EQ(pixels().pixel(639, 349), 3);
    EXPECT_EQ(pixels().colourZeroDisplay, 5);

    console.setDisplayMode(DisplayMode::Graphics320x200);
    EXPECT_EQ(pixels().width(), 320);
    EXPECT_EQ(pixels().height(), 200);
    EXPECT_EQ(pixels().cellHeight(), 8);
    EXPECT_EQ(console.columns(), 40);
    // A real mode change also puts colour 0 back to black; the 5 chosen in the other mode does not
    // carry over.
    EXPECT_EQ(pixels().colourZeroDisplay, 0);
    // ASSERT stops at the first wrong pixel, where EXPECT could report up to 64000 of them.
    for (const auto colour : pixels().pixels()) {
        ASSERT_EQ(colour, 0);
    }
}

TEST_F(GraphicsScreenTest, LinesDrawBothEndPointsInAnyDirection) {
    console.setDisplayMode(DisplayMode::Graphics320x200);
    // This line runs leftwards and upwards, 270 across and 75 up, so x is the axis with one pixel
    // for each step.
    console.drawLine(295, 175, 25, 100, 40);
    EXPECT_EQ(pixels().pixel(295, 175), 40);
    EXPECT_EQ(pixels().pixel(25, 100), 40);
    // One pixel per column on a shallow line.
    int drawn = 0;
    // Column 160 is halfway between 25 and 295, where the exact height is 137.5. Rows 137 and 138
    // are equally near, so the pixels are counted and no particular row is demanded.
    for (int y = 0; y < 200; ++y) {
        drawn += pixels().pixel(160, y) == 40 ? 1 : 0;
    }
    EXPECT_EQ(drawn, 1);
    // A line whose ends coincide still sets its one pixel.
    console.drawLine(10, 10, 10, 10, 41);
    EXPECT_EQ(pixels().pixel(10, 10), 41);
    // Off-screen parts are clipped.
    console.drawLine(-5, 199, 400, 199, 42);
    EXPECT_EQ(pixels().pixel(0, 199), 42);
    EXPECT_EQ(pixels().pixel(319, 199), 42);
}

TEST_F(GraphicsScreenTest, SlantedLinesAreClippedPointByPointAndTakeTheCellsTheyCross) {
    console.setDisplayMode(DisplayMode::Graphics640x350);
    console.setColours(14);
    console.moveCursor(1, 1);
    console.printLine("ABCD");
    console.printLine("EFGH");
    // Half a pixel down for each one across, starting off the screen's top left.
    console.drawLine(-10, -5, 20, 10, 5);
    // Clipping must not bend the line. Its exact height is x / 2, and |2y - x| <= 1 allows half a
    // pixel of rounding: at x 5 both y 2 and y 3 pass. Scanning 14 rows is enough because the line
    // ends at y 10.
    for (int x = 0; x <= 20; ++x) {
        int drawn = 0;
        for (int y = 0; y < 14; ++y) {
            if (pixels().pixel(x, y) == 5) {
                ++drawn;
                EXPECT_LE(std::abs(2 * y - x), 1) << x << "," << y;
            }
        }
        EXPECT_EQ(drawn, 1) << "column " << x;
    }
    EXPECT_EQ(pixels().pixel(20, 10), 5);
    // Cells are 8 wide, so x 0 to 20 touches columns 1 to 3, and y up to 10 stays in row 1. The D
    // in column 4 and the whole second row therefore remain characters.
    EXPECT_FALSE(pixels().holdsCharacter(1, 1));
    EXPECT_FALSE(pixels().holdsCharacter(1, 3));
    EXPECT_TRUE(pixels().holdsCharacter(1, 4));
    EXPECT_TRUE(pixels().holdsCharacter(2, 1));
    // Both ends on the screen, down and to the left: it crosses row 2 in cells 5 to 3.
    console.drawLine(40, 10, 20, 30, 6);
    EXPECT_EQ(pixels().pixel(40, 10), 6);
    EXPECT_EQ(pixels().pixel(30, 20), 6);
    EXPECT_EQ(pixels().pixel(20, 30), 6);
    // Here x + y is 50 all along. Row 1 ends at y 13, where x is 37 and still in column 5, so the
    // D at column 4 survives. Row 2 covers y 14 to 27, which is x 36 down to 23, or columns 5 to
    // 3: G and H are taken and F is not.
    EXPECT_TRUE(pixels().holdsCharacter(1, 4));
    EXPECT_FALSE(pixels().holdsCharacter(2, 3));
    EXPECT_FALSE(pixels().holdsCharacter(2, 4));
    EXPECT_TRUE(pixels().holdsCharacter(2, 2));
}

TEST_F(GraphicsScreenTest, BoxesTakeTheirCornersInEitherOrder) {
    console.setDisplayMode(DisplayMode::Graphics640x350);
    // The bottom right corner is given first. The checks below take the four corners, two edge
    // points, one point inside and two points just outside.
    console.drawBox(250, 90, 200, 50, 4);
    for (const auto& [x, y] : {std::pair{200, 50}, {250, 50}, {200, 90}, {250, 90}, {225, 50}, {200, 70}}) {
        EXPECT_EQ(pixels().pixel(x, y), 4) << x << "," << y;
    }
    EXPECT_EQ(pixels().pixel(225, 70), 0);
    EXPECT_EQ(pixels().pixel(199, 50), 0);
    EXPECT_EQ(pixels().pixel(251, 90), 0);
    // A box whose corners share a row is that row.
    console.drawBox(27, 175, 293, 173, 9);
    // The corners give rows 173 to 175, so row 174 is the only one inside: it is empty at x 100
    // but set at x 27, on the left edge.
    EXPECT_EQ(pixels().pixel(100, 173), 9);
    EXPECT_EQ(pixels().pixel(100, 174), 0);
    EXPECT_EQ(pixels().pixel(27, 174), 9);
}

TEST_F(GraphicsScreenTest, FilledBoxesAreClippedAtTheScreensEdge) {
    console.setDisplayMode(DisplayMode::Graphics640x350);
    // The first corner lies one pixel beyond the last column and row. The fill must stop at (639,
    // 349) and must not wrap round into column 0 or row 0.
    console.fillBox(640, 350, 1, 1, 3);
    EXPECT_EQ(pixels().pixel(1, 1), 3);
    EXPECT_EQ(pixels().pixel(639, 349), 3);
    EXPECT_EQ(pixels().pixel(0, 200), 0);
    EXPECT_EQ(pixels().pixel(300, 0), 0);
    // Colour numbers beyond the mode's 16 use their low bits.
    console.fillBox(5, 5, 5, 5, 0x13);
    EXPECT_EQ(pixels().pixel(5, 5), 3);
}

TEST_F(GraphicsScreenTest, CharactersPaintTheirCellInTheForegroundOnColourZero) {
    console.setDisplayMode(DisplayMode::Graphics640x350);
    // A picture in colour 3 lies underneath, so a cell painted with colour 0 differs from one that
    // was never printed.
    console.fillBox(0, 0, 639, 349, 3);
    console.setColours(14);
    console.moveCursor(6, 28);
    console.printLine(" 17 ");
    expectCellShows(6, 29, '1', 14);
    expectCellShows(6, 30, '7', 14);
    // A printed blank paints its cell in colour 0.
    expectCellShows(6, 28, ' ', 14);
    expectCellShows(6, 31, ' ', 14);
    // This is the first pixel of column 32, right after the four printed cells, and still shows
    // the fill.
    EXPECT_EQ(pixels().pixel(8 * 31, 14 * 5), 3);
    EXPECT_TRUE(pixels().holdsCharacter(6, 29));
    EXPECT_FALSE(pixels().holdsCharacter(6, 32));
    EXPECT_EQ(testing::rowText(console.frame(), 6, 28, 31), " 17 ");
    EXPECT_EQ(console.cursorRow(), 7);

    // Drawing over a cell makes it part of the picture again.
    console.drawLine(8 * 28, 14 * 5, 8 * 28, 14 * 5, 4);
    // The line was a single pixel, the top left one of column 29. One pixel is enough to take a
    // cell, and its neighbour is not affected.
    EXPECT_FALSE(pixels().holdsCharacter(6, 29));
    EXPECT_TRUE(pixels().holdsCharacter(6, 30));
}

TEST_F(GraphicsScreenTest, TitleModeCellsAreEightByEightOnFortyColumnsAndWrap) {
    console.setDisplayMode(DisplayMode::Graphics320x200);
    // Unlike the 16-colour mode, this one keeps a number such as 70 whole, for text as well as for
    // drawing.
    console.setColours(70);
    console.moveCursor(7, 8);
    console.printText("Orvex");
    expectCellShows(7, 8, 'O', 70);
    // The 41st character of a row goes on at column 1 of the next one.
    console.moveCursor(3, 40);
    console.printText("AB");
    expectCellShows(3, 40, 'A', 70);
    expectCellShows(4, 1, 'B', 70);
    EXPECT_EQ(console.cursorRow(), 4);
    EXPECT_EQ(console.cursorColumn(), 2);
}

TEST_F(GraphicsScreenTest, TheWindowScrollsAndClearsPixelsAndCharacters) {
    console.setDisplayMode(DisplayMode::Graphics640x350);
    console.setTextWindow(20, 22);
    console.setColours(13);
    // Setting the window has put the cursor on its top row, so A goes to row 20 and B to row 21.
    console.printLine("A");
    console.printLine("B");
    console.fillBox(100, 14 * 21, 100, 14 * 21, 9); // a pixel on row 22
    console.printLine("C"); // ended on the bottom row: the window scrolls and A is lost
    expectCellShows(20, 1, 'B', 13);
    expectCellShows(21, 1, 'C', 13);
    EXPECT_TRUE(pixels().holdsCharacter(20, 1));
    // Row 22 starts at y 294 and row 21 at y 280: the scroll moves pixels by one cell height, and
    // the freed bottom row is colour 0.
    EXPECT_EQ(pixels().pixel(100, 14 * 20), 9) << "the drawn pixel moved up with its row";
    EXPECT_FALSE(pixels().holdsCharacter(22, 1));
    EXPECT_EQ(pixels().pixel(100, 14 * 21), 0);
    EXPECT_EQ(console.cursorRow(), 22);

    console.fillBox(0, 0, 639, 349, 3);
    console.moveCursor(21, 1);
    console.printText("X");
    console.clearTextWindow();
    EXPECT_FALSE(pixels().holdsCharacter(21, 1));
    // Window rows 20 to 22 cover y 266 to 307. The checks take the first and last pixel lines
    // inside and the lines directly above and below.
    EXPECT_EQ(pixels().pixel(0, 14 * 19), 0);
    EXPECT_EQ(pixels().pixel(639, 14 * 22 - 1), 0);
    EXPECT_EQ(pixels().pixel(0, 14 * 19 - 1), 3) << "rows above the window stay";
    EXPECT_EQ(pixels().pixel(0, 14 * 22), 3) << "rows below the window stay";
    EXPECT_EQ(console.cursorRow(), 20);
}

TEST_F(GraphicsScreenTest, LineInputEchoesAndErasesInCells) {
    device.type("7\b9\n");
    console.setDisplayMode(DisplayMode::Graphics640x350);
    console.setColours(4);
    console.moveCursor(10, 28);
    (void)console.readKey(true);
    // Reading a key leaves the cursor in place, so the "? " below starts at column 28 and the 7
    // lands in column 30, the cell that is then erased.
    EXPECT_EQ(console.frame().cursorRow, 10);
    console.printText("? ");
    console.printText("7");
    console.eraseBackward();
    expectCellShows(10, 30, ' ', 4);
    expectCellShows(10, 28, '?', 4);
}

// Reading fonts takes time at start-up: the text mode and drawing need none,
// and each cell height is asked for once.
TEST_F(GraphicsScreenTest, FontsAreAskedForWhenAGraphicsModeFirstPrints) {
    console.resetScreen();
    console.printLine("text mode");
    console.setDisplayMode(DisplayMode::Graphics320x200);
    console.drawBox(10, 10, 100, 100, 20);
    EXPECT_TRUE(fonts.requests().empty());
    console.printText("A");
    console.printText("B");
    console.setDisplayMode(DisplayMode::Graphics640x350);
    console.printText("C");
    console.setDisplayMode(DisplayMode::Graphics320x200);
    console.printText("D");
    // Going back to the 8-pixel mode adds no third request, so a font must be kept for each cell
    // height and not just for the current mode.
    EXPECT_EQ(fonts.requests(), (std::vector<int>{8, 14}));
}

// A first font that lacks 'Z' and says others could have it; the whole font has every shape.
class SplitFonts final : public FontSource {
  public:
    CellFont cellFont(int height) override {
        wholeRequests.push_back(height);
        return patterns.cellFont(height);
    }
    CellFont firstCellFont(int height) override {
        // The pattern font is called directly and not through cellFont, so building the first font
        // does not count as a request for the whole one.
        const CellFont whole = patterns.cellFont(height);
        std::vector<std::uint8_t> rows;
        std::vector<bool> found;
        for (int character = 0; character < 256; ++character) {
            const bool lacking = character == 'Z';
            for (const std::uint8_t row : whole.shape(static_cast<std::uint8_t>(character))) {
                // Rows lie end to end in character order, so the lacking character still needs its
                // zero rows. Without them every later character would take its shape from the
                // wrong place.
                rows.push_back(lacking ? 0 : row);
            }
            found.push_back(!lacking);
        }
        return CellFont(height, std::move(rows), std::move(found), false);
    }
    testing::PatternFonts patterns;
    std::vector<int> wholeRequests;
};

TEST(GraphicsScreenFonts, TheWholeFontIsReadOnlyForACharacterTheFirstLacks) {
    testing::ScriptedDevice device;
    SplitFonts fonts;
    Console console{device, fonts};
    console.setDisplayMode(DisplayMode::Graphics320x200);
    console.printText("AB");
    EXPECT_TRUE(fonts.wholeRequests.empty()) << "the first font has them";
    console.printText("Z");
    EXPECT_EQ(fonts.wholeRequests, (std::vector<int>{8}));
    const PixelScreen& pixels = console.frame().pixels;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool set = (testing::PatternFonts::row('Z', y) & (0x80 >> x)) != 0;
            // Z is the third character printed, so its cell starts at x 16. It must show its real
            // shape and not the blank rows of the first font.
            ASSERT_EQ(pixels.pixel(2 * 8 + x, y) != 0, set) << "pixel " << x << "," << y;
        }
    }
    console.printText("Z");
    EXPECT_EQ(fonts.wholeRequests.size(), 1u) << "read once";
}

TEST_F(GraphicsScreenTest, ClearScreenKeepsTheChosenColourZero) {
    console.setDisplayMode(DisplayMode::Graphics640x350);
    // In a graphics mode the second colour changes how colour 0 is displayed; the stored pixels
    // keep their numbers.
    console.setColours(14, 5);
    EXPECT_EQ(pixels().colourZeroDisplay, 5);
    console.fillBox(0, 0, 639, 349, 3);
    console.printText("Z");
    console.clearScreen();
    EXPECT_EQ(pixels().pixel(300, 300), 0);
    EXPECT_FALSE(pixels().holdsCharacter(1, 1));
    EXPECT_EQ(pixels().colourZeroDisplay, 5);
    // Colour 0 is looked up through the chosen 5, which is magenta. After the change back to 0 it
    // is black, and other numbers such as 6 are not affected.
    EXPECT_EQ(graphicsColour(console.frame(), 0), (Rgb{0xAA, 0x00, 0xAA}));
    console.setColours(14, 0);
    EXPECT_EQ(graphicsColour(console.frame(), 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(graphicsColour(console.frame(), 6), (Rgb{0xAA, 0x55, 0x00}));
    EXPECT_EQ(graphicsColour(console.frame(), 11), (Rgb{0x55, 0xFF, 0xFF}));
}

// The reference files of standard colour values, where the machine has them.
std::string referenceFile(const char* name) {
    // If the file cannot be opened nothing is copied and the result is empty, so the loops that
    // read it run zero times.
    std::ifstream file(std::string("/work/shared/reference/") + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(GraphicsColourTables, HoldTheStandardValues) {
    // Landmarks of the VGA default palette: the PC colours, the grey ramp, the hue ramps, the black tail.
    EXPECT_EQ(vgaColour(6), (Rgb{0xAA, 0x55, 0x00}));
    EXPECT_EQ(vgaColour(16), (Rgb{0, 0, 0}));
    EXPECT_EQ(vgaColour(31), (Rgb{255, 255, 255}));
    EXPECT_EQ(vgaColour(32), (Rgb{0, 0, 255}));
    EXPECT_EQ(vgaColour(40), (Rgb{255, 0, 0}));
    EXPECT_EQ(vgaColour(255), (Rgb{0, 0, 0}));
    EXPECT_EQ(egaColours[20], (Rgb{0xAA, 0x55, 0x00}));
    EXPECT_EQ(egaColours[63], (Rgb{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(egaColours[5], (Rgb{0xAA, 0x00, 0xAA}));
    // The 16 PC colours reach the 64-entry table through the default registers, but are the first
    // 16 entries of the 256-entry one.
    for (int number = 0; number < 16; ++number) {
        EXPECT_EQ(egaColours[egaDefaultRegisters[number]], palette16[number]) << number;
        EXPECT_EQ(vgaColour(number), palette16[number]) << number;
    }

    std::istringstream vga(referenceFile("vga256.txt"));
    int checked = 0;
    for (std::string line; std::getline(vga, line);) {
        int index = 0, red = 0, green = 0, blue = 0;
        // Blank lines, # lines and lines without all four numbers are skipped and not counted.
        if (line.empty() || line[0] == '#' ||
            std::sscanf(line.c_str(), "%d %d %d %d", &index, &red, &green, &blue) != 4) {
            continue;
        }
        EXPECT_EQ(vgaColour(index), (Rgb{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                                         static_cast<std::uint8_t>(blue)}))
            << index;
        ++checked;
    }
    std::istringstream ega(referenceFile("ega64.txt"));
    for (std::string line; std::getline(ega, line);) {
        int index = 0, red = 0, green = 0, blue = 0;
        // Seven characters and the terminator fit exactly. The column is read only to get past it
        // to the colour values.
        char bits[8] = {};
        if (line.empty() || line[0] == '#' ||
            std::sscanf(line.c_str(), "%d %7s %d %d %d", &index, bits, &red, &green, &blue) != 5) {
            continue;
        }
        EXPECT_EQ(egaColours[static_cast<std::size_t>(index)],
                  (Rgb{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                       static_cast<std::uint8_t>(blue)}))
            << index;
        ++checked;
    }
    // Both files or neither: one alone, or a line that did not parse, gives a count other than 0
    // or 320 and fails.
    EXPECT_TRUE(checked == 0 || checked == 256 + 64) << checked;
}

} // namespace
} // namespace orvex
