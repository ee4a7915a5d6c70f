#pragma once
// Which achievement advances a task (the "Task" table's Tasktype column).
enum class TaskAchieveType : int
{
    WatchAds = 1,
    ClearBlueBall = 2,
    PassLevel = 6,
    GetLevelStar = 7,
    LoginGame = 9,
    UseRotatePanel = 10,
    UseProps = 11,
    UseCoins = 12,
    ChargeDollar = 13,
    PassDifficultLevel = 15,
    GetActivePoint = 16,
};
