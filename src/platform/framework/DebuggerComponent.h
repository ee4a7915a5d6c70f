#pragma once
// Stand-in for the debugger window (none on this platform): registered so the registry is complete; does
// nothing.
#include "platform/framework/FrameworkComponent.h"

namespace platform {

class DebuggerComponent final : public FrameworkComponent
{
};

} // namespace platform
