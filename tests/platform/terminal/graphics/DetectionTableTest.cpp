// The detection table beside the detection code, row by row: the replies
// taken as the inquiry takes them, and what is chosen from them.
#include "platform/terminal/graphics/DetectionTable.h"
#include "platform/terminal/graphics/MosaicDetection.h"

#include <gtest/gtest.h>

#include <set>

namespace orvex {
namespace {

using testing::cellsName;
using testing::DetectionRow;
using testing::detectionTable;
using testing::imagesName;

// Plays one row through the inquiry: start it with the row's environment, feed the replies in
// table order, then choose from the collected answers. The sizes are the same for every row, so
// results differ only by environment, replies and the choice given.
GraphicsCapabilities chosenFor(const DetectionRow& row, GraphicsChoice choice = GraphicsChoice::Automatic) {
    TerminalInquiry inquiry;
    inquiry.start(row.environment, choice, true, 0);
    for (const std::string& reply : row.replies) {
        inquiry.take(reply);
    }
    return chooseGraphics(inquiry.answers(), choice, row.environment, PixelSize{80, 25}, PixelSize{});
}

TEST(DetectionTable, EachTerminalGetsTheImagesAndCellsItsRowSays) {
    const std::vector<DetectionRow> rows = detectionTable();
    // With no rows the loop below would compare nothing, so an empty table has to fail here.
    ASSERT_FALSE(rows.empty());
    std::set<std::string> cellsSeen;
    for (const DetectionRow& row : rows) {
        const GraphicsCapabilities chosen = chosenFor(row);
        EXPECT_EQ(imagesName(chosen.protocol), row.images) << row.terminal;
        EXPECT_EQ(cellsName(chosen.mosaic), row.cells) << row.terminal;
        cellsSeen.insert(row.cells);
    }
    // cellsName knows three words, and each row's word has just been compared with one of them, so
    // three different words mean that no kind of cell is missing from the table.
    EXPECT_EQ(cellsSeen.size(), 3u) << "the table names every kind of cell";
}

TEST(DetectionTable, AForcedMosaicHoldsAnywhereAndAsksNothingOfTheTerminal) {
    for (const DetectionRow& row : detectionTable()) {
        // The row's replies are still fed in, even those of a terminal that would get kitty or
        // sixel images. The forced choice has to win over them, giving Blocks as the protocol and
        // the requested mosaic.
        const GraphicsCapabilities sextants = chosenFor(row, GraphicsChoice::Sextants);
        EXPECT_EQ(sextants.protocol, GraphicsProtocol::Blocks) << row.terminal;
        EXPECT_EQ(sextants.mosaic, CellMosaic::Sextants) << row.terminal;
        EXPECT_EQ(chosenFor(row, GraphicsChoice::Octants).mosaic, CellMosaic::Octants) << row.terminal;
        EXPECT_EQ(chosenFor(row, GraphicsChoice::Blocks).mosaic, CellMosaic::HalfBlocks) << row.terminal;
        // A fresh inquiry, since only the text returned by start matters here: an empty one means
        // there is nothing to send to the terminal.
        TerminalInquiry inquiry;
        EXPECT_EQ(inquiry.start(row.environment, GraphicsChoice::Octants, false, 0), "") << row.terminal;
    }
}

TEST(DetectionTable, InsideTmuxEachCaseGetsTheImagesAndTheLineItsRowSays) {
    const std::vector<testing::TmuxRow> rows = testing::tmuxTable();
    ASSERT_FALSE(rows.empty());
    for (const testing::TmuxRow& row : rows) {
        // No inquiry runs for these rows: the facts, the choice and the answers go straight to the
        // chooser. An empty line in the table demands an empty reason.
        const TmuxGraphics chosen = chooseTmuxGraphics(row.facts, row.choice, row.answers);
        EXPECT_EQ(imagesName(chosen.protocol), row.images) << row.case_;
        EXPECT_EQ(chosen.reason, row.line) << row.case_;
    }
}

TEST(MosaicDetection, VersionsAtTheirEdges) {
    // Pairs on both sides of a limit show where the cells change. For kitty, 0.18.99 still gets
    // half blocks and 0.19.0 sextants; 1.0.0 gets octants although its minor number is 0, so the
    // major number must count too. For VTE the steps are at 6000 and 7800. Values that are not
    // plain numbers, such as 0.78 and 78x, fall back to half blocks.
    const struct {
        const char* version;
        const char* vteVersion;
        CellMosaic expected;
    } cases[] = {
        {"kitty(0.39.9)", "", CellMosaic::Sextants},
        {"kitty(0.19.0)", "", CellMosaic::Sextants},
        {"kitty(0.18.99)", "", CellMosaic::HalfBlocks},
        {"kitty(1.0.0)", "", CellMosaic::Octants},
        {"kitty()", "", CellMosaic::HalfBlocks},
        {"", "7799", CellMosaic::Sextants},
        {"", "6000", CellMosaic::Sextants},
        {"", "5999", CellMosaic::HalfBlocks},
        {"", "0.78", CellMosaic::HalfBlocks},
        {"", "78x", CellMosaic::HalfBlocks},
        {"VTE(7800)", "7800", CellMosaic::Octants},
    };
    for (const auto& example : cases) {
        TerminalAnswers answers;
        // An empty version leaves the field at its default, so those cases are decided by the
        // environment's VTE version and not by an answer.
        if (*example.version != '\0') {
            answers.version = example.version;
        }
        TerminalEnvironment environment{"xterm-256color", "", false};
        environment.program.vteVersion = example.vteVersion;
        EXPECT_EQ(drawnMosaic(answers, environment), example.expected)
            << example.version << example.vteVersion;
    }
}

} // namespace
} // namespace orvex
