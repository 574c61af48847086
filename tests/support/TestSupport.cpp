/*
 * Locates the tests' data folders from environment variables with fixed fallbacks, and provides
 * scratch folders under the system temporary folder that are deleted along with their contents.
 */
#include "support/TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <random>

namespace tessary::test {
namespace fs = std::filesystem;

namespace {
fs::path FromEnv(const char* name, const fs::path& fallback) {
    const char* value = std::getenv(name);
    // An empty value counts as unset and takes the fallback.
    return value && *value ? fs::path(value) : fallback;
}
}  // namespace

fs::path SourceDir() { return FromEnv("TESSARY_SOURCE_DIR", "."); }

fs::path BinaryDir() { return FromEnv("TESSARY_BINARY_DIR", fs::temp_directory_path()); }

fs::path SharedDir() { return FromEnv("TESSARY_SHARED_DIR", "../shared"); }

TempDir::TempDir() {
    std::random_device random;
    for (;;) {
        path_ = fs::temp_directory_path() / ("tessary-test-" + std::to_string(random()));
        // create_directory returns false for an existing name, so a clash draws a new random
        // number instead of sharing the folder.
        if (fs::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Owner permissions are added back first so remove_all can enter folders a test made
    // read-only; errors are ignored because the destructor must not throw.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

fs::path TempDir::Write(const std::string& relative, const std::string& content) {
    fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

fs::path TempDir::MakeDir(const std::string& relative) {
    fs::path dir = path_ / relative;
    fs::create_directories(dir);
    return dir;
}

}  // namespace tessary::test
