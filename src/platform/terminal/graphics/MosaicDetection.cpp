/*
 * Decides how finely a terminal can be trusted to draw mosaic characters, from its name and
 * version. drawnMosaic goes through the sources in order of reliability: the multiplexer flag, the
 * terminal's own reply, TERM_PROGRAM, then VTE_VERSION. The first one that settles the matter
 * wins, and half blocks are the fallback.
 */
#include "platform/terminal/graphics/MosaicDetection.h"

#include "platform/terminal/graphics/VersionText.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace orvex {
namespace {

// What a terminal that names itself so draws, when it is one that is known to.
std::optional<CellMosaic> mosaicOfName(std::string_view version) {
    const std::string lower = lowerCase(version);
    if (lower.starts_with("kitty(")) {
        // "kitty(0.35.2)" is read from behind the bracket as 0.35, which gives sextants. Older
        // than 0.19 still returns a value, so the caller looks no further.
        const Version kitty = versionOf(lower.substr(6));
        if (kitty >= Version{0, 40}) {
            return CellMosaic::Octants;
        }
        return kitty >= Version{0, 19} ? CellMosaic::Sextants : CellMosaic::HalfBlocks;
    }
    if (lower.starts_with("wezterm") || lower.starts_with("ghostty")) {
        return CellMosaic::Octants;
    }
    if (lower.starts_with("foot")) {
        return CellMosaic::Sextants;
    }
    return std::nullopt;
}

CellMosaic mosaicOfVte(std::string_view vteVersion) {
    // Major, minor and micro in one number: 7800 is 0.78.0.
    const Version number = versionOf(vteVersion);
    // Only the plain number is accepted: 7800 gives octants and 6800 sextants, but a text with a
    // point, such as "0.78.0", falls back to half blocks.
    if (vteVersion.empty() || number.minor != 0 || vteVersion.find('.') != std::string_view::npos) {
        return CellMosaic::HalfBlocks;
    }
    if (number.major >= 7800) {
        return CellMosaic::Octants;
    }
    return number.major >= 6000 ? CellMosaic::Sextants : CellMosaic::HalfBlocks;
}

} // namespace

CellMosaic drawnMosaic(const TerminalAnswers& answers, const TerminalEnvironment& environment) {
    if (environment.insideMultiplexer) {
        return CellMosaic::HalfBlocks;
    }
    if (answers.version) {
        if (const auto named = mosaicOfName(*answers.version)) {
            return *named;
        }
        // A reply starting with "vte" carries on to the variables below, as does no reply at all.
        if (!lowerCase(*answers.version).starts_with("vte")) {
            return CellMosaic::HalfBlocks; // another terminal, whatever it inherited
        }
    }
    const TerminalProgramVariables& program = environment.program;
    if (const auto named = mosaicOfName(program.termProgram)) {
        return *named;
    }
    return mosaicOfVte(program.vteVersion);
}

} // namespace orvex
