#pragma once

// The zip container of a package, read from memory and written to memory with libzip; the
// parts themselves are inflated, deflated and checked with libdeflate.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace tessary::docx {

// Bounds on inflated sizes that no real document comes near (zip bombs).
inline constexpr std::uint64_t kMaxPartSize = std::uint64_t{256} << 20;
inline constexpr std::uint64_t kMaxPackageSize = std::uint64_t{1} << 30;

struct ZipEntry {
    std::string name;
    std::uint64_t index = 0;
    std::uint64_t size = 0;  // declared inflated size
};

class ZipReader {
public:
    // Opens the archive held in bytes; displayName names the file in failures. Raises Failure
    // for data that is not a zip or a damaged one.
    ZipReader(std::string bytes, std::string displayName);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // The file entries (folders left out), in archive order.
    std::vector<ZipEntry> Entries() const;
    // The inflated bytes of an entry; stops with a Failure once limit bytes are passed or
    // the data is corrupt.
    std::string Read(const ZipEntry& entry, std::uint64_t limit) const;
    // Inflates an entry and checks its size and CRC, keeping nothing.
    void Verify(const ZipEntry& entry) const;
    zip* Handle() const { return archive_; }

private:
    // The whole entry inflated at once and checked; nothing for an entry this cannot read
    // (another method, encrypted, damaged), which the streaming path then reads or explains.
    std::optional<std::string> ReadWhole(const ZipEntry& entry) const;
    void Inflate(const ZipEntry& entry, std::uint64_t limit,
                 const std::function<void(const char*, std::size_t)>& sink) const;
    [[noreturn]] void RaiseCorrupt(const ZipEntry& entry, const std::string& why) const;

    std::string bytes_;
    std::string displayName_;
    zip* archive_ = nullptr;
};

// One entry of an archive being written: copied raw from the source archive, or new bytes.
struct ZipOutEntry {
    std::string name;
    std::optional<std::uint64_t> sourceIndex;
    std::string bytes;
};

// Builds an archive in memory; raw entries are copied from source without inflating.
std::string WriteZip(const ZipReader& source, const std::vector<ZipOutEntry>& entries);

}  // namespace tessary::docx
