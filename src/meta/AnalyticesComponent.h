#pragma once
// The level-complete analytics event.
// Provisional: carries the operations start-up calls; the behaviour comes with its own feature.
#include "platform/framework/FrameworkComponent.h"

class AnalyticesComponent : public platform::FrameworkComponent
{
public:
    void InitAnalytices();
};
