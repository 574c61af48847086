#pragma once

// The shipped sample documents: recording the Samples folder and the command that loads the
// recorded files that still exist.

#include "form/FormContext.h"

namespace tessary {

// Records the files of the Samples folder, scrambled, under Snapshot.
void RecordSampleSnapshot(FormContext& context);
// Appends the recorded samples that exist and are not listed yet, then offers to open
// the Samples folder.
void LoadSampleDocuments(FormContext& context);
// "Load Sample/Example Files".
void LoadSamples(FormContext& context);

}  // namespace tessary
