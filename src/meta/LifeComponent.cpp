/*
 * Works out the lives from the saved start of the current wait and the clock. refreshLifeState
 * does the core work: it picks the state, credits lives for the whole periods that have passed and
 * moves the start. UseLife, HasLife and AddALife call it before they decide anything, and within a
 * period the per-second tick updates just the remaining time. The count itself is kept by
 * ItemsComponent, so lives are added and spent through AddItemData.
 */
#include "meta/LifeComponent.h"

#include "meta/AwardComponent.h"
#include "meta/ItemsComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/EventComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/SharedTypes.h"
#include "shell/UserDataComponent.h"

#include <algorithm>
#include <cmath>

void LifeComponent::InitLife()
{
    // Read before the refresh, which measures elapsed time from this start and may replace it in
    // the record.
    if (auto* userData = GameEntry::UserData())
        _lifeUsedDateTime = TimeUtility::GetSecondDataTime(userData->GetLifeRecoverTime());
    refreshLifeState();
    // The flag keeps a second InitLife from subscribing twice; Shutdown clears it.
    if (!_listening && GameEntry::Event() != nullptr) {
        GameEntry::Event()->Subscribe(UpdatePerSecondEventArgs::EventId, this,
                                      &LifeComponent::updatePerSecond);
        _listening = true;
    }
}

void LifeComponent::Shutdown()
{
    if (_listening && GameEntry::Event() != nullptr)
        GameEntry::Event()->Unsubscribe(UpdatePerSecondEventArgs::EventId, this,
                                        &LifeComponent::updatePerSecond);
    _listening = false;
}

int LifeComponent::CurLife() const
{
    auto* items = GameEntry::Items();
    return items != nullptr ? items->GetItemNum(ItemType::Life) : 0;
}

bool LifeComponent::HasLife()
{
    refreshLifeState();
    return _curLifeState == LifeState::TimeLimit || CurLife() > 0;
}

// The time base stands for no wait in progress, so it must not be used as a real start.
bool LifeComponent::periodRunning() const
{
    return _lifeUsedDateTime != TimeUtility::TimeBase();
}

void LifeComponent::setPeriodStart(DateTime start)
{
    _lifeUsedDateTime = start;
    if (auto* userData = GameEntry::UserData()) {
        userData->SetLifeRecoverTime(TimeUtility::GetTotalSeconds(start));
        userData->SaveUserData();
    }
}

void LifeComponent::refreshLifeState()
{
    auto* items = GameEntry::Items();
    if (items == nullptr)
        return;
    // The recovery start is left alone here, so time spent under unlimited lives still counts
    // toward the next life.
    if (items->IsInTimeLimit(ItemType::Life)) {
        _curLifeState = LifeState::TimeLimit;
        return;
    }
    // CurLife is capped at ItemsComponent::MaxLives, so MaxLifeValue must not be raised above that
    // or Full would not be reached.
    if (CurLife() >= MaxLifeValue) {
        _curLifeState = LifeState::Full;
        if (periodRunning())
            setPeriodStart(TimeUtility::TimeBase());
        return;
    }
    const DateTime now = TimeUtility::Now();
    if (!periodRunning()) {
        // Lives missing with no period recorded (a stop between spending and saving the start):
        // the wait starts now rather than from the time base, which would refill at once.
        setPeriodStart(now);
    }
    double elapsed = std::chrono::duration<double>(now - _lifeUsedDateTime).count();
    if (elapsed < 0) {
        // The clock went back before the period started: the wait restarts now instead of
        // stretching over the jump, and nothing is added for it.
        platform::logLine("lives: the clock is before the recovery start; the period restarts now");
        setPeriodStart(now);
        elapsed = 0;
    }
    // With 2 lives and 4000 seconds elapsed, n is 2: lives go to 4, the start moves by 3600
    // seconds, and the 400 left over leave 1400 to wait, shown as 23:20.
    const auto n = static_cast<long long>(std::floor(elapsed / RecoverTimeSpan));
    if (n > 0) {
        const int add = static_cast<int>(std::min<long long>(n, MaxLifeValue));
        items->AddItemData(ItemType::Life, add);
        if (CurLife() < MaxLifeValue) {
            // Forward by whole periods only, so the part of a period already waited is kept.
            setPeriodStart(_lifeUsedDateTime + std::chrono::duration_cast<DateTime::duration>(
                                                   std::chrono::duration<double>(n * RecoverTimeSpan)));
            _curLifeState = LifeState::Counting;
            updateTimeCount(elapsed - static_cast<double>(n) * RecoverTimeSpan);
        } else {
            _curLifeState = LifeState::Full;
            setPeriodStart(TimeUtility::TimeBase());
        }
        // AddItemData has already fired this event, but before the state and start were updated,
        // so displays are told again.
        fireLifeUpdate();
        return;
    }
    _curLifeState = LifeState::Counting;
    updateTimeCount(elapsed);
}

void LifeComponent::updateTimeCount(double elapsed)
{
    const double remaining = std::clamp(RecoverTimeSpan - elapsed, 0.0, RecoverTimeSpan);
    _timeCount = TimeUtility::FormatMmSs(remaining);
}

bool LifeComponent::UseLife()
{
    auto* items = GameEntry::Items();
    if (items == nullptr)
        return false;
    refreshLifeState();
    if (_curLifeState != LifeState::TimeLimit) {
        if (CurLife() <= 0)
            return false;
        items->AddItemData(ItemType::Life, -1);
        // A wait already in progress keeps its start: a second life spent 10 minutes in doesn't
        // push back the first one's return.
        if (!periodRunning())
            setPeriodStart(TimeUtility::Now());
    }
    refreshLifeState();
    fireLifeUpdate();
    return true;
}

void LifeComponent::AddALife()
{
    auto* items = GameEntry::Items();
    if (items == nullptr)
        return;
    refreshLifeState();
    // UseLife takes nothing during unlimited lives, so nothing is given back then. The refresh
    // below ends the wait if this life filled the count.
    if (_curLifeState != LifeState::TimeLimit)
        items->AddItemData(ItemType::Life, 1);
    refreshLifeState();
}

void LifeComponent::RefillLife()
{
    if (auto* award = GameEntry::Award())
        award->GetAward({AwardItemData(static_cast<int>(ItemType::Life), MaxLifeValue)}, nullptr,
                        TreasureBoxType::None, "");
}

// ItemsComponent calls this after a LimitLife grant, so the state turns to TimeLimit at once.
void LifeComponent::LifeLimitUpdate()
{
    refreshLifeState();
    fireLifeUpdate();
}

void LifeComponent::updatePerSecond(void*, platform::GameEventArgs&)
{
    if (_curLifeState != LifeState::Counting)
        return;
    // Lives given by any other way (a purchase, a reward) end the wait too.
    if (CurLife() >= MaxLifeValue) {
        LifeLimitUpdate();
        return;
    }
    // Within the period just the text changes and nothing is saved. A completed period or a clock
    // set back goes to refreshLifeState, which handles both.
    const double elapsed = std::chrono::duration<double>(TimeUtility::Now() - _lifeUsedDateTime).count();
    if (elapsed >= 0 && elapsed < RecoverTimeSpan)
        updateTimeCount(elapsed);
    else
        refreshLifeState();
}

void LifeComponent::fireLifeUpdate()
{
    if (auto* events = GameEntry::Event())
        events->Fire(this, LifeUpdateEventArgs::Create());
}
