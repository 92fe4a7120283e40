/*
 * Turns the Markdown tables of DETECTION.md into rows that tests can compare with what the
 * detection code chooses. Both readers go line by line, cut a row at its bars, and translate the
 * tokens of the second column into settings and answers. detectionTable stops at the first
 * second-level heading, while tmuxTable starts at the one for tmux and reads to the end of the
 * file. Unknown tokens and rows of the wrong width are reported as test failures, so the readers
 * belong inside a running test. The name functions give the words that the tables use for the
 * results.
 */
#include "platform/terminal/graphics/DetectionTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace orvex::testing {
namespace {

// Neighbouring separators give an empty part, but a separator at the very end gives none. So "| a
// | b | c | d | e |" makes six parts, the first empty, and a blank after the last bar would make a
// seventh.
std::vector<std::string> splitOn(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" `");
    const std::size_t last = text.find_last_not_of(" `");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// Tokens are cut at spaces, so a value writes its own spaces as underscores, which are turned back
// here. A token without an equals sign is all name, with an empty value, which is enough for TMUX.
void takeToken(const std::string& token, DetectionRow& row) {
    const std::size_t equals = token.find('=');
    const std::string name = token.substr(0, equals);
    std::string value = equals == std::string::npos ? "" : token.substr(equals + 1);
    for (char& c : value) {
        c = c == '_' ? ' ' : c;
    }
    TerminalEnvironment& environment = row.environment;
    if (name == "TERM") {
        environment.term = value;
    } else if (name == "TMUX") {
        environment.insideMultiplexer = true;
    } else if (name == "VTE_VERSION") {
        environment.program.vteVersion = value;
    } else if (name == "TERM_PROGRAM") {
        environment.program.termProgram = value;
    } else if (name == "XTVERSION") {
        row.replies.push_back("\x1bP>|" + value + "\x1b\\");
    } else if (name == "KITTY") {
        row.replies.push_back("\x1b_Gi=31;" + value + "\x1b\\");
    } else if (name == "DA1") {
        // The cell size goes in ahead of the device attributes, which must be the last reply. DA1
        // therefore has to be the last token of its row.
        row.replies.push_back("\x1b[6;16;8t");
        // The final letter may be left out in the table: 62;4 and 62;4c give the same reply.
        row.replies.push_back("\x1b[?" + value + (value.ends_with('c') ? "" : "c"));
    } else {
        ADD_FAILURE() << "a token the table test does not know: " << token;
    }
}

std::string detectionTablePath() {
    const char* data = std::getenv("ORVEX_TEST_DATA");
    return std::string(data != nullptr ? data : "tests/data") +
           "/../../src/platform/terminal/graphics/DETECTION.md";
}

} // namespace

std::vector<DetectionRow> detectionTable() {
    const std::string path = detectionTablePath();
    std::ifstream file(path);
    EXPECT_TRUE(file) << "cannot read " << path;
    std::vector<DetectionRow> rows;
    std::string line;
    bool header = true;
    while (std::getline(file, line)) {
        if (line.starts_with("## ")) {
            break; // the tables for inside tmux follow
        }
        if (!line.starts_with("| ")) {
            continue;
        }
        if (header || line.starts_with("|--")) {
            header = false;
            continue;
        }
        const std::vector<std::string> columns = splitOn(line, '|');
        // An empty column before the first bar: terminal, example, images, cells, why.
        EXPECT_EQ(columns.size(), 6u) << line;
        // EXPECT_EQ only records the failure and goes on, so this second check keeps the column
        // reads below within the vector.
        if (columns.size() != 6) {
            continue;
        }
        DetectionRow row;
        row.terminal = trimmed(columns[1]);
        for (const std::string& token : splitOn(trimmed(columns[2]), ' ')) {
            if (!token.empty()) {
                takeToken(token, row);
            }
        }
        row.images = trimmed(columns[3]);
        row.cells = trimmed(columns[4]);
        rows.push_back(row);
    }
    return rows;
}

// A file that cannot be opened gives no rows and no failure here, so the caller has to check for
// an empty result.
std::vector<TmuxRow> tmuxTable() {
    std::ifstream file(detectionTablePath());
    std::vector<TmuxRow> rows;
    std::string line;
    bool inside = false;
    int seen = 0;
    while (std::getline(file, line)) {
        inside = inside || line == "## Inside tmux";
        // The order of these tests matters: seen counts only bar rows after the heading, so the
        // one skipped is this table's header and not one from an earlier table.
        if (!inside || !line.starts_with("| ") || ++seen <= 1 || line.starts_with("|--")) {
            continue;
        }
        const std::vector<std::string> columns = splitOn(line, '|');
        EXPECT_EQ(columns.size(), 6u) << line;
        if (columns.size() != 6) {
            continue;
        }
        TmuxRow row;
        row.case_ = trimmed(columns[1]);
        for (const std::string& token : splitOn(trimmed(columns[2]), ' ')) {
            const std::size_t equals = token.find('=');
            const std::string name = token.substr(0, equals);
            const std::string value = equals == std::string::npos ? "" : token.substr(equals + 1);
            if (name == "version") {
                row.facts.version = value;
            } else if (name == "termname") {
                row.facts.clientTermName = value;
            } else if (name == "termtype") {
                row.facts.clientTermType = value;
            } else if (name == "passthrough") {
                row.facts.passthrough = value;
            } else if (name == "choice") {
                // A word other than kitty means sixel; a row without this token keeps the
                // automatic choice.
                row.choice = value == "kitty" ? GraphicsChoice::Kitty : GraphicsChoice::Sixel;
            } else if (name == "DA1") {
                // Here the attributes are stored as numbers, not as a reply to be parsed: 62;4
                // becomes 62 and 4. std::stoi throws on a field that does not start with a number.
                std::vector<int> values;
                for (const std::string& number : splitOn(value, ';')) {
                    values.push_back(std::stoi(number));
                }
                row.answers.deviceAttributes = values;
            } else if (!token.empty()) {
                ADD_FAILURE() << "a token the table test does not know: " << token;
            }
        }
        row.images = trimmed(columns[3]);
        row.line = trimmed(columns[4]);
        rows.push_back(row);
    }
    return rows;
}

std::string imagesName(GraphicsProtocol protocol) {
    // With no default label, a compiler that checks switches over enums can point out a protocol
    // added later.
    switch (protocol) {
    case GraphicsProtocol::Kitty:
        return "kitty";
    case GraphicsProtocol::Sixel:
        return "sixel";
    case GraphicsProtocol::Iterm2:
        return "iterm2";
    case GraphicsProtocol::KittyPlaceholders:
        return "kitty placeholders";
    case GraphicsProtocol::Blocks:
        break;
    }
    return "none";
}

std::string cellsName(CellMosaic mosaic) {
    switch (mosaic) {
    case CellMosaic::Sextants:
        return "sextants";
    case CellMosaic::Octants:
        return "octants";
    case CellMosaic::HalfBlocks:
        break;
    }
    return "half blocks";
}

} // namespace orvex::testing
