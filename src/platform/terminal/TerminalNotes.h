#pragma once

#include "platform/sound/SoundOutput.h"
#include "platform/terminal/graphics/TerminalQueries.h"

#include <functional>
#include <string>
#include <string_view>

namespace orvex {

// The note of DECPS (1 to 25: C5 to C7) nearest to `frequency`: the nearest
// semitone, moved by whole octaves into those two octaves.
int playSoundNote(double frequency);

// DECPS for a tone: the note, its duration in 1/32 s (at least one, at most
// 255) and a middling volume.
std::string playSoundSequence(double frequency, double duration);

// Whether the terminal that gave these answers plays DECPS notes: mintty and
// Contour by the name they give, Windows Terminal (which gives none) by its
// primary device attributes.
bool playsNotes(const TerminalAnswers& answers);

// Tones for the terminal to play, where the player sits (over ssh, say):
// each as a DECPS note where the terminal plays them, otherwise only the
// refusal beep, as the terminal's bell. Until the terminal has answered,
// tones are dropped and a refusal rings the bell.
class TerminalNotes final : public SoundOutput {
  public:
    using Writer = std::function<void(std::string_view)>;
    explicit TerminalNotes(Writer write) : write_(std::move(write)) {}

    void recognise(const TerminalAnswers& answers) { playsNotes_ = playsNotes(answers); }

    void startTone(double frequency, double startTime, double duration, double now) override;
    void startRefusalTone(double frequency, double startTime, double duration, double now) override;
    // The terminal plays each note out: they are short.
    void silence() override {}

  private:
    Writer write_;
    bool playsNotes_ = false;
};

} // namespace orvex
