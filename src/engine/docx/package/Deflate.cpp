#include "engine/docx/package/Deflate.h"

#include <libdeflate.h>
#include <memory>
#include <new>

namespace tessary::docx {
namespace {

struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const {
        libdeflate_free_compressor(compressor);
    }
};

struct DecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const {
        libdeflate_free_decompressor(decompressor);
    }
};

// One of each per thread: allocating a compressor costs more than deflating a small part,
// and batch jobs run on several threads.
libdeflate_compressor& ThreadCompressor() {
    thread_local std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
        libdeflate_alloc_compressor(kDeflateLevel));
    if (!compressor) throw std::bad_alloc();
    return *compressor;
}

libdeflate_decompressor& ThreadDecompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor) throw std::bad_alloc();
    return *decompressor;
}

}  // namespace

std::string Deflated(std::string_view bytes) {
    if (bytes.empty()) return {};
    std::string deflated(bytes.size() - 1, '\0');
    std::size_t size = libdeflate_deflate_compress(&ThreadCompressor(), bytes.data(), bytes.size(),
                                                   deflated.data(), deflated.size());
    deflated.resize(size);
    return deflated;
}

bool InflateExactly(std::string_view deflated, std::string& out) {
    return libdeflate_deflate_decompress(&ThreadDecompressor(), deflated.data(), deflated.size(),
                                         out.data(), out.size(), nullptr) == LIBDEFLATE_SUCCESS;
}

std::uint32_t Crc32(std::string_view bytes) {
    return libdeflate_crc32(0, bytes.data(), bytes.size());
}

}  // namespace tessary::docx
