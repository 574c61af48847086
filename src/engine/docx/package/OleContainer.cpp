/*
 * Recognizes a compound file by its signature and sorts it by the names in its directory.
 * CompoundFile reads the sector size from the header, follows the directory stream's chain through
 * the FAT sectors the header lists, and collects each directory entry's name. ClassifyOle then
 * checks those names, encryption streams before WordDocument.
 */
#include "engine/docx/package/OleContainer.h"

#include <cstdint>
#include <set>
#include <string>

namespace tessary::docx {
namespace {

constexpr std::string_view kSignature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::size_t kDirectoryEntrySize = 128;
constexpr std::size_t kHeaderDifatEntries = 109;

std::uint32_t Read32(std::string_view bytes, std::size_t offset) {
    // Little-endian; reading past the end gives kEndOfChain, which ends any chain walk.
    if (offset + 4 > bytes.size()) return kEndOfChain;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

std::uint16_t Read16(std::string_view bytes, std::size_t offset) {
    if (offset + 2 > bytes.size()) return 0;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                      (static_cast<unsigned char>(bytes[offset + 1]) << 8));
}

// A compound file read far enough to walk the directory stream's sector chain.
class CompoundFile {
public:
    explicit CompoundFile(std::string_view bytes) : bytes_(bytes) {
        const std::uint16_t shift = Read16(bytes, 30);
        // Accepts only the shifts 9 and 12; any other value falls back to 512-byte sectors.
        sectorSize_ = (shift == 9 || shift == 12) ? (std::size_t{1} << shift) : 512;
    }

    std::set<std::u16string> DirectoryNames() const {
        std::set<std::u16string> names;
        std::set<std::uint32_t> seen;  // a looping chain in a damaged file ends the walk
        for (std::uint32_t sector = Read32(bytes_, 48);
             sector < kEndOfChain - 5 && seen.insert(sector).second; sector = Next(sector)) {
            AddNames(SectorOffset(sector), names);
        }
        return names;
    }

private:
    std::size_t SectorOffset(std::uint32_t sector) const {
        // Sector 0 begins one sector in, after the header: with 512-byte sectors, sector 3 starts
        // at 2048.
        return (std::size_t{sector} + 1) * sectorSize_;
    }

    // The FAT entry of sector, through the header's FAT sector list (enough for the
    // directory of any file up to several megabytes).
    std::uint32_t Next(std::uint32_t sector) const {
        const std::size_t perSector = sectorSize_ / 4;
        // With 512-byte sectors each FAT sector holds 128 entries, so sector 300 is entry 44 of
        // the FAT sector at fatIndex 2.
        const std::size_t fatIndex = sector / perSector;
        if (fatIndex >= kHeaderDifatEntries) return kEndOfChain;
        // The header's list of FAT sector numbers starts at offset 76.
        const std::uint32_t fatSector = Read32(bytes_, 76 + 4 * fatIndex);
        if (fatSector >= kEndOfChain - 5) return kEndOfChain;
        return Read32(bytes_, SectorOffset(fatSector) + 4 * (sector % perSector));
    }

    void AddNames(std::size_t offset, std::set<std::u16string>& names) const {
        // Entries are clipped both to the sector and to the file, so a truncated file yields fewer
        // names.
        for (std::size_t entry = offset; entry + kDirectoryEntrySize <= offset + sectorSize_ &&
                                         entry + kDirectoryEntrySize <= bytes_.size();
             entry += kDirectoryEntrySize) {
            // The stored length counts bytes including the terminator and is capped at 64: a
            // length of 10 gives 5 units and a 4-character name.
            std::size_t length = std::min<std::size_t>(Read16(bytes_, entry + 64), 64) / 2;
            std::u16string name;
            for (std::size_t i = 0; i + 1 < length; ++i)
                name += char16_t(Read16(bytes_, entry + 2 * i));
            // Unused entries add an empty name, which no lookup matches.
            names.insert(name);
        }
    }

    std::string_view bytes_;
    std::size_t sectorSize_;
};

}  // namespace

bool HasOleSignature(std::string_view bytes) { return bytes.substr(0, 8) == kSignature; }

OleKind ClassifyOle(std::string_view bytes) {
    if (!HasOleSignature(bytes)) return OleKind::NotOle;
    const auto names = CompoundFile(bytes).DirectoryNames();
    // Encryption is checked first, so a file holding both kinds of names counts as encrypted.
    if (names.count(u"EncryptedPackage") || names.count(u"EncryptionInfo")) {
        return OleKind::EncryptedPackage;
    }
    if (names.count(u"WordDocument")) return OleKind::LegacyWord;
    return OleKind::Other;
}

}  // namespace tessary::docx
