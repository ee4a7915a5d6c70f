#pragma once
// Stand-in for web requests (nothing is fetched): registered so the registry is complete; does nothing.
#include "platform/framework/FrameworkComponent.h"

namespace platform {

class WebRequestComponent final : public FrameworkComponent
{
};

} // namespace platform
