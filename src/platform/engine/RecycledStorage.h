#pragma once
// Storage for a class whose objects come and go in play (a bullet's rigid body each shot): freed
// blocks wait on a list for the next object, so once the peak has been reached nothing reaches the
// heap. Main thread only. A derived class of another size takes the ordinary heap. Under
// AddressSanitizer blocks really go, so a use after free is still caught.
#include <cstddef>
#include <new>

namespace platform {

template <class T> class RecycledStorage
{
public:
    static void* operator new(std::size_t size)
    {
#if !defined(__SANITIZE_ADDRESS__)
        if (size == sizeof(T) && free_ != nullptr) {
            Block* b = free_;
            free_ = b->next;
            return b;
        }
#endif
        return ::operator new(size < sizeof(Block) ? sizeof(Block) : size);
    }

    static void operator delete(void* p, std::size_t size) noexcept
    {
        if (p == nullptr)
            return;
#if !defined(__SANITIZE_ADDRESS__)
        if (size == sizeof(T)) {
            auto* b = static_cast<Block*>(p);
            b->next = free_;
            free_ = b;
            return;
        }
#endif
        ::operator delete(p);
    }

private:
    struct Block
    {
        Block* next;
    };
    static inline Block* free_ = nullptr;
};

// The same for blocks of a few sizes known only when asked for (coroutine frames): a list per size,
// for the first kSizes sizes met; any other size takes the ordinary heap.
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

} // namespace platform
