#pragma once
// Stand-in for network channels (the game plays offline): registered so the registry is complete; does
// nothing.
#include "platform/framework/FrameworkComponent.h"

namespace platform {

class NetworkComponent final : public FrameworkComponent
{
};

} // namespace platform
