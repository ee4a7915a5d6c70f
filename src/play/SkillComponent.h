#pragma once
// Boosters in play and their data rows.
// Provisional: carries the operations start-up calls; the behaviour comes with its own feature.
#include "platform/framework/FrameworkComponent.h"

class SkillComponent : public platform::FrameworkComponent
{
public:
    void InitSkillData();
};
