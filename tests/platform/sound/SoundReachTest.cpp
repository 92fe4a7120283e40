// The look before the sound library is loaded: a server that answers, a
// configuration that sends the default device to one that does not, a card,
// or nothing at all.
#include "platform/sound/SoundReach.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orvex {
namespace {

// A Unix socket that takes connections, for the test's lifetime.
class ListeningSocket {
  public:
    explicit ListeningSocket(const std::string& path) : descriptor_(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // copy() writes no terminator; stopping one byte short leaves the last of the zeroed bytes
        // to end the path, however long it is.
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
        // The system completes connections to a listening socket by itself, up to the backlog, so
        // a client's connect succeeds although nothing here calls accept.
        EXPECT_EQ(listen(descriptor_, 4), 0);
    }
    // Closing ends the listening but leaves the socket's file in place, where later connections
    // are refused.
    ~ListeningSocket() { close(descriptor_); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

  private:
    int descriptor_;
};

// A pretend computer in a temporary directory. It starts with an empty runtime directory and an
// empty device folder, and each test adds only the server, card or configuration it is about.
struct Machine {
    testing::TemporaryDirectory directory;
    SoundPlaces places;
    Machine() {
        std::filesystem::create_directories(directory.path() / "run");
        std::filesystem::create_directories(directory.path() / "snd");
        places.runtimeDirectory = directory / "run";
        places.deviceFolder = directory / "snd";
    }
    void configure(const std::string& text) {
        testing::writeBytes(directory.path() / "asound.conf", text);
        // The absent file comes first, so every configured test also shows that the search goes on
        // past it.
        places.configuration = {directory / "missing.conf", directory / "asound.conf"};
    }
};

TEST(SoundReach, NothingToPlayOnMeansNoLibraryLoaded) {
    Machine machine;
    EXPECT_FALSE(soundMayOpen(machine.places));
    machine.places.configuration = {machine.directory / "missing.conf"};
    EXPECT_FALSE(soundMayOpen(machine.places)) << "a configuration file that is not there counts for nothing";
}

TEST(SoundReach, ACardOrAConfigurationOfOnesOwnMayOpen) {
    Machine machine;
    // ALSA ends the names of capture devices in "c" and of playback devices in "p". Empty ordinary
    // files do here, as the answer changes with the name alone.
    testing::writeBytes(machine.directory.path() / "snd" / "pcmC0D0c", "");
    EXPECT_FALSE(soundMayOpen(machine.places)) << "a capture device plays nothing";
    testing::writeBytes(machine.directory.path() / "snd" / "pcmC0D0p", "");
    EXPECT_TRUE(soundMayOpen(machine.places));

    // A fresh machine without a card, so the configuration alone has to bring about the yes.
    Machine configured;
    configured.configure("pcm.!default { type null }\n");
    EXPECT_TRUE(soundMayOpen(configured.places));
}

TEST(SoundReach, ADefaultSentToAServerThatDoesNotAnswerMayNotOpenEvenWithACard) {
    // The same kind of setting on one line with spaces and across lines with tabs, so recognising
    // it must not hang on the layout.
    for (const char* text : {"pcm.!default { type pulse }\n", "pcm.!default {\n\ttype\tpipewire\n}\n"}) {
        Machine machine;
        // With this card and no configuration the answer would be yes; the default sent to a
        // silent server outweighs it.
        testing::writeBytes(machine.directory.path() / "snd" / "pcmC0D0p", "");
        machine.configure(text);
        EXPECT_FALSE(soundMayOpen(machine.places)) << text;
        // A socket left behind by a server that has gone answers nothing.
        testing::writeBytes(machine.directory.path() / "run" / "pipewire-0", "");
        EXPECT_FALSE(soundMayOpen(machine.places)) << text;
    }
    // The type shares its first four letters with "pulse" but must not be taken for it. No server
    // runs and no card is there, so a mistaken match would give no.
    Machine pulsating;
    pulsating.configure("pcm.!default { type pulsating }\n"); // no server's device
    EXPECT_TRUE(soundMayOpen(pulsating.places));
}

TEST(SoundReach, AServerThatAnswersMayOpen) {
    Machine machine;
    machine.configure("pcm.!default { type pulse }\n");
    // Binding a socket creates its file but not the folders above it.
    std::filesystem::create_directories(machine.directory.path() / "run" / "pulse");
    {
        const ListeningSocket server(machine.directory / "run/pulse/native");
        EXPECT_TRUE(soundMayOpen(machine.places));
    }
    // The first server stopped listening at the end of its block, so this one alone brings the
    // yes, even though the configuration names pulse.
    const ListeningSocket pipewire(machine.directory / "run/pipewire-0");
    EXPECT_TRUE(soundMayOpen(machine.places));
}

TEST(SoundReach, ThePulseServerVariableNamesTheServer) {
    Machine machine;
    machine.configure("pcm.!default { type pulse }\n");
    // Lies outside the runtime directory, so only the variable can lead to it.
    const std::string socketPath = machine.directory / "elsewhere";
    machine.places.pulseServer = "unix:" + socketPath;
    EXPECT_FALSE(soundMayOpen(machine.places));
    const ListeningSocket server(socketPath);
    EXPECT_TRUE(soundMayOpen(machine.places));
    // The first entry, with its prefix in braces, leads to no socket. The second is a bare path
    // without "unix:" and has to be tried as well.
    machine.places.pulseServer = "{0123abcd}unix:/nowhere/socket " + socketPath;
    EXPECT_TRUE(soundMayOpen(machine.places)) << "the second of two servers answers";
    // The answer is yes without the host having to exist: for a network address it means only that
    // opening is worth trying. The local server still listens but is no longer named.
    machine.places.pulseServer = "tcp:sound.example:4713";
    EXPECT_TRUE(soundMayOpen(machine.places)) << "a server on the network is only asked by connecting";
}

TEST(SoundReach, TheConfigurationFilesARunReads) {
    // A list in the variable replaces both usual files, so the home directory plays no part.
    EXPECT_EQ(alsaConfigurationFiles("/a.conf:/b.conf", "/home/player"),
              (std::vector<std::string>{"/a.conf", "/b.conf"}));
    EXPECT_EQ(alsaConfigurationFiles(nullptr, "/home/player"),
              (std::vector<std::string>{"/home/player/.asoundrc", "/etc/asound.conf"}));
    // An empty variable counts like an unset one, and without a home directory only the system's
    // file remains.
    EXPECT_EQ(alsaConfigurationFiles("", nullptr), (std::vector<std::string>{"/etc/asound.conf"}));
}

} // namespace
} // namespace orvex
