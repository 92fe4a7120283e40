// Any typed line through the text and the number conversion: an answer or a
// refusal, never more text than was typed, never a number that is not finite.
#include "console/LineInput.h"
#include "text/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace orvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);

    if (const auto text = convertTextAnswer(line)) {
        if (text->size() > line.size() || line.find(*text) == std::string_view::npos) {
            std::abort();
        }
    }

    const NumberAnswer number = convertNumberAnswer(line);
    if (number.status == NumberAnswer::Status::Accepted) {
        if (!std::isfinite(number.value) || !convertTextAnswer(numberText(number.value))) {
            std::abort();
        }
    }
    return 0;
}
