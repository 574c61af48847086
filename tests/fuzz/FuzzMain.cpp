// libFuzzer entry point.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzBody.h"

// Hands every input on unchanged and returns 0, as libFuzzer expects.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessary::fuzz::InsertArbitraryBytes(data, size);
    return 0;
}
