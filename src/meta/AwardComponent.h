#pragma once
// Rewards of every source.
// Provisional: carries the operations start-up calls; the behaviour comes with its own feature.
#include "platform/framework/FrameworkComponent.h"

class AwardComponent : public platform::FrameworkComponent
{
public:

};
