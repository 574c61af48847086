#pragma once

// Where a batch saves each result and which outputs it must never write: the rules the
// window's run and tessary-insert share, so the two cannot drift apart.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/FileIdentity.h"

namespace tessary {

// The output path of a target: the output folder, a separator and the target's file name,
// doubled separators collapsed; the target itself when there is no output folder.
std::string OutputPathFor(const std::string& outFolder, const std::string& target);

// A key under which two spellings of one file compare equal: links resolved (and letter
// case folded on Windows); a path that cannot be resolved is compared in its absolute,
// normal form.
std::string CanonicalKey(const std::string& path);

// What a result saved to its output would replace.
enum class OutputClash { Master, AlreadyWritten, OtherTarget };

// Which output paths a batch may write: never the master, never another target of the batch,
// never a result the batch has already written. A target may be replaced by its own result.
// Paths are compared as text and, where the file exists, by the file's identity: on a volume
// that ignores case (a USB stick, a share), Report.docx and report.docx are one file.
class OutputClaims {
public:
    using IdentityLookup = std::function<std::optional<FileIdentity>(const std::string&)>;

    OutputClaims() = default;
    explicit OutputClaims(const std::vector<std::string>& targets,
                          IdentityLookup identityOf = IdentityOf);

    // What saving target's result to output would replace, or nothing when it may be saved.
    std::optional<OutputClash> Clash(const std::string& master, const std::string& target,
                                     const std::string& output) const;
    void Written(const std::string& output);

private:
    bool SameFile(const std::optional<FileIdentity>& output, const std::string& path) const;

    IdentityLookup identityOf_ = IdentityOf;
    std::set<std::string> targets_;
    std::set<FileIdentity> targetFiles_;
    std::set<std::string> written_;
    std::set<FileIdentity> writtenFiles_;
};

}  // namespace tessary
