/*
 * Asks for a line of text or a number and repeats the question until the answer converts. Each
 * round shows the prompt, collects keys up to Enter, and hands the finished line to a converter. A
 * line that fails is answered by refuse() and the loop starts over. The typed line and its echo
 * change together, one cell for each character, so that erasing can undo both.
 */
#include "console/LineInput.h"

#include "console/Console.h"
#include "text/Errors.h"
#include "text/NumberText.h"

namespace orvex {

namespace {

constexpr std::string_view redoFromStart = "Redo from start";
constexpr std::string_view overflowMessage = "Overflow";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

void showPrompt(Console& console, std::string_view prompt, PromptForm form) {
    console.printText(prompt);
    if (form == PromptForm::Question) {
        console.printText("? ");
    }
}

// Reads one typed line, echoing it at the cursor in the current colours.
std::string readLine(Console& console) {
    std::string line;
    while (true) {
        const Key key = console.readKey(true);
        switch (key.kind) {
        case KeyKind::Character:
            // Once 255 characters are held, further ones beep and are neither stored nor echoed;
            // Backspace, Escape and Enter still work.
            if (line.size() >= maximumAnswerLength) {
                console.beep();
            } else {
                line += static_cast<char>(key.character);
                console.printText(std::string_view(&line.back(), 1));
            }
            break;
        case KeyKind::Backspace:
            // Without this test, Backspace on an empty line would erase the prompt.
            if (!line.empty()) {
                line.pop_back();
                console.eraseBackward();
            }
            break;
        case KeyKind::Escape:
            // Esc erases the whole line typed so far, as DOS line editing does.
            while (!line.empty()) {
                line.pop_back();
                console.eraseBackward();
            }
            break;
        case KeyKind::Enter:
            console.printLine();
            return line;
        case KeyKind::Break:
            // breakOff() does not return, so control never falls through into the next case.
            console.breakOff();
        case KeyKind::Unrepresentable:
            console.beep();
            break;
        case KeyKind::Other:
            break;
        }
    }
}

// Enter has already ended the typed row, so the first call leaves an empty row; after "Overflow"
// it ends that message's row instead.
void refuse(Console& console) {
    console.printLine();
    console.printLine(redoFromStart);
}

} // namespace

std::optional<std::string> convertTextAnswer(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start])) {
        ++start;
    }
    const std::string_view rest = line.substr(start);
    if (!rest.empty() && rest.front() == '"') {
        const std::size_t closing = rest.find('"', 1);
        // With no closing quote, everything behind the opening one is kept, commas and trailing
        // spaces included.
        if (closing == std::string_view::npos) {
            return std::string(rest.substr(1));
        }
        for (const char c : rest.substr(closing + 1)) {
            if (!isBlank(c)) {
                return std::nullopt;
            }
        }
        // For "Al, B" in quotes, closing is 6, so five characters from index 1 are taken: Al, B.
        return std::string(rest.substr(1, closing - 1));
    }
    if (rest.find(',') != std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t end = rest.size();
    // Unlike the skip at the start, this cuts spaces but keeps a trailing tab. A blank line ends
    // up as an empty string, which counts as an answer and not as a refusal.
    while (end > 0 && rest[end - 1] == ' ') {
        --end;
    }
    return std::string(rest.substr(0, end));
}

std::string askText(Console& console, std::string_view prompt, PromptForm form) {
    while (true) {
        showPrompt(console, prompt, form);
        if (auto answer = convertTextAnswer(readLine(console))) {
            return *answer;
        }
        refuse(console);
    }
}

float askNumber(Console& console, std::string_view prompt) {
    while (true) {
        showPrompt(console, prompt, PromptForm::Question);
        const NumberAnswer answer = convertNumberAnswer(readLine(console));
        if (answer.status == NumberAnswer::Status::Accepted) {
            return answer.value;
        }
        if (answer.status == NumberAnswer::Status::Overflow) {
            // Each message starts a line of its own: an empty row, "Overflow", and the
            // "Redo from start" row right under it.
            console.printLine();
            console.printText(overflowMessage);
        }
        refuse(console);
    }
}

bool isYes(std::string_view answer) {
    return answer == "Y" || answer == "y";
}

bool isNo(std::string_view answer) {
    return answer == "n" || answer == "N";
}

} // namespace orvex
