/*
 * Judges from sockets, configuration files and device names whether opening sound is worth a try,
 * without loading a sound library. soundMayOpen asks for a sound server first, and an answer
 * settles it. Otherwise the configuration files decide, and the device folder counts only when
 * none of them exists. A yes is no promise that a device will open.
 */
#include "platform/sound/SoundReach.h"

#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orvex {

namespace {

// The words of `text` between `separators`; kept light (no streams), as it
// runs in every start of the program.
std::vector<std::string> wordsOf(std::string_view text, std::string_view separators) {
    std::vector<std::string> words;
    while (!text.empty()) {
        const auto end = text.find_first_of(separators);
        // Empty words are skipped: ":a::b" split at ":" gives "a" and "b".
        if (end != 0) {
            words.emplace_back(text.substr(0, end));
        }
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return words;
}

// A configuration file, up to a size no configuration of one's own comes near.
bool readSmallFile(const std::string& path, std::string& text) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    char buffer[4096];
    ssize_t count = 0;
    // The size is checked before each read, so the text can pass 1 MiB by less than one buffer.
    while (text.size() < 1 << 20 && (count = read(descriptor, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    close(descriptor);
    // A directory can be opened for reading but fails at the first read, so it ends here as
    // unreadable.
    return count >= 0;
}

bool exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

// A connection to a Unix socket is taken or refused at once.
bool answersAt(const std::string& path) {
    sockaddr_un address{};
    // A path that fills sun_path is refused too, which leaves room for the closing zero that the
    // cleared structure supplies.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int socketDescriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketDescriptor < 0) {
        return false;
    }
    // The socket's file existing is not enough: one left behind with no listener refuses the
    // connection.
    const bool answered =
        connect(socketDescriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socketDescriptor);
    return answered;
}

// PULSE_SERVER holds one or more servers, each perhaps behind "{machine id}":
// "unix:PATH", a path, or a network address (which only a connection attempt could ask).
bool namedServerMayAnswer(const std::string& servers) {
    for (std::string server : wordsOf(servers, " \t")) {
        if (server.starts_with('{')) {
            // "{id}unix:/run/s" becomes "unix:/run/s" here and "/run/s" below. Without a closing
            // brace, find gives npos, npos + 1 wraps to 0, and nothing is erased.
            server.erase(0, server.find('}') + 1);
        }
        if (server.starts_with("unix:")) {
            server.erase(0, 5);
        }
        // Whatever is not an absolute path counts as a possible yes without being asked; a path
        // must answer.
        if (!server.starts_with('/') || answersAt(server)) {
            return true;
        }
    }
    return false;
}

bool serverAnswers(const SoundPlaces& places) {
    // A named server replaces the default sockets, which are then not tried even if it does not
    // answer.
    if (!places.pulseServer.empty()) {
        return namedServerMayAnswer(places.pulseServer);
    }
    return !places.runtimeDirectory.empty() && (answersAt(places.runtimeDirectory + "/pulse/native") ||
                                                answersAt(places.runtimeDirectory + "/pipewire-0"));
}

// Whether the text names a sound server's device: "type pulse" or "type pipewire".
bool sendsToServer(const std::string& file) {
    std::string text;
    if (!readSmallFile(file, text)) {
        return false;
    }
    for (auto at = text.find("type"); at != std::string::npos; at = text.find("type", at + 4)) {
        std::size_t next = at + 4;
        // The cast matters: isspace is undefined for negative values, which a plain char above 127
        // can have.
        if (next >= text.size() || !std::isspace(static_cast<unsigned char>(text[next]))) {
            continue;
        }
        while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next]))) {
            ++next;
        }
        // For "type pulse" found at 0, next moves from 4 to 5 and the word starts with "pulse". At
        // the end of the text the word is empty and matches nothing.
        const std::string_view word = std::string_view(text).substr(next);
        if (word.starts_with("pulse") || word.starts_with("pipewire")) {
            return true;
        }
    }
    return false;
}

bool hasPlaybackDevice(const std::string& folder) {
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) {
        return false;
    }
    bool found = false;
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        // ALSA names its device nodes by card, device and direction: pcmC0D0p plays, pcmC0D0c
        // records.
        if (name.starts_with("pcmC") && name.ends_with('p')) {
            found = true;
            break;
        }
    }
    closedir(directory);
    return found;
}

} // namespace

bool soundMayOpen(const SoundPlaces& places) {
    if (serverAnswers(places)) {
        return true;
    }
    bool ownConfiguration = false;
    for (const std::string& file : places.configuration) {
        if (!exists(file)) {
            continue;
        }
        if (sendsToServer(file)) {
            // No server answered above, so a configuration that leads to one ends the search,
            // whatever the later files or the device folder hold.
            return false;
        }
        ownConfiguration = true;
    }
    return ownConfiguration || hasPlaybackDevice(places.deviceFolder);
}

std::vector<std::string> alsaConfigurationFiles(const char* configPath, const char* home) {
    std::vector<std::string> files;
    // A path given here replaces both default files, and ":" alone yields an empty list.
    if (configPath != nullptr && *configPath != '\0') {
        return wordsOf(configPath, ":");
    }
    if (home != nullptr && *home != '\0') {
        files.push_back(std::string(home) + "/.asoundrc");
    }
    files.push_back("/etc/asound.conf");
    return files;
}

} // namespace orvex
