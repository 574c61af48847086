#pragma once

// Shared helpers for the tests: data folders and temporary trees.

#include <filesystem>
#include <string>

namespace tessary::test {

// The repository's own folder.
std::filesystem::path SourceDir();
// The build folder (the system's temporary folder outside a build).
std::filesystem::path BinaryDir();
// The shared folder beside the repository (corpus, validator).
std::filesystem::path SharedDir();

// A fresh temporary folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Writes a file (creating its folders) and returns its path.
    std::filesystem::path Write(const std::string& relative, const std::string& content = "x");
    std::filesystem::path MakeDir(const std::string& relative);

private:
    std::filesystem::path path_;
};

}  // namespace tessary::test
