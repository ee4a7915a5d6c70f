#include "shell/UserDataComponent.h"

#include "platform/engine/Log.h"
#include "platform/framework/EventComponent.h"
#include "shell/GameConst.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/LocalDataComponent.h"
#include "shell/LocalDataExtension.h"
#include "shell/SharedTypes.h"

#include <algorithm>
#include <cmath>

void UserDataComponent::LoadUserData()
{
    auto* localData = GameEntry::LocalData();
    auto* events = GameEntry::Event();
    if (!localData || !events) {
        platform::logLine("user data: the local data store or the event bus is missing");
        return;
    }
    _hasLoaded = false;
    bool has = localData->HasLocalData(GameConst::Local_UserData);
    std::string defaultValue;
    if (!has) {
        _userData = getInitUserData();
        defaultValue = ToLocalDataText(_userData);
    }
    localData->LoadLocaldata(GameConst::Local_UserData, defaultValue);
    // The store's notification reaches the bus on the next update, so listening now is in time.
    events->Subscribe(LoadLocalDataSuccessEventArgs::EventId, this,
                      &UserDataComponent::OnLoadLocalDataSuccess);
}

void UserDataComponent::OnLoadLocalDataSuccess(void* /*sender*/, platform::GameEventArgs& e)
{
    auto& args = static_cast<LoadLocalDataSuccessEventArgs&>(e);
    if (args.LocalDataName.empty() || args.LocalDataName != GameConst::Local_UserData)
        return;
    takeLoadedRecord();
    _hasLoaded = true;
    if (auto* events = GameEntry::Event()) {
        events->Fire(this, LoadUserDataSuccessEventArgs::Create());
        events->Unsubscribe(LoadLocalDataSuccessEventArgs::EventId, this,
                            &UserDataComponent::OnLoadLocalDataSuccess);
    }
}

void UserDataComponent::takeLoadedRecord()
{
    auto* localData = GameEntry::LocalData();
    if (!localData)
        return;
    std::string error;
    UserData loaded;
    if (LocalDataExtension::TryGetUserData(*localData, loaded, error)) {
        _userData = std::move(loaded);
    } else {
        bool empty = localData->GetString(GameConst::Local_UserData).empty();
        // A record that is present but unreadable is kept aside; the player starts afresh.
        if (!empty)
            localData->SetAside(GameConst::Local_UserData, error);
        platform::logLine("user data: no usable record (" + error + "); starting from the initial record");
        _userData = getInitUserData();
        SaveUserData(); // refused by the store when the damaged file could not be moved aside
    }
    if (_userData.PassedMaxId < 1 || _userData.CurLevelId < 1) {
        platform::logLine("user data: level ids below 1 raised to 1");
        _userData.PassedMaxId = std::max(1, _userData.PassedMaxId);
        _userData.CurLevelId = std::max(1, _userData.CurLevelId);
    }
    sortLevelDatas();
}

void UserDataComponent::sortLevelDatas()
{
    std::stable_sort(_userData.SaveLevelDatas.begin(), _userData.SaveLevelDatas.end(),
                     [](const LevelData& a, const LevelData& b) { return a.Id < b.Id; });
}

void UserDataComponent::SetCurPassedMaxId(int lvId)
{
    if (lvId > _userData.PassedMaxId)
        _userData.PassedMaxId = lvId;
}

void UserDataComponent::SetLevelId(int lvId, int star)
{
    auto& levels = _userData.SaveLevelDatas;
    LevelData* found = nullptr;
    for (auto& l : levels)
        if (l.Id == lvId)
            found = &l; // the last match counts
    if (!found)
        levels.push_back(LevelData{lvId, star});
    else if (star > found->Star)
        found->Star = star;
    sortLevelDatas();
}

int UserDataComponent::GetStar(int lvId) const
{
    const auto& levels = _userData.SaveLevelDatas;
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if (it->Id == lvId)
            return it->Star;
    return 0;
}

void UserDataComponent::SetDebugAllLevelData(int curlv)
{
    if (curlv < 1)
        curlv = 1;
    _userData.CurLevelId = curlv;
    _userData.PassedMaxId = curlv;
    _userData.SaveLevelDatas.clear();
    for (int id = 1; id < curlv; ++id)
        _userData.SaveLevelDatas.push_back(LevelData{id, 3});
}

void UserDataComponent::ClampLevels(int lastLevel)
{
    if (lastLevel < 1)
        return;
    auto clamp = [lastLevel](int& v, const char* name) {
        int c = std::clamp(v, 1, lastLevel);
        if (c != v) {
            platform::logLine(std::string("user data: saved ") + name + " " + std::to_string(v) +
                              " is outside 1.." + std::to_string(lastLevel) + "; using " + std::to_string(c));
            v = c;
        }
    };
    clamp(_userData.CurLevelId, "CurLevelId");
    clamp(_userData.PassedMaxId, "PassedMaxId");
}

void UserDataComponent::SetInGameTime()
{
    double now = TimeUtility::GetNowTotalSeconds();
    // A time-zone or daylight-saving change moves the clock back by at most 26 hours; only a
    // larger jump is taken for the clock being turned back.
    constexpr double kZoneChange = 26 * 3600;
    if (_userData.LastInGameTime - now > kZoneChange) {
        platform::logf("user data: the clock went back by %.1f hours; time-limited items end",
                       (_userData.LastInGameTime - now) / 3600.0);
        // Time-limited items end rather than run longer.
        for (auto& item : _userData.SkillDatas) {
            auto type = static_cast<ItemType>(item.Id);
            if (type == ItemType::LimitTimeBomb || type == ItemType::LimitEnergyDask ||
                type == ItemType::LimitLandMine || type == ItemType::LimitLife)
                item.Data = 0;
        }
    }
    _userData.LastInGameTime = now;
}

void UserDataComponent::CheckInitDailyReward()
{
    auto& daily = _userData.DailyRewardSaveData;
    if (std::fabs(daily.FirstLoginTime) < 0.01) {
        daily.FirstLoginTime = TimeUtility::GetTotalSeconds(TimeUtility::TodayMidnight());
        daily.GetRewardDays.clear();
    }
}

void UserDataComponent::InitAttemptNums()
{
    int passed = _userData.PassedMaxId;
    if (_userData.LevelAttendNums.empty() && passed >= 2)
        _userData.LevelAttendNums.assign(static_cast<std::size_t>(passed), 1);
}

void UserDataComponent::AddLevelAttemptNum(int level)
{
    if (level < 1)
        return;
    auto& nums = _userData.LevelAttendNums;
    auto index = static_cast<std::size_t>(level - 1);
    // Entry i belongs to level i + 1 whatever order levels are tried in.
    if (nums.size() <= index)
        nums.resize(index + 1, 0);
    ++nums[index];
}

int UserDataComponent::GetLevelAttemptNum(int level) const
{
    if (level < 1)
        return 0;
    auto index = static_cast<std::size_t>(level - 1);
    const auto& nums = _userData.LevelAttendNums;
    return index < nums.size() ? nums[index] : 0;
}

bool UserDataComponent::SaveUserData()
{
    auto* localData = GameEntry::LocalData();
    if (!localData)
        return false;
    LocalDataExtension::SetUserData(*localData, _userData);
    return localData->Save(GameConst::Local_UserData);
}
