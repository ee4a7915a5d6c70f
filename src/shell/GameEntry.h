/*
 * Gives the whole program access to its components without passing them around. Each accessor
 * returns a raw pointer that is null until the matching Init pass has run and null again after
 * Reset, so code running very early or during the last part of shutdown has to allow for that. The
 * pointers don't own anything: the components live on the root object that GameApplication
 * creates. All of it is static, so there is one set per process and two applications can't be
 * active side by side.
 */
#pragma once
// The static registry: one accessor per framework module and per game component. Every part of
// the game reaches every other component through these accessors.

namespace platform {
// Forward declarations are enough because the accessors only pass pointers along. They keep this
// widely included header light, but a source file that calls into a component must include that
// component's own header.
class BaseComponent;
class ConfigComponent;
class DataNodeComponent;
class DataTableComponent;
class DebuggerComponent;
class DownloadComponent;
class EntityComponent;
class EventComponent;
class FileSystemComponent;
class FsmComponent;
class LocalizationComponent;
class NetworkComponent;
class ObjectPoolComponent;
class ProcedureComponent;
class ResourceComponent;
class SceneComponent;
class SettingComponent;
class SoundComponent;
class UIComponent;
class WebRequestComponent;
} // namespace platform

// These are the game's classes and sit in the global namespace, unlike the framework's. A new
// component needs its declaration here before the accessor below can name it.
class LocalDataComponent;
class BuiltinDataComponent;
class LevelComponent;
class UserDataComponent;
class InputComponent;
class TimerComponent;
class ScreenFitComponent;
class MapComponent;
class SpriteAtlasComponent;
class SkillComponent;
class ScoreComponent;
class StoreComponent;
class LifeComponent;
class ResurrectionComponent;
class TargetComponent;
class GameCameraComponent;
class GameSceneComponent;
class AreaComponent;
class TaskComponent;
class AwardComponent;
class ItemsComponent;
class RemoteConfigsComponent;
class AnalyticesComponent;
class AdsComponent;
class InAppPurchaseComponent;
class EnergyComponent;
class FirstGuideComponent;
class RuleComponent;
class DailyRewardsComponent;

// Makes a public getter, a private setter and the pointer itself from one name. For example, Sound
// with platform::SoundComponent gives Sound(), SetSound() and s_Sound. The inline static member
// needs no definition in a source file and starts as null. The expansion ends in a private
// section, so whatever follows the last use in the class is private unless it is marked otherwise.
#define GAME_ENTRY_ACCESSOR(Name, Type)                                                                  \
public:                                                                                                  \
    static Type* Name() { return s_##Name; }                                                             \
                                                                                                         \
private:                                                                                                 \
    static void Set##Name(Type* c) { s_##Name = c; }                                                     \
    static inline Type* s_##Name = nullptr;

// Never needs an instance, as everything in it is static. The accessor name is what callers use
// and need not match the type's name, so renaming one means changing its callers and its setter
// calls in both the Init pass and Reset.
class GameEntry
{
    // Framework modules, fetched by InitBuiltinComponents in this order.
    GAME_ENTRY_ACCESSOR(Base, platform::BaseComponent)
    GAME_ENTRY_ACCESSOR(Config, platform::ConfigComponent)
    GAME_ENTRY_ACCESSOR(DataNode, platform::DataNodeComponent)
    GAME_ENTRY_ACCESSOR(DataTable, platform::DataTableComponent)
    GAME_ENTRY_ACCESSOR(Debugger, platform::DebuggerComponent)
    GAME_ENTRY_ACCESSOR(Download, platform::DownloadComponent)
    GAME_ENTRY_ACCESSOR(Entity, platform::EntityComponent)
    GAME_ENTRY_ACCESSOR(Event, platform::EventComponent)
    GAME_ENTRY_ACCESSOR(FileSystem, platform::FileSystemComponent)
    GAME_ENTRY_ACCESSOR(Fsm, platform::FsmComponent)
    GAME_ENTRY_ACCESSOR(Localization, platform::LocalizationComponent)
    GAME_ENTRY_ACCESSOR(Network, platform::NetworkComponent)
    GAME_ENTRY_ACCESSOR(ObjectPool, platform::ObjectPoolComponent)
    GAME_ENTRY_ACCESSOR(Procedure, platform::ProcedureComponent)
    GAME_ENTRY_ACCESSOR(Resource, platform::ResourceComponent)
    GAME_ENTRY_ACCESSOR(Scene, platform::SceneComponent)
    GAME_ENTRY_ACCESSOR(Setting, platform::SettingComponent)
    GAME_ENTRY_ACCESSOR(Sound, platform::SoundComponent)
    GAME_ENTRY_ACCESSOR(UI, platform::UIComponent)
    GAME_ENTRY_ACCESSOR(WebRequest, platform::WebRequestComponent)
    GAME_ENTRY_ACCESSOR(LocalData, LocalDataComponent)

    // Game components, fetched by InitCustomComponents in this order.
    GAME_ENTRY_ACCESSOR(BuiltinData, BuiltinDataComponent)
    GAME_ENTRY_ACCESSOR(Level, LevelComponent)
    GAME_ENTRY_ACCESSOR(UserData, UserDataComponent)
    GAME_ENTRY_ACCESSOR(Input, InputComponent)
    GAME_ENTRY_ACCESSOR(Timer, TimerComponent)
    GAME_ENTRY_ACCESSOR(ScreenFit, ScreenFitComponent)
    GAME_ENTRY_ACCESSOR(Map, MapComponent)
    GAME_ENTRY_ACCESSOR(SpriteAtlas, SpriteAtlasComponent)
    GAME_ENTRY_ACCESSOR(Skill, SkillComponent)
    GAME_ENTRY_ACCESSOR(Score, ScoreComponent)
    GAME_ENTRY_ACCESSOR(Store, StoreComponent)
    GAME_ENTRY_ACCESSOR(Life, LifeComponent)
    GAME_ENTRY_ACCESSOR(Resurrection, ResurrectionComponent)
    GAME_ENTRY_ACCESSOR(Target, TargetComponent)
    GAME_ENTRY_ACCESSOR(GameCamera, GameCameraComponent)
    GAME_ENTRY_ACCESSOR(GameScene, GameSceneComponent)
    GAME_ENTRY_ACCESSOR(Area, AreaComponent)
    GAME_ENTRY_ACCESSOR(Task, TaskComponent)
    GAME_ENTRY_ACCESSOR(Award, AwardComponent)
    GAME_ENTRY_ACCESSOR(Items, ItemsComponent)
    GAME_ENTRY_ACCESSOR(RemoteConfigs, RemoteConfigsComponent)
    GAME_ENTRY_ACCESSOR(Analytices, AnalyticesComponent)
    GAME_ENTRY_ACCESSOR(Ads, AdsComponent)
    GAME_ENTRY_ACCESSOR(InAppPurchase, InAppPurchaseComponent)
    GAME_ENTRY_ACCESSOR(Energy, EnergyComponent)
    GAME_ENTRY_ACCESSOR(FirstGuide, FirstGuideComponent)
    GAME_ENTRY_ACCESSOR(Rule, RuleComponent)
    GAME_ENTRY_ACCESSOR(DailyRewards, DailyRewardsComponent)

public:
    // Called once every component has registered itself.
    static void InitBuiltinComponents();
    // Separate from the builtin pass because the game components are created later, once the
    // framework has been configured. Calling it before they exist would leave their accessors
    // without the components.
    static void InitCustomComponents();
    // Forgets every component (shutdown, and between tests).
    static void Reset();
    // Tests install a stand-in component through this.
    friend class GameEntryTestAccess;
};

#undef GAME_ENTRY_ACCESSOR
