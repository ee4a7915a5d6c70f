#pragma once
// An entity that stands where it was shown for a lifetime of scaled time, then hides itself; while
// hidden it is parked off the board.
#include "shell/Entity.h"

class TimedEffect : public Entity
{
public:
    void OnShow(void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, void* userData) override;

    float ReleaseTime() const { return _releaseTime; }
    float ReleaseCount() const { return _releaseCount; }

protected:
    explicit TimedEffect(float releaseTime) : _releaseTime(releaseTime) {}
    void SetReleaseTime(float seconds) { _releaseTime = seconds; }

private:
    void park();

    float _releaseCount = 0;
    float _releaseTime;
};
