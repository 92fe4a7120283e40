// Tones as notes for the terminal to play (DECPS), and which terminals play them.
#include "platform/terminal/TerminalNotes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex {
namespace {

// Checks the steps from a tone to the terminal one at a time: frequency to note number, note and
// length to a control sequence, and the terminal's answers to whether it plays notes. The last
// test joins them in one object that writes through a callback and goes by the answers it was last
// given. Lengths are in seconds, and a tick is about 0.055 of one.
constexpr double tick = 1.0 / 18.2065;

TEST(TerminalNotes, EachToneBecomesTheNearestSemitoneFoldedIntoTwoOctaves) {
    const struct {
        double frequency;
        int note;
    } cases[] = {
        {523.25, 1},  // C5, the lowest
        {2093.0, 25}, // C7, the highest
        {1500, 19},   // F#6 (1480 Hz)
        {2000, 24},   // B6 (1976 Hz)
        {800, 8},     // G5 (784 Hz)
        {3000, 19},   // F#7, an octave down
        {2500, 16},   // D#7, an octave down
        {3200, 20},   // G7, an octave down
        {2100, 25},   // C7 (2093 Hz)
        {500, 12},    // B4, an octave up
    };
    // Note 1 is 523.25 Hz and each semitone adds one. 1500 Hz lies 18.2 semitones above it, which
    // rounds to 18 and gives 19; 3000 Hz lies 30.2 above, rounds to 30, loses an octave of 12 and
    // gives 19 too. 2100 Hz rounds to 24 and stays at 25, since the top C is not folded.
    for (const auto& c : cases) {
        EXPECT_EQ(playSoundNote(c.frequency), c.note) << c.frequency << " Hz";
    }
    // Far outside the two octaves a tone keeps its place within the octave.
    EXPECT_EQ(playSoundNote(12000), playSoundNote(12000 / 8.0));
    EXPECT_EQ(playSoundNote(37), playSoundNote(37 * 16.0));
    // Steps of 1% are finer than a semitone, about 6%, so no note is skipped on the way.
    for (double frequency = 20; frequency < 20000; frequency *= 1.01) {
        const int note = playSoundNote(frequency);
        EXPECT_GE(note, 1) << frequency;
        EXPECT_LE(note, 25) << frequency;
    }
}

TEST(TerminalNotes, TheSequenceCarriesVolumeDurationInThirtySecondsAndNote) {
    // Two ticks are 3.5 thirty-seconds of a second, rounded to 4; one tick is 1.76, rounded to 2.
    EXPECT_EQ(playSoundSequence(1500, 2 * tick), "\x1b[4;4;19,~");
    EXPECT_EQ(playSoundSequence(2000, tick), "\x1b[4;2;24,~");
    EXPECT_EQ(playSoundSequence(2100, 0.4 * tick), "\x1b[4;1;25,~") << "a short tone lasts one 32nd";
    // This would round to 0, so the length is raised to 1.
    EXPECT_EQ(playSoundSequence(500, 0.001), "\x1b[4;1;12,~");
    // 60 seconds would be 1920 thirty-seconds and are capped at 255.
    EXPECT_EQ(playSoundSequence(800, 60.0), "\x1b[4;255;8,~") << "the longest DECPS has";
}

// An empty optional stands for a query that got no answer.
TerminalAnswers answersOf(std::optional<std::string> version, std::optional<std::vector<int>> attributes) {
    TerminalAnswers answers;
    answers.version = std::move(version);
    answers.deviceAttributes = std::move(attributes);
    return answers;
}

TEST(TerminalNotes, TheTerminalsThatPlayNotesAreKnownByTheirAnswers) {
    // A terminal that gives no name is judged by its attributes, and 61 alone is not enough: 61,
    // 6, 22 is turned down.
    const struct {
        const char* what;
        TerminalAnswers answers;
        bool plays;
    } cases[] = {
        {"mintty",
         answersOf("mintty 3.7.0", std::vector<int>{65, 1, 2, 3, 4, 6, 9, 11, 15, 21, 22, 28, 29, 52}), true},
        {"Contour",
         answersOf("contour 0.4.3.6442",
                   std::vector<int>{65, 1, 2, 3, 4, 6, 7, 8, 9, 15, 18, 21, 22, 28, 29}),
         true},
        {"Windows Terminal",
         answersOf(std::nullopt, std::vector<int>{61, 6, 7, 14, 21, 22, 23, 24, 28, 32, 42}), true},
        {"xterm", answersOf("XTerm(379)", std::vector<int>{64, 1, 2, 6, 9, 15, 18, 21, 22}), false},
        {"tmux", answersOf("tmux 3.3a", std::vector<int>{1, 2}), false},
        {"an older Windows Terminal, before it had notes", answersOf(std::nullopt, std::vector<int>{1, 0}),
         false},
        {"a level-1 terminal without text macros", answersOf(std::nullopt, std::vector<int>{61, 6, 22}),
         false},
        {"no answer at all", answersOf(std::nullopt, std::nullopt), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(playsNotes(c.answers), c.plays) << c.what;
    }
}

TEST(TerminalNotes, NotesWhereTheTerminalPlaysThemTheBellForARefusalElsewhere) {
    std::string written;
    TerminalNotes notes([&written](std::string_view bytes) { written += bytes; });
    // Before the terminal has answered: no notes, and the bell refuses.
    notes.startTone(1500, 1.0, 2 * tick, 1.0);
    notes.startRefusalTone(800, 2.0, 2 * tick, 2.0);
    // One bell in all: the ordinary tone left nothing behind.
    EXPECT_EQ(written, "\a");

    written.clear();
    // The name is enough here, with a much shorter attribute list than in the table above.
    notes.recognise(answersOf("mintty 3.7.0", std::vector<int>{65, 1}));
    notes.startTone(1500, 3.0, 2 * tick, 3.0);
    notes.startTone(2000, 3.0 + 2 * tick, tick, 3.1);
    notes.startRefusalTone(800, 4.0, 2 * tick, 4.0);
    notes.startTone(0, 5.0, tick, 5.0); // a rest is no note
    EXPECT_EQ(written, "\x1b[4;4;19,~\x1b[4;2;24,~\x1b[4;4;8,~");

    written.clear();
    // A later answer replaces the earlier one, so notes stop and the refusal is a bell again.
    notes.recognise(answersOf("XTerm(379)", std::vector<int>{64, 1}));
    notes.startTone(1500, 6.0, 2 * tick, 6.0);
    notes.startRefusalTone(800, 7.0, 2 * tick, 7.0);
    EXPECT_EQ(written, "\a");
}

} // namespace
} // namespace orvex
