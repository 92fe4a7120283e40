#include "support/FlowFixtures.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>

namespace orvex::testing {

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryDirectory::file(std::string_view name) const { return (path_ / name).string(); }

void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string typed(std::initializer_list<std::string_view> answers) {
    std::string keys;
    for (const auto answer : answers) {
        keys += answer;
        keys += '\n';
    }
    return keys;
}

std::string typed(const std::vector<std::string>& answers) {
    std::string keys;
    for (const auto& answer : answers) {
        keys += answer + '\n';
    }
    return keys;
}

std::string fullRow(std::string_view row) {
    std::string padded(row);
    if (padded.size() < 80) {
        padded.append(80 - padded.size(), ' ');
    }
    return padded;
}

} // namespace orvex::testing
