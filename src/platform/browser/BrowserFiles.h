#pragma once

#include "character/Files.h"
#include "platform/browser/FileStore.h"

namespace orvex {

// The character files of the page: the files of its own folder, kept in the
// browser's storage. A typed name's code page 437 bytes become UTF-8 there,
// so that the list beside the picture and a download show them as typed. The
// folder has no folders in it: a name with a directory part names no file.
// Failures are worded as the host's files word them: "cannot open 'hero': no
// such file".
class BrowserFiles final : public Files {
  public:
    explicit BrowserFiles(FileStore& store) : store_(store) {}

    void replace(const std::string& name, std::string_view bytes) override;
    std::unique_ptr<ByteSource> open(const std::string& name) override;
    // Wildcards match only the stored files that hold a character file, as on the host.
    void remove(const std::string& name) override;
    std::string quotedName(const std::string& name) const override;

  private:
    FileStore& store_;
};

// Whether a stored name is one the player can type to reach the file: every
// character a printable one of code page 437, and no folder part.
bool canBeTyped(std::string_view storedName);

} // namespace orvex
