#pragma once
// Counts the heap allocations a benchmark program makes on its main thread: malloc and its kin are
// replaced (operator new reaches them too), so C allocations in SDL, SDL_ttf or Box2D count as
// well as the C++ ones. Include it in one source of a benchmark program only. Under AddressSanitizer,
// which owns malloc itself, nothing is counted and allocationCounting() is false.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>

namespace bench {

inline thread_local bool t_counting = false;
inline thread_local std::uint64_t t_allocations = 0;

// Starts counting on this thread (from zero).
inline void startCountingAllocations()
{
    t_allocations = 0;
    t_counting = true;
}
inline std::uint64_t stopCountingAllocations()
{
    t_counting = false;
    return t_allocations;
}

#if defined(__SANITIZE_ADDRESS__)
inline bool allocationCounting()
{
    return false;
}
#else
inline bool allocationCounting()
{
    return true;
}
#endif

} // namespace bench

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) noexcept
{
    if (bench::t_counting)
        ++bench::t_allocations;
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) noexcept
{
    if (bench::t_counting)
        ++bench::t_allocations;
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) noexcept
{
    if (bench::t_counting)
        ++bench::t_allocations;
    return __libc_realloc(p, n);
}
void* memalign(std::size_t alignment, std::size_t n) noexcept
{
    if (bench::t_counting)
        ++bench::t_allocations;
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) noexcept
{
    return memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) noexcept
{
    void* p = memalign(alignment, n);
    if (p == nullptr)
        return 12; // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) noexcept
{
    __libc_free(p);
}
}
#endif
