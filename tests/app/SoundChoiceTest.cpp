/*
 * Checks where the tones are played, given the options, the kind of display and whether the
 * session came over ssh. The first test sends arguments through parseOptions and on to
 * soundPlaceFor, so it covers the two together; the others take the ssh detection and the option
 * parsing on their own.
 */
#include "app/SoundChoice.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(SoundChoice, WhereTheTonesGo) {
    const struct {
        std::vector<std::string_view> arguments;
        bool terminalDisplay;
        bool overSsh;
        SoundPlace place;
    } cases[] = {
        {{}, true, false, SoundPlace::Local},
        {{}, true, true, SoundPlace::Terminal}, // the machine's speaker is in another room
        {{}, false, true, SoundPlace::Local},   // a window (forwarded X) has no terminal to play them
        {{}, false, false, SoundPlace::Local},
        {{"--sound", "local"}, true, true, SoundPlace::Local},
        {{"--sound", "terminal"}, true, false, SoundPlace::Terminal},
        {{"--sound", "terminal"}, false, false, SoundPlace::Nowhere},
        {{"--sound", "off"}, true, false, SoundPlace::Nowhere},
        {{"--mute"}, true, true, SoundPlace::Nowhere},
        {{"--mute", "--sound", "local"}, true, false, SoundPlace::Nowhere},
    };
    // The ssh state matters only while the choice is automatic. An explicit "terminal" without a
    // terminal display gives Nowhere instead of falling back to Local, and --mute wins even over
    // an explicit "--sound local".
    for (const auto& c : cases) {
        const Options options = parseOptions(c.arguments);
        // A refused command line would make the place meaningless, so the test stops here. The
        // message below counts the arguments instead of quoting the first, because some rows have
        // none.
        ASSERT_EQ(options.action, Options::Action::Run);
        EXPECT_EQ(soundPlaceFor(options, c.terminalDisplay, c.overSsh), c.place)
            << c.arguments.size() << " arguments, terminal " << c.terminalDisplay << ", ssh " << c.overSsh;
    }
}

TEST(SoundChoice, OverSshWhenEitherOfItsVariablesIsSet) {
    // A null pointer is what getenv gives for an unset variable; one that is set but empty must
    // count the same.
    EXPECT_FALSE(startedOverSsh(nullptr, nullptr));
    EXPECT_FALSE(startedOverSsh("", ""));
    EXPECT_TRUE(startedOverSsh("192.0.2.7 50022 192.0.2.1 22", nullptr));
    EXPECT_TRUE(startedOverSsh(nullptr, "/dev/pts/3"));
}

TEST(SoundChoice, TheSoundAndSpeakerOptions) {
    EXPECT_EQ(parseOptions({}).sound, Options::Sound::Automatic);
    EXPECT_EQ(parseOptions({}).speaker, SpeakerVoice::PcSpeaker);
    EXPECT_EQ(parseOptions({"--sound=terminal"}).sound, Options::Sound::Terminal);
    EXPECT_EQ(parseOptions({"--sound", "off"}).sound, Options::Sound::Off);
    EXPECT_EQ(parseOptions({"--speaker", "pure"}).speaker, SpeakerVoice::PureSquare);
    EXPECT_EQ(parseOptions({"--speaker=pc"}).speaker, SpeakerVoice::PcSpeaker);
    for (const std::vector<std::string_view>& wrong : std::vector<std::vector<std::string_view>>{
             {"--sound"}, {"--sound", "remote"}, {"--speaker"}, {"--speaker", "loud"}}) {
        // Both mistakes are covered for each option: the value left out and a value that is not
        // among its names.
        const Options options = parseOptions(wrong);
        EXPECT_EQ(options.action, Options::Action::Fail) << wrong.back();
        EXPECT_EQ(options.error.find('\n'), std::string::npos);
    }
    EXPECT_NE(usageText().find("  --sound local|terminal|off"), std::string::npos);
    EXPECT_NE(usageText().find("  --speaker pc|pure"), std::string::npos);
}

} // namespace
} // namespace orvex
