#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::testing {

// A fresh directory under the system's temporary directory, removed with everything in it.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // The absolute path of a file in the directory, as a player would type it.
    std::string file(std::string_view name) const;

private:
    std::filesystem::path path_;
};

void writeBytes(const std::string& path, std::string_view bytes);
std::string readBytes(const std::string& path);

// Each answer followed by Enter.
std::string typed(std::initializer_list<std::string_view> answers);
std::string typed(const std::vector<std::string>& answers);

// `row` padded with blanks to the full 80 columns.
std::string fullRow(std::string_view row);

} // namespace orvex::testing
