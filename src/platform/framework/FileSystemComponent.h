#pragma once
// Stand-in for packed file systems (assets are plain files): registered so the registry is complete; does
// nothing.
#include "platform/framework/FrameworkComponent.h"

namespace platform {

class FileSystemComponent final : public FrameworkComponent
{
};

} // namespace platform
