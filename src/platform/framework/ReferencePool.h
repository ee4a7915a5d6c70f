#pragma once
// Pool of small records that are created often (events, screen parameters, the chain controller).
// Acquire hands out a recycled instance when one is free; Release clears it and keeps it.
#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class IReference
{
public:
    virtual ~IReference() = default;
    virtual void Clear() = 0;
};

class ReferencePool
{
public:
    template <class T> static T* Acquire()
    {
        auto& bucket = buckets()[std::type_index(typeid(T))];
        ++bucket.using_;
        ++bucket.acquired;
        if (!bucket.free.empty()) {
            IReference* r = bucket.free.back().release();
            bucket.free.pop_back();
            return static_cast<T*>(r);
        }
        return new T();
    }
    // Takes ownership back; the record is cleared. Releasing nullptr does nothing.
    static void Release(IReference* reference);
    template <class T> static std::size_t UnusedCount() { return buckets()[std::type_index(typeid(T))].free.size(); }
    template <class T> static std::size_t UsingCount() { return buckets()[std::type_index(typeid(T))].using_; }
    static void ClearAll();

private:
    struct Bucket
    {
        std::vector<std::unique_ptr<IReference>> free;
        std::size_t using_ = 0;
        std::size_t acquired = 0;
    };
    static std::unordered_map<std::type_index, Bucket>& buckets();
};

} // namespace platform
