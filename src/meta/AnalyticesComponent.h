#pragma once
// Analytics: starts the services core at start-up and records "levelComplete" when the newest
// unlocked level is passed for the first time.
#include "levels/ILevelPassRecorder.h"
#include "platform/framework/FrameworkComponent.h"

class AnalyticesComponent : public platform::FrameworkComponent, public ILevelPassRecorder
{
public:
    // A step routine: the core's start, then the consent query, then the user id logged.
    void InitAnalytices();
    void RecordCustomEventWithParameters_PassLv(int lvId);
    bool HasStarted() const { return _started; }

    void RecordPassLevel(int lvId) override { RecordCustomEventWithParameters_PassLv(lvId); }
    void onDestroy() override;

private:
    bool _started = false;
};
