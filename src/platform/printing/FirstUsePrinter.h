#pragma once

#include "printer/PrinterChannel.h"

#include <functional>
#include <memory>

namespace orvex {

// A destination made when the first line of a sheet is sent, so that a run
// that prints nothing never does what choosing it takes (such as looking for
// lp along the search path).
class FirstUsePrinter final : public PrinterDestination {
  public:
    using Make = std::function<std::unique_ptr<PrinterDestination>()>;
    explicit FirstUsePrinter(Make make) : make_(std::move(make)) {}

    void send(std::string_view bytes) override { destination().send(bytes); }
    void finishSheet() override { destination().finishSheet(); }

  private:
    PrinterDestination& destination() {
        if (!made_) {
            made_ = make_();
        }
        return *made_;
    }

    Make make_;
    std::unique_ptr<PrinterDestination> made_;
};

} // namespace orvex
