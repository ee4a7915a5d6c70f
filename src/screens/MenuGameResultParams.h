#pragma once
// What the menu is told about the level just played.

struct MenuGameResultParams
{
    bool ShowStarAnimation = false;
    int Stars = 0;
};
