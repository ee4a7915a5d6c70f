#pragma once
// What a screen asks of the menu procedure: leave for the level that has just been set up.

class IMenuProcedure
{
public:
    virtual ~IMenuProcedure() = default;
    virtual void StartGame() = 0;
};
