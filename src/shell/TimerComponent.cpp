/*
 * Keeps one application-wide list of timers and calls those that are due on each update. The list,
 * the replaceable clocks and the owner check live in a function-local static, so all instances of
 * the component share them. Removal by callback or tag only marks an entry and a later pass erases
 * it, which keeps indexes steady while callbacks run. InitTimer adds the one-second timer whose
 * callback also watches for the day change, so it has to be called before either event can be
 * fired.
 */
#include "shell/TimerComponent.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/framework/EventComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/UserDataComponent.h"

namespace {

struct TimerState
{
    std::vector<Timer> timers;
    TimerComponent::Clock scaled;
    TimerComponent::Clock unscaled;
    TimerComponent::OwnerCheck ownerCheck;
    std::uint64_t nextSerial = 1;
};

TimerState& state()
{
    static TimerState s;
    return s;
}

bool ownerAlive(platform::ObjectId id)
{
    if (id == 0)
        return true;
    auto& s = state();
    if (s.ownerCheck)
        return s.ownerCheck(id);
    if (!platform::Engine::exists())
        return true;
    auto* obj = platform::Engine::instance().scene().get(id);
    return obj && !obj->destroyed();
}

void fire(void* sender, platform::GameEventArgs* e)
{
    // Without a bus nothing takes the event over, so it goes back to the pool here.
    if (auto* events = GameEntry::Event())
        events->Fire(sender, e);
    else
        platform::ReferencePool::Release(e);
}

} // namespace

TimerComponent::TimerComponent()
{
    wantsUpdate_ = true;
}

// With neither a replacement clock nor an engine the reading stays 0, so a timer with a positive
// delay does not come due.
double TimerComponent::clockFor(bool ignoreScale)
{
    auto& s = state();
    if (ignoreScale) {
        if (s.scaled)
            return s.scaled();
        return platform::Engine::exists() ? platform::Engine::instance().time().time : 0.0;
    }
    if (s.unscaled)
        return s.unscaled();
    return platform::Engine::exists() ? platform::Engine::instance().time().unscaledTime : 0.0;
}

void TimerComponent::SetClocks(Clock scaled, Clock unscaled)
{
    state().scaled = std::move(scaled);
    state().unscaled = std::move(unscaled);
}

void TimerComponent::SetOwnerCheck(OwnerCheck check)
{
    state().ownerCheck = std::move(check);
}

std::size_t TimerComponent::TimerCount()
{
    return state().timers.size();
}

const std::vector<Timer>& TimerComponent::Timers()
{
    return state().timers;
}

void TimerComponent::AddTimer(float delay, TimerCallback call, bool once, bool ignoreScale, int customParam,
                              platform::ObjectId owner)
{
    auto& s = state();
    // The end is an absolute reading of the chosen clock, so replacing that clock later shifts
    // when pending timers come due.
    double end = clockFor(ignoreScale) + delay;
    s.timers.emplace_back(std::move(call), delay, end, once, ignoreScale, customParam, owner, s.nextSerial++);
}

void TimerComponent::RemoveTimer(const TimerCallback& call)
{
    for (auto& t : state().timers)
        if (t._call.sameAs(call))
            t._empty = true;
}

bool TimerComponent::ContainsTimer(int customParam) const
{
    for (const auto& t : state().timers)
        if (!t._empty && t._customParam == customParam)
            return true;
    return false;
}

void TimerComponent::RemoveAllTimer(int customParam)
{
    for (auto& t : state().timers)
        if (t._customParam == customParam)
            t._empty = true;
}

void TimerComponent::Dispose()
{
    // Clears at once, even from inside a callback, and takes the one-second tick with it.
    // nextSerial is kept, so a timer added afterwards cannot pass for the one that was running.
    state().timers.clear();
}

void TimerComponent::InitTimer()
{
    _dayRefreshDateTime = TimeUtility::NextLocalMidnight(TimeUtility::Now());
    // Tag 0 is also AddTimer's default, so RemoveAllTimer(0) stops this tick as well.
    AddTimer(1.0f, TimerCallback::bind(this, &TimerComponent::perSecond), false, true, 0);
}

void TimerComponent::update(float /*dt*/)
{
    UpdateTimers();
}

void TimerComponent::UpdateTimers()
{
    auto& timers = state().timers;
    // From the last entry to the first; timers added by callbacks land past the start index and
    // wait for the next pass.
    for (std::size_t i = timers.size(); i-- > 0;) {
        if (i >= timers.size())
            continue; // the list shrank inside a callback (Dispose)
        if (timers[i]._empty) {
            timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!ownerAlive(timers[i]._owner)) {
            timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        double now = clockFor(timers[i]._ignoreScale);
        if (timers[i]._endTime > now)
            continue;
        std::uint64_t serial = timers[i]._serial;
        if (timers[i]._call) {
            // Copy: the callback may add timers and so move the list.
            TimerCallback call = timers[i]._call;
            call();
        }
        // The serial tells whether slot i still holds the timer just called, since the callback
        // may have emptied and refilled the list.
        if (i >= timers.size() || timers[i]._serial != serial || timers[i]._empty)
            continue; // removed by its own callback
        // A finished one-shot timer is marked here and erased on a later pass. A repeating one
        // counts from now, not from its old end: a 1 s timer due at 10.0 but run at 10.3 is next
        // due at 11.3, with no burst to catch up.
        if (timers[i]._once)
            timers[i]._empty = true;
        else
            timers[i]._endTime = clockFor(timers[i]._ignoreScale) + timers[i]._delay;
    }
}

void TimerComponent::perSecond()
{
    // The refresh time moves on one day per tick, so if three midnights went by during a pause,
    // three successive ticks each report a day change.
    if (TimeUtility::Now() >= _dayRefreshDateTime) {
        if (auto* userData = GameEntry::UserData()) {
            userData->SetInGameTime();
            userData->SaveUserData();
        }
        // By calendar date, so a 23- or 25-hour day still ends at midnight.
        _dayRefreshDateTime = TimeUtility::NextLocalMidnight(_dayRefreshDateTime);
        fire(this, CrossDayEventArgs::Create());
    }
    fire(this, UpdatePerSecondEventArgs::Create());
}
