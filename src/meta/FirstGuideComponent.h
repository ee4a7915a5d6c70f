#pragma once
// First-time guides on the level that first brings an element.
// Provisional: carries the operations start-up calls; the behaviour comes with its own feature.
#include "platform/framework/FrameworkComponent.h"

class FirstGuideComponent : public platform::FrameworkComponent
{
public:
    void InitFirstGuide();
};
