/*
 * Keeps three process-wide callback lists (update, fixed update and background) and runs each by
 * ascending order value. A registration or removal made while a list runs does not reshape it at
 * once: additions wait in `added`, removals blank their slot, and merge applies both later.
 * Nothing here is locked, so all calls belong on one thread.
 */
#include "platform/framework/FrameworkLoop.h"

#include <algorithm>

namespace platform {

namespace {

template <class Fn> struct Slot
{
    const void* owner;
    int order;
    std::size_t serial;
    Fn fn;
};

template <class Fn> struct Pass
{
    std::vector<Slot<Fn>> slots;
    std::vector<Slot<Fn>> added; // waiting for the next pass
    int depth = 0;
    bool dirty = false;
    std::size_t serial = 0;

    void add(const void* owner, int order, Fn fn)
    {
        added.push_back(Slot<Fn>{owner, order, serial++, std::move(fn)});
        // Outside a pass the slot takes its place immediately; during one, growing `slots` could
        // reallocate it under the running callback.
        if (depth == 0)
            merge();
    }
    void remove(const void* owner)
    {
        added.erase(
            std::remove_if(added.begin(), added.end(), [&](const Slot<Fn>& s) { return s.owner == owner; }),
            added.end());
        // Slots are blanked rather than erased because run may be walking them by index; it skips
        // a slot whose fn is empty.
        for (auto& s : slots)
            if (s.owner == owner) {
                s.owner = nullptr;
                s.fn = nullptr;
                dirty = true;
            }
        if (depth == 0)
            merge();
    }
    void merge()
    {
        if (dirty) {
            slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot<Fn>& s) { return !s.fn; }),
                        slots.end());
            dirty = false;
        }
        if (added.empty())
            return;
        for (auto& s : added)
            slots.push_back(std::move(s));
        added.clear();
        // The serial settles ties: registrations with orders 400, 100, 400 get serials 0, 1, 2 and
        // run as 1, 0, 2.
        std::stable_sort(slots.begin(), slots.end(), [](const Slot<Fn>& a, const Slot<Fn>& b) {
            return a.order != b.order ? a.order < b.order : a.serial < b.serial;
        });
    }
    template <class... A> void run(A... args)
    {
        merge();
        ++depth;
        // Leaving through a destructor lowers depth even when a callback throws. A leftover depth
        // would keep add and remove from merging at once.
        struct Leave
        {
            Pass& p;
            ~Leave()
            {
                if (--p.depth == 0)
                    p.merge();
            }
        } leave{*this};
        // Indices stay valid: nothing is added to or erased from `slots` while depth > 0.
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].fn)
                slots[i].fn(args...);
    }
};

Pass<FrameworkLoop::UpdateFn>& updates()
{
    // Built on the first call, so registration works even from another source file's static
    // initializer.
    static Pass<FrameworkLoop::UpdateFn> p;
    return p;
}

Pass<FrameworkLoop::FixedUpdateFn>& fixedUpdates()
{
    static Pass<FrameworkLoop::FixedUpdateFn> p;
    return p;
}

Pass<FrameworkLoop::BackgroundFn>& background()
{
    static Pass<FrameworkLoop::BackgroundFn> p;
    return p;
}

} // namespace

void FrameworkLoop::AddUpdate(const void* owner, int order, UpdateFn fn)
{
    updates().add(owner, order, std::move(fn));
}

void FrameworkLoop::AddFixedUpdate(const void* owner, int order, FixedUpdateFn fn)
{
    fixedUpdates().add(owner, order, std::move(fn));
}

void FrameworkLoop::AddBackgroundListener(const void* owner, BackgroundFn fn)
{
    // Background listeners all share order 0, so they run in registration order.
    background().add(owner, 0, std::move(fn));
}

void FrameworkLoop::Remove(const void* owner)
{
    // An owner may be in any of the three lists; a list without it is left unchanged.
    updates().remove(owner);
    fixedUpdates().remove(owner);
    background().remove(owner);
}

void FrameworkLoop::Update(float elapseSeconds, float realElapseSeconds)
{
    updates().run(elapseSeconds, realElapseSeconds);
}

void FrameworkLoop::FixedUpdate(float step)
{
    fixedUpdates().run(step);
}

void FrameworkLoop::NotifyBackground()
{
    background().run();
}

std::size_t FrameworkLoop::UpdateCount()
{
    auto& p = updates();
    // Counts callbacks still waiting to join, but not slots blanked by a removal during the
    // current pass.
    return p.added.size() + static_cast<std::size_t>(std::count_if(p.slots.begin(), p.slots.end(),
                                                                   [](const auto& s) { return bool(s.fn); }));
}

void FrameworkLoop::Clear()
{
    updates() = {};
    fixedUpdates() = {};
    background() = {};
}

} // namespace platform
