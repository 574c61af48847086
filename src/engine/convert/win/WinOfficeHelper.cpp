// The helper on Windows: not there yet. Word reads these formats itself; without Word the
// message says what to do.
#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/convert/OfficeHelper.h"
#include "shell/Failure.h"
#include "shell/FsPath.h"

namespace tessary::convert {

// Every conversion on Windows ends here, with a message that tells the user how to make a .docx by
// hand.
std::unique_ptr<OfficeHelper> StartOfficeHelper(const std::vector<std::string>&,
                                                const std::string&) {
    throw Failure(
        "converting through LibreOffice is not supported on Windows yet; open the file in "
        "Word and save it as a Word Document (.docx)");
}

// With no helper there is no process to stop on an interrupt.
void StopOfficesOnInterrupt() {}

// Entries are split on ';'. An unset or empty PATH finds nothing. Only a regular file is required,
// with no check that it can run. The error_code form keeps an unreadable entry from throwing, so
// that entry is simply skipped.
std::optional<std::string> FindOffice() {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    std::size_t start = 0;
    while (start < folders.size()) {
        std::size_t end = folders.find(';', start);
        if (end == std::string::npos) end = folders.size();
        std::filesystem::path candidate =
            FsPath(folders.substr(start, end - start)) / "soffice.exe";
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return Utf8Path(candidate);
        start = end + 1;
    }
    return std::nullopt;
}

std::string InstallOfficeAdvice() { return "install LibreOffice"; }

std::string InstallBridgeAdvice() { return "install LibreOffice"; }

// create_directory returns false when the name already exists, so a clash just tries a new random
// name. After 100 failures the message carries the last error.
std::string MakePrivateFolder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto folder = base / ("tessary-office-" + std::to_string(random()));
        if (std::filesystem::create_directory(folder, error)) return Utf8Path(folder);
    }
    throw Failure("cannot make a private folder for LibreOffice: " + error.message());
}

// Only a random number is used here; the pid is not part of the name.
std::string UniquePipeName() {
    std::random_device random;
    return "tessary-" + std::to_string(random());
}

}  // namespace tessary::convert
