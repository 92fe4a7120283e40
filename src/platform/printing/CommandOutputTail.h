#pragma once

#include "platform/files/FileDescriptor.h"

#include <cstddef>
#include <string>

namespace orvex {

// What a started command writes to a pipe, of which only the last
// `keptBytes` are kept however much it writes, so that a command that goes on
// writing never fills the memory or the disk.
class CommandOutputTail {
  public:
    static constexpr std::size_t keptBytes = 4096;

    // Throws RuntimeError when no pipe can be made.
    CommandOutputTail();

    // The end the command writes to; closed here once the command has it.
    int writeEnd() const { return writeEnd_.get(); }
    void closeWriteEnd() { writeEnd_ = FileDescriptor(); }
    // Readable while there is something to take.
    int readEnd() const { return readEnd_.get(); }

    // Takes whatever the pipe holds now, without waiting.
    void take();

    // The last line that is not empty: what a failing command says last is
    // its reason, whatever it wrote before.
    std::string lastLine() const;

  private:
    FileDescriptor readEnd_;
    FileDescriptor writeEnd_;
    std::string kept_;
};

} // namespace orvex
