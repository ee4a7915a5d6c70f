#pragma once
// Tints the glow of a light bug (on its carrier or in flight) in the colour of the ball it came from.
namespace platform {
class GameObject;
}

class LightBugGlow
{
public:
    // The particle system at that child path of root, when there is one, starts in the colour of
    // the ball type.
    static void Tint(platform::GameObject& root, const char* path, int ballTypeId);
};
