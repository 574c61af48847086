#pragma once

#include <cstddef>
#include <cstdint>

namespace tessary::fuzz {

// Runs open, one placement, insertion and save over arbitrary bytes. The first byte picks
// the placement and whether the bytes are the target or the master; the rest is the file.
// Every failure must be a tessary::Failure; anything else (a crash, another exception)
// is a fault.
void InsertArbitraryBytes(const std::uint8_t* data, std::size_t size);

}  // namespace tessary::fuzz
