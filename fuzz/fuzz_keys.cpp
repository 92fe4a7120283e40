// Any bytes from a terminal through the key parser: the same keys, reports and
// suspends whether they come at once or a byte at a time, nothing held once
// the input has gone quiet, and every report an escape sequence kept whole.
#include "platform/terminal/KeyParser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

using namespace orvex;

namespace {

std::vector<TerminalInput> parsed(std::string_view bytes, std::size_t piece) {
    KeyParser parser;
    std::vector<TerminalInput> inputs;
    for (std::size_t start = 0; start < bytes.size(); start += piece) {
        parser.feed(bytes.substr(start, piece), inputs);
    }
    parser.timeOut(inputs);
    if (parser.waitingForMore()) {
        std::abort();
    }
    return inputs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<TerminalInput> whole = parsed(bytes, bytes.size() + 1);
    if (parsed(bytes, 1) != whole) {
        std::abort();
    }
    std::size_t reported = 0;
    for (const TerminalInput& input : whole) {
        if (input.kind == TerminalInput::Kind::Report) {
            if (input.report.empty() || input.report.front() != '\x1b') {
                std::abort();
            }
            reported += input.report.size();
        }
    }
    if (reported > bytes.size()) {
        std::abort();
    }
    return 0;
}
