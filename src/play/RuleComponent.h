#pragma once
// Chain rules: slow, pause, back.
// Provisional: carries the operations start-up calls; the behaviour comes with its own feature.
#include "platform/framework/FrameworkComponent.h"

class RuleComponent : public platform::FrameworkComponent
{
public:

};
