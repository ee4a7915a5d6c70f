#pragma once
// A one-shot effect: stands where it was shown for its lifetime of scaled time, then hides itself.
#include "play/TimedEffect.h"

class ClearBoomEffect : public TimedEffect
{
public:
    ClearBoomEffect() : TimedEffect(1.0f) {} // until a record gives one
    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
};
