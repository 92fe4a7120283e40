// Writes the C++ source of embeddedCellFont (platform/browser/page/BrowserFonts.h):
// the cell fonts of this machine's console fonts, as the window composes them,
// for a build that cannot read font files.
#include "platform/fonts/SystemFonts.h"

#include <cstdio>

namespace {

// Writes one `case` of the generated switch, with the shapes flattened in character order. The
// braces around the case are needed because each height declares its own `rows` and `found`. The
// comma after the last number is valid in a C++ initializer.
void writeFont(std::FILE* out, int height) {
    const orvex::CellFont font = orvex::systemCellFont(height);
    std::fprintf(out, "    case %d: {\n        static const std::uint8_t rows[] = {", height);
    for (int character = 0; character < 256; ++character) {
        std::fputs(character % 8 == 0 ? "\n            " : " ", out);
        for (const std::uint8_t row : font.shape(static_cast<std::uint8_t>(character))) {
            std::fprintf(out, "%u,", row);
        }
    }
    std::fputs("};\n        static const bool found[] = {", out);
    for (int character = 0; character < 256; ++character) {
        std::fputs(character % 32 == 0 ? "\n            " : "", out);
        std::fputs(font.hasShape(static_cast<std::uint8_t>(character)) ? "1," : "0,", out);
    }
    std::fprintf(out, "};\n        return font(%d, rows, found);\n    }\n", height);
}

} // namespace

// Exits with 2 on wrong usage and 1 when the output cannot be opened or closed, so a build step
// can stop on it.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: orvex_font_tables OUTPUT.cpp\n", stderr);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    // The generated helper deduces the array length, so one template serves 2048, 3584 and 4096
    // bytes for heights 8, 14 and 16. This text leaves the namespace, function and switch open for
    // the cases that follow.
    std::fputs("// Written by orvex_font_tables from the build machine's console fonts.\n"
               "#include \"platform/browser/page/BrowserFonts.h\"\n\n"
               "#include <cstdint>\n#include <iterator>\n#include <vector>\n\n"
               "namespace orvex {\n\nnamespace {\n\n"
               "template <std::size_t Rows>\n"
               "CellFont font(int height, const std::uint8_t (&rows)[Rows], const bool (&found)[256]) {\n"
               "    return CellFont(height, std::vector<std::uint8_t>(std::begin(rows), std::end(rows)),\n"
               "                    std::vector<bool>(std::begin(found), std::end(found)));\n"
               "}\n\n} // namespace\n\n"
               "CellFont embeddedCellFont(int height) {\n    switch (height) {\n",
               out);
    for (const int height : {8, 14, 16}) {
        writeFont(out, height);
    }
    // Closes what the opening text left open. Other heights get zeroed rows and no found flags,
    // without boxes.
    std::fputs("    default:\n        return CellFont(height, std::vector<std::uint8_t>(256 * "
               "static_cast<std::size_t>(height)),\n"
               "                        std::vector<bool>(256));\n    }\n}\n\n} // namespace orvex\n",
               out);
    // fclose writes out what is still buffered, so a full disk may first show here.
    return std::fclose(out) == 0 ? 0 : 1;
}
