#pragma once
// A double-ended queue on one ring of slots: it grows (doubling) only past its room and never
// shrinks, so a queue that is filled and drained over and over in play allocates nothing once it
// has reached its size. For the few operations queues here need.
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

template <class T> class RingQueue
{
public:
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    void reserve(std::size_t n)
    {
        if (n > slots_.size())
            regrow(n);
    }
    void clear()
    {
        for (std::size_t i = 0; i < size_; ++i)
            at(i) = T{};
        head_ = size_ = 0;
    }

    T& front() { return at(0); }
    const T& front() const { return at(0); }
    T& back() { return at(size_ - 1); }
    T& operator[](std::size_t i) { return at(i); }
    const T& operator[](std::size_t i) const { return at(i); }

    void push_back(T value)
    {
        if (size_ == slots_.size())
            regrow(slots_.empty() ? 8 : slots_.size() * 2);
        at(size_) = std::move(value);
        ++size_;
    }
    void push_front(T value)
    {
        if (size_ == slots_.size())
            regrow(slots_.empty() ? 8 : slots_.size() * 2);
        head_ = (head_ + slots_.size() - 1) % slots_.size();
        ++size_;
        at(0) = std::move(value);
    }
    void pop_front()
    {
        at(0) = T{};
        head_ = (head_ + 1) % slots_.size();
        --size_;
    }
    void pop_back()
    {
        at(size_ - 1) = T{};
        --size_;
    }

private:
    T& at(std::size_t i) { return slots_[(head_ + i) % slots_.size()]; }
    const T& at(std::size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
    void regrow(std::size_t n)
    {
        std::vector<T> grown(n);
        for (std::size_t i = 0; i < size_; ++i)
            grown[i] = std::move(at(i));
        slots_ = std::move(grown);
        head_ = 0;
    }

    std::vector<T> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

} // namespace platform
