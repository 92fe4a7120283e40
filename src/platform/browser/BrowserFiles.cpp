/*
 * Saves, opens and deletes character files by typed name in the page's store. A typed name is
 * first turned into its stored form, and one with a directory part is refused before the store is
 * asked. Deleting by wildcard reads the matching files, gathers those that hold a character file,
 * and then erases them in name order, each under the condition that its bytes are unchanged.
 */
#include "platform/browser/BrowserFiles.h"

#include "character/CharacterItems.h"
#include "character/FileNames.h"
#include "character/Wildcards.h"
#include "text/CodePage437.h"
#include "text/Errors.h"

#include <algorithm>
#include <utility>

namespace orvex {

namespace {

// The bytes of a stored file, which the source owns.
class StoredBytes : public ByteSource {
  public:
    explicit StoredBytes(std::string bytes) : bytes_(std::move(bytes)) {}

  protected:
    // The first call gives all the bytes and later calls an empty view, as exchange returns the
    // old flag while setting it. The view points into bytes_, so it must not outlive this source.
    std::string_view more() override { return std::exchange(handedOut_, true) ? std::string_view() : bytes_; }

  private:
    std::string bytes_;
    bool handedOut_ = false;
};

// The stored name of a typed one; throws for a name that no stored file can have.
std::string storedName(const std::string& typedName, std::string_view what) {
    const std::string name = hostFileName(typedName);
    if (!splitFileName(name).directory.empty()) {
        throwFileProblem(what, name, "no such file");
    }
    return name;
}

bool hasWildcards(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

bool holdsCharacterFile(std::string bytes) {
    StoredBytes source(std::move(bytes));
    return beginsWithCharacterLine(source);
}

} // namespace

void BrowserFiles::replace(const std::string& name, std::string_view bytes) {
    store_.write(storedName(name, "cannot save"), bytes);
}

std::unique_ptr<ByteSource> BrowserFiles::open(const std::string& name) {
    const std::string stored = storedName(name, "cannot open");
    std::optional<std::string> bytes = store_.read(stored);
    if (!bytes) {
        throwFileProblem("cannot open", stored, "no such file");
    }
    return std::make_unique<StoredBytes>(std::move(*bytes));
}

void BrowserFiles::remove(const std::string& name) {
    const std::string stored = storedName(name, "cannot delete");
    const std::vector<std::string> names = store_.names();
    if (!hasWildcards(name)) {
        // A missing file is reported here, before the store is asked to erase it. Unlike the
        // wildcard branch below, this one does not look at what the file holds.
        if (std::find(names.begin(), names.end(), stored) == names.end()) {
            throwFileProblem("cannot delete", stored, "no such file");
        }
        store_.erase(stored);
        return;
    }
    // Each matching file with the version of it that was read and found to be a character file.
    std::vector<std::pair<std::string, std::string>> matching;
    for (const std::string& candidate : names) {
        // The pattern is the name as typed, so the candidate is turned into its typed form before
        // the two are compared.
        if (candidate.empty() || candidate.front() == '.' ||
            !matchesWildcards(name, typedFileName(candidate))) {
            continue;
        }
        // Another tab may have deleted the file since names() was asked; read then gives nothing
        // and the candidate is passed over. The check works on a copy, which leaves the bytes to
        // be moved into the list.
        if (std::optional<std::string> bytes = store_.read(candidate); bytes && holdsCharacterFile(*bytes)) {
            matching.emplace_back(candidate, std::move(*bytes));
        }
    }
    if (matching.empty()) {
        throw RuntimeError("no character file matches " + quotedFileName(stored));
    }
    std::sort(matching.begin(), matching.end());
    for (const auto& [candidate, bytes] : matching) {
        // The result is not needed: a file rewritten since it was read stays, and the loop goes
        // on.
        store_.eraseVersion(candidate, bytes);
    }
}

bool canBeTyped(std::string_view storedName) {
    if (storedName.empty() || storedName.find_first_of("/\\") != std::string_view::npos) {
        return false;
    }
    const std::string typed = codePage437OfUtf8(storedName);
    const bool printable = std::all_of(typed.begin(), typed.end(), [](char byte) {
        // A plain char may be signed: 0x82 would then be -126, fall below 0x20 and count as
        // unprintable.
        const auto code = static_cast<std::uint8_t>(byte);
        return code >= 0x20 && code != 0x7f;
    });
    // The way back from the typed form must end at the same stored name, or typing it would reach
    // another file.
    return printable && hostFileName(typed) == storedName;
}

std::string BrowserFiles::quotedName(const std::string& name) const {
    return quotedFileName(hostFileName(name));
}

} // namespace orvex
