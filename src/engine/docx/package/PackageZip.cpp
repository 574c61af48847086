/*
 * Reads and writes .docx packages held in memory, through libzip. ZipReader opens an archive over
 * its own copy of the bytes and lists its file entries. It reads each entry in one piece,
 * inflating the raw data itself, or by streaming through libzip, under a size limit that refuses
 * zip bombs. WriteZip builds a new archive entry by entry: entries from the source archive are
 * copied still compressed, and new bytes are deflated here and served through a callback source.
 * The finished archive is then read back out of its memory buffer.
 */
#include "engine/docx/package/PackageZip.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <zip.h>

#include "engine/docx/package/Deflate.h"
#include "shell/Failure.h"

namespace tessary::docx {
namespace {

std::string ErrorText(zip_error_t* error) { return zip_error_strerror(error); }

[[noreturn]] void RaiseOpenFailure(int code, const std::string& name, const std::string& bytes) {
    // ZIP_ER_NOZIP alone does not decide the message. Data that begins with "PK" is still reported
    // as a damaged package, and any other data as not a package at all.
    if (code == ZIP_ER_NOZIP && bytes.rfind("PK", 0) != 0) {
        throw Failure(name + " is not a Word document: it is neither a .docx-family package " +
                      "nor a Word 97-2003 file.");
    }
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = ErrorText(&error);
    zip_error_fini(&error);
    throw Failure(name + " is damaged or truncated and cannot be read (" + text + ").");
}

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

[[noreturn]] void RaiseWriteFailure(zip_t* archive) {
    throw Failure(std::string("Cannot build the document package: ") +
                  zip_error_strerror(zip_get_error(archive)));
}

// Data deflated here, handed to libzip as already compressed, so that libzip only writes it.
struct Predeflated {
    std::string deflated;
    // Uncompressed size and CRC-32 of the original bytes, which libzip records in the entry
    // headers.
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    // Read position in deflated. It is reset on each open, so the data can be read more than once.
    std::size_t offset = 0;
};

// Callback behind zip_source_function. state is the Predeflated, which the source owns from then
// on and deletes on ZIP_SOURCE_FREE.
zip_int64_t ServePredeflated(void* state, void* data, zip_uint64_t length, zip_source_cmd_t cmd) {
    auto* part = static_cast<Predeflated*>(state);
    switch (cmd) {
        case ZIP_SOURCE_OPEN:
            part->offset = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // Copies at most length bytes from offset. At the end count is 0, which tells libzip
            // the data is exhausted.
            std::size_t count = std::min<std::size_t>(length, part->deflated.size() - part->offset);
            part->deflated.copy(static_cast<char*>(data), count, part->offset);
            part->offset += count;
            return static_cast<zip_int64_t>(count);
        }
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_ERROR:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, nullptr);
            zip_stat_init(stat);
            // Reporting the compressed size, CRC and deflate method tells libzip the data is
            // already compressed, so it writes the data unchanged.
            stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD |
                          ZIP_STAT_ENCRYPTION_METHOD;
            stat->size = part->size;
            stat->comp_size = part->deflated.size();
            stat->crc = part->crc;
            stat->comp_method = ZIP_CM_DEFLATE;
            stat->encryption_method = ZIP_EM_NONE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
            // The "maximum compression" flag, as libzip sets it for its own level 9.
            auto* attributes = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, length, nullptr);
            attributes->valid |= ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
            attributes->general_purpose_bit_flags = 1 << 1;
            // The mask covers both compression-option bits, 1 and 2, so bit 1 is set and bit 2 is
            // cleared.
            attributes->general_purpose_bit_mask = 0x0006;
            return 0;
        }
        case ZIP_SOURCE_FREE:
            delete part;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(
                ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
        default:
            // Any command not listed under ZIP_SOURCE_SUPPORTS is refused with -1.
            return -1;
    }
}

// New bytes deflated at the engine's level; stored when deflating does not make them smaller.
zip_source_t* NewBytesSource(zip_t* out, const std::string& bytes, bool& stored) {
    std::string deflated = Deflated(bytes);
    stored = deflated.empty();
    // With freep 0 the buffer source neither copies bytes nor owns them, so they must live until
    // the archive is closed. In WriteZip they belong to the entries vector, which does live that
    // long.
    if (stored) return zip_source_buffer(out, bytes.data(), bytes.size(), 0);
    auto* part = new Predeflated{std::move(deflated), bytes.size(), Crc32(bytes), 0};
    zip_source_t* source = zip_source_function(out, ServePredeflated, part);
    // A source that was never created will never receive FREE, so the state is deleted here.
    if (!source) delete part;
    return source;
}

// Whether the source archive holds an entry stored, so its copy stays stored.
bool IsStored(zip_t* source, std::uint64_t index) {
    zip_stat_t stat;
    return zip_stat_index(source, index, 0, &stat) == 0 && stat.comp_method == ZIP_CM_STORE;
}

void AddEntry(zip_t* out, zip_t* source, const ZipOutEntry& entry) {
    bool stored = false;
    // A copied entry is taken by index with ZIP_FL_COMPRESSED, start 0 and length -1. This is its
    // whole raw data, copied without inflating and deflating it again.
    zip_source_t* data = entry.sourceIndex ? zip_source_zip(out, source, *entry.sourceIndex,
                                                            ZIP_FL_COMPRESSED, 0, -1)
                                           : NewBytesSource(out, entry.bytes, stored);
    if (!data) RaiseWriteFailure(out);
    zip_int64_t index = zip_file_add(out, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // zip_file_add does not take the source when it fails, so the source is freed here before
        // raising.
        zip_source_free(data);
        RaiseWriteFailure(out);
    }
    // A copied entry keeps the method it had. A new entry is stored only when deflating did not
    // shrink it.
    if (entry.sourceIndex) stored = IsStored(source, *entry.sourceIndex);
    if (stored) zip_set_file_compression(out, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
}

std::string ReadAll(zip_source_t* source) {
    zip_stat_t stat;
    if (zip_source_open(source) < 0) throw Failure("Cannot read the written package.");
    zip_source_stat(source, &stat);
    // The buffer is sized from the stat and filled in a single read; a failed or short read
    // raises.
    std::string bytes(stat.size, '\0');
    zip_int64_t read = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
        throw Failure("Cannot read the written package.");
    }
    return bytes;
}

}  // namespace

ZipReader::ZipReader(std::string bytes, std::string displayName)
    : bytes_(std::move(bytes)), displayName_(std::move(displayName)) {
    zip_error_t error;
    zip_error_init(&error);
    // The buffer source points into bytes_, which is why that member is kept for the reader's
    // whole lifetime.
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (source) archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive_) {
        // When opening the archive failed, freeing the source is still up to this code.
        if (source) zip_source_free(source);
        // The code is read before zip_error_fini releases the error.
        int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        RaiseOpenFailure(code, displayName_, bytes_);
    }
    zip_error_fini(&error);
}

ZipReader::~ZipReader() { zip_discard(archive_); }

std::vector<ZipEntry> ZipReader::Entries() const {
    std::vector<ZipEntry> entries;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
        std::string name = stat.name ? stat.name : "";
        // Skips entries whose stat fails, entries without a name and folder entries ending in '/'.
        // The index stays the entry's position in the archive, so it can be opened later.
        if (name.empty() || name.back() == '/') continue;
        entries.push_back({name, static_cast<std::uint64_t>(i), stat.size});
    }
    return entries;
}

std::string ZipReader::Read(const ZipEntry& entry, std::uint64_t limit) const {
    // The one-piece read is tried only when the header's size is within the limit. When that read
    // fails or the size is over the limit, the streaming Inflate enforces the limit and reports
    // any damage.
    if (entry.size <= limit) {
        if (auto whole = ReadWhole(entry)) return std::move(*whole);
    }
    std::string bytes;
    Inflate(entry, limit, [&](const char* data, std::size_t size) { bytes.append(data, size); });
    return bytes;
}

void ZipReader::Verify(const ZipEntry& entry) const {
    // The one-piece read is quicker but holds the whole part; a large part is checked as it
    // streams, so that saving each target does not hold it again.
    constexpr std::uint64_t kWholeReadLimit = std::uint64_t{4} << 20;
    // kWholeReadLimit is 4 << 20 = 4194304 bytes. If ReadWhole fails, the streaming read runs with
    // the header's size as its limit, so any mismatch raises.
    if (entry.size <= kWholeReadLimit && ReadWhole(entry)) return;
    Inflate(entry, entry.size, [](const char*, std::size_t) {});
}

// Returns nullopt whenever it cannot check the entry fully, and the caller then falls back to the
// streaming read. The cases are: no stat, encryption, a method other than deflate or store, no
// CRC, an implausible compressed size, a short raw read, failed inflation, or a size or CRC
// mismatch.
std::optional<std::string> ZipReader::ReadWhole(const ZipEntry& entry) const {
    zip_stat_t stat;
    if (zip_stat_index(archive_, entry.index, 0, &stat) != 0) return std::nullopt;
    const bool plain =
        (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) == 0 || stat.encryption_method == ZIP_EM_NONE;
    const bool known = stat.comp_method == ZIP_CM_DEFLATE || stat.comp_method == ZIP_CM_STORE;
    if (!plain || !known || (stat.valid & ZIP_STAT_CRC) == 0) return std::nullopt;
    // A header's compressed size is not checked against the file: one larger than the part
    // could take is left to the streaming read, which reports the damage.
    if (stat.comp_size > entry.size + entry.size / 64 + 1024) return std::nullopt;
    // ZIP_FL_COMPRESSED gives the raw stored data, which is inflated below into a buffer already
    // sized to the declared size.
    std::unique_ptr<zip_file_t, ZipFileCloser> file(
        zip_fopen_index(archive_, entry.index, ZIP_FL_COMPRESSED));
    if (!file) return std::nullopt;
    std::string raw(stat.comp_size, '\0');
    if (zip_fread(file.get(), raw.data(), raw.size()) != static_cast<zip_int64_t>(raw.size())) {
        return std::nullopt;
    }
    std::string bytes;
    if (stat.comp_method == ZIP_CM_STORE) {
        bytes = std::move(raw);
    } else {
        bytes.resize(entry.size);
        if (!InflateExactly(raw, bytes)) return std::nullopt;
    }
    // For a stored entry bytes is the raw data, so this size check also catches a compressed size
    // that differs from the declared size.
    if (bytes.size() != entry.size || Crc32(bytes) != stat.crc) return std::nullopt;
    return bytes;
}

void ZipReader::Inflate(const ZipEntry& entry, std::uint64_t limit,
                        const std::function<void(const char*, std::size_t)>& sink) const {
    // Flags 0 make libzip inflate the entry itself.
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive_, entry.index, 0));
    if (!file) RaiseCorrupt(entry, zip_strerror(archive_));
    std::uint64_t total = 0;
    char chunk[65536];
    for (;;) {
        zip_int64_t read = zip_fread(file.get(), chunk, sizeof chunk);
        if (read < 0) RaiseCorrupt(entry, zip_file_strerror(file.get()));
        if (read == 0) break;
        total += static_cast<std::uint64_t>(read);
        // The limit is checked before the header size, so growth past the limit is refused as a
        // bomb even when the header also understated it. The sink receives only chunks within both
        // bounds.
        if (total > limit) {
            throw Failure(displayName_ + " is refused: its part " + entry.name +
                          " inflates to more than any real document holds (a zip bomb).");
        }
        if (total > entry.size) RaiseCorrupt(entry, "more data than its header declares");
        sink(chunk, static_cast<std::size_t>(read));
    }
    // Data that ends early is also damage, since the header promised more.
    if (total != entry.size) RaiseCorrupt(entry, "less data than its header declares");
}

// Always throws, with a message naming both the package and the part.
void ZipReader::RaiseCorrupt(const ZipEntry& entry, const std::string& why) const {
    throw Failure(displayName_ + " is damaged: its part " + entry.name + " is corrupt (" + why +
                  ").");
}

std::string WriteZip(const ZipReader& source, const std::vector<ZipOutEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    // The archive is written into an empty, growable buffer source, and ZIP_TRUNCATE starts it
    // empty.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* out = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    // error is finalized before the check, because this failure is reported with a fixed message.
    zip_error_fini(&error);
    if (!out) {
        if (buffer) zip_source_free(buffer);
        throw Failure("Cannot build the document package.");
    }
    // zip_source_keep adds a reference, so zip_close releases the archive's source but leaves the
    // buffer alive to be read back. On each failure path zip_discard drops one reference and
    // zip_source_free drops the other.
    zip_source_keep(buffer);
    try {
        for (const auto& entry : entries) AddEntry(out, source.Handle(), entry);
    } catch (...) {
        zip_discard(out);
        zip_source_free(buffer);
        throw;
    }
    if (zip_close(out) != 0) {
        std::string text = zip_strerror(out);
        zip_discard(out);
        zip_source_free(buffer);
        throw Failure("Cannot build the document package: " + text);
    }
    // owned releases the kept reference when this function returns or ReadAll throws.
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> owned(buffer, zip_source_free);
    return ReadAll(buffer);
}

}  // namespace tessary::docx
