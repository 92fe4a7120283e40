/*
 * Provokes file failures and compares the complete message with the text the player should read.
 * The first test uses real files, a folder and a pipe in a temporary directory, and runs reading,
 * saving and deleting against them. The second passes errno values straight to fileErrorMessage,
 * which reaches conditions such as a full disk that are hard to produce on demand.
 */
#include "character/CharacterFile.h"
#include "character/FileNames.h"
#include "platform/files/FileDeletion.h"
#include "platform/files/PosixFiles.h"
#include "support/ExampleCharacter.h"
#include "support/TemporaryDirectory.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::CurrentDirectory;
using testing::TemporaryDirectory;
using testing::writeBytes;

// The host's own files, in each test's temporary directory.
PosixFiles files;

// Gives the message of the RuntimeError that the operation throws. Success yields a marker that
// equals no expected message, so an operation that wrongly succeeds fails the comparison;
// exceptions of other types pass through to the test framework.
std::string failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const RuntimeError& error) {
        return error.what();
    }
    return "<no failure>";
}

// The fatal-error screen shows these to the player as the reason.
TEST(FileMessages, FailuresNameTheFileAndTheReason) {
    TemporaryDirectory directory;
    // The cases use relative names, so the working directory has to be the temporary one. Locals
    // are destroyed in reverse order: this guard goes before the directory it points into.
    CurrentDirectory inside(directory.path());
    fs::create_directory("folder");
    // An ordinary open of a pipe waits for the other end, so code that did not look at the kind of
    // file first could hang in these cases instead of failing.
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    // Written first and made read-only afterwards, since mode 0444 would refuse the write to an
    // ordinary user.
    writeBytes("locked", "old");
    ::chmod("locked", 0444);
    writeBytes("notes.txt", "notes");
    const std::string& line = testing::exampleCharacterLine;
    // Cutting at the last comma drops the final item, which is why the reader is expected to stop
    // before item 41.
    writeBytes("short", line.substr(0, line.rfind(',')) + "\r\n");
    // The name on disk is UTF-8 (C3 A9), while the case below asks for it with the code page 437
    // byte 82. The file is found only if the name is converted on the way.
    writeBytes("sh\xC3\xA9rt", line.substr(0, line.rfind(',')) + "\r\n");

    auto read = [](const std::string& name) {
        // The inner lambda copies the name because it runs long after this call, when a reference
        // to the parameter would dangle.
        return [name] {
            CharacterRecord record;
            readCharacterFile(files, record, name);
        };
    };
    auto save = [](const std::string& name) {
        return [name] { writeCharacterFile(files, CharacterRecord{}, name); };
    };
    auto remove = [](const std::string& name) { return [name] { deleteFiles(name); }; };
    const struct {
        std::function<void()> operation;
        std::string message;
    } cases[] = {
        {read("missing"), "cannot open 'missing': no such file"},
        {read("Zo\x89"), "cannot open 'Zo\u00eb': no such file"},
        {read("folder"), "cannot open 'folder': is a directory"},
        {read("pipe"), "cannot open 'pipe': not a regular file"},
        {read("short"), "cannot read 'short': it ends before item 41"},
        {read("sh\x82rt"), "cannot read 'sh\u00e9rt': it ends before item 41"},
        {read(""), "no file name given"},
        {read("folder/"), "unusable file name 'folder/'"},
        {save("no/such/hero"), "cannot save 'no/such/hero': no such folder"},
        {save("folder/none/hero"), "cannot save 'folder/none/hero': no such folder"},
        {read("no/such/hero"), "cannot open 'no/such/hero': no such folder"},
        {read("folder/missing"), "cannot open 'folder/missing': no such file"},
        {save("notes.txt/hero"), "cannot save 'notes.txt/hero': not a directory"},
        {save("folder"), "cannot save 'folder': is a directory"},
        {save("pipe"), "cannot save 'pipe': not a regular file"},
        {save("locked"), "cannot save 'locked': read-only file"},
        {remove("missing"), "cannot delete 'missing': no such file"},
        {remove("folder"), "cannot delete 'folder': is a directory"},
        {remove("*.txt"), "no character file matches '*.txt'"},
        {remove("no/such/*"), "cannot delete 'no/such/*': no such folder"},
        {remove("no/such/hero"), "cannot delete 'no/such/hero': no such folder"},
        {remove("folder/missing"), "cannot delete 'folder/missing': no such file"},
    };
    // All rows share one directory that is not rebuilt between them. That works because each
    // operation is expected to fail and leave the files alone; a delete that succeeded could
    // change the outcome of later rows.
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(c.operation), c.message);
    }
}

TEST(FileMessages, TheSystemsReasonInThePlayersWords) {
    const struct {
        int error;
        std::string message;
    } cases[] = {
        {ENOENT, "cannot save 'hero': no such file"},
        {EACCES, "cannot save 'hero': permission denied"},
        {ENOSPC, "disk full while saving 'hero'"},
        {EROFS, "cannot save 'hero': read-only file system"},
        {EISDIR, "cannot save 'hero': is a directory"},
        {EIO, "cannot save 'hero': input/output error"},
        {EDQUOT, "cannot save 'hero': disk quota exceeded"},
    };
    // The action normally leads the message, but a full disk has a sentence of its own: ENOSPC
    // turns "cannot save" into "disk full while saving".
    for (const auto& c : cases) {
        EXPECT_EQ(fileErrorMessage("cannot save", "hero", c.error), c.message);
    }
    // Names are shown as the player typed them: UTF-8 on disk, code page 437 on the screen.
    EXPECT_EQ(fileErrorMessage("cannot open", "Zo\xC3\xAB", ENOENT), "cannot open 'Zo\u00eb': no such file");
}

} // namespace
} // namespace orvex
