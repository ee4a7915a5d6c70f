#pragma once
// A list of subscribers that a component raises; a subscriber is identified by its target and
// method, so it can be removed with a fresh pointer to the same method. Raising a list that is
// changed by its own subscribers is safe: the change applies from the next raise.
#include <array>
#include <cstring>
#include <functional>
#include <vector>

template <class... Args> class CallbackList
{
public:
    using Fn = std::function<void(Args...)>;

    template <class T> void Add(T* target, void (T::*method)(Args...))
    {
        Remove(target, method);
        entries_.push_back({target, keyOf(method), [target, method](Args... a) { (target->*method)(a...); }});
    }
    template <class T> void Remove(T* target, void (T::*method)(Args...))
    {
        auto key = keyOf(method);
        std::erase_if(entries_, [&](const Entry& e) { return e.target == target && e.key == key; });
    }
    // Plain functions, removed together by their target.
    void Add(const void* target, Fn fn) { entries_.push_back({target, {}, std::move(fn)}); }
    void RemoveAll(const void* target)
    {
        std::erase_if(entries_, [&](const Entry& e) { return e.target == target; });
    }
    void Invoke(Args... args) const
    {
        auto copy = entries_;
        for (auto& e : copy)
            e.fn(args...);
    }
    std::size_t Count() const { return entries_.size(); }

private:
    using Key = std::array<unsigned char, 16>;
    struct Entry
    {
        const void* target;
        Key key;
        Fn fn;
    };
    template <class M> static Key keyOf(M method)
    {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    std::vector<Entry> entries_;
};
