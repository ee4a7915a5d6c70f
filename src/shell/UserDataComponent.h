#pragma once
// Owns the player record: loads it (or creates the initial one) at start-up, hands out and
// replaces its parts, and saves it. Setters change the record in memory only; callers save.
#include "platform/framework/EventBus.h"
#include "platform/framework/FrameworkComponent.h"
#include "shell/TimeUtility.h"
#include "shell/UserData.h"

#include <cstdint>
#include <vector>

class UserDataComponent : public platform::FrameworkComponent
{
public:
    // The record of a new player: level 1 unlocked and current, every list empty.
    static UserData getInitUserData() { return UserData{}; }

    // Start-up: loads the "UserData" entry (writing the initial record on a first run) and fires
    // LoadUserDataSuccessEventArgs once the record is in memory.
    void LoadUserData();
    bool HasLoaded() const { return _hasLoaded; }

    // Levels.
    int GetCurLevel() const { return _userData.CurLevelId; }
    void SetCurLevelId(int lvId) { _userData.CurLevelId = lvId; }
    int GetCurPassexMaxId() const { return _userData.PassedMaxId; }
    // Only ever raises the highest unlocked level.
    void SetCurPassedMaxId(int lvId);
    // Records a won level: a new record, or a raise of its best stars; kept sorted by id.
    void SetLevelId(int lvId, int star);
    // Best stars of a level, 0 when it has no record.
    int GetStar(int lvId) const;
    const std::vector<LevelData>& GetLevelDatas() const { return _userData.SaveLevelDatas; }
    // Debug: levels 1 .. curlv - 1 won with 3 stars, curlv current and unlocked.
    void SetDebugAllLevelData(int curlv);
    // Brings a saved current or highest level beyond the last level (or below 1) into range.
    void ClampLevels(int lastLevel);

    // Parts of the record.
    const std::vector<ItemData>& GetItemDatas() const { return _userData.SkillDatas; }
    void SetItemData(std::vector<ItemData> list) { _userData.SkillDatas = std::move(list); }
    const std::vector<PurchaseData>& GetPurchaseData() const { return _userData.PurchaseDatas; }
    void SetPurchaseData(std::vector<PurchaseData> list) { _userData.PurchaseDatas = std::move(list); }
    const std::vector<TaskSaveData>& GetAllTaskSaveDatas() const { return _userData.TaskDatas; }
    void SetTaskSaveDatas(std::vector<TaskSaveData> list) { _userData.TaskDatas = std::move(list); }
    const DailyRewardSaveData& GetDailyRewardData() const { return _userData.DailyRewardSaveData; }
    void SetDailyRewardData(DailyRewardSaveData data) { _userData.DailyRewardSaveData = std::move(data); }
    // The first-time guides already shown, by FirstGuideType value.
    const std::vector<int>& GetFirstGuideDatas() const { return _userData.FirstGuideDatas; }
    void SetFirstGuideDatas(std::vector<int> list) { _userData.FirstGuideDatas = std::move(list); }
    double GetLifeRecoverTime() const { return _userData.LifeUsedTime; }
    void SetLifeRecoverTime(double seconds) { _userData.LifeUsedTime = seconds; }

    // Clock.
    DateTime GetLastInGameTime() const { return TimeUtility::GetSecondDataTime(_userData.LastInGameTime); }
    // Stamps now as the last in-game time; a clock turned back ends every time-limited item.
    void SetInGameTime();

    void CheckInitDailyReward();
    // An old record without attempt counts gets one attempt for every unlocked level.
    void InitAttemptNums();
    void AddLevelAttemptNum(int level);
    int GetLevelAttemptNum(int level) const;

    // Writes the record to its entry and saves the entry's file; false when the write failed.
    // Inside a save batch it only notes that a write is owed.
    bool SaveUserData();
    // Saves written since the start (the figures of play tell frames that write one apart).
    std::uint64_t SaveCount() const { return _saveCount; }
    // Changes that belong together (a claim and its rewards) reach the file in one write: saves
    // asked for between Begin and the matching End are made once, at the End.
    void BeginSaveBatch() { ++_saveBatch; }
    bool EndSaveBatch();
    // The local-data entry (already set) goes to disk with the record's next save, as one: a
    // purchase's ledger line or a claimed box is never kept without its grant, nor the grant without
    // it. Outside a batch the record is saved at once.
    bool SaveAlongWith(const std::string& localDataName);

    // The whole record (tests, tools and the debug page).
    const UserData& Data() const { return _userData; }
    void SetData(UserData data) { _userData = std::move(data); }

private:
    void OnLoadLocalDataSuccess(void* sender, platform::GameEventArgs& e);
    void takeLoadedRecord();
    void sortLevelDatas();
    // Holds the values read from the file within the ranges the game can use, noting each change.
    void repairRecord();

    UserData _userData;
    bool _hasLoaded = false;
    int _saveBatch = 0;
    bool _saveOwed = false;
    std::uint64_t _saveCount = 0;
    std::vector<std::string> _saveAlongWith;
};
