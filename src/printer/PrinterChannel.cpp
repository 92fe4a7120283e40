/*
 * Collects printer output in a line buffer and tracks the column as characters arrive. A line goes
 * to the destination when it is ended, when it fills up or when the sheet is finished. The
 * destination is looked up only at that moment, so a missing printer shows up on sending.
 */
#include "printer/PrinterChannel.h"

#include "text/Errors.h"
#include "text/NumberText.h"

namespace orvex {

namespace {
constexpr std::string_view lineEnd = "\r\n";
}

PrinterChannel::PrinterChannel(std::unique_ptr<PrinterDestination> destination)
    : destination_(std::move(destination)) {}

void PrinterChannel::setDestination(std::unique_ptr<PrinterDestination> destination) {
    destination_ = std::move(destination);
    pendingLine_.clear();
    column_ = 0;
}

void PrinterChannel::printItem(std::string_view text) {
    // The column stays below lineWidth between calls, so the subtraction cannot wrap. At column 70
    // an item of 10 characters fits and one of 11 moves on.
    if (column_ > 0 && text.size() > lineWidth - column_) {
        endLine();
    }
    for (const char character : text) {
        put(character);
    }
}

void PrinterChannel::printItem(float number) {
    printItem(formatNumber(number));
}

void PrinterChannel::endLine() {
    pendingLine_ += lineEnd;
    column_ = 0;
    sendLine();
}

void PrinterChannel::finishSheet() {
    if (!pendingLine_.empty()) {
        sendLine();
    }
    destination().finishSheet();
}

void PrinterChannel::put(char character) {
    pendingLine_ += character;
    const auto code = static_cast<unsigned char>(character);
    if (code == '\r') {
        // Other codes below 32 are buffered without advancing the column.
        column_ = 0;
    } else if (code >= 32) {
        ++column_;
        if (column_ == lineWidth) {
            endLine();
        }
    }
}

void PrinterChannel::sendLine() {
    std::string line;
    line.swap(pendingLine_);
    // A line that could not be sent is gone; the next one starts at column 1.
    destination().send(line);
}

PrinterDestination& PrinterChannel::destination() {
    if (!destination_) {
        throw RuntimeError("no printer is connected");
    }
    return *destination_;
}

} // namespace orvex
