#pragma once
// A one-shot effect: stands where it was shown for its lifetime of scaled time, then hides itself.
#include "shell/Entity.h"

class ClearBoomEffect : public Entity
{
public:
    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, void* userData) override;

    float ReleaseTime() const { return _releaseTime; }
    float ReleaseCount() const { return _releaseCount; }

private:
    void park();

    float _releaseCount = 0;
    float _releaseTime = 1.0f; // until a record gives one
};
