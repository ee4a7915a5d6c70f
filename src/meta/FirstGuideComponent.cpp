/*
 * Maps levels to first-time guides and checks them against the saved list of guides already shown.
 * InitFirstGuide fills the map from the table; CanShowFirstGuide then combines the level's entry
 * with HasShown, and MarkShown adds to the saved list. Whether a guide was seen depends on its
 * type, not its level.
 */
#include "meta/FirstGuideComponent.h"

#include "levels/DRFirstGuide.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataTableComponent.h"
#include "shell/GameEntry.h"
#include "shell/UserDataComponent.h"

#include <algorithm>

void FirstGuideComponent::InitFirstGuide()
{
    _showFirstGuideLevelData.clear();
    _tableFaults.clear();
    IsInGuide = false;
    auto* tables = GameEntry::DataTable();
    auto* table = tables != nullptr ? tables->GetDataTable<DRFirstGuide>() : nullptr;
    if (table == nullptr)
        return;
    for (const DRFirstGuide* row : table->GetAllDataRows()) {
        const int type = row->Id();
        // The row id is the guide type itself, so it is checked before the cast to the enum.
        if (type < 0 || type > static_cast<int>(FirstGuideType::CollectModeGuide)) {
            _tableFaults.push_back("guide " + std::to_string(type) + " is no guide type");
            continue;
        }
        // emplace leaves an existing entry alone, which is how the first row of a level wins.
        if (!_showFirstGuideLevelData.emplace(row->LevelId(), static_cast<FirstGuideType>(type)).second)
            _tableFaults.push_back("level " + std::to_string(row->LevelId()) + " has two guides");
    }
    for (const std::string& fault : _tableFaults)
        platform::logLine("first guides: " + fault);
}

bool FirstGuideComponent::CanShowFirstGuide(int lvId) const
{
    if (!Enabled)
        return false;
    const FirstGuideType type = GetFirstGuideType(lvId);
    return type != FirstGuideType::None && !HasShown(type);
}

FirstGuideType FirstGuideComponent::GetFirstGuideType(int lvId) const
{
    auto it = _showFirstGuideLevelData.find(lvId);
    return it != _showFirstGuideLevelData.end() ? it->second : FirstGuideType::None;
}

bool FirstGuideComponent::HasShown(FirstGuideType type) const
{
    auto* userData = GameEntry::UserData();
    // Without user data no guide counts as seen.
    if (userData == nullptr)
        return false;
    const std::vector<int>& shown = userData->GetFirstGuideDatas();
    return std::find(shown.begin(), shown.end(), static_cast<int>(type)) != shown.end();
}

void FirstGuideComponent::MarkShown(FirstGuideType type)
{
    auto* userData = GameEntry::UserData();
    if (userData == nullptr || type == FirstGuideType::None || HasShown(type))
        return;
    // Works on a copy that replaces the saved list whole; the HasShown test above keeps each type
    // in it once.
    std::vector<int> shown = userData->GetFirstGuideDatas();
    shown.push_back(static_cast<int>(type));
    userData->SetFirstGuideDatas(std::move(shown));
    userData->SaveUserData();
}

// Overwrites the level's guide, unlike the table load; the next InitFirstGuide that runs discards
// the change.
void FirstGuideComponent::SetLevelGuide(int lvId, FirstGuideType type)
{
    if (type == FirstGuideType::None)
        _showFirstGuideLevelData.erase(lvId);
    else
        _showFirstGuideLevelData[lvId] = type;
}
