/*
 * Reads a package file from disk and refuses, with messages a user can act on, inputs that are not
 * a .docx-family zip. ReadPackageFile runs its checks in order: the file's status, a full read,
 * emptiness, OLE classification, then RTF and OpenDocument sniffing. It returns the bytes for the
 * zip reader. Each refusal raises Failure, and some carry the file-not-found or permission-denied
 * code.
 */
#include "engine/docx/package/PackageFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "engine/docx/package/OleContainer.h"
#include "shell/Failure.h"
#include "shell/FsPath.h"
#include "shell/Paths.h"

namespace tessary::docx {
namespace {

constexpr const char* kReadsDocxOnly =
    "The built-in engine reads .docx-family files only (.docx, .docm, .dotx, .dotm).";

// Missing files and missing directories map to the file-not-found code. Permission and operation
// refusals map to the permission-denied code, and any other error keeps its system message.
[[noreturn]] void RaiseStatFailure(std::error_code error, const std::string& path) {
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
        throw Failure("File not found: " + path, kFailureFileNotFound);
    }
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        throw Failure("Permission denied: " + path, kFailurePermissionDenied);
    }
    throw Failure("Cannot read " + path + ": " + error.message());
}

void CheckIsReadableFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(FsPath(path), error);
    // The not_found type is tested before error, so a missing file always gets the file-not-found
    // failure.
    if (status.type() == fs::file_type::not_found) {
        RaiseStatFailure(std::make_error_code(std::errc::no_such_file_or_directory), path);
    }
    if (error) RaiseStatFailure(error, path);
    if (fs::is_directory(status)) throw Failure(path + " is a folder, not a Word document.");
    if (!fs::is_regular_file(status)) throw Failure(path + " is not a regular file.");
    // Refused as empty only when the size was read; if reading the size fails, the file is read
    // anyway, and ReadPackageFile checks the bytes for emptiness again.
    if (fs::file_size(FsPath(path), error) == 0 && !error) {
        throw Failure(path + " is empty (0 bytes), not a Word document.");
    }
}

// Reads in 64 KiB chunks until fread returns 0, then uses ferror to tell a read error from end of
// file. The unique_ptr closes the file on every path.
std::string ReadAll(const std::string& path) {
    std::unique_ptr<FILE, decltype(&std::fclose)> file(OpenFile(path, "rb"), std::fclose);
    if (!file) RaiseStatFailure(std::error_code(errno, std::generic_category()), path);
    std::string bytes;
    char chunk[65536];
    while (std::size_t read = std::fread(chunk, 1, sizeof chunk, file.get())) {
        bytes.append(chunk, read);
    }
    if (std::ferror(file.get())) throw Failure("Cannot read " + path + ": a read error.");
    return bytes;
}

// Returns only for NotOle; every other kind throws its own message.
void RefuseOle(const std::string& path, OleKind kind) {
    switch (kind) {
        case OleKind::NotOle:
            return;
        case OleKind::LegacyWord:
            throw Failure(path + " is a Word 97-2003 document (.doc). " + kReadsDocxOnly +
                          " Save it in Word as a Word Document (.docx) and try again.");
        case OleKind::EncryptedPackage:
            throw Failure(path + " is a password-protected (encrypted) Word document. " +
                          kReadsDocxOnly + " Remove the password in Word and try again.");
        case OleKind::Other:
            throw Failure(path + " is an OLE compound file, not a Word document. " +
                          kReadsDocxOnly);
    }
}

// Formats people save letters in that are no Word format: named, so the user knows what
// was found instead of being told only what was not.
void RefuseOtherWordProcessorFormats(const std::string& path, const std::string& bytes) {
    const char* found = nullptr;
    // rfind at position 0 tests only whether the bytes begin with "{\rtf".
    if (bytes.rfind("{\\rtf", 0) == 0) found = "an RTF document";
    if (IsOpenDocumentText(bytes)) found = "an OpenDocument text";
    if (found == nullptr) return;
    throw Failure(path + " is " + found + ", not a Word document. " + kReadsDocxOnly +
                  " Save it as a Word Document (.docx) and try again.");
}

}  // namespace

// Reads the zip local header's little-endian 16-bit name length at offset 26 and extra length at
// 28. The name starts at 30, and the data after both. With a name length of 8 and no extra field,
// "mimetype" fills 30 to 37 and the type must start at 38.
bool IsOpenDocumentText(std::string_view bytes) {
    constexpr std::size_t kLocalHeaderSize = 30;
    if (bytes.size() < kLocalHeaderSize || !bytes.starts_with("PK\x03\x04")) return false;
    auto word = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    const std::size_t nameLength = word(26);
    const std::size_t content = kLocalHeaderSize + nameLength + word(28);
    constexpr std::string_view kName = "mimetype";
    constexpr std::string_view kType = "application/vnd.oasis.opendocument.text";
    // The type is matched as literal bytes, so only an uncompressed mimetype entry is recognized.
    return nameLength == kName.size() && bytes.size() >= content + kType.size() &&
           bytes.compare(kLocalHeaderSize, kName.size(), kName) == 0 &&
           bytes.compare(content, kType.size(), kType) == 0;
}

std::string ReadPackageFile(const std::string& path) {
    CheckIsReadableFile(path);
    std::string bytes = ReadAll(path);
    if (bytes.empty()) throw Failure(path + " is empty (0 bytes), not a Word document.");
    // OLE files are refused first, as their own kinds; the RTF and OpenDocument checks run only on
    // what remains.
    RefuseOle(path, ClassifyOle(bytes));
    RefuseOtherWordProcessorFormats(path, bytes);
    return bytes;
}

}  // namespace tessary::docx
