#pragma once

#include "character/ByteSource.h"

#include <memory>
#include <string>
#include <string_view>

namespace orvex {

// How the program reaches its files. Names are as the player typed them, in
// code page 437; every failure is a RuntimeError.
class Files {
  public:
    virtual ~Files() = default;

    // Creates or replaces the named regular file so that it holds exactly
    // `bytes`; a failure leaves an existing file as it was.
    virtual void replace(const std::string& name, std::string_view bytes) = 0;
    // The bytes of an existing regular file, read as they are asked for.
    virtual std::unique_ptr<ByteSource> open(const std::string& name) = 0;
    // Deletes the named file, whatever it holds; with "*" or "?" in the name's
    // last part, every regular file of that directory whose name matches and
    // that holds a character file.
    virtual void remove(const std::string& name) = 0;
    // The name as a message shows it, in single quotes and spelt as the host
    // spells it (UTF-8): "'Zoë'".
    virtual std::string quotedName(const std::string& name) const = 0;
};

} // namespace orvex
