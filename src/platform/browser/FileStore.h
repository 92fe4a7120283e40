#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// The files the page keeps in the browser's storage, one flat folder of them
// named in UTF-8, which other tabs of the page change too: every call asks
// the storage itself. Writing and deleting return only once the storage holds
// the change; a failure there is a RuntimeError and leaves the store as it was.
class FileStore {
  public:
    virtual ~FileStore() = default;
    virtual std::vector<std::string> names() = 0;
    virtual std::optional<std::string> read(const std::string& name) = 0;
    virtual void write(const std::string& name, std::string_view bytes) = 0;
    virtual void erase(const std::string& name) = 0;
    // Deletes the file only while it still holds `bytes`, so that a version
    // written since they were read is never deleted unseen; tells whether it did.
    virtual bool eraseVersion(const std::string& name, std::string_view bytes) = 0;
};

} // namespace orvex
