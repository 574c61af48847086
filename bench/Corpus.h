#pragma once

// A deterministic corpus for the benchmark: reports of a given number of pages (headings,
// body text, a bulleted list and a table on every page, an image on the first) and a master.

#include <string>

namespace tessary::bench {

// The text every report holds once on its first page, for the after-text placement.
inline constexpr const char* kAnchorText = "Summary of the quarter";

void WriteReport(const std::string& path, int pages);
void WriteMaster(const std::string& path);

}  // namespace tessary::bench
