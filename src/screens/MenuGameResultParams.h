#pragma once
// What the menu is told about the level just played.

struct MenuGameResultParams
{
    bool ShowStarAnimation = false;
    int Stars = 0;
    int StartLevel = 0; // a level to start as soon as the menu opens (0: none)
};
