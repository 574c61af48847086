#pragma once

// One headless LibreOffice for a whole batch, started at the first conversion, with a private
// profile in a private folder that also holds the batch's intermediate files. Stopping it (or
// the program ending in any way) removes the folder.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "shell/Failure.h"

namespace tessary::convert {

class OfficeHelper;

// Why a conversion was not made. unavailable: LibreOffice cannot be had at all (not installed,
// not started, stopped during the batch), so no other conversion will be made either.
class OfficeFailure : public Failure {
public:
    OfficeFailure(const std::string& description, bool unavailable)
        : Failure(description), unavailable_(unavailable) {}
    bool unavailable() const { return unavailable_; }

private:
    bool unavailable_;
};

struct ConversionOutput {
    std::string path;
    std::string filter;
};

class Office {
public:
    Office();
    ~Office();
    Office(const Office&) = delete;
    Office& operator=(const Office&) = delete;

    // Starts LibreOffice now rather than at the first conversion. Raises OfficeFailure; when
    // LibreOffice or its Python bridge is not installed, the message begins with need, which
    // says who needs it ("PDF copies need").
    void Start(const std::string& need);
    // Loads input with the filter that reads its format and stores it to every output with
    // that output's filter. Raises OfficeFailure. May be called from several threads: one
    // conversion runs at a time.
    void Convert(const std::string& input, const std::string& filter,
                 const std::vector<ConversionOutput>& outputs);
    // A new path in the private folder for a file with this extension (without the dot).
    // Raises OfficeFailure when LibreOffice cannot be started.
    std::string WorkPath(const std::string& extension);
    // Stops LibreOffice and removes the private folder; a later conversion starts anew.
    void Stop();
    // Ends LibreOffice at once, as a crash would (for tests).
    void KillForTest();

private:
    void StartLocked(const std::string& need);
    void StartHelperLocked(const std::string& need);
    void StopLocked();
    std::string RequestLocked(const std::string& request);

    std::mutex mutex_;
    std::unique_ptr<OfficeHelper> helper_;
    std::string folder_;
    std::optional<std::string> unavailable_;  // why no conversion can be made any more
    unsigned next_ = 0;
};

}  // namespace tessary::convert
