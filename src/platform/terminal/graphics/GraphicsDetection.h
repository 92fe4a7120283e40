#pragma once

#include "platform/terminal/graphics/CellMosaic.h"
#include "platform/terminal/graphics/TerminalQueries.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvex {

// What --graphics asks for.
enum class GraphicsChoice { Automatic, Kitty, Sixel, Iterm2, Blocks, Sextants, Octants };

// How the graphics modes reach the terminal: as images in one of three
// protocols (kitty's inside tmux as placeholder cells), or in cells.
enum class GraphicsProtocol { Blocks, Kitty, Sixel, Iterm2, KittyPlaceholders };

// The variables some terminals set to name themselves.
struct TerminalProgramVariables {
    std::string vteVersion;         // VTE_VERSION: 7800 for 0.78
    std::string termProgram;        // TERM_PROGRAM
    std::string termProgramVersion; // TERM_PROGRAM_VERSION
    std::string tmuxPane;           // TMUX_PANE: the program runs in that pane of tmux
    friend bool operator==(const TerminalProgramVariables&, const TerminalProgramVariables&) = default;
};

// What the environment tells before anything is asked.
struct TerminalEnvironment {
    std::string term;                      // TERM
    std::string colorTerm;                 // COLORTERM
    bool insideMultiplexer = false;        // tmux or screen: they answer for the terminal and lose images
    bool noColour = false;                 // NO_COLOR: no colours at all
    TerminalProgramVariables program = {}; // VTE_VERSION and TERM_PROGRAM, for the mosaic cells
};

// What the answers (or their absence) decided.
struct GraphicsCapabilities {
    GraphicsProtocol protocol = GraphicsProtocol::Blocks;
    PixelSize cell;                             // in pixels; meaningful unless the protocol is Blocks
    int colourRegisters = 0;                    // for sixel; 0 when the terminal did not say
    CellMosaic mosaic = CellMosaic::HalfBlocks; // the cells, where no image is shown
};

// The terminal asked, its answers taken as they come, and an end to the
// waiting: the reply to the primary device attributes, or the deadline.
class TerminalInquiry {
  public:
    // Replies took up to a quarter of a second on a cold start; none is waited for much longer.
    static constexpr double patience = 0.5;
    // How long a reply is still recognised as one after the wait: over a slow
    // link (ssh) a lost packet is sent again after TCP's retransmission
    // time-out, at least a second, doubled for each further loss, so a reply
    // that lost a packet twice comes some 3 s late; 5 s covers that and the
    // link's own delay.
    static constexpr double replyWindow = 5.0;

    // What to send at `now`; empty when nothing is worth asking (then it is done at once).
    std::string start(const TerminalEnvironment& environment, GraphicsChoice graphics, bool colourDepthAsked,
                      double now);

    bool waiting() const { return waiting_; }
    double deadline() const { return deadline_; }
    // Until when replies may still come: replyWindow from the queries, unless
    // the last of them was answered; nothing when nothing is due.
    std::optional<double> repliesDueUntil() const;

    // A reply from the terminal; true when it ended the wait. Replies after
    // the end are taken and dropped (the last one still ends repliesDueUntil).
    bool take(std::string_view reply);
    // True when the deadline ended the wait at `now`.
    bool expire(double now);

    const TerminalAnswers& answers() const { return answers_; }

  private:
    bool waiting_ = false;
    double deadline_ = 0;
    bool repliesDue_ = false;
    double sentAt_ = 0;
    TerminalAnswers answers_;
};

// Whether the terminal is one to ask at all: a real terminal type, not a
// console that prints what it does not know.
bool worthAsking(const TerminalEnvironment& environment);

// Which protocol to use, and the cell size it needs. `grid` is the terminal's
// size in cells, `windowPixels` its size in pixels from the kernel (0 when unknown).
GraphicsCapabilities chooseGraphics(const TerminalAnswers& answers, GraphicsChoice choice,
                                    const TerminalEnvironment& environment, PixelSize grid,
                                    PixelSize windowPixels);

} // namespace orvex
