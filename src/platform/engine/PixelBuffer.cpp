/*
 * Owns one block of 32-bit words that comes either from an anonymous private mapping or from the C
 * heap, with mapped_ remembering which, since the two are freed differently. assign() drops the
 * old block before getting a new one, so no earlier contents survive it. Both sources can supply
 * zeroed memory without a write from here, which is why a zero value skips the fill. release()
 * clears a range but leaves the size alone, and a move leaves its source empty.
 */
#include "platform/engine/PixelBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#define MARBLE_MAPPED_PIXELS 1
#endif

namespace platform {

namespace {

#if defined(MARBLE_MAPPED_PIXELS)
// Below this a buffer comes from the heap: a map costs a system call and at least a page.
constexpr std::size_t kMapFrom = 64 * 1024;

std::size_t pageBytes()
{
    static const std::size_t size = [] {
        const long v = sysconf(_SC_PAGESIZE);
        return v > 0 ? static_cast<std::size_t>(v) : std::size_t{4096};
    }();
    return size;
}
#endif

} // namespace

PixelBuffer::~PixelBuffer()
{
    reset();
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, false))
{
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept
{
    // Without this check a self-move would free the block in reset() and then take over nothing.
    if (this != &other) {
        reset();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

void PixelBuffer::reset()
{
    if (data_ != nullptr) {
#if defined(MARBLE_MAPPED_PIXELS)
        if (mapped_)
            munmap(data_, size_ * 4);
        else
#endif
            std::free(data_);
    }
    data_ = nullptr;
    size_ = 0;
    mapped_ = false;
}

void PixelBuffer::assign(std::size_t count, std::uint32_t value)
{
    reset();
    if (count == 0)
        return;
    const std::size_t bytes = count * 4;
#if defined(MARBLE_MAPPED_PIXELS)
    // 16384 words make 65536 bytes, the smallest size that is mapped; 16383 words still go to the
    // heap. A failed mapping falls through to the heap too, with mapped_ still false from reset().
    if (bytes >= kMapFrom) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p != MAP_FAILED) {
            data_ = static_cast<std::uint32_t*>(p);
            size_ = count;
            mapped_ = true;
            if (value != 0)
                std::fill(data_, data_ + count, value);
            return;
        }
    }
#endif
    data_ = static_cast<std::uint32_t*>(value == 0 ? std::calloc(count, 4) : std::malloc(bytes));
    if (data_ == nullptr)
        throw std::bad_alloc();
    size_ = count;
    if (value != 0)
        std::fill(data_, data_ + count, value);
}

void PixelBuffer::release(std::size_t first, std::size_t count)
{
    if (first >= size_)
        return;
    // Clamped by subtraction, so a huge count cannot overflow as first + count would.
    count = std::min(count, size_ - first);
    std::uint32_t* begin = data_ + first;
    std::uint32_t* end = begin + count;
#if defined(MARBLE_MAPPED_PIXELS)
    if (mapped_) {
        // Whole pages inside the range go back (and read as zeros); the ends are cleared by hand.
        const std::size_t page = pageBytes();
        const auto lo = reinterpret_cast<std::uintptr_t>(begin), hi = reinterpret_cast<std::uintptr_t>(end);
        // With 4096-byte pages and a page-aligned buffer, first 1000 and count 3000 cover bytes
        // 4000 to 16000: pageLo is 4096 and pageHi 12288, so two pages go back. A range without a
        // whole page gives pageLo >= pageHi and is filled below.
        const std::uintptr_t pageLo = (lo + page - 1) / page * page, pageHi = hi / page * page;
        if (pageLo < pageHi) {
            std::fill(begin, reinterpret_cast<std::uint32_t*>(pageLo), 0u);
            std::fill(reinterpret_cast<std::uint32_t*>(pageHi), end, 0u);
            madvise(reinterpret_cast<void*>(pageLo), pageHi - pageLo, MADV_DONTNEED);
            return;
        }
    }
#endif
    std::fill(begin, end, 0u);
}

} // namespace platform
