#pragma once
// The whole content of a file, as bytes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

/// Every byte of the file; empty when it cannot be read.
inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testing_support
