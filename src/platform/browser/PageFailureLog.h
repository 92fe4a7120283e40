#pragma once

#include "platform/browser/Page.h"
#include "text/FailureLog.h"

namespace orvex {

// The failures' reasons go to the page, which writes them to the browser's
// console: a page has no log file, and its visitor no journal.
class PageFailureLog : public FailureLog {
  public:
    explicit PageFailureLog(Page& page) : page_(page) {}

    void record(std::string_view reason) noexcept override { page_.logFailure(reason); }

  private:
    Page& page_;
};

} // namespace orvex
