#pragma once
// Small colour helpers of the marble play.
#include "platform/engine/Math.h"

namespace platform {
class GameObject;
}

class KelvoraUtility
{
public:
    // The glow of a light bug carried by (or released from) a ball of that type id.
    static platform::Color GetLightBugColor(int typeId);
    // Sets the start colour of the particle system at that child path, when there is one.
    static void TintGlow(platform::GameObject& root, const char* path, platform::Color color);
};
