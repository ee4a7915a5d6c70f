#include "meta/AreaBoxRecord.h"

#include "levels/AreaComponent.h"
#include "levels/DRArea.h"
#include "levels/LevelComponent.h"
#include "meta/AwardComponent.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"
#include "shell/GameEntry.h"
#include "shell/LocalDataComponent.h"
#include "shell/UserDataComponent.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// The entry is read from its file the first time it is wanted in a run.
LocalDataComponent* boxStore()
{
    LocalDataComponent* store = GameEntry::LocalData();
    if (store != nullptr && store->GetString(AreaBoxRecord::LocalDataName).empty() &&
        store->HasLocalData(AreaBoxRecord::LocalDataName))
        store->LoadLocaldata(AreaBoxRecord::LocalDataName, "");
    return store;
}

} // namespace

std::vector<int> AreaBoxRecord::ClaimedAreas()
{
    std::vector<int> out;
    const LocalDataComponent* store = boxStore();
    if (store == nullptr)
        return out;
    // "1,2,5": the ids of the areas whose boxes were granted.
    const std::string text = store->GetString(LocalDataName);
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        std::string_view part = rest.substr(0, comma);
        int id = 0;
        if (std::from_chars(part.data(), part.data() + part.size(), id).ec == std::errc() && id > 0 &&
            std::find(out.begin(), out.end(), id) == out.end())
            out.push_back(id);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return out;
}

bool AreaBoxRecord::IsClaimed(int areaId)
{
    const std::vector<int> claimed = ClaimedAreas();
    return std::find(claimed.begin(), claimed.end(), areaId) != claimed.end();
}

bool AreaBoxRecord::IsComplete(int areaId)
{
    const AreaComponent* areas = GameEntry::Area();
    const UserDataComponent* user = GameEntry::UserData();
    if (areas == nullptr || user == nullptr || !areas->HasArea(areaId))
        return false;
    // The last level of the game stays the newest unlocked one once won: its stars tell.
    const int last = areas->GetAreaMaxLv(areaId);
    return user->GetCurPassexMaxId() > last || user->GetStar(last) > 0;
}

int AreaBoxRecord::DueArea()
{
    const AreaComponent* areas = GameEntry::Area();
    if (areas == nullptr)
        return 0;
    const std::vector<int> claimed = ClaimedAreas();
    for (const DRArea* row : areas->GetAllAreas()) {
        const int id = row->Id();
        if (IsComplete(id) && std::find(claimed.begin(), claimed.end(), id) == claimed.end())
            return id;
    }
    return 0;
}

bool AreaBoxRecord::Claim(int areaId, const std::vector<AwardItemData>& awards, std::function<void()> done)
{
    LocalDataComponent* store = boxStore();
    if (store == nullptr || !IsComplete(areaId) || IsClaimed(areaId)) {
        // Nothing to grant; the caller still hears, never on the same call stack as its tap.
        if (done && platform::Engine::exists())
            platform::Engine::instance().tweens().delayedCall(0, std::move(done), true);
        return false;
    }
    std::string text = store->GetString(LocalDataName);
    if (!text.empty())
        text += ',';
    text += std::to_string(areaId);
    store->SetString(LocalDataName, text);
    // The claim and its rewards reach the disk together: a box is never lost nor granted twice.
    UserDataComponent* userData = GameEntry::UserData();
    if (userData != nullptr)
        userData->BeginSaveBatch();
    if (AwardComponent* award = GameEntry::Award())
        award->GetAward(awards, std::move(done), TreasureBoxType::Blue, "");
    else if (done)
        done();
    if (userData != nullptr) {
        userData->SaveAlongWith(LocalDataName);
        userData->EndSaveBatch();
    } else {
        store->Save(LocalDataName);
    }
    return true;
}
