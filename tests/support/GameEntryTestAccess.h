/*
 * Forwards each call unchanged to GameEntry, so the registered components live there and this
 * class holds no state of its own. A test installs the components that the code it exercises will
 * look up, runs that code, and ends with Clear(). ResetEntityTestWorld() makes that same call
 * first, before it clears the loop and the component registry.
 */
#pragma once
// Installs stand-in components in GameEntry for one test: GameEntry keeps its setters private and
// names this class its friend. Clear() forgets every component again.
#include "shell/GameEntry.h"

// Everything is static and public because friendship in C++ is neither inherited nor passed on: a
// fixture derived from this class still could not reach GameEntry's private setters, but it can
// call these. The friend grant is tied to this exact class name and namespace, so renaming or
// moving the class means changing GameEntry too.
class GameEntryTestAccess
{
public:
    // The raw pointer goes straight through and nothing here takes ownership, so the test keeps
    // the component alive until Clear() or a later call replaces it.
    static void SetBase(platform::BaseComponent* c) { GameEntry::SetBase(c); }
    static void SetConfig(platform::ConfigComponent* c) { GameEntry::SetConfig(c); }
    static void SetDataNode(platform::DataNodeComponent* c) { GameEntry::SetDataNode(c); }
    static void SetDataTable(platform::DataTableComponent* c) { GameEntry::SetDataTable(c); }
    static void SetDebugger(platform::DebuggerComponent* c) { GameEntry::SetDebugger(c); }
    static void SetDownload(platform::DownloadComponent* c) { GameEntry::SetDownload(c); }
    static void SetEntity(platform::EntityComponent* c) { GameEntry::SetEntity(c); }
    static void SetEvent(platform::EventComponent* c) { GameEntry::SetEvent(c); }
    static void SetFileSystem(platform::FileSystemComponent* c) { GameEntry::SetFileSystem(c); }
    static void SetFsm(platform::FsmComponent* c) { GameEntry::SetFsm(c); }
    static void SetLocalization(platform::LocalizationComponent* c) { GameEntry::SetLocalization(c); }
    static void SetNetwork(platform::NetworkComponent* c) { GameEntry::SetNetwork(c); }
    static void SetObjectPool(platform::ObjectPoolComponent* c) { GameEntry::SetObjectPool(c); }
    static void SetProcedure(platform::ProcedureComponent* c) { GameEntry::SetProcedure(c); }
    static void SetResource(platform::ResourceComponent* c) { GameEntry::SetResource(c); }
    static void SetScene(platform::SceneComponent* c) { GameEntry::SetScene(c); }
    static void SetSetting(platform::SettingComponent* c) { GameEntry::SetSetting(c); }
    static void SetSound(platform::SoundComponent* c) { GameEntry::SetSound(c); }
    static void SetUI(platform::UIComponent* c) { GameEntry::SetUI(c); }
    static void SetWebRequest(platform::WebRequestComponent* c) { GameEntry::SetWebRequest(c); }
    // From here on the setters take the game's own component types, declared outside the platform
    // namespace; those above take the framework's.
    static void SetLocalData(LocalDataComponent* c) { GameEntry::SetLocalData(c); }
    static void SetBuiltinData(BuiltinDataComponent* c) { GameEntry::SetBuiltinData(c); }
    static void SetLevel(LevelComponent* c) { GameEntry::SetLevel(c); }
    static void SetUserData(UserDataComponent* c) { GameEntry::SetUserData(c); }
    static void SetInput(InputComponent* c) { GameEntry::SetInput(c); }
    static void SetTimer(TimerComponent* c) { GameEntry::SetTimer(c); }
    static void SetScreenFit(ScreenFitComponent* c) { GameEntry::SetScreenFit(c); }
    static void SetMap(MapComponent* c) { GameEntry::SetMap(c); }
    static void SetSpriteAtlas(SpriteAtlasComponent* c) { GameEntry::SetSpriteAtlas(c); }
    static void SetSkill(SkillComponent* c) { GameEntry::SetSkill(c); }
    static void SetScore(ScoreComponent* c) { GameEntry::SetScore(c); }
    static void SetStore(StoreComponent* c) { GameEntry::SetStore(c); }
    static void SetLife(LifeComponent* c) { GameEntry::SetLife(c); }
    static void SetResurrection(ResurrectionComponent* c) { GameEntry::SetResurrection(c); }
    static void SetTarget(TargetComponent* c) { GameEntry::SetTarget(c); }
    static void SetGameCamera(GameCameraComponent* c) { GameEntry::SetGameCamera(c); }
    static void SetGameScene(GameSceneComponent* c) { GameEntry::SetGameScene(c); }
    static void SetArea(AreaComponent* c) { GameEntry::SetArea(c); }
    static void SetTask(TaskComponent* c) { GameEntry::SetTask(c); }
    static void SetAward(AwardComponent* c) { GameEntry::SetAward(c); }
    static void SetItems(ItemsComponent* c) { GameEntry::SetItems(c); }
    static void SetRemoteConfigs(RemoteConfigsComponent* c) { GameEntry::SetRemoteConfigs(c); }
    static void SetAnalytices(AnalyticesComponent* c) { GameEntry::SetAnalytices(c); }
    static void SetAds(AdsComponent* c) { GameEntry::SetAds(c); }
    static void SetInAppPurchase(InAppPurchaseComponent* c) { GameEntry::SetInAppPurchase(c); }
    static void SetEnergy(EnergyComponent* c) { GameEntry::SetEnergy(c); }
    static void SetFirstGuide(FirstGuideComponent* c) { GameEntry::SetFirstGuide(c); }
    static void SetRule(RuleComponent* c) { GameEntry::SetRule(c); }
    static void SetDailyRewards(DailyRewardsComponent* c) { GameEntry::SetDailyRewards(c); }
    // Drops all the components in one call. GameEntry is static, so its pointers outlive a test
    // body; without this, the next test in the same process could find a component that has
    // already been destroyed.
    static void Clear() { GameEntry::Reset(); }
};
