/*
 * Runs tmux as a child process to read facts about the pane or to set an option on it. Both
 * TmuxControl methods go through tmuxOutput, which blocks until the child has closed its output
 * and ended, and reports a failure as nullopt.
 */
#include "platform/terminal/TmuxControl.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvex {
namespace {

// The result starts with one empty string, so front() is valid even for empty text; "a\nb\n" gives
// "a", "b" and "".
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result(1);
    for (const char c : text) {
        if (c == '\n') {
            result.emplace_back();
        } else {
            result.back() += c;
        }
    }
    return result;
}

} // namespace

std::optional<std::string> tmuxOutput(const std::vector<std::string>& arguments) {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    // The pointers lead into program and copies, which must stay unchanged until the exec. They
    // are built before the fork, so the child allocates nothing.
    std::vector<char*> argv;
    std::string program = "tmux";
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int nothing = open("/dev/null", O_RDWR);
        dup2(nothing, STDIN_FILENO);
        // dup2 copies lose close-on-exec, so they outlast the exec while both pipe ends close.
        dup2(output[1], STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        execvp("tmux", argv.data());
        // _exit skips the exit handlers and stream buffers inherited from the parent; 127 becomes
        // nullopt in the parent.
        _exit(127);
    }
    // While the parent held this end open, the read below would not see the end of the output.
    close(output[1]);
    if (child < 0) {
        close(output[0]);
        return std::nullopt;
    }
    std::string text;
    char buffer[1024];
    for (;;) {
        const ssize_t count = read(output[0], buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            break;
        }
    }
    close(output[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return text;
}

TmuxFacts TmuxControl::facts() const {
    TmuxFacts facts;
    const auto described = tmuxOutput(
        {"display-message", "-p", "-t", pane_, "#{version}\n#{client_termname}\n#{client_termtype}"});
    if (described) {
        const std::vector<std::string> parts = lines(*described);
        facts.version = parts.size() > 0 ? parts[0] : "";
        facts.clientTermName = parts.size() > 1 ? parts[1] : "";
        facts.clientTermType = parts.size() > 2 ? parts[2] : "";
    }
    // Only the pane's own value: -v without -A leaves out what it inherits.
    if (const auto own = tmuxOutput({"show-options", "-p", "-v", "-t", pane_, "allow-passthrough"})) {
        // With nothing printed this is "", the value with which setPassthrough takes the option
        // away.
        facts.passthrough = lines(*own).front();
    }
    return facts;
}

bool TmuxControl::setPassthrough(const std::string& value) const {
    if (value.empty()) {
        return tmuxOutput({"set-option", "-p", "-u", "-t", pane_, "allow-passthrough"}).has_value();
    }
    return tmuxOutput({"set-option", "-p", "-t", pane_, "allow-passthrough", value}).has_value();
}

} // namespace orvex
