#pragma once

// The shipped sample documents: the scrambled record of the Samples folder and the command
// that loads the recorded files that still exist.

#include <string>

#include "doclist/ListContext.h"

namespace tessary {

inline constexpr const char* kSnapshotKey = "dovetail";

// Adds each key code to each byte of the text's UTF-8 form (wrapping past 255 to 1); the
// result holds one character of that code (U+0001 to U+00FF) per byte. Yields once per byte.
std::string ScrambleText(const std::string& text, const std::string& key, EventPump& pump);
// The inverse: a text of characters U+0001 to U+00FF back to the UTF-8 text it came from.
std::string UnscrambleText(const std::string& text, const std::string& key, EventPump& pump);

std::string SamplesFolder(const ListContext& context);
std::string SampleMaster(const ListContext& context);

// Records the files of the Samples folder, scrambled, under Snapshot.
void RecordSampleSnapshot(ListContext& context);
// Appends the recorded samples that exist and are not listed yet, then offers to open
// the Samples folder.
void LoadSampleDocuments(ListContext& context);
// "Load Sample/Example Files".
void PushButton5_Click(ListContext& context);

}  // namespace tessary
