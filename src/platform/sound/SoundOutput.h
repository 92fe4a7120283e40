#pragma once

namespace orvex {

// How the tones sound: through a model of a PC's speaker (its cone and its
// narrow band), or as the bare square wave the speaker is driven with.
enum class SpeakerVoice { PcSpeaker, PureSquare };

// Where a device sends its tones when a sound device is present. The times
// are on the device's own clock; `now` is that clock's current reading, so the
// output can place the tone on its own sample timeline.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    virtual void startTone(double frequency, double startTime, double duration, double now) = 0;
    // The short beep that refuses a key: a tone like any other, unless the
    // output has a sound of its own for it.
    virtual void startRefusalTone(double frequency, double startTime, double duration, double now) {
        startTone(frequency, startTime, duration, now);
    }
    // Stops the tone that sounds and drops those still to come: the run is ending.
    virtual void silence() = 0;
};

} // namespace orvex
