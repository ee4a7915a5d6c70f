#pragma once
// Rewarded and interstitial adverts.
// Provisional: carries the operations start-up calls; the behaviour comes with its own feature.
#include "platform/framework/FrameworkComponent.h"

class AdsComponent : public platform::FrameworkComponent
{
public:
    void InitAds();
};
