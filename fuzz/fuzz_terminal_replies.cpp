// Any replies a terminal may send to the start-up queries: each taken into the
// answers, and the graphics chosen from them always drawable, with a cell of
// a sensible size.
#include "platform/terminal/graphics/GraphicsDetection.h"
#include "platform/terminal/graphics/TerminalQueries.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace orvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TerminalAnswers answers;
    // Replies arrive one escape sequence at a time, as the key parser hands them on.
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\x1b', start + 1);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        takeTerminalReply(bytes.substr(start, end - start), answers);
        start = end;
    }
    if (answers.version) {
        namesTrueColourTerminal(*answers.version);
    }
    const TerminalEnvironment environment{"xterm-256color", "", false, false};
    for (const PixelSize window : {PixelSize{0, 0}, PixelSize{640, 400}}) {
        const GraphicsCapabilities chosen =
            chooseGraphics(answers, GraphicsChoice::Automatic, environment, PixelSize{80, 25}, window);
        if (chosen.protocol != GraphicsProtocol::Blocks &&
            (chosen.cell.width <= 0 || chosen.cell.height <= 0)) {
            std::abort();
        }
    }
    return 0;
}
