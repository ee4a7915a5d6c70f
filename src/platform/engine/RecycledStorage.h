#pragma once
// Storage for what comes and goes in play: freed blocks serve the next ones of their size, so once
// the peak has been reached nothing reaches the heap. Main thread only. Under AddressSanitizer
// blocks really go, so a use after free is still caught.
#include <cstddef>
#include <new>

namespace platform {

// Freed blocks wait on a list per size for the next block of that size, for the first kSizes sizes
// met (any other size takes the ordinary heap): coroutine frames, and the classes below.
class RecycledBlocks
{
public:
    static void* Take(std::size_t size)
    {
#if !defined(__SANITIZE_ADDRESS__)
        if (List* l = listOf(size, false); l != nullptr && l->head != nullptr) {
            Block* b = l->head;
            l->head = b->next;
            return b;
        }
#endif
        return ::operator new(size < sizeof(Block) ? sizeof(Block) : size);
    }

    static void Give(void* p, std::size_t size) noexcept
    {
        if (p == nullptr)
            return;
#if !defined(__SANITIZE_ADDRESS__)
        if (List* l = listOf(size, true)) {
            auto* b = static_cast<Block*>(p);
            b->next = l->head;
            l->head = b;
            return;
        }
#else
        (void)size;
#endif
        ::operator delete(p);
    }

private:
    struct Block
    {
        Block* next;
    };
    struct List
    {
        std::size_t size = 0;
        Block* head = nullptr;
    };
    static constexpr int kSizes = 16;
    static List* listOf(std::size_t size, bool add) noexcept
    {
        static List lists[kSizes];
        for (List& l : lists) {
            if (l.size == size)
                return &l;
            if (l.size == 0) {
                if (!add)
                    return nullptr;
                l.size = size;
                return &l;
            }
        }
        return nullptr;
    }
};

// A base for a class whose objects come and go in play (a bullet's rigid body each shot): its
// objects (and a derived class's, by their own size) are made in recycled blocks.
template <class T> class RecycledStorage
{
public:
    static void* operator new(std::size_t size) { return RecycledBlocks::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { RecycledBlocks::Give(p, size); }
};

} // namespace platform
