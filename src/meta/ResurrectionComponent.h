#pragma once
// Revive prices by revive count.
// Provisional: carries the operations start-up calls; the behaviour comes with its own feature.
#include "platform/framework/FrameworkComponent.h"

class ResurrectionComponent : public platform::FrameworkComponent
{
public:
    void InitResurrectionData();
};
