#include "platform/terminal/TerminalNotes.h"

#include "platform/terminal/graphics/VersionText.h"

#include <algorithm>
#include <cmath>

namespace orvex {

namespace {

// MIDI's numbering of semitones: 69 is A4 at 440 Hz, 72 is C5, DECPS's note 1.
constexpr int lowestNote = 72;
constexpr int highestNote = lowestNote + 24;
constexpr int volume = 4; // the quietest of DECPS's loud ones

int semitoneOf(double frequency) {
    return static_cast<int>(std::lround(69.0 + 12.0 * std::log2(frequency / 440.0)));
}

} // namespace

int playSoundNote(double frequency) {
    int semitone = semitoneOf(std::max(frequency, 1.0));
    while (semitone < lowestNote) {
        semitone += 12;
    }
    while (semitone > highestNote) {
        semitone -= 12;
    }
    return semitone - lowestNote + 1;
}

std::string playSoundSequence(double frequency, double duration) {
    const long thirtySeconds = std::clamp(std::lround(duration * 32.0), 1L, 255L);
    return "\x1b[" + std::to_string(volume) + ";" + std::to_string(thirtySeconds) + ";" +
           std::to_string(playSoundNote(frequency)) + ",~";
}

bool playsNotes(const TerminalAnswers& answers) {
    if (answers.version) {
        const std::string name = lowerCase(answers.version->substr(0, answers.version->find_first_of(" (")));
        if (name == "mintty" || name == "contour") {
            return true;
        }
    }
    // Windows Terminal gives no name; since the versions that play notes it answers as a
    // level-1 terminal (61) with text macros (32), an uncommon pair.
    if (!answers.version && answers.deviceAttributes && !answers.deviceAttributes->empty()) {
        const std::vector<int>& attributes = *answers.deviceAttributes;
        return attributes.front() == 61 &&
               std::find(attributes.begin(), attributes.end(), 32) != attributes.end();
    }
    return false;
}

void TerminalNotes::startTone(double frequency, double, double duration, double) {
    if (playsNotes_ && frequency > 0.0 && duration > 0.0) {
        write_(playSoundSequence(frequency, duration));
    }
}

void TerminalNotes::startRefusalTone(double frequency, double startTime, double duration, double now) {
    if (playsNotes_) {
        startTone(frequency, startTime, duration, now);
    } else {
        write_("\a");
    }
}

} // namespace orvex
