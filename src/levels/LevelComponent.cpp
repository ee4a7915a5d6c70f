#include "levels/LevelComponent.h"

#include "levels/PassLevelRules.h"
#include "meta/AreaComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/UserDataComponent.h"

namespace {

// Tasks and analytics hear of a passed level once their components publish the operations.
struct PassLevelProgress
{
    void AddTaskProgress(int, int) {}
    void RecordPassLevel(int) {}
};

} // namespace

int LevelComponent::PassedLevelId() const
{
    return GameEntry::UserData() ? GameEntry::UserData()->GetCurPassexMaxId() : 1;
}

void LevelComponent::InitLevelData()
{
    if (GameEntry::Area())
        MaxLevel = GameEntry::Area()->GetGameMaxLevel();
    if (GameEntry::UserData())
        CurLevelId = GameEntry::UserData()->GetCurLevel();
    _loadComplete = false;
    _catalog.BeginLoad(MaxLevel, MaxRail);
    platform::ResourceComponent* resources = GameEntry::Resource();
    if (!resources) {
        platform::logLine("LevelComponent: no resource module, no level can load");
        return;
    }
    auto request = [&](const std::string& asset, int n, bool level) {
        platform::LoadAssetCallbacks callbacks;
        callbacks.success = [this, n, level](const std::string&, const std::string& data, float, void*) {
            if (level)
                _catalog.OnLevelLoaded(n, data, LevelCatalog::LevelFileName(n));
            else
                _catalog.OnRailLoaded(n, data, LevelCatalog::RailFileName(n));
            onLoaded();
        };
        callbacks.failure = [this, n, level](const std::string& name, platform::LoadResourceStatus,
                                             const std::string& error, void*) {
            if (level)
                _catalog.OnLevelLoadFailed(n, error.empty() ? name : error, LevelCatalog::LevelFileName(n));
            else
                _catalog.OnRailLoadFailed(n, error.empty() ? name : error, LevelCatalog::RailFileName(n));
            onLoaded();
        };
        resources->LoadAsset(asset, 100, std::move(callbacks), this);
    };
    for (int n = 1; n <= MaxLevel; ++n)
        request(AssetUtility::GetLevelConfig(n), n, true);
    for (int n = 1; n <= MaxRail; ++n)
        request(AssetUtility::GetRailConfig(n), n, false);
    onLoaded(); // nothing to wait for when there are no levels and no rails
}

void LevelComponent::onLoaded()
{
    if (_loadComplete || !_catalog.IsLoadComplete())
        return;
    _catalog.FinishLoad();
    for (const ContentProblem& p : _catalog.Problems())
        platform::logLine("level data: " + p.Text());
    _loadComplete = true;
    if (GameEntry::Event())
        GameEntry::Event()->Fire(this, LoadLevelCompleteArgs::Create());
}

const LevelConfig* LevelComponent::LoadLevelData(int level) const
{
    return _catalog.FindLevel(level);
}

void LevelComponent::PassLevel(int star)
{
    UserDataComponent* user = GameEntry::UserData();
    if (!user)
        return;
    PassLevelState state{CurLevelId, user->GetCurPassexMaxId(), MaxLevel, IsDifficult(CurLevelId)};
    PassLevelProgress progress;
    const PassLevelDecision d = PassLevelRules::Apply(state, star, *user, progress);
    IsOpenCurLevel = d.UnlocksNext;
    CurLevelId = d.NextCurLevelId;
}

void LevelComponent::LoadBalls(int lv)
{
    if (lv == _loadLvId)
        return;
    _loadLvId = lv;
    _loadBallState = LoadLvState::None;
    _loadTimeBallsState = LoadLvState::None;
}
