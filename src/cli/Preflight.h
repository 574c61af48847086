#pragma once

// What a batch checks before its first target, so that a mistake in the command line is
// reported once instead of for every target. Each check gives the message, or "" when all
// is well; each message names the option, the path and the cause.

#include <string>
#include <vector>

#include "cli/Options.h"
#include "cli/Targets.h"

namespace tessary::cli {

// The output folder exists, is a folder and takes new files.
std::string OutputFolderProblem(const std::string& out);

// The folder of --pdf exists, is a folder and takes new files.
std::string PdfFolderProblem(const std::string& folder);

// The master exists, is a file and can be read.
std::string MasterFileProblem(const std::string& master);

// The summary's folder exists and takes new files, and the summary replaces neither the
// master nor a target nor a result of the batch.
std::string JsonPathProblem(const Options& options, const std::vector<TargetEntry>& targets);

// Without --in-place, no result may replace its own target.
std::string OwnTargetProblem(const Options& options, const std::vector<TargetEntry>& targets);

// Removes the temporary files an interrupted save left in folder (recognised by the name a
// save gives them, nothing else); returns how many.
std::size_t RemoveLeftoverTemporaries(const std::string& folder);

}  // namespace tessary::cli
