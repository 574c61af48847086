#include "engine/docx/package/Deflate.h"

#include <libdeflate.h>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace tessary::docx {
namespace {

// Compressors and decompressors kept for reuse (allocating a level-9 compressor costs more
// than deflating a small part), lent to one thread at a time. A pool rather than one per
// thread, so that no thread's exit has to free one.
template <typename State, State* (*Allocate)(), void (*Free)(State*)>
class Pool {
public:
    ~Pool() {
        for (State* state : idle_) Free(state);
    }

    // The state, lent for the life of the returned handle.
    auto Lend() {
        State* state = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                state = idle_.back();
                idle_.pop_back();
            }
        }
        if (!state) state = Allocate();
        if (!state) throw std::bad_alloc();
        auto giveBack = [this](State* lent) {
            std::lock_guard lock(mutex_);
            idle_.push_back(lent);
        };
        return std::unique_ptr<State, decltype(giveBack)>(state, giveBack);
    }

private:
    std::mutex mutex_;
    std::vector<State*> idle_;
};

libdeflate_compressor* AllocateCompressor() { return libdeflate_alloc_compressor(kDeflateLevel); }

Pool<libdeflate_compressor, AllocateCompressor, libdeflate_free_compressor> compressors;
Pool<libdeflate_decompressor, libdeflate_alloc_decompressor, libdeflate_free_decompressor>
    decompressors;

}  // namespace

std::string Deflated(std::string_view bytes) {
    if (bytes.empty()) return {};
    std::string deflated(bytes.size() - 1, '\0');
    std::size_t size = libdeflate_deflate_compress(compressors.Lend().get(), bytes.data(),
                                                   bytes.size(), deflated.data(), deflated.size());
    deflated.resize(size);
    // Sized for the input: the part is held until the package is written, so give back the
    // room the compression saved.
    deflated.shrink_to_fit();
    return deflated;
}

bool InflateExactly(std::string_view deflated, std::string& out) {
    return libdeflate_deflate_decompress(decompressors.Lend().get(), deflated.data(),
                                         deflated.size(), out.data(), out.size(),
                                         nullptr) == LIBDEFLATE_SUCCESS;
}

std::uint32_t Crc32(std::string_view bytes) {
    return libdeflate_crc32(0, bytes.data(), bytes.size());
}

}  // namespace tessary::docx
