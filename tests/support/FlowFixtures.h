#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::testing {

// Each answer followed by Enter.
std::string typed(std::initializer_list<std::string_view> answers);
std::string typed(const std::vector<std::string>& answers);

// `row` padded with blanks to the full 80 columns.
std::string fullRow(std::string_view row);

} // namespace orvex::testing
