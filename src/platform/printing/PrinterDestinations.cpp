#include "platform/printing/PrinterDestinations.h"

#include "platform/printing/PrintCommand.h"
#include "printer/PrinterFailures.h"
#include "text/Errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {

namespace {

constexpr std::string_view queueOption = "lp";
constexpr std::string_view queuePrefix = "lp:";
constexpr const char* printCommand = "lp";

bool isFifo(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

} // namespace

bool printCommandOnPath(std::string_view searchPath) {
    while (true) {
        const auto colon = searchPath.find(':');
        const std::string_view directory = searchPath.substr(0, colon);
        std::string candidate(directory.empty() ? std::string_view(".") : directory);
        candidate += '/';
        candidate += printCommand;
        struct stat status {};
        if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        if (colon == std::string_view::npos) {
            return false;
        }
        searchPath.remove_prefix(colon + 1);
    }
}

PrinterSetting printerSettingFor(const std::optional<std::string>& option, std::string_view searchPath) {
    if (!option) {
        if (printCommandOnPath(searchPath)) {
            return {PrinterSetting::Kind::Queue, {}, {}};
        }
        return {PrinterSetting::Kind::File, std::string(defaultPrinterFile), {}};
    }
    const std::string_view value = *option;
    if (value == queueOption) {
        return {PrinterSetting::Kind::Queue, {}, {}};
    }
    if (value.starts_with(queuePrefix)) {
        return {PrinterSetting::Kind::Queue, {}, std::string(value.substr(queuePrefix.size()))};
    }
    return {PrinterSetting::Kind::File, *option, {}};
}

std::unique_ptr<PrinterDestination> openPrinterDestination(const PrinterSetting& setting,
                                                           PrinterPatience patience) {
    if (setting.kind == PrinterSetting::Kind::Queue) {
        return std::make_unique<QueuePrinter>(setting.queue, std::move(patience));
    }
    return std::make_unique<FilePrinter>(setting.file, std::move(patience));
}

FilePrinter::FilePrinter(std::string path, PrinterPatience patience)
    : path_(std::move(path)), patience_(std::move(patience)) {}

FilePrinter::~FilePrinter() {
    close();
}

void FilePrinter::send(std::string_view bytes) {
    PrinterWait wait(patience_);
    try {
        if (descriptor_ < 0) {
            open(wait);
        }
        write(bytes, wait);
    } catch (const BreakRequested&) {
        close();
        throw;
    }
}

// Every line is written as it ends, so nothing is left to flush.
void FilePrinter::finishSheet() {}

// Without blocking: a device that is not ready and a FIFO without a reader
// must not hold the program. A FIFO gets its reader's time to turn up.
void FilePrinter::open(PrinterWait& wait) {
    while (true) {
        descriptor_ =
            ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (descriptor_ >= 0) {
            return;
        }
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (error != ENXIO || !isFifo(path_)) {
            throw RuntimeError(printerOpenFailure(path_, error), quotedPath());
        }
        if (!wait.waitSlice()) {
            throw RuntimeError(printerDidNotAnswer(path_, patience_.seconds), quotedPath());
        }
    }
}

// A printer that stopped reading or did not take the line in time is opened
// anew with the next line; after any other failure the file stays open, so
// that later sheets of the run still follow the earlier ones.
void FilePrinter::write(std::string_view bytes, PrinterWait& wait) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (error == EAGAIN || error == EWOULDBLOCK) {
            if (!wait.waitSlice(descriptor_)) {
                close();
                throw RuntimeError(printerDidNotAnswer(path_, patience_.seconds), quotedPath());
            }
            continue;
        }
        if (error == EPIPE) {
            close();
        }
        throw RuntimeError(printerWriteFailure(path_, error), quotedPath());
    }
}

void FilePrinter::close() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

QueuePrinter::QueuePrinter(std::string queue, PrinterPatience patience)
    : queue_(std::move(queue)), name_(queueOption), patience_(std::move(patience)) {
    // The printer's name in messages, as the option spells it.
    if (!queue_.empty()) {
        name_ += ':';
        name_ += queue_;
    }
}

void QueuePrinter::send(std::string_view bytes) {
    sheet_ += bytes;
}

void QueuePrinter::finishSheet() {
    std::string sheet;
    sheet.swap(sheet_);
    runPrintJob(queue_, name_, sheet, patience_);
}

} // namespace orvex
