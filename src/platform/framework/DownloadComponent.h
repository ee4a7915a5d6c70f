#pragma once
// Stand-in for downloads (assets ship with the game): registered so the registry is complete; does nothing.
#include "platform/framework/FrameworkComponent.h"

namespace platform {

class DownloadComponent final : public FrameworkComponent
{
};

} // namespace platform
