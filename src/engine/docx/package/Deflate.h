#pragma once

// Raw deflate and CRC-32 of whole parts through libdeflate, several times faster than
// streaming zlib at the same level. The zip container itself stays libzip's work.

#include <cstdint>
#include <string>
#include <string_view>

namespace tessary::docx {

// The level parts are deflated at: the best compression, as zlib's level 9 gives.
inline constexpr int kDeflateLevel = 9;

// The raw deflate stream of bytes, or nothing when it would not be smaller than bytes.
std::string Deflated(std::string_view bytes);

// Inflates a raw deflate stream that must yield exactly out.size() bytes into out; false for
// corrupt data or any other size (the caller then finds out why).
bool InflateExactly(std::string_view deflated, std::string& out);

std::uint32_t Crc32(std::string_view bytes);

}  // namespace tessary::docx
