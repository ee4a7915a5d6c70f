#pragma once
// The box the reward screen opens before showing the rewards.
enum class TreasureBoxType : int
{
    None = -1,
    Blue = 0, // an area's completion box
    Task0 = 1,
    Task1 = 2,
    Task2 = 3,
    Task3 = 4,
};
