#pragma once
// The allocator of the shared records made and dropped all through play (show records, ball
// records): a freed block goes on a free list of its own type and serves the next record, so once
// play has warmed the lists, making a record allocates nothing. Main thread only, as all game code.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

template <class T> class PooledRecordAllocator
{
public:
    using value_type = T;

    PooledRecordAllocator() = default;
    template <class U> PooledRecordAllocator(const PooledRecordAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        FreeList& list = freeList();
        if (n == 1 && list.head != nullptr) {
            Block* b = list.head;
            list.head = b->next;
            return reinterpret_cast<T*>(b);
        }
        return static_cast<T*>(::operator new(n * sizeof(Slot)));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n != 1) {
            ::operator delete(p);
            return;
        }
        FreeList& list = freeList();
        Block* b = reinterpret_cast<Block*>(p);
        b->next = list.head;
        list.head = b;
    }

    template <class U> bool operator==(const PooledRecordAllocator<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const PooledRecordAllocator<U>&) const noexcept { return false; }

private:
    struct Block
    {
        Block* next;
    };
    // Room for a T or a free-list link, whichever is larger.
    union Slot {
        alignas(T) unsigned char value[sizeof(T)];
        Block link;
    };
    struct FreeList
    {
        Block* head = nullptr;
        ~FreeList()
        {
            while (head != nullptr) {
                Block* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    };
    static FreeList& freeList()
    {
        static FreeList list;
        return list;
    }
};

// A shared record from the pooled blocks.
template <class T, class... Args> std::shared_ptr<T> MakeRecord(Args&&... args)
{
    return std::allocate_shared<T>(PooledRecordAllocator<T>{}, std::forward<Args>(args)...);
}

// Puts blocks for `count` records of T on their free list (made and dropped), so play reaches that
// many at once without allocating. For a load, not for play.
template <class T, class... Args> void WarmRecords(std::size_t count, const Args&... args)
{
    std::vector<std::shared_ptr<T>> made;
    made.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        made.push_back(MakeRecord<T>(args...));
}
