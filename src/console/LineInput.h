#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvex {

class Console;

enum class PromptForm {
    Question, // "? " follows the prompt
    Plain,    // the answer is typed right behind the prompt
};

inline constexpr std::size_t maximumAnswerLength = 255;

// Asks until the typed line converts; a refused line is answered with
// "Redo from start" and the prompt again. Ctrl+C throws BreakRequested.
std::string askText(Console& console, std::string_view prompt, PromptForm form = PromptForm::Question);
float askNumber(Console& console, std::string_view prompt);

// The text a typed line stands for, or nothing when the line is refused:
// leading blanks skipped; a quoted answer runs to the closing quote (only
// blanks may follow it); otherwise the answer runs to the end of the line,
// a comma refuses it, trailing spaces are cut.
std::optional<std::string> convertTextAnswer(std::string_view line);

// The one yes of the dialogs: exactly "Y" or "y".
bool isYes(std::string_view answer);
// The one no of the question that tests for a no: exactly "n" or "N".
bool isNo(std::string_view answer);

} // namespace orvex
