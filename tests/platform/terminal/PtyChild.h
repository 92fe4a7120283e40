#pragma once

#include "console/Device.h"
#include "console/Frame.h"
#include "platform/sound/SoundOutput.h"
#include "platform/terminal/TerminalDevice.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <termios.h>

namespace orvex::testing {

// The terminal device on a real pseudo-terminal of 80x25 (or `rows` high),
// run in a child process so that the test's own output never reaches the
// pseudo-terminal. Without options of its own, the device is told of an xterm
// outside any tmux or screen.
// The child runs `body` on the device and exits with what it returns (90 when
// the device cannot be opened, 91 when the body throws).
class PtyChild {
  public:
    // `sound`, when given, is the child's copy of that object.
    explicit PtyChild(std::function<int(Device&)> body, SoundOutput* sound = nullptr, int rows = 25);
    // A device opened with these options on a pseudo-terminal of 80 columns by `rows`.
    PtyChild(std::function<int(Device&)> body, const TerminalOptions& options, int rows);
    ~PtyChild();
    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    // Reads the child's output until `text` has appeared in what came after
    // the last call; resumes the child when job control stopped it.
    bool readUntil(const std::string& text);
    std::string since(std::size_t start) const { return output_.substr(start); }
    std::size_t mark() const { return mark_; }

    void send(const std::string& bytes);
    void resize(int columns, int rows);
    void closeMaster();
    void signal(int number);

    // The child's wait status, once it has ended; output is read meanwhile.
    // Gives up (with -1) after a generous while.
    int finish();

    termios modes() const;
    const termios& original() const { return original_; }

  private:
    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
    termios original_{};
    std::string output_;
    std::size_t mark_ = 0;
};

// A blue screen with an 'H' in its top left corner and the cursor below it.
Frame greeting();

bool sameModes(const termios& a, const termios& b);
bool exitedWith(int status, int code);

} // namespace orvex::testing
