#pragma once
// The game stands still while any screen holds it (the pause screen, a booster purchase, a guide,
// the exit confirmation). Each holds and releases under its own name, so none of them resumes a
// game that another still holds.
#include <string_view>

class PauseOwners
{
public:
    // The first holder pauses the game (game speed 0); holding twice under one name counts once.
    static void Hold(std::string_view owner);
    // The last holder to let go resumes the game; a name that holds nothing changes nothing.
    static void Release(std::string_view owner);
    static bool IsHeld();
    static bool IsHeldBy(std::string_view owner);
    // Nobody holds any more; the game speed is left as it is (a new level sets its own).
    static void Reset();
};
