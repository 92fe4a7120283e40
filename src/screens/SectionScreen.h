#pragma once

#include <string_view>

namespace orvex {

class Console;
struct Program;
struct Section;

// The opening shared by a section's entry form, its review screen and its
// viewer page: the header with the section's border and tone placement, then
// the cursor on row 5 in the form colours.
void openSectionScreen(Console& console, const Section& section, std::string_view header);

// The section's listing under its review header: one line per field, the label
// and the value behind it. The editor's review screen and the viewer's page.
void drawSectionPage(Program& program, const Section& section);

} // namespace orvex
