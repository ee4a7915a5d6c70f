/*
 * Fills and clears the game's process-wide component pointers. Each one is looked up by type in
 * the ComponentRegistry; nothing is created or owned here, so the pointers are good only as long
 * as the components live. The two Init methods match the two batches in which
 * GameApplication::Start creates components, and each has to run after its batch. Reset sets all
 * of them back to null during the teardown.
 */
#include "shell/GameEntry.h"

#include "levels/AreaComponent.h"
#include "levels/LevelComponent.h"
#include "meta/AdsComponent.h"
#include "meta/AnalyticesComponent.h"
#include "meta/AwardComponent.h"
#include "meta/DailyRewardsComponent.h"
#include "meta/FirstGuideComponent.h"
#include "meta/InAppPurchaseComponent.h"
#include "meta/ItemsComponent.h"
#include "meta/LifeComponent.h"
#include "meta/MapComponent.h"
#include "meta/RemoteConfigsComponent.h"
#include "meta/ResurrectionComponent.h"
#include "meta/StoreComponent.h"
#include "meta/TaskComponent.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/ConfigComponent.h"
#include "platform/framework/DataNodeComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FsmComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/SettingComponent.h"
#include "platform/framework/SoundComponent.h"
#include "platform/framework/StandInComponents.h"
#include "platform/framework/UIComponent.h"
#include "play/EnergyComponent.h"
#include "play/RuleComponent.h"
#include "play/ScoreComponent.h"
#include "play/SkillComponent.h"
#include "play/TargetComponent.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameCameraComponent.h"
#include "shell/GameSceneComponent.h"
#include "shell/InputComponent.h"
#include "shell/LocalDataComponent.h"
#include "shell/ScreenFitComponent.h"
#include "shell/SpriteAtlasComponent.h"
#include "shell/TimerComponent.h"
#include "shell/UserDataComponent.h"

using platform::ComponentRegistry;

// Call it after createFrameworkComponents. What the registry returns is stored unchecked, so a
// component left out of that batch shows up later, at the first use of its accessor. The order of
// the lines is free, since each lookup depends only on the type.
void GameEntry::InitBuiltinComponents()
{
    SetBase(ComponentRegistry::Get<platform::BaseComponent>());
    SetConfig(ComponentRegistry::Get<platform::ConfigComponent>());
    SetDataNode(ComponentRegistry::Get<platform::DataNodeComponent>());
    SetDataTable(ComponentRegistry::Get<platform::DataTableComponent>());
    SetDebugger(ComponentRegistry::Get<platform::DebuggerComponent>());
    SetDownload(ComponentRegistry::Get<platform::DownloadComponent>());
    SetEntity(ComponentRegistry::Get<platform::EntityComponent>());
    SetEvent(ComponentRegistry::Get<platform::EventComponent>());
    SetFileSystem(ComponentRegistry::Get<platform::FileSystemComponent>());
    SetFsm(ComponentRegistry::Get<platform::FsmComponent>());
    SetLocalization(ComponentRegistry::Get<platform::LocalizationComponent>());
    SetNetwork(ComponentRegistry::Get<platform::NetworkComponent>());
    SetObjectPool(ComponentRegistry::Get<platform::ObjectPoolComponent>());
    // Start registers the procedures through this pointer and the destructor shuts them down
    // through it.
    SetProcedure(ComponentRegistry::Get<platform::ProcedureComponent>());
    SetResource(ComponentRegistry::Get<platform::ResourceComponent>());
    // Scene, Sound, Entity and UI are the pointers configureFramework dereferences right after
    // this method returns.
    SetScene(ComponentRegistry::Get<platform::SceneComponent>());
    // The destructor saves the settings through this pointer, which is why Reset must wait until
    // after that save.
    SetSetting(ComponentRegistry::Get<platform::SettingComponent>());
    SetSound(ComponentRegistry::Get<platform::SoundComponent>());
    SetUI(ComponentRegistry::Get<platform::UIComponent>());
    SetWebRequest(ComponentRegistry::Get<platform::WebRequestComponent>());
    // The one class here from outside the platform namespace. It belongs to this pass because
    // createFrameworkComponents adds it, so it can be reached while the game's components are
    // being created.
    SetLocalData(ComponentRegistry::Get<LocalDataComponent>());
}

// Call it after createGameComponents. Until then the accessors set here are not filled, so a game
// component must not count on reaching another one through GameEntry while it is being added.
void GameEntry::InitCustomComponents()
{
    SetBuiltinData(ComponentRegistry::Get<BuiltinDataComponent>());
    // Start dereferences this one as soon as the method returns, to give it the recorder.
    SetLevel(ComponentRegistry::Get<LevelComponent>());
    SetUserData(ComponentRegistry::Get<UserDataComponent>());
    SetInput(ComponentRegistry::Get<InputComponent>());
    SetTimer(ComponentRegistry::Get<TimerComponent>());
    SetScreenFit(ComponentRegistry::Get<ScreenFitComponent>());
    SetMap(ComponentRegistry::Get<MapComponent>());
    SetSpriteAtlas(ComponentRegistry::Get<SpriteAtlasComponent>());
    SetSkill(ComponentRegistry::Get<SkillComponent>());
    SetScore(ComponentRegistry::Get<ScoreComponent>());
    SetStore(ComponentRegistry::Get<StoreComponent>());
    SetLife(ComponentRegistry::Get<LifeComponent>());
    SetResurrection(ComponentRegistry::Get<ResurrectionComponent>());
    SetTarget(ComponentRegistry::Get<TargetComponent>());
    SetGameCamera(ComponentRegistry::Get<GameCameraComponent>());
    SetGameScene(ComponentRegistry::Get<GameSceneComponent>());
    SetArea(ComponentRegistry::Get<AreaComponent>());
    SetTask(ComponentRegistry::Get<TaskComponent>());
    SetAward(ComponentRegistry::Get<AwardComponent>());
    SetItems(ComponentRegistry::Get<ItemsComponent>());
    SetRemoteConfigs(ComponentRegistry::Get<RemoteConfigsComponent>());
    // Becomes the recorder of passed levels in Start, so it has to be set in the same pass as
    // Level.
    SetAnalytices(ComponentRegistry::Get<AnalyticesComponent>());
    SetAds(ComponentRegistry::Get<AdsComponent>());
    SetInAppPurchase(ComponentRegistry::Get<InAppPurchaseComponent>());
    SetEnergy(ComponentRegistry::Get<EnergyComponent>());
    SetFirstGuide(ComponentRegistry::Get<FirstGuideComponent>());
    SetRule(ComponentRegistry::Get<RuleComponent>());
    SetDailyRewards(ComponentRegistry::Get<DailyRewardsComponent>());
}

// Called by the destructor after the registry's shutdown and before the root object is destroyed.
// It only forgets the pointers and destroys nothing. A setter added to either Init method needs
// its counterpart here, or its pointer would outlive the component and the next application in the
// process would start with a stale one.
void GameEntry::Reset()
{
    // The commas join separate calls into one statement, and they run from left to right. This
    // first part covers what InitBuiltinComponents set, ending with LocalData.
    SetBase(nullptr), SetConfig(nullptr), SetDataNode(nullptr), SetDataTable(nullptr), SetDebugger(nullptr);
    SetDownload(nullptr), SetEntity(nullptr), SetEvent(nullptr), SetFileSystem(nullptr), SetFsm(nullptr);
    SetLocalization(nullptr), SetNetwork(nullptr), SetObjectPool(nullptr), SetProcedure(nullptr);
    SetResource(nullptr), SetScene(nullptr), SetSetting(nullptr), SetSound(nullptr), SetUI(nullptr);
    SetWebRequest(nullptr), SetLocalData(nullptr);
    // From here on come the pointers of InitCustomComponents, in the same order as there, which
    // makes a forgotten one easy to spot.
    SetBuiltinData(nullptr), SetLevel(nullptr), SetUserData(nullptr), SetInput(nullptr), SetTimer(nullptr);
    SetScreenFit(nullptr), SetMap(nullptr), SetSpriteAtlas(nullptr), SetSkill(nullptr), SetScore(nullptr);
    SetStore(nullptr), SetLife(nullptr), SetResurrection(nullptr), SetTarget(nullptr), SetGameCamera(nullptr);
    SetGameScene(nullptr), SetArea(nullptr), SetTask(nullptr), SetAward(nullptr), SetItems(nullptr);
    SetRemoteConfigs(nullptr), SetAnalytices(nullptr), SetAds(nullptr), SetInAppPurchase(nullptr);
    SetEnergy(nullptr), SetFirstGuide(nullptr), SetRule(nullptr), SetDailyRewards(nullptr);
}
