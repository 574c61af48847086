// Replays every input the fuzzer once crashed on; each must end in a clear failure or a
// result, never a crash.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

#include "fuzz/FuzzBody.h"
#include "support/TestSupport.h"

namespace tessary {
namespace {
namespace fs = std::filesystem;

TEST(FuzzRegressions, EveryKeptInputIsHandled) {
    const fs::path folder = test::SourceDir() / "tests" / "fuzz" / "regressions";
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        fuzz::InsertArbitraryBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   bytes.size());
    }
}

}  // namespace
}  // namespace tessary
