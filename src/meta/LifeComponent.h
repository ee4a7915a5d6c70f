#pragma once
// Lives (hearts) spent on attempts and recovered over time.
// Provisional: carries the operations start-up calls; the behaviour comes with its own feature.
#include "platform/framework/FrameworkComponent.h"

class LifeComponent : public platform::FrameworkComponent
{
public:
    void InitLife();
    void UseLife();
};
