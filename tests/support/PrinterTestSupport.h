#pragma once

#include "character/CharacterRecord.h"
#include "printer/PrinterChannel.h"
#include "support/TemporaryDirectory.h"
#include "text/Errors.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace orvex::testing {

// Collects what the channel sends, and counts the finished sheets.
struct PrintedBytes {
    std::string bytes;
    int sheets = 0;
};

class MemoryPrinter : public PrinterDestination {
  public:
    explicit MemoryPrinter(PrintedBytes& printed) : printed_(printed) {}
    void send(std::string_view bytes) override { printed_.bytes += bytes; }
    void finishSheet() override { ++printed_.sheets; }

  private:
    PrintedBytes& printed_;
};

// Sets PATH for the life of this object and puts the old value back afterwards.
class SearchPathOverride {
  public:
    explicit SearchPathOverride(const std::string& path) {
        if (const char* old = std::getenv("PATH")) {
            old_ = old;
        }
        ::setenv("PATH", path.c_str(), 1);
    }
    ~SearchPathOverride() {
        if (old_) {
            ::setenv("PATH", old_->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }
    SearchPathOverride(const SearchPathOverride&) = delete;
    SearchPathOverride& operator=(const SearchPathOverride&) = delete;

  private:
    std::optional<std::string> old_;
};

// The message of the RuntimeError that the action throws.
inline std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RuntimeError& error) {
        return error.what();
    }
    return "<no RuntimeError>";
}

// A shell script standing in for the print command: it appends each job's
// standard input to `jobs` and its arguments as one line to `calls`, then
// exits with the given code.
inline void writePrintCommandStandIn(const std::filesystem::path& directory, int exitCode) {
    const std::string script = (directory / "lp").string();
    writeBytes(script, "#!/bin/sh\n"
                       "PATH=/usr/bin:/bin\n"
                       "printf '%s\\n' \"$*\" >> \"" +
                           (directory / "calls").string() +
                           "\"\n"
                           "cat >> \"" +
                           (directory / "jobs").string() +
                           "\"\n"
                           "echo 'lp: the printer is on fire' >&2\n"
                           "exit " +
                           std::to_string(exitCode) + "\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
}

// A print command that never ends: it writes its process number to `pid` and
// sleeps, without reading its input; when `ignoringTerminate`, SIGTERM does
// not end it either.
inline void writeHangingPrintCommand(const std::filesystem::path& directory, bool ignoringTerminate) {
    const std::string script = (directory / "lp").string();
    writeBytes(script, std::string("#!/bin/sh\n") + (ignoringTerminate ? "trap '' TERM\n" : "") +
                           "echo $$ > \"" + (directory / "pid").string() +
                           "\"\n"
                           "exec /bin/sleep 1000\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
}

std::string testDataPath(const std::string& name);
// printer/sheet.txt: the sheet of the fixture record, line for line as the printer gets it.
std::string expectedSheet();
CharacterRecord sheetFixtureRecord();
// Magic Spell, Ritual, skills and cybernetics of the fixture, which its file does not hold.
void addUnstoredFields(CharacterRecord& record);

} // namespace orvex::testing
