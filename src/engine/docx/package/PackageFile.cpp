#include "engine/docx/package/PackageFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

#include "engine/docx/package/OleContainer.h"
#include "shell/Failure.h"

namespace tessary::docx {
namespace {

constexpr const char* kReadsDocxOnly =
    "The built-in engine reads .docx-family files only (.docx, .docm, .dotx, .dotm).";

[[noreturn]] void RaiseStatFailure(int error, const std::string& path) {
    if (error == ENOENT || error == ENOTDIR) {
        throw Failure("File not found: " + path, kFailureFileNotFound);
    }
    if (error == EACCES || error == EPERM) {
        throw Failure("Permission denied: " + path, kFailurePermissionDenied);
    }
    throw Failure("Cannot read " + path + ": " + std::strerror(error));
}

void CheckIsReadableFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) RaiseStatFailure(errno, path);
    if (S_ISDIR(info.st_mode)) throw Failure(path + " is a folder, not a Word document.");
    if (!S_ISREG(info.st_mode)) throw Failure(path + " is not a regular file.");
    if (info.st_size == 0) throw Failure(path + " is empty (0 bytes), not a Word document.");
}

std::string ReadAll(const std::string& path) {
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) RaiseStatFailure(errno, path);
    std::string bytes;
    char chunk[65536];
    while (std::size_t read = std::fread(chunk, 1, sizeof chunk, file.get())) {
        bytes.append(chunk, read);
    }
    if (std::ferror(file.get())) throw Failure("Cannot read " + path + ": a read error.");
    return bytes;
}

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

}  // namespace

std::string ReadPackageFile(const std::string& path) {
    CheckIsReadableFile(path);
    std::string bytes = ReadAll(path);
    if (bytes.empty()) throw Failure(path + " is empty (0 bytes), not a Word document.");
    RefuseOle(path, ClassifyOle(bytes));
    return bytes;
}

}  // namespace tessary::docx
