#pragma once

// The record of the shipped sample documents: their paths joined by "|", scrambled with a
// fixed key, and the folders they live in. Knows no window: the scrambling yields through a
// plain callback.

#include <functional>
#include <string>
#include <vector>

namespace tessary {

inline constexpr const char* kSnapshotKey = "dovetail";

using Yield = std::function<void()>;

// Adds each key code to each byte of the text's UTF-8 form (wrapping past 255 to 1); the
// result holds one character of that code (U+0001 to U+00FF) per byte. Yields once per byte.
std::string ScrambleText(const std::string& text, const std::string& key, const Yield& yield);
// The inverse: a text of characters U+0001 to U+00FF back to the UTF-8 text it came from.
std::string UnscrambleText(const std::string& text, const std::string& key, const Yield& yield);

std::string SamplesFolder(const std::string& programFolder);
std::string SampleMaster(const std::string& programFolder);

// The scrambled record of the files now in the Samples folder.
std::string MakeSampleRecord(const std::string& programFolder, const Yield& yield);
// The paths a stored record holds, in their order.
std::vector<std::string> RecordedSamplePaths(const std::string& record, const Yield& yield);

}  // namespace tessary
