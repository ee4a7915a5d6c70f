#pragma once
// Delayed and repeating callbacks, the once-a-second tick and the day change at local midnight.
// One list of timers serves the whole application. A timer with IgnoreScale set reads the game's
// scaled clock (it stands still at game speed 0); without it, real time. Every game timer is made
// with IgnoreScale set.
#include "platform/engine/GameObject.h"
#include "platform/framework/FrameworkComponent.h"
#include "shell/TimeUtility.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

// A callback without arguments, identified by its target and method (like the bus's handlers), so
// RemoveTimer with a freshly bound callback removes the timers of the same target and method.
class TimerCallback
{
public:
    TimerCallback() = default;

    // A bound method is kept as its target and method, called through a plain function: binding,
    // comparing and copying one allocates nothing.
    template <class T> static TimerCallback bind(T* target, void (T::*method)())
    {
        TimerCallback c;
        c.target_ = target;
        static_assert(sizeof(method) <= sizeof(c.key_));
        std::memcpy(c.key_.data(), &method, sizeof(method));
        c.call_ = [](const TimerCallback& self) {
            void (T::*m)() = nullptr;
            std::memcpy(&m, self.key_.data(), sizeof(m));
            (static_cast<T*>(const_cast<void*>(self.target_))->*m)();
        };
        return c;
    }
    // For free functions and lambdas: identity is (target, key) as given. The function is shared by
    // the copies.
    static TimerCallback make(const void* target, std::size_t key, std::function<void()> fn)
    {
        TimerCallback c;
        c.target_ = target;
        std::memcpy(c.key_.data(), &key, sizeof(key));
        if (fn) {
            c.fn_ = std::make_shared<const std::function<void()>>(std::move(fn));
            c.call_ = [](const TimerCallback& self) { (*self.fn_)(); };
        }
        return c;
    }

    bool sameAs(const TimerCallback& o) const { return target_ == o.target_ && key_ == o.key_; }
    const void* target() const { return target_; }
    explicit operator bool() const { return call_ != nullptr; }
    void operator()() const { call_(*this); }

private:
    const void* target_ = nullptr;
    std::array<unsigned char, 16> key_{};
    void (*call_)(const TimerCallback&) = nullptr;
    std::shared_ptr<const std::function<void()>> fn_;
};

class Timer
{
public:
    Timer(TimerCallback call, float delay, double endTime, bool once, bool ignoreScale, int customParam,
          platform::ObjectId owner, std::uint64_t serial)
        : _call(std::move(call)), _delay(delay), _endTime(endTime), _once(once), _ignoreScale(ignoreScale),
          _customParam(customParam), _owner(owner), _serial(serial)
    {
    }

    const TimerCallback& Call() const { return _call; }
    float Delay() const { return _delay; }
    bool Once() const { return _once; }
    bool IgnoreScale() const { return _ignoreScale; }
    int customParam() const { return _customParam; }
    double EndTime() const { return _endTime; }
    platform::ObjectId Owner() const { return _owner; }
    bool IsEmpty() const { return _empty; }

private:
    friend class TimerComponent;
    TimerCallback _call;
    float _delay;
    double _endTime;
    bool _once;
    bool _ignoreScale;
    int _customParam;
    platform::ObjectId _owner; // 0: tied to no object
    std::uint64_t _serial;
    bool _empty = false;
};

class TimerComponent : public platform::FrameworkComponent
{
public:
    using Clock = std::function<double()>;
    using OwnerCheck = std::function<bool(platform::ObjectId)>;

    TimerComponent();

    // Due at the chosen clock + delay. A timer with an owner is dropped, uncalled, once that
    // scene object is gone.
    void AddTimer(float delay, TimerCallback call, bool once, bool ignoreScale, int customParam = 0,
                  platform::ObjectId owner = 0);
    // Every timer with the same callback (target and method) is removed on the next pass.
    void RemoveTimer(const TimerCallback& call);
    bool ContainsTimer(int customParam) const;
    void RemoveAllTimer(int customParam);
    // Removes every timer.
    static void Dispose();

    // Start-up: the next day change is tomorrow 00:00 local; a repeating 1 s tick (tag 0) starts.
    void InitTimer();
    DateTime GetDayRefreshTime() const { return _dayRefreshDateTime; }

    // One pass over the timers (the component runs it each frame).
    void UpdateTimers();
    void update(float dt) override;

    // Clocks, replaceable for tests: scaled game seconds and real seconds since start. By default
    // they read the engine's clocks. nullptr restores the default.
    static void SetClocks(Clock scaled, Clock unscaled);
    // Whether an owner object still exists; by default asks the engine's scene.
    static void SetOwnerCheck(OwnerCheck check);
    static std::size_t TimerCount();
    static const std::vector<Timer>& Timers();

private:
    void perSecond();
    static double clockFor(bool ignoreScale);

    DateTime _dayRefreshDateTime{};
};
