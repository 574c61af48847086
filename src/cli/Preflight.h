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

// The files named as targets (not folders), in this run's slice: the targets known before
// the walk.
std::vector<std::string> GivenFiles(const Options& options);

// The summary's folder exists and takes new files, and the summary replaces neither the
// master nor a target nor a result of the batch. Targets still to be walked are judged by
// rule: a file of a walked kind under a given folder, or in the output folder, is refused.
std::string JsonPathProblem(const Options& options, const std::vector<std::string>& given);

// Without --in-place, no result may replace its own given target.
std::string OwnTargetProblem(const Options& options, const std::vector<std::string>& given);

// Removes the temporary files an interrupted save left in folder (recognised by the name a
// save gives them, nothing else); returns how many. With of, only those of the file so named.
std::size_t RemoveLeftoverTemporaries(const std::string& folder, const std::string& of = "");

}  // namespace tessary::cli
