#pragma once

// The --json summary of a batch, written as the batch goes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Batch.h"

namespace tessary::docx {
class StreamedFile;
}

namespace tessary::cli {

// {"targets": [{"path", "output", "status", "error", "ms"}...], "done", "skipped", "failed",
// "seconds", "targets_per_second", "peak_memory_mib"}; status is "done", "skipped" or
// "failed", error null unless failed; targets_per_second counts every target of the run.
// A name that is not valid UTF-8 shows U+FFFD for each stray byte, and its exact bytes in
// hexadecimal under the same key with "_hex" added ("path_hex", "output_hex").
// Each target's entry is handed to the sink when it is added, so no batch is held whole.
class SummaryWriter {
public:
    using Sink = std::function<void(std::string_view)>;
    explicit SummaryWriter(Sink sink);
    void Add(const TargetResult& result);
    void Finish(double seconds, long peakMemoryKiB);

private:
    Sink sink_;
    BatchCounts counts_;
    std::size_t targets_ = 0;
};

// The whole summary of results as text.
std::string SummaryJson(const std::vector<TargetResult>& results, double seconds,
                        long peakMemoryKiB);

// The summary written to a temporary file beside path as the batch goes, renamed over path
// when complete. A failure to write is kept and told by Finish.
class SummaryFile {
public:
    explicit SummaryFile(const std::string& path);
    ~SummaryFile();
    void Add(const TargetResult& result);
    // Writes the counts and puts the file in place; why it could not be, or "".
    std::string Finish(double seconds, long peakMemoryKiB);

private:
    void Write(std::string_view text);

    std::unique_ptr<docx::StreamedFile> file_;
    std::string failure_;
    SummaryWriter writer_;
};

}  // namespace tessary::cli
