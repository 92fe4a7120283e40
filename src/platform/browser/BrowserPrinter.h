#pragma once

#include "platform/browser/Page.h"
#include "printer/PrinterChannel.h"

#include <functional>
#include <string>

namespace orvex {

// Each finished sheet goes to the page as a whole, which prints it as one
// page of paper and offers it as a download. The page takes it at once and
// opens its print dialog after the program has gone on, so nothing here
// waits and no PrinterPatience is needed.
class BrowserPrinter : public PrinterDestination {
  public:
    // `characterName` gives the name of the character being printed, which names the sheet.
    BrowserPrinter(Page& page, std::function<std::string()> characterName)
        : page_(page), characterName_(std::move(characterName)) {}

    void send(std::string_view bytes) override { sheet_ += bytes; }
    void finishSheet() override;

  private:
    Page& page_;
    std::function<std::string()> characterName_;
    std::string sheet_;
};

} // namespace orvex
