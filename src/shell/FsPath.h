#pragma once

// std::filesystem paths from and to the program's UTF-8 texts. A path made from a plain
// std::string would be read in the system code page on Windows.

#include <filesystem>
#include <string>

namespace tessary {

inline std::filesystem::path FsPath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8Path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace tessary
