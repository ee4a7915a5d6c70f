#pragma once
// The pixels of one picture of the CPU compositor. Big buffers are mapped from the system directly:
// pages never written stay uncommitted (an atlas page costs only the rows its sprites cover), rows
// let go read as transparent again, and freeing returns the memory at once instead of leaving it to
// the heap.
#include <cstddef>
#include <cstdint>

namespace platform {

class PixelBuffer
{
public:
    PixelBuffer() = default;
    ~PixelBuffer();
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    // count words, every one set to value (0 costs nothing until written).
    void assign(std::size_t count, std::uint32_t value);
    void resize(std::size_t count) { assign(count, 0); }
    void reset();
    // Words [first, first + count) become 0 again; whole pages of them go back to the system.
    void release(std::size_t first, std::size_t count);

    std::uint32_t* data() { return data_; }
    const std::uint32_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::uint32_t& operator[](std::size_t i) { return data_[i]; }
    const std::uint32_t& operator[](std::size_t i) const { return data_[i]; }

private:
    std::uint32_t* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
};

} // namespace platform
