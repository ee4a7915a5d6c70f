#pragma once
// Lives (hearts): starting a level costs one, a won level gives it back, and a missing one comes
// back every 30 minutes counted from the saved start of the running period, so lives recover
// while the game is closed. A running LimitLife makes them unlimited.
#include "platform/framework/EventBus.h"
#include "platform/framework/FrameworkComponent.h"
#include "shell/TimeUtility.h"

#include <string>

enum class LifeState : int
{
    Full = 0,
    Counting = 1,
    TimeLimit = 2,
};

class LifeComponent : public platform::FrameworkComponent
{
public:
    static constexpr int MaxLifeValue = 5;
    static constexpr double RecoverTimeSpan = 30 * 60; // seconds

    // Start-up, after the inventory: takes the saved period start, counts what elapsed while the
    // game was closed and listens to the per-second tick.
    void InitLife();
    void Shutdown() override;

    // Spends a life to start or retry a level. The state is refreshed first, so an unlimited
    // period that has just ended gives no free start. False (and nothing spent) without a life.
    bool UseLife();
    // Gives a life back after a won level.
    void AddALife();
    // Five lives through the reward screen.
    void RefillLife();
    // Refreshes the state and tells the displays.
    void LifeLimitUpdate();

    // Hearts left, or unlimited lives running.
    bool HasLife();
    int CurLife() const;
    LifeState CurLifeState() const { return _curLifeState; }
    DateTime LifeUsedDateTime() const { return _lifeUsedDateTime; }
    // The running period's remaining time, "mm:ss", never above 30:00.
    const std::string& TimeCount() const { return _timeCount; }

private:
    void refreshLifeState();
    void setPeriodStart(DateTime start);
    bool periodRunning() const;
    void updateTimeCount(double elapsed);
    void updatePerSecond(void* sender, platform::GameEventArgs& e);
    void fireLifeUpdate();

    DateTime _lifeUsedDateTime{};
    LifeState _curLifeState = LifeState::Full;
    std::string _timeCount;
    bool _listening = false;
};
