#pragma once
// Remote settings (registered, never started).
// Provisional: carries the operations start-up calls; the behaviour comes with its own feature.
#include "platform/framework/FrameworkComponent.h"

class RemoteConfigsComponent : public platform::FrameworkComponent
{
public:

};
