#pragma once

#include "platform/browser/Page.h"
#include "printer/PrinterChannel.h"

#include <string>

namespace orvex {

// Each finished sheet goes to the page as a whole, which prints it as one
// page of paper and offers it as a download. The page takes it at once and
// opens its print dialog after the program has gone on, so nothing here
// waits and no PrinterPatience is needed.
class BrowserPrinter : public PrinterDestination {
  public:
    explicit BrowserPrinter(Page& page) : page_(page) {}

    void send(std::string_view bytes) override { sheet_ += bytes; }
    void finishSheet() override;

  private:
    Page& page_;
    std::string sheet_;
};

} // namespace orvex
