#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace orvex {

// Where the printer's bytes end up: a file, the system print queue, or a
// buffer in tests. Every failure is a RuntimeError.
class PrinterDestination {
  public:
    virtual ~PrinterDestination() = default;
    // One line of the sheet with its line end; the first call of the run opens the destination.
    virtual void send(std::string_view bytes) = 0;
    // The sheet is complete: flush it, or hand it over as one print job.
    virtual void finishSheet() = 0;
};

// The printer channel: items go out as they are, numbers as the screen shows
// them, lines end in CR LF and never grow beyond 80 columns.
class PrinterChannel {
  public:
    static constexpr std::size_t lineWidth = 80;

    PrinterChannel() = default;
    explicit PrinterChannel(std::unique_ptr<PrinterDestination> destination);

    void setDestination(std::unique_ptr<PrinterDestination> destination);

    // An item that no longer fits on a line already begun starts a new line.
    void printItem(std::string_view text);
    void printItem(float number);
    void endLine();
    void finishSheet();

    std::size_t column() const { return column_; }

  private:
    void put(char character);
    void sendLine();
    PrinterDestination& destination();

    std::unique_ptr<PrinterDestination> destination_;
    std::string pendingLine_; // the bytes of the current line, sent at its end
    std::size_t column_ = 0;
};

} // namespace orvex
