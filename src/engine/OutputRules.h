#pragma once

// Where a batch saves each result and which outputs it must never write: the rules the
// window's run and tessary-insert share, so the two cannot drift apart.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// A set of 128-bit fingerprints held in 16 bytes each (a few sorted runs of falling size and
// a short unsorted tail that becomes a run when full), so that a batch of a million targets
// keeps its claims small and adds each one in logarithmic time.
class FingerprintSet {
public:
    using Fingerprint = std::pair<std::uint64_t, std::uint64_t>;
    // False when it was there already.
    bool Insert(Fingerprint fingerprint);
    bool Contains(Fingerprint fingerprint) const;

private:
    static constexpr std::size_t kTail = 512;
    void SettleTail();

    std::vector<std::vector<Fingerprint>> runs_;
    std::vector<Fingerprint> tail_;
};

// Two independent 64-bit hashes of text: two different texts share one with a probability of
// about 2^-128.
FingerprintSet::Fingerprint TextFingerprint(std::string_view text);
FingerprintSet::Fingerprint FileFingerprint(const FileIdentity& file);

// Which output paths a batch may write: never the master, never another target of the batch,
// never a result the batch has already written. A target may be replaced by its own result.
// Paths are compared as text and, where the file exists, by the file's identity: on a volume
// that ignores case (a USB stick, a share), Report.docx and report.docx are one file.
class OutputClaims {
public:
    using IdentityLookup = std::function<std::optional<FileIdentity>(const std::string&)>;

    explicit OutputClaims(IdentityLookup identityOf = IdentityOf)
        : identityOf_(std::move(identityOf)) {}
    explicit OutputClaims(const std::vector<std::string>& targets,
                          IdentityLookup identityOf = IdentityOf);

    // A target of the batch, told before any output that may be it is decided on.
    void AddTarget(const std::string& target);

    // What saving target's result to output would replace, or nothing when it may be saved.
    std::optional<OutputClash> Clash(const std::string& master, const std::string& target,
                                     const std::string& output) const;
    void Written(const std::string& output);
    // Whether the file at path is a result this batch has written (a target met late through a
    // link to one).
    bool IsWritten(const std::string& path) const;

private:
    bool SameFile(const std::optional<FileIdentity>& output, const std::string& path) const;

    IdentityLookup identityOf_ = IdentityOf;
    // Canonical keys as text fingerprints, files by their identity.
    FingerprintSet targets_;
    FingerprintSet targetFiles_;
    FingerprintSet written_;
    FingerprintSet writtenFiles_;
};

}  // namespace tessary
