#pragma once
// The player record: one JSON object stored under the local data entry "UserData". Field order is
// the order of the keys in the stored JSON. A default-constructed record is the initial record.
#include <string>
#include <string_view>
#include <vector>

struct LevelData
{
    int Id = 0;   // level id
    int Star = 0; // best stars won, 1 to 3
};

struct ItemData
{
    int Id = 0;      // ItemType value
    double Data = 0; // a count, or an end time stamp in seconds for time-limited items
};

struct PurchaseData
{
    int Id = 0; // DRPay.Id
    int Num = 0;
    double TotalMinutes = 0; // minutes since the time base
};

struct TaskSaveData
{
    int TaskId = 0; // DRTask.Taskid
    int Count = 0;
    bool HasGetAward = false;
};

struct DailyRewardSaveData
{
    bool HasShowedRewards = false;
    double FirstLoginTime = 0; // seconds since the time base; 0 = not yet set
    std::vector<int> GetRewardDays;
};

struct UserData
{
    int PassedMaxId = 1;
    int CurLevelId = 1;
    double LifeUsedTime = 0;
    std::vector<LevelData> SaveLevelDatas;
    std::vector<ItemData> SkillDatas;
    std::vector<PurchaseData> PurchaseDatas;
    double LastInGameTime = 0;
    std::vector<TaskSaveData> TaskDatas;
    std::vector<int> FirstGuideDatas;
    ::DailyRewardSaveData DailyRewardSaveData;
    std::vector<int> LevelAttendNums; // entry i counts the attempts at level i + 1
};

// JSON text of the record, keys in field order; doubles read back to the same value.
std::string ToLocalDataText(const UserData& data);
// Reads a record. Missing or mistyped keys keep their initial values and are listed in `problems`.
// Returns false (and leaves `out` as the initial record) when the text is not a JSON object.
bool FromLocalDataText(std::string_view text, UserData& out, std::vector<std::string>* problems = nullptr);
