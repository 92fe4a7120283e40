#pragma once

#include "character/Files.h"

namespace orvex {

// The files of the host system, named in UTF-8 there: a typed name's code
// page 437 bytes are converted on the way.
class PosixFiles final : public Files {
  public:
    void replace(const std::string& name, std::string_view bytes) override;
    std::unique_ptr<ByteSource> open(const std::string& name) override;
    void remove(const std::string& name) override;
    std::string quotedName(const std::string& name) const override;
};

} // namespace orvex
