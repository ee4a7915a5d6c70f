#pragma once
// A full-screen message over everything else when the game cannot start: the player sees what is
// missing instead of a loading screen that never ends. Built from the UI toolkit on a canvas of its
// own, so it needs none of the assets that may have failed.
#include "platform/engine/GameObject.h"

#include <string>
#include <vector>

namespace platform {
class Scene;
}

class StartupErrorOverlay
{
public:
    static constexpr int SortingOrder = 1000000;
    static inline const std::string ObjectName = "StartupErrorOverlay";
    static inline const std::string Title = "Marble Isles cannot start";

    explicit StartupErrorOverlay(platform::Scene& scene) : _scene(scene) {}
    ~StartupErrorOverlay();
    StartupErrorOverlay(const StartupErrorOverlay&) = delete;
    StartupErrorOverlay& operator=(const StartupErrorOverlay&) = delete;

    // Shows the message below those shown before (the first error is usually the cause).
    void Show(const std::string& message);
    bool Shown() const;
    // The text on screen.
    std::string Text() const;

private:
    platform::GameObject* build();

    platform::Scene& _scene;
    platform::ObjectRef _root;
    std::vector<std::string> _messages;
};
