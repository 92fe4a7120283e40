#pragma once

#include "console/Frame.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvex::testing {

// The example character (support/ExampleCharacter.h) in the flow tests: the
// answers a player types for it, section by section, and its character file.
std::vector<std::string> exampleAnswers(int section);
std::string exampleKeys(int section);
std::string exampleKeysForAllSections();

// Its character file as older copies of the program wrote it, the first line
// alone; `spareItem` is item 41.
std::string exampleFile(std::string_view spareItem = "0");
// The file that saving it writes: that line and the second line with the rest.
std::string exampleSavedFile(std::string_view spareItem = "0");

// The listing of each section (review screen and viewer page) once the example
// file is loaded into a fresh record: no skills, no cybernetics, Magic Spell and
// Ritual 0.
std::vector<std::string> exampleLoadedPage(int section);

// The section headers as the player sees them.
inline constexpr std::string_view partOneHeader = "->   Part I.. OCC/RCC Powers/Abilities";
inline constexpr std::string_view partTwoHeader = "->   Part II... Hand-to-Hand Combat    ";
inline constexpr std::string_view partThreeHeader = "->   Part III... Saving Throws...     ";
inline constexpr std::string_view partFourHeader = "->   Part IV.. Skills (Including Magic)     ";
inline constexpr std::string_view partFiveEntryHeader = "->   Part V... Cybernetics/Bionics               ";
inline constexpr std::string_view partFivePageHeader = "->   Part V... Cybernetics/Bionics           ";

// The header of section 1 to 6 on its review screen and viewer page.
std::string_view pageHeader(int section);

// Checks a review screen or viewer page as it waits at its question: the header,
// the lines (rows 5 on; section 1's full page has scrolled up by one to row 4)
// and the question behind them, in the form colours.
void expectSectionPage(const Frame& frame, int section, const std::vector<std::string>& lines,
                       std::string_view question);

} // namespace orvex::testing
