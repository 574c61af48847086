#pragma once

// The timed runs of the benchmark. Each returns the CPU seconds its count targets took.

#include <string>

#include "engine/Placement.h"

namespace tessary::bench {

// Open, place, insert and save count times with one built-in engine instance.
double TimeEngine(const std::string& target, const std::string& master, InsertionMode mode,
                  int count, const std::string& outFolder);

// The floor for the same work.
double TimeFloor(const std::string& target, int count, const std::string& outFolder);

// Peak resident memory in KiB of a child process that runs count end-of-last-page
// insertions of the 5-page report.
long PeakMemoryKiB(const std::string& self, const std::string& corpus, int count);
// The child's side of PeakMemoryKiB.
int RunMemoryChild(const std::string& corpus, int count);

// The CPU time (all threads) and the wall time of a whole process.
struct ProcessTimes {
    double cpu = 0;
    double wall = 0;
};

// tessary-insert as a whole process over a folder of targets, with jobs targets at once.
ProcessTimes TimeCommand(const std::string& command, const std::string& master,
                         const std::string& targetFolder, const std::string& outFolder, int jobs);

// Peak resident memory in KiB of tessary-insert over a folder of targets, and its times.
struct CommandOutcome {
    ProcessTimes times;
    long peakKiB = 0;
};
CommandOutcome RunCommand(const std::string& command, const std::string& master,
                          const std::string& targetFolder, const std::string& outFolder, int jobs);

// The same batch by a script (docxcompose), one target after the other.
ProcessTimes TimeScript(const std::string& script, const std::string& master,
                        const std::string& targetFolder, const std::string& outFolder);

}  // namespace tessary::bench
