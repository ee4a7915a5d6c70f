/*
 * Keeps the player record in memory and moves it to and from the local data store. Loading is
 * asynchronous: LoadUserData asks the store for the entry, and the store's success event leads to
 * takeLoadedRecord, which picks the stored text, the backup or an initial record, then repairs and
 * sorts it before listeners are told. The level, item and daily reward methods change only the
 * copy in memory. Writing goes through SaveUserData, which a batch counter can postpone until the
 * outermost EndSaveBatch and which can carry other entries to disk in the same write.
 */
#include "shell/UserDataComponent.h"

#include "platform/engine/LoadLimits.h"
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
#include <limits>

// Default text is built only when the entry does not exist yet; for an existing entry the store is
// given an empty default. HasLoaded reads false from here until the success event has been
// handled.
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

// Works as a one-shot listener: events for other entries are ignored and leave the subscription in
// place, and the first one for this entry ends it. The record is taken and the flag set before
// LoadUserDataSuccessEventArgs is fired, so its listeners can already read the data.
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

// Tries three sources in order: the entry as loaded, the backup copy, then a fresh initial record.
// Whichever wins passes through the same repair and sort at the end.
void UserDataComponent::takeLoadedRecord()
{
    auto* localData = GameEntry::LocalData();
    if (!localData)
        return;
    std::string error;
    UserData loaded;
    auto restored = [this] {
        platform::logLine("user data: restored the backup copy: level " +
                          std::to_string(_userData.PassedMaxId) + " unlocked, " +
                          std::to_string(_userData.SaveLevelDatas.size()) + " levels won, " +
                          std::to_string(_userData.SkillDatas.size()) + " items");
    };
    if (LocalDataExtension::TryGetUserData(*localData, loaded, error)) {
        _userData = std::move(loaded);
        if (localData->RestoredFromBackup(GameConst::Local_UserData))
            restored();
    } else if (!localData->GetString(GameConst::Local_UserData).empty() &&
               localData->RestoreBackup(GameConst::Local_UserData, error,
                                        [](const std::string& text) {
                                            // The backup is accepted only if it parses as a JSON
                                            // object. Missing or mistyped keys do not disqualify
                                            // it, since they merely fall back to their initial
                                            // values.
                                            UserData probe;
                                            return FromLocalDataText(text, probe);
                                        }) &&
               LocalDataExtension::TryGetUserData(*localData, loaded, error)) {
        // The copy kept by the previous save holds the player's progress: it stands in.
        _userData = std::move(loaded);
        restored();
    } else {
        // Must be read before SetUserData below fills the entry, because it decides whether there
        // is damaged text to put aside. An entry that is simply empty has nothing worth keeping.
        bool empty = localData->GetString(GameConst::Local_UserData).empty();
        // A record that is present but unreadable is kept aside; the player starts afresh.
        if (!empty)
            localData->SetAside(GameConst::Local_UserData, error);
        platform::logLine("user data: no usable record (" + error + "); starting from the initial record");
        _userData = getInitUserData();
        LocalDataExtension::SetUserData(*localData, _userData);
        // A fresh start is no progress: it never takes the place of the backup copy.
        localData->MarkInitial(GameConst::Local_UserData);
        localData->Save(GameConst::Local_UserData); // refused when the damaged file could not be moved aside
    }
    repairRecord();
    sortLevelDatas();
}

// The order of steps matters: level records with impossible ids are dropped before the highest won
// level is worked out, so a stray id cannot unlock levels. Changes apply to memory only; nothing
// is saved here.
void UserDataComponent::repairRecord()
{
    auto note = [](const std::string& what) { platform::logLine("user data: " + what); };
    UserData& d = _userData;
    if (d.PassedMaxId < 1 || d.CurLevelId < 1) {
        note("level ids below 1 raised to 1");
        d.PassedMaxId = std::max(1, d.PassedMaxId);
        d.CurLevelId = std::max(1, d.CurLevelId);
    }
    for (int* id : {&d.PassedMaxId, &d.CurLevelId})
        if (*id > platform::limits::MaxLevelsPerAreaTable) {
            note("level id " + std::to_string(*id) + " lowered to " +
                 std::to_string(platform::limits::MaxLevelsPerAreaTable));
            *id = platform::limits::MaxLevelsPerAreaTable;
        }
    // A won level has 0 to 3 stars; a record of no level id is dropped.
    std::vector<LevelData> levels;
    for (const LevelData& l : d.SaveLevelDatas) {
        if (l.Id < 1 || l.Id > platform::limits::MaxLevelsPerAreaTable) {
            note("level record of id " + std::to_string(l.Id) + " dropped");
            continue;
        }
        LevelData fixed = l;
        fixed.Star = std::clamp(l.Star, 0, 3);
        if (fixed.Star != l.Star)
            note("level " + std::to_string(l.Id) + ": " + std::to_string(l.Star) + " stars held at " +
                 std::to_string(fixed.Star));
        levels.push_back(fixed);
    }
    d.SaveLevelDatas = std::move(levels);
    // Each won level unlocked the next: a PassedMaxId that reads lower (a mistyped key reads 1)
    // takes the reading of the won levels, the larger of the two.
    int highestWon = 0;
    for (const LevelData& l : d.SaveLevelDatas)
        highestWon = std::max(highestWon, l.Id);
    // With level 7 won and PassedMaxId read as 1, 7 + 1 > 1 holds and PassedMaxId becomes 8. With
    // no won levels the stored value stands.
    if (highestWon > 0 && highestWon + 1 > d.PassedMaxId) {
        note("PassedMaxId " + std::to_string(d.PassedMaxId) + " is below the won level " +
             std::to_string(highestWon) + "; using " + std::to_string(highestWon + 1));
        d.PassedMaxId = highestWon + 1;
    }
    // Written as a negated comparison so that NaN, for which every comparison is false, is also
    // reset to 0 along with negative values.
    for (ItemData& item : d.SkillDatas)
        if (!(item.Data >= 0)) {
            note("item " + std::to_string(item.Id) + ": count " + std::to_string(item.Data) + " raised to 0");
            item.Data = 0;
        }
    for (PurchaseData& p : d.PurchaseDatas)
        if (p.Num < 0) {
            note("purchase " + std::to_string(p.Id) + ": count " + std::to_string(p.Num) + " raised to 0");
            p.Num = 0;
        }
    for (TaskSaveData& t : d.TaskDatas)
        if (t.Count < 0) {
            note("task " + std::to_string(t.TaskId) + ": progress " + std::to_string(t.Count) +
                 " raised to 0");
            t.Count = 0;
        }
    auto& attempts = d.LevelAttendNums;
    // The list is held to the same limit AddLevelAttemptNum applies to its level, so an oversized
    // list from the file is cut and the entries of the lowest levels survive.
    if (attempts.size() > static_cast<std::size_t>(platform::limits::MaxLevelsPerAreaTable)) {
        note("attempt list of " + std::to_string(attempts.size()) + " levels cut to " +
             std::to_string(platform::limits::MaxLevelsPerAreaTable));
        attempts.resize(static_cast<std::size_t>(platform::limits::MaxLevelsPerAreaTable));
    }
    for (int& n : attempts)
        n = std::max(0, n);
}

// The sort has to be stable: records sharing an id keep their relative order, and both SetLevelId
// and GetStar treat the last of them as the one that counts.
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
    // The pointer stays valid because the list grows only when nothing was found.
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

// Searches from the back to agree with SetLevelId on duplicates. A result of 0 can mean no record
// or a record holding 0 stars.
int UserDataComponent::GetStar(int lvId) const
{
    const auto& levels = _userData.SaveLevelDatas;
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if (it->Id == lvId)
            return it->Star;
    return 0;
}

// For curlv 4, levels 1, 2 and 3 get 3 stars and level 4 becomes current and highest; for 1 or
// less the won list ends up empty. Ids are added in ascending order, so no sort is needed.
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
    // std::clamp requires its lower bound not to exceed the upper one, so a table without levels
    // leaves the record as it is.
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

// The old stamp must be compared before it is overwritten. A step back of 25 hours (90000 s) is
// within the 93600 s allowance and leaves items alone; one of 30 hours (108000 s) zeroes the end
// stamps of the four time-limited types, while counted items keep their numbers.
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
    // Zero means not yet set, tested with a small tolerance because the value is a double. The
    // stamp stored is the local midnight of today, not the moment of the call, and the list of
    // claimed days starts empty with it.
    if (std::fabs(daily.FirstLoginTime) < 0.01) {
        daily.FirstLoginTime = TimeUtility::GetTotalSeconds(TimeUtility::TodayMidnight());
        daily.GetRewardDays.clear();
    }
}

// With PassedMaxId 5 the list becomes five entries of 1, for levels 1 to 5. It acts only on an
// empty list, so it has no effect once AddLevelAttemptNum has created entries; a record still at
// level 1 stays empty.
void UserDataComponent::InitAttemptNums()
{
    int passed = _userData.PassedMaxId;
    if (_userData.LevelAttendNums.empty() && passed >= 2)
        _userData.LevelAttendNums.assign(static_cast<std::size_t>(passed), 1);
}

// Starting from an empty list, level 5 grows it to five entries: four zeros and a 1 at index 4.
// Levels outside the allowed range are ignored.
void UserDataComponent::AddLevelAttemptNum(int level)
{
    if (level < 1 || level > platform::limits::MaxLevelsPerAreaTable)
        return;
    auto& nums = _userData.LevelAttendNums;
    auto index = static_cast<std::size_t>(level - 1);
    // Entry i belongs to level i + 1 whatever order levels are tried in.
    if (nums.size() <= index)
        nums.resize(index + 1, 0);
    // A count at the top of the range stays there rather than wrapping round.
    if (nums[index] < std::numeric_limits<int>::max())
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

// Batches nest: after two Begins, the first End lowers the counter to 1 and writes nothing, the
// second reaches 0 and makes the owed save. A true result may therefore mean only that no write
// was due yet. An End without a Begin leaves the counter at 0.
bool UserDataComponent::EndSaveBatch()
{
    if (_saveBatch > 0)
        --_saveBatch;
    if (_saveBatch > 0 || !_saveOwed)
        return true;
    return SaveUserData();
}

bool UserDataComponent::SaveUserData()
{
    if (_saveBatch > 0) {
        _saveOwed = true;
        return true;
    }
    // Cleared ahead of the write, so a later End does not repeat this save; a failure is reported
    // through the return value alone.
    _saveOwed = false;
    auto* localData = GameEntry::LocalData();
    if (!localData)
        return false;
    ++_saveCount;
    LocalDataExtension::SetUserData(*localData, _userData);
    if (_saveAlongWith.empty())
        return localData->Save(GameConst::Local_UserData);
    // The names are taken out before the write, which leaves the member list empty for the next
    // save. The explicit clear is needed because a moved-from vector has no guaranteed content.
    std::vector<std::string> names = std::move(_saveAlongWith);
    _saveAlongWith.clear();
    names.insert(names.begin(), GameConst::Local_UserData);
    return localData->SaveTogether(names);
}

// A name is queued once however often it is asked for. It is added before SaveUserData runs, so
// outside a batch it goes out in this very save, and inside one it waits for the save at the
// outermost End.
bool UserDataComponent::SaveAlongWith(const std::string& localDataName)
{
    if (std::find(_saveAlongWith.begin(), _saveAlongWith.end(), localDataName) == _saveAlongWith.end())
        _saveAlongWith.push_back(localDataName);
    return SaveUserData();
}
