/*
 * Starts all loads on entry and records each one as a false entry in m_LoadedFlag; the event
 * handlers and the template callback turn the entries true. OnUpdate polls: while an entry is
 * false it waits, then it runs one component initialisation per frame, builds the game scene and
 * switches to the menu. The task step starts the level load, which adds a new false entry, so the
 * waiting resumes halfway through the initialisations. A load that fails is reported as a startup
 * error and its entry stays false, which keeps the procedure from reaching the menu.
 */
#include "app/ProcedurePreload.h"

#include "app/AppOptions.h"

#include "app/ProcedureMenu.h"
#include "levels/AreaComponent.h"
#include "levels/DataTableExtension.h"
#include "levels/LevelComponent.h"
#include "meta/AdsComponent.h"
#include "meta/AnalyticesComponent.h"
#include "meta/DailyRewardsComponent.h"
#include "meta/FirstGuideComponent.h"
#include "meta/InAppPurchaseComponent.h"
#include "meta/ItemsComponent.h"
#include "meta/KelvoraUtility.h"
#include "meta/LifeComponent.h"
#include "meta/MapComponent.h"
#include "meta/ResurrectionComponent.h"
#include "meta/StoreComponent.h"
#include "meta/TaskComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/ConfigComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/TemplateLoader.h"
#include "platform/framework/Variable.h"
#include "play/ScoreComponent.h"
#include "play/SkillComponent.h"
#include "shell/AssetUtility.h"
#include "shell/GameConst.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/GameSceneComponent.h"
#include "shell/ScreenFitComponent.h"
#include "shell/StartupError.h"
#include "shell/TimerComponent.h"
#include "shell/UserDataComponent.h"

using platform::GameEventArgs;

// preloadResources requests the tables in this order. A name for which DataTableExtension has no
// row type is reported as a failed load, so a new table needs its row type there and a larger
// array size here and in the header.
const std::array<std::string, 13> ProcedurePreload::DataTableNames = {
    "Music", "Scene", "Sound",        "UIForm", "UISound", "Skills",    "Score",
    "Items", "Pay",   "Resurrection", "Area",   "Task",    "FirstGuide"};

// One list serves both directions, so that OnLeave removes exactly the handlers OnEnter added. A
// new event needs a single line here.
void ProcedurePreload::subscribe(bool on)
{
    auto* ev = GameEntry::Event();
    auto apply = [&](int id, void (ProcedurePreload::*method)(void*, GameEventArgs&)) {
        if (on)
            ev->Subscribe(id, this, method);
        else
            ev->Unsubscribe(id, this, method);
    };
    apply(platform::LoadConfigSuccessEventArgs::EventId, &ProcedurePreload::OnLoadConfigSuccess);
    apply(platform::LoadConfigFailureEventArgs::EventId, &ProcedurePreload::OnLoadConfigFailure);
    apply(platform::LoadDataTableSuccessEventArgs::EventId, &ProcedurePreload::OnLoadDataTableSuccess);
    apply(platform::LoadDataTableFailureEventArgs::EventId, &ProcedurePreload::OnLoadDataTableFailure);
    apply(platform::LoadDictionarySuccessEventArgs::EventId, &ProcedurePreload::OnLoadDictionarySuccess);
    apply(platform::LoadDictionaryFailureEventArgs::EventId, &ProcedurePreload::OnLoadDictionaryFailure);
    apply(LoadUserDataSuccessEventArgs::EventId, &ProcedurePreload::OnLoadUserDataSuccess);
    apply(LoadLevelCompleteArgs::EventId, &ProcedurePreload::OnLoadLevelComplete);
    apply(platform::ShowEntitySuccessEventArgs::EventId, &ProcedurePreload::OnShowEntitySuccess);
    apply(platform::LoadSceneSuccessEventArgs::EventId, &ProcedurePreload::OnLoadSceneSuccess);
    apply(platform::LoadSceneFailureEventArgs::EventId, &ProcedurePreload::OnLoadSceneFailure);
}

// Subscribing comes before the loads start, so an event raised inside a load call already finds
// its handler. The flags are reset for a repeated entry: a step flag left true would make
// initNextComponent skip that component.
void ProcedurePreload::OnEnter(platform::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    subscribe(true);
    m_LoadedFlag.clear();
    _hasInitSkillData = _hasInitScoreData = _hasInitStoreData = _hasInitPurchaseData = false;
    _hasInitResurrection = _hasInitLife = _hasInitArea = _hasInitMaps = _hasInitTask = false;
    _hasInitItems = _hasInitRemoteConfig = _hasInitAds = _hasInitIAPurchase = false;
    _hasInitAnalytics = _hasInitFirstGuide = false;
    preloadResources();
}

// The handlers are bound to this object, so they are removed before the base class finishes
// leaving.
void ProcedurePreload::OnLeave(platform::ProcedureOwner& procedureOwner, bool isShutdown)
{
    subscribe(false);
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
}

// Every load is requested within this one call. Each registers its false entry before it starts,
// so by the first update allLoaded sees the complete set and cannot pass while something is
// pending.
void ProcedurePreload::preloadResources()
{
    GameEntry::Base()->SetFrameRate(60);
    GameEntry::ScreenFit()->InitGameRatio();
    loadConfig("DefaultConfig");
    for (const auto& name : DataTableNames)
        loadDataTable(name);
    loadUserData();
    loadDictionary("Default");
    loadEssentialTemplates();
    // The entry is set before LoadScene is called; set afterwards, it would wipe out a success
    // reported during the call.
    m_LoadedFlag[GameConst::Preload_Scene] = false;
    // Passing this as user data lets the scene handlers tell their own load from one started
    // elsewhere. The config, table and dictionary loads do the same.
    GameEntry::Scene()->LoadScene(AssetUtility::GetSceneAsset("Main"), 0, this);
}

void ProcedurePreload::loadConfig(const std::string& configName)
{
    // The full asset name is the key, and the success event must carry the same name. A different
    // spelling would add a second entry and leave this one false.
    std::string asset = AssetUtility::GetConfigAsset(configName, false);
    m_LoadedFlag[asset] = false;
    GameEntry::Config()->ReadData(asset, this);
}

void ProcedurePreload::loadDataTable(const std::string& dataTableName)
{
    std::string asset = AssetUtility::GetDataTableAsset(dataTableName, false);
    m_LoadedFlag[asset] = false;
    // A false result is reported right here; the entry stays false and the preload goes no
    // further.
    if (!DataTableExtension::LoadDataTable(*GameEntry::DataTable(), dataTableName, asset, this))
        failed(asset, "no row type for the table '" + dataTableName + "'");
}

void ProcedurePreload::loadDictionary(const std::string& dictionaryName)
{
    std::string asset = AssetUtility::GetDictionaryAsset(dictionaryName, false);
    m_LoadedFlag[asset] = false;
    GameEntry::Localization()->ReadData(asset, this);
}

// Unlike the other loads, these answer through a callback for each template instead of the event
// bus. The loader is a member so that it lives on after this method returns, while callbacks may
// still be due.
void ProcedurePreload::loadEssentialTemplates()
{
    m_EssentialTemplates = std::make_unique<platform::TemplateLoader>();
    const std::string assets[] = {
        AssetUtility::GetUIFormAsset("MenuForm"), AssetUtility::GetUIFormAsset("GameForm"),
        AssetUtility::GetUIFormAsset("GameVictoryForm"), AssetUtility::GetEntityAsset("Ball"),
        AssetUtility::GetEntityAsset("Shooter")};
    int serial = 0;
    for (const std::string& asset : assets) {
        m_LoadedFlag[asset] = false;
        // The serial numbers run from 1 to 5. The callback copies the asset name, because the
        // local array is gone if the callback runs after this method returns.
        m_EssentialTemplates->Load(
            ++serial, asset, 100,
            [this, asset](std::shared_ptr<const platform::Template> tpl, const std::string& error) {
                // A null template means failure. The loader's message may be empty, and then a
                // general reason takes its place.
                if (tpl)
                    m_LoadedFlag[asset] = true;
                else
                    failed(asset, error.empty() ? "the template cannot be read" : error);
            });
    }
}

// The entry uses a fixed key rather than an asset name, and OnLoadUserDataSuccess sets the same
// key.
void ProcedurePreload::loadUserData()
{
    m_LoadedFlag[GameConst::Local_UserData] = false;
    GameEntry::UserData()->LoadUserData();
}

// Called from the task step, after the area step, because the highest level comes from the area
// component. The new false entry makes allLoaded fail again, so the remaining initialisations wait
// for OnLoadLevelComplete.
void ProcedurePreload::loadLevelData()
{
    m_LoadedFlag[GameConst::Preload_LevelData] = false;
    // A record saved by a build with more levels must not point past the last one.
    GameEntry::UserData()->ClampLevels(GameEntry::Area()->GetGameMaxLevel());
    // Comes after the clamping and after the entry is set, so a completion reported during this
    // call is not overwritten.
    GameEntry::Level()->InitLevelData();
}

// An empty map would count as loaded; preloadResources fills it on entry, before the first update.
bool ProcedurePreload::allLoaded() const
{
    for (auto& [key, done] : m_LoadedFlag)
        if (!done)
            return false;
    return true;
}

// This order is kept by hand and must follow initNextComponent. It has 14 entries for 13 steps,
// because the maps are initialised inside the task step and have only a flag of their own.
std::vector<std::pair<std::string, bool>> ProcedurePreload::InitSteps() const
{
    return {{"Items", _hasInitItems},
            {"SkillData", _hasInitSkillData},
            {"ScoreData", _hasInitScoreData},
            {"StoreData", _hasInitStoreData},
            {"PurchaseData", _hasInitPurchaseData},
            {"Resurrection", _hasInitResurrection},
            {"Life", _hasInitLife},
            {"Area", _hasInitArea},
            {"Task", _hasInitTask},
            {"Maps", _hasInitMaps},
            {"FirstGuide", _hasInitFirstGuide},
            {"Analytics", _hasInitAnalytics},
            {"Ads", _hasInitAds},
            {"IAPurchase", _hasInitIAPurchase}};
}

// The chain of || stops at the first step that returns true. The first call runs Items; the second
// finds Items done, gets false from it and runs SkillData; the fourteenth finds all 13 steps done
// and returns false.
bool ProcedurePreload::initNextComponent()
{
    // One initialisation per frame, in this order; a component may use only the data of those
    // before it.
    auto once = [](bool& done, auto&& init) {
        // False passes control to the next step in the chain.
        if (done)
            return false;
        init();
        // Set only after init returns, so an initialisation that throws does not count as done.
        done = true;
        return true;
    };
    return once(_hasInitItems,
                [] {
                    // The items must exist before the award tables are checked against them.
                    // Problems found there are only logged and do not stop the start.
                    GameEntry::Items()->InitItems();
                    // Reward lists that name unknown items or lose counts are reported, not granted.
                    for (const std::string& problem : KelvoraUtility::CheckAwardTables())
                        platform::logLine("table check: " + problem);
                }) ||
           once(_hasInitSkillData, [] { GameEntry::Skill()->InitSkillData(); }) ||
           once(_hasInitScoreData, [] { GameEntry::Score()->InitScoreData(); }) ||
           once(_hasInitStoreData, [] { GameEntry::Store()->InitStoreData(); }) ||
           once(_hasInitPurchaseData, [] { GameEntry::Store()->InitPurchaseData(); }) ||
           once(_hasInitResurrection, [] { GameEntry::Resurrection()->InitResurrectionData(); }) ||
           once(_hasInitLife, [] { GameEntry::Life()->InitLife(); }) ||
           once(_hasInitArea, [] { GameEntry::Area()->InitAreaData(); }) ||
           once(_hasInitTask,
                [this] {
                    GameEntry::Task()->InitTaskData();
                    // The same frame: the map, every level and rail, then the menu's map.
                    GameEntry::Map()->InitMap();
                    // Needs the area data from the step before. If the levels are not complete
                    // when this returns, later frames stop at allLoaded before FirstGuide.
                    loadLevelData();
                    GameEntry::Map()->InitMenuMap();
                    // The maps have no step of their own, so their flag is set by hand for
                    // InitSteps.
                    _hasInitMaps = true;
                }) ||
           once(_hasInitFirstGuide, [] { GameEntry::FirstGuide()->InitFirstGuide(); }) ||
           once(_hasInitAnalytics, [] { GameEntry::Analytices()->InitAnalytices(); }) ||
           once(_hasInitAds, [] { GameEntry::Ads()->InitAds(); }) ||
           once(_hasInitIAPurchase, [] { GameEntry::InAppPurchase()->InitPurchase(); });
}

// Three gates in order: all loads finished, no initialisation left, game scene built. Each one
// that is not passed ends the frame, and the next update starts again from the first.
void ProcedurePreload::OnUpdate(platform::ProcedureOwner& procedureOwner, float elapseSeconds,
                                float realElapseSeconds)
{
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (!allLoaded())
        return;
    if (initNextComponent())
        return;
    // While this returns false it is called again on the next frame, so building the scene may be
    // spread over several frames.
    if (!GameEntry::GameScene()->InitGameScene())
        return;

    // Everything from here to the state change happens in one frame, and the splash stays up until
    // the game scene is ready.
    GameEntry::Base()->HideSplash();
    GameEntry::Timer()->InitTimer();
    GameEntry::DailyRewards()->InitDailyRewards();
    GameEntry::UserData()->InitAttemptNums();
    GameEntry::UserData()->SetInGameTime();
    // Saved after the two calls above, so that whatever they change in the record is written with
    // it.
    GameEntry::UserData()->SaveUserData();
    // Start values kept on the procedure owner rather than in this object: no newly unlocked
    // level, no stars and no interstitial due.
    procedureOwner.SetData<platform::VarBoolean>(AssetUtility::IsUnlockNewLevel, false);
    procedureOwner.SetData<platform::VarInt32>(AssetUtility::GetLevelStars, 0);
    procedureOwner.SetData<platform::VarBoolean>(AssetUtility::ShowInterstitialAd, false);
    ChangeState<ProcedureMenu>(procedureOwner);
}

// Only reports. It neither throws nor touches the flags, so callers must leave the asset's entry
// false for the preload to stop.
void ProcedurePreload::failed(const std::string& assetName, const std::string& reason)
{
    reportStartupError("can not load '" + assetName + "': " + reason);
}

void ProcedurePreload::OnLoadConfigSuccess(void*, GameEventArgs& e)
{
    // The cast relies on subscribe pairing this handler with this event's id; the handlers below
    // rely on the same pairing.
    auto& ne = static_cast<platform::LoadConfigSuccessEventArgs&>(e);
    if (ne.UserData == this)
        m_LoadedFlag[ne.ConfigAssetName] = true;
}

void ProcedurePreload::OnLoadConfigFailure(void*, GameEventArgs& e)
{
    auto& ne = static_cast<platform::LoadConfigFailureEventArgs&>(e);
    if (ne.UserData == this)
        failed(ne.ConfigAssetName, ne.ErrorMessage);
}

void ProcedurePreload::OnLoadDataTableSuccess(void*, GameEventArgs& e)
{
    auto& ne = static_cast<platform::LoadDataTableSuccessEventArgs&>(e);
    if (ne.UserData == this)
        m_LoadedFlag[ne.DataTableAssetName] = true;
}

void ProcedurePreload::OnLoadDataTableFailure(void*, GameEventArgs& e)
{
    auto& ne = static_cast<platform::LoadDataTableFailureEventArgs&>(e);
    if (ne.UserData == this)
        failed(ne.DataTableAssetName, ne.ErrorMessage);
}

void ProcedurePreload::OnLoadDictionarySuccess(void*, GameEventArgs& e)
{
    auto& ne = static_cast<platform::LoadDictionarySuccessEventArgs&>(e);
    if (ne.UserData == this)
        m_LoadedFlag[ne.DictionaryAssetName] = true;
}

void ProcedurePreload::OnLoadDictionaryFailure(void*, GameEventArgs& e)
{
    auto& ne = static_cast<platform::LoadDictionaryFailureEventArgs&>(e);
    if (ne.UserData == this)
        failed(ne.DictionaryAssetName, ne.ErrorMessage);
}

// There is no user data check here: each event of this kind marks the record as loaded.
void ProcedurePreload::OnLoadUserDataSuccess(void*, GameEventArgs&)
{
    m_LoadedFlag[GameConst::Local_UserData] = true;
}

void ProcedurePreload::OnLoadLevelComplete(void*, GameEventArgs&)
{
    // A file that could not be read at all means the installed game is broken, and the preload
    // stops here like for a table. A level refused by a rule only keeps the player from that level
    // (its start screen says so), unless the assets were named on the command line: whoever did so
    // is working on them and learns at once which files the game cannot use.
    const std::string& manifest = AssetUtility::GetLevelManifest();
    // Keeps the final slash: "a/b.txt" gives "a/". Without a slash rfind returns npos, adding 1
    // wraps to 0, and the folder is empty.
    const std::string folder = manifest.substr(0, manifest.rfind('/') + 1);
    const bool everyFileMustLoad = appOptions().assetsGiven;
    bool stop = false;
    // The loop goes on after a failure, so each problem that stops the start is reported, not just
    // the first.
    for (const ContentProblem& p : GameEntry::Level()->Catalog().Problems()) {
        const bool unreadable =
            p.Kind == ContentIssueKind::MissingFile || p.Kind == ContentIssueKind::MalformedFile;
        if (unreadable || everyFileMustLoad) {
            failed(folder + p.Source,
                   unreadable ? p.Reason : p.Reason + " (with --assets every level must load)");
            stop = true;
        }
    }
    // After a stopping problem the entry stays false, and allLoaded holds the procedure here.
    if (!stop)
        m_LoadedFlag[GameConst::Preload_LevelData] = true;
}

void ProcedurePreload::OnShowEntitySuccess(void*, GameEventArgs&) {}

// A loaded scene is not enough. The entry turns true only when both roots are found; the first one
// missing is reported and the check ends.
void ProcedurePreload::OnLoadSceneSuccess(void*, GameEventArgs& e)
{
    auto& ne = static_cast<platform::LoadSceneSuccessEventArgs&>(e);
    if (ne.UserData != this)
        return;
    // The board and the menu live under these; without them the game has nothing to show.
    auto& scene = platform::Engine::instance().scene();
    for (const char* part : {"SceneRoot/InGameObject", "SceneRoot/MenuObject"})
        if (scene.find(part) == nullptr) {
            failed(ne.SceneAssetName, std::string("the scene has no ") + part);
            return;
        }
    m_LoadedFlag[GameConst::Preload_Scene] = true;
}

void ProcedurePreload::OnLoadSceneFailure(void*, GameEventArgs& e)
{
    auto& ne = static_cast<platform::LoadSceneFailureEventArgs&>(e);
    if (ne.UserData == this)
        failed(ne.SceneAssetName, ne.ErrorMessage);
}
