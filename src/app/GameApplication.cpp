/*
 * Brings the game up in a fixed order and takes it down again. Start sets the error handler, asset
 * roots and services, adds the framework components to one scene object, configures them, then
 * adds the game's components and enters the first procedure. GameEntry is filled in two passes,
 * because the configuration step already reads the framework pointers from it. The destructor
 * saves the settings, shuts the procedures and the registry down, and clears the shared state
 * before the object goes.
 */
#include "app/GameApplication.h"

#include "app/ProcessState.h"

#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "app/DesktopServices.h"
#include "app/GameRegistrations.h"
#include "app/ProcedureLaunch.h"
#include "app/ProcedureMain.h"
#include "app/ProcedureMenu.h"
#include "app/ProcedurePreload.h"
#include "app/ProcedureSplash.h"
#include "app/ServiceDeveloperKeys.h"
#include "app/StartupErrorOverlay.h"
#include "levels/AreaComponent.h"
#include "levels/LevelComponent.h"
#include "levels/SoundExtension.h"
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
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/ConfigComponent.h"
#include "platform/framework/DataNodeComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/FsmComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/SettingComponent.h"
#include "platform/framework/SoundComponent.h"
#include "platform/framework/StandInComponents.h"
#include "platform/framework/TemplateSceneBuilder.h"
#include "platform/framework/UIComponent.h"
#include "play/EnergyComponent.h"
#include "play/RuleComponent.h"
#include "play/ScoreComponent.h"
#include "play/SkillComponent.h"
#include "play/TargetComponent.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/EntityExtension.h"
#include "shell/GameCameraComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameSceneComponent.h"
#include "shell/InputComponent.h"
#include "shell/LocalDataComponent.h"
#include "shell/ScreenFitComponent.h"
#include "shell/SpriteAtlasComponent.h"
#include "shell/StartupError.h"
#include "shell/TimerComponent.h"
#include "shell/UserDataComponent.h"

namespace {
// Pooled entity groups of the board: name, capacity.
struct GroupDef
{
    const char* name;
    int capacity;
};
constexpr GroupDef kEntityGroups[] = {
    {"Shooter", 16},    {"RenderLine", 2},    {"BlueBall", 64},   {"GreenBall", 64},    {"RedBall", 64},
    {"OrangeBall", 64}, {"YellowBall", 64},   {"PurpleBall", 64}, {"BirdBall", 8},      {"FairyBall", 8},
    {"LavaBall", 16},   {"QuestionBall", 16}, {"SharpBall", 16},  {"TrailBombBall", 8}, {"BubbleBall", 16},
    {"Effect", 64},     {"Skill", 16},
};
// UI groups and their depths: screens, pop-ups over them, guides over those, the loading screen on top.
constexpr std::pair<const char*, int> kUIGroups[] = {{"Main", 0}, {"Pop", 1}, {"Guide", 2}, {"Loading", 3}};
// The owner of the services' tick in the framework loop.
const char kServicesTick = 0;
} // namespace

// Only stores its arguments; no shared state is touched until Start. The engine is held by
// reference and used again in the destructor, so it must outlive this object.
GameApplication::GameApplication(platform::Engine& engine, GameApplicationConfig config)
    : _engine(engine), _config(std::move(config))
{
}

// Does nothing unless Start was called. As Start sets _started first, this also cleans up after a
// start cut short by an exception, which is why the pointers are checked before use.
GameApplication::~GameApplication()
{
    if (!_started)
        return;
    // The handler holds this object's address, so it goes first; an error raised during the
    // teardown must not call into a half-destroyed application.
    setStartupErrorHandler(nullptr);
    if (auto* setting = GameEntry::Setting())
        setting->Save();
    // Runs while GameEntry and the components are still in place, so whatever a procedure does on
    // shutting down can reach them.
    if (auto* procedure = GameEntry::Procedure())
        procedure->Shutdown();
    platform::ComponentRegistry::Shutdown();
    // Comes after the last use of GameEntry above and before the root is destroyed, so no accessor
    // is left pointing at a dead component.
    GameEntry::Reset();
    // The scene owns the root and may have destroyed it already; destroying it a second time is
    // avoided by asking first.
    if (_root != nullptr && !_root->destroyed())
        _engine.scene().destroyImmediate(*_root);
    _errorOverlay.reset();
    ResetProcessState();
}

void GameApplication::Start()
{
    // Set before anything else so that the destructor undoes a start that did not finish.
    _started = true;
    // Drops an error left by an earlier run in the same process. The handler goes in next, ahead
    // of the services and components, so errors they report reach the overlay.
    clearStartupError();
    setStartupErrorHandler([this](const std::string& message) { onStartupError(message); });
    // Both roots are in place before any component is created, so none of them can look for assets
    // in another folder.
    platform::ResourceComponent::SetDefaultAssetsRoot(_config.assetsDir);
    _engine.render().sprites().setRoot(_config.assetsDir + "/GameMain/Sprites");
    registerGameTypes();
    installServices();
    _root = &_engine.scene().create("GameFramework");
    createFrameworkComponents();
    // configureFramework dereferences the scene, sound, entity and UI pointers this call fills, so
    // the two cannot swap places.
    GameEntry::InitBuiltinComponents();
    configureFramework();
    createGameComponents();
    GameEntry::InitCustomComponents();
    // Needs both pointers from InitCustomComponents. Level gets the analytics component as its
    // recorder before any procedure can start a level.
    GameEntry::Level()->SetPassLevelRecorder(GameEntry::Analytices());
    if (appOptions().autoplay)
        _root->addComponent<Autoplay>();
    _root->addComponent<ServiceDeveloperKeys>();
    registerProcedures();
    // Last, because the first procedure may use any component, and the procedures have to be
    // registered before one is started.
    GameEntry::Procedure()->StartProcedure();
}

void GameApplication::installServices()
{
    // Taken from the engine's backend, not from the command line; it only decides the modes that
    // --iap and --ads left empty.
    const bool headless = std::string(_engine.backend().name()) == "headless";
    platform::Services::Install(desktopServices(_config.services, _config.saveDir, headless,
                                                appOptions().iapMode, appOptions().adsMode));
    // Before the event bus, so what a listener raises is delivered in the same frame. Nothing is
    // delivered while the engine is suspended under a service's window.
    platform::FrameworkLoop::AddUpdate(&kServicesTick, platform::FrameworkLoop::kOrderObjectPool - 50,
                                       [](float, float) { platform::Services::Update(); });
}

void GameApplication::onStartupError(const std::string& message)
{
    // reportStartupError has logged it already.
    if (!_errorOverlay)
        _errorOverlay = std::make_unique<StartupErrorOverlay>(_engine.scene());
    // One overlay serves the whole run: a later error is shown in the one already made.
    _errorOverlay->Show(message);
    if (_config.quitOnStartupError)
        _engine.quit(1);
}

// Adds the components that InitBuiltinComponents then looks up. Folders are set as soon as their
// component exists, before later steps can read or save anything through it.
void GameApplication::createFrameworkComponents()
{
    platform::GameObject& r = *_root;
    r.addComponent<platform::BaseComponent>();
    r.addComponent<platform::ConfigComponent>();
    r.addComponent<platform::DataNodeComponent>();
    r.addComponent<platform::DataTableComponent>();
    r.addComponent<platform::DebuggerComponent>();
    r.addComponent<platform::DownloadComponent>();
    r.addComponent<platform::EntityComponent>();
    r.addComponent<platform::EventComponent>();
    r.addComponent<platform::FileSystemComponent>();
    r.addComponent<platform::FsmComponent>();
    r.addComponent<platform::LocalizationComponent>();
    r.addComponent<platform::NetworkComponent>();
    r.addComponent<platform::ObjectPoolComponent>();
    r.addComponent<platform::ProcedureComponent>();
    auto& resource = r.addComponent<platform::ResourceComponent>();
    resource.SetAssetsRoot(_config.assetsDir);
    r.addComponent<platform::SceneComponent>();
    auto& setting = r.addComponent<platform::SettingComponent>();
    setting.SetSaveFolder(_config.saveDir);
    r.addComponent<platform::SoundComponent>();
    r.addComponent<platform::UIComponent>();
    r.addComponent<platform::WebRequestComponent>();
    // A class of the game, yet made in this batch: InitBuiltinComponents fetches it together with
    // the framework's components, before the game's own are created.
    auto& localData = r.addComponent<LocalDataComponent>();
    localData.SetSaveFolder(_config.saveDir);
}

// Needs the first GameEntry pass; the pointers are dereferenced without a check.
void GameApplication::configureFramework()
{
    platform::InstallTemplateSceneBuilder(*GameEntry::Scene());
    auto& sound = *GameEntry::Sound();
    sound.AddSoundGroup("Music", false, 1);
    sound.AddSoundGroup("Sound", false, 16);
    sound.AddSoundGroup("UISound", false, 4);
    auto& entity = *GameEntry::Entity();
    // The groups differ only in name and capacity; the other numbers are shared by all of them.
    for (const auto& g : kEntityGroups)
        entity.AddEntityGroup(g.name, 60, g.capacity, 60, 0);
    auto& ui = *GameEntry::UI();
    for (const auto& [name, depth] : kUIGroups)
        ui.AddUIGroup(name, depth);
}

// Runs after configureFramework, so a component can already use the sound, entity and UI groups
// while it is being added. A component added here also needs a line in
// GameEntry::InitCustomComponents and one in GameEntry::Reset.
void GameApplication::createGameComponents()
{
    platform::GameObject& r = *_root;
    r.addComponent<BuiltinDataComponent>();
    r.addComponent<LevelComponent>();
    r.addComponent<UserDataComponent>();
    r.addComponent<InputComponent>();
    r.addComponent<TimerComponent>();
    r.addComponent<ScreenFitComponent>();
    r.addComponent<MapComponent>();
    r.addComponent<SpriteAtlasComponent>();
    r.addComponent<SkillComponent>();
    r.addComponent<ScoreComponent>();
    r.addComponent<StoreComponent>();
    r.addComponent<LifeComponent>();
    r.addComponent<ResurrectionComponent>();
    r.addComponent<TargetComponent>();
    r.addComponent<GameCameraComponent>();
    r.addComponent<GameSceneComponent>();
    r.addComponent<AreaComponent>();
    r.addComponent<TaskComponent>();
    r.addComponent<AwardComponent>();
    r.addComponent<ItemsComponent>();
    r.addComponent<RemoteConfigsComponent>();
    r.addComponent<AnalyticesComponent>();
    r.addComponent<AdsComponent>();
    r.addComponent<InAppPurchaseComponent>();
    r.addComponent<EnergyComponent>();
    r.addComponent<FirstGuideComponent>();
    r.addComponent<RuleComponent>();
    r.addComponent<DailyRewardsComponent>();
}

// ProcedureLaunch is the entrance, so it is the one StartProcedure enters; the others are
// registered up front to be there when the game changes to them.
void GameApplication::registerProcedures()
{
    auto& procedure = *GameEntry::Procedure();
    procedure.RegisterProcedure<ProcedureLaunch>();
    procedure.RegisterProcedure<ProcedureSplash>();
    procedure.RegisterProcedure<ProcedurePreload>();
    procedure.RegisterProcedure<ProcedureMenu>();
    procedure.RegisterProcedure<ProcedureMain>();
    procedure.SetEntranceProcedure<ProcedureLaunch>();
}
