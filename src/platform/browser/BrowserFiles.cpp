#include "platform/browser/BrowserFiles.h"

#include "platform/files/FileNames.h"
#include "platform/files/Wildcards.h"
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
    std::string_view more() override { return std::exchange(handedOut_, true) ? std::string_view() : bytes_; }

  private:
    std::string bytes_;
    bool handedOut_ = false;
};

// The stored name of a typed one; throws for a name that no stored file can have.
std::string storedName(const std::string& typedName, std::string_view what) {
    const SplitName split = splitFileName(typedName);
    const std::string name = hostFileName(typedName);
    if (!split.directory.empty()) {
        throw RuntimeError(std::string(what) + " " + name + ": No such file or directory");
    }
    return name;
}

bool hasWildcards(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

} // namespace

void BrowserFiles::replace(const std::string& name, std::string_view bytes) {
    store_.write(storedName(name, "cannot create"), bytes);
}

std::unique_ptr<ByteSource> BrowserFiles::open(const std::string& name) {
    const std::string stored = storedName(name, "cannot open");
    std::optional<std::string> bytes = store_.read(stored);
    if (!bytes) {
        throw RuntimeError("cannot open " + stored + ": No such file or directory");
    }
    return std::make_unique<StoredBytes>(std::move(*bytes));
}

void BrowserFiles::remove(const std::string& name) {
    const std::string stored = storedName(name, "cannot find");
    const std::vector<std::string> names = store_.names();
    if (!hasWildcards(name)) {
        if (std::find(names.begin(), names.end(), stored) == names.end()) {
            throw RuntimeError("cannot find " + stored + ": No such file or directory");
        }
        store_.erase(stored);
        return;
    }
    std::vector<std::string> matching;
    for (const std::string& candidate : names) {
        if (candidate.front() != '.' && matchesWildcards(name, typedFileName(candidate))) {
            matching.push_back(candidate);
        }
    }
    if (matching.empty()) {
        throw RuntimeError("no file matches " + stored);
    }
    std::sort(matching.begin(), matching.end());
    for (const std::string& candidate : matching) {
        store_.erase(candidate);
    }
}

} // namespace orvex
