#pragma once

#include "platform/printing/PrinterWait.h"
#include "printer/PrinterChannel.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

// Where printed sheets go, as the --printer option names it.
struct PrinterSetting {
    enum class Kind { File, Queue };
    Kind kind = Kind::File;
    std::string file;  // Kind::File: the file every sheet of the run is written to
    std::string queue; // Kind::Queue: the queue's name, empty for the system's default queue

    friend bool operator==(const PrinterSetting&, const PrinterSetting&) = default;
};

inline constexpr std::string_view defaultPrinterFile = "LPT1.txt";

// "lp" and "lp:QUEUE" name the print queue, anything else a file. Without the
// option: the print queue when an lp command is on the search path, else LPT1.txt.
PrinterSetting printerSettingFor(const std::optional<std::string>& option, std::string_view searchPath);

// True when a directory of the colon-separated search path holds an executable `lp`.
bool printCommandOnPath(std::string_view searchPath);

std::unique_ptr<PrinterDestination> openPrinterDestination(const PrinterSetting& setting,
                                                           PrinterPatience patience = {});

// Writes the sheets to one file, created or emptied when the first line of
// the run is sent and kept open to the end of the run. A file that could not
// be opened is tried again with the next line. The file may be a device or a
// FIFO: each line gets the patience's time to be taken.
class FilePrinter : public PrinterDestination {
  public:
    explicit FilePrinter(std::string path, PrinterPatience patience = {});
    ~FilePrinter() override;
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    void send(std::string_view bytes) override;
    void finishSheet() override;

  private:
    void open(PrinterWait& wait);
    void write(std::string_view bytes, PrinterWait& wait);
    void close();
    std::string quotedPath() const { return "'" + path_ + "'"; }

    std::string path_;
    PrinterPatience patience_;
    int descriptor_ = -1;
};

// Hands each sheet to the print queue as one job of the `lp` command, its
// bytes on the command's standard input; the job gets the patience's time.
class QueuePrinter : public PrinterDestination {
  public:
    explicit QueuePrinter(std::string queue, PrinterPatience patience = {});

    void send(std::string_view bytes) override;
    void finishSheet() override;

  private:
    std::string queue_;
    std::string name_;
    PrinterPatience patience_;
    std::string sheet_;
};

} // namespace orvex
