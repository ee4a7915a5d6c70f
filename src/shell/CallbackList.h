#pragma once
// A list of subscribers that a component raises; a subscriber is identified by its target and
// method, so it can be removed with a fresh pointer to the same method. Raising a list that is
// changed by its own subscribers is safe: the change applies from the next raise.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

template <class... Args> class CallbackList
{
public:
    using Fn = std::function<void(Args...)>;

    template <class T> void Add(T* target, void (T::*method)(Args...))
    {
        Remove(target, method);
        entries_.push_back({target, keyOf(method), std::make_shared<const Fn>([target, method](Args... a) {
                                (target->*method)(a...);
                            })});
    }
    template <class T> void Remove(T* target, void (T::*method)(Args...))
    {
        auto key = keyOf(method);
        std::erase_if(entries_, [&](const Entry& e) { return e.target == target && e.key == key; });
    }
    // Plain functions, removed together by their target.
    void Add(const void* target, Fn fn)
    {
        entries_.push_back({target, {}, std::make_shared<const Fn>(std::move(fn))});
    }
    void RemoveAll(const void* target)
    {
        std::erase_if(entries_, [&](const Entry& e) { return e.target == target; });
    }
    // The subscribers of this raise are taken first (shared, so a raise allocates nothing); a raise
    // from inside a raise takes its own list.
    void Invoke(Args... args) const
    {
        if (raising_) {
            std::vector<std::shared_ptr<const Fn>> nested;
            for (const Entry& e : entries_)
                nested.push_back(e.fn);
            for (const auto& fn : nested)
                (*fn)(args...);
            return;
        }
        struct Raising
        {
            const CallbackList& list;
            ~Raising()
            {
                list.raised_.clear();
                list.raising_ = false;
            }
        } raising{*this};
        raising_ = true;
        for (const Entry& e : entries_)
            raised_.push_back(e.fn);
        for (const auto& fn : raised_)
            (*fn)(args...);
    }
    std::size_t Count() const { return entries_.size(); }

private:
    using Key = std::array<unsigned char, 16>;
    struct Entry
    {
        const void* target;
        Key key;
        std::shared_ptr<const Fn> fn;
    };
    template <class M> static Key keyOf(M method)
    {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    std::vector<Entry> entries_;
    mutable std::vector<std::shared_ptr<const Fn>> raised_;
    mutable bool raising_ = false;
};
