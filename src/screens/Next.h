#pragma once

namespace orvex {

// What follows a flow: the main menu, with or without the full redraw of the
// text screen, or the end of the program.
enum class Next {
    MainMenuWithReset,
    MainMenu,
    EndProgram,
};

} // namespace orvex
