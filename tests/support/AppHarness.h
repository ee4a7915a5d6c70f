#pragma once
// Boots the whole game headless for a test: an engine on the headless backend with a fixed seed,
// the application on the source assets and a fresh save folder, then steps frames, touches the
// screen the way a player does (pointer down, up through the backend's event queue), clicks buttons
// and reads labels by object path, and records the log, the procedures entered, the events heard
// and the forms opened. Destroying it leaves no global state behind, so many harness tests run in
// one process.
//
// Screen points are in the engine's screen space: logical pixels, origin bottom-left, y up (the
// space of UI rectangles, camera conversions and the input component's gestures).
#include "platform/engine/Math.h"
#include "platform/services/Services.h"
#include "shell/SharedTypes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Button;
class Engine;
class GameEventArgs;
class GameObject;
class HeadlessBackend;
class ProcedureBase;
class UIFormLogic;
class UIText;
} // namespace platform

class GameApplication;

struct AppHarnessOptions
{
    int width = 540; // logical screen size
    int height = 960;
    std::uint32_t seed = 20240601;
    bool offscreenRender = false;                 // needed for screenshot()
    std::string assetsDir = MARBLE_SOURCE_ASSETS; // the folder holding GameMain/
    // Empty: a fresh temporary folder, removed when the harness goes. A given folder is kept.
    std::string saveDir;
    std::string systemLanguage = "en";
    std::string languageOverride;    // as --lang
    int startLevel = 0;              // as --level
    bool autoplay = false;           // as --autoplay
    bool assetsGiven = false;        // as --assets: a level the loader refuses stops the start
    std::vector<SkillType> boosters; // as --boosters (with startLevel)
    std::string iapMode;             // as --iap (empty: approve, as a headless run)
    std::string adsMode;             // as --ads (empty: complete)
    // The first-time guides of the levels; off unless a test is about them or the bot.
    bool firstGuides = false;
    // Scripted fakes; the services left empty are the desktop stand-ins on the save folder.
    platform::ServiceSet services;
    // Quit the engine with status 1 on a start-up error, as a headless run of the game does.
    bool quitOnStartupError = true;
    // bootToMenu closes the calendar the first menu opening shows by itself, unless kept.
    bool keepDailyCalendar = false;
    // Echo the captured log to stderr as well (debugging a test).
    bool echoLog = false;
};

class AppHarness
{
public:
    explicit AppHarness(AppHarnessOptions options = {});
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // ---- what runs ----
    platform::Engine& engine() const { return *_engine; }
    platform::HeadlessBackend& backend() const { return *_backend; }
    GameApplication& app() const { return *_app; }
    const std::filesystem::path& saveDir() const { return _saveDir; }
    const AppHarnessOptions& options() const { return _options; }

    // ---- frames ----
    void step(int frames = 1);
    // Steps until pred() holds (checked before each frame); on time-out fails the test with `what`
    // and a state dump, and returns false.
    bool stepUntil(const std::function<bool()>& pred, int maxFrames, const std::string& what = {});
    bool stepUntilProcedure(std::string_view procedureName, int maxFrames = 600);
    // Launch through the preload to the menu (the menu form open).
    bool bootToMenu(int maxFrames = 900);
    // Waits for the level-start screen (the menu's play button and the end of its unlock sequence
    // open it), presses its start button and steps into the level.
    bool startFromLevelStart(int maxFrames = 1800);
    std::uint64_t frameCount() const;

    // ---- procedures ----
    // Class name of the current procedure ("ProcedureMenu"), empty before the first.
    std::string currentProcedureName() const;
    platform::ProcedureBase* currentProcedure() const;
    // Every procedure entered, in order, as the log names them.
    const std::vector<std::string>& procedureHistory() const { return _procedures; }
    // The frame in which the procedure was last entered (frameCount() then), 0 if never.
    std::uint64_t procedureEnteredAt(std::string_view procedureName) const;

    // ---- log ----
    const std::vector<std::string>& logLines() const { return _log; }
    bool logContains(std::string_view part) const { return countLog(part) > 0; }
    int countLog(std::string_view part) const;
    // Index of the first line containing `part` from `from` on, or -1.
    int findLog(std::string_view part, int from = 0) const;
    void clearLog() { _log.clear(); }

    // ---- events and forms ----
    // Records each delivery of the event id from now on (ids of the GameEvents and framework
    // catalogues). Watching twice is harmless.
    void watchEvent(int eventId);
    int eventCount(int eventId) const;
    // Every watched delivery, in order.
    const std::vector<int>& eventsSeen() const { return _events; }
    // Asset names of the forms that opened, in order ("Assets/GameMain/UI/UIForms/MenuForm.json").
    const std::vector<std::string>& formsOpened() const { return _formsOpened; }
    bool formOpened(std::string_view formName) const;
    // The frame in which the form last opened, 0 if never.
    std::uint64_t formOpenedAt(std::string_view formName) const;
    // An open form by its name ("MenuForm", the root object of its template), or nullptr.
    platform::UIFormLogic* form(std::string_view formName) const;
    template <class T> T* formAs(std::string_view formName) const { return dynamic_cast<T*>(form(formName)); }
    // Names of the open forms, newest first per group.
    std::vector<std::string> openFormNames() const;

    // ---- touches (screen space, bottom-left origin) ----
    static constexpr int kFinger = 1; // fingers are 1, 2, ...; 0 is the mouse
    void touchDown(platform::Vec2 screen, int finger = kFinger);
    void touchMove(platform::Vec2 screen, int finger = kFinger);
    void touchUp(platform::Vec2 screen, int finger = kFinger);
    // Down, a frame, up, a frame: a quick tap.
    void tapScreen(platform::Vec2 screen, int finger = kFinger);
    // Two taps on one place with no frame between the first up and the second down, as a quick
    // double tap lands; then a frame.
    void doubleTapScreen(platform::Vec2 screen, int finger = kFinger);
    // The left mouse button, as a desktop player clicks.
    void clickMouse(platform::Vec2 screen);
    // Through the game camera (GameEntry::GameCamera()); fails the test without one.
    platform::Vec2 worldToScreen(platform::Vec3 world) const;
    void tapWorld(platform::Vec3 world, int finger = kFinger);

    // ---- UI by object path ----
    // An object of an open form: path below the form root ("Content/Pages/HomePage/Play"), or nullptr.
    platform::GameObject* uiObject(std::string_view formName, std::string_view path) const;
    // The screen rectangle of a UI object after a fresh layout (fails the test when absent).
    platform::Rect screenRect(std::string_view formName, std::string_view path) const;
    // The path below the form root of the first button bound to the layout action ("Menu"), or "".
    std::string buttonPath(std::string_view formName, std::string_view action) const;
    // Taps the centre of the button (or switch, slider, text field); fails the test (and taps nothing)
    // when the button is missing, not interactable, or covered there by another raycast target.
    bool clickButton(std::string_view formName, std::string_view path);
    // A double tap (doubleTapScreen) on the centre of a UI object, whatever covers it.
    void doubleTapObject(std::string_view formName, std::string_view path);
    // Waits for the reward screen to accept a tap, taps it, and waits for it to close (its flights
    // landed). False when no reward screen came or it did not close in time.
    bool collectRewardScreen(int maxFrames = 900);
    // The text of a label (UIText); fails the test and returns "" when absent.
    std::string label(std::string_view formName, std::string_view path) const;
    // A UIText anywhere in the scene by full path ("StartupErrorOverlay/Message").
    std::string sceneLabel(std::string_view scenePath) const;

    // ---- pictures and diagnosis ----
    // Writes the last rendered frame (needs offscreenRender); false when it could not.
    bool screenshot(const std::string& path);
    // Procedure, frame, open forms, the last log lines: what a failing test prints.
    std::string stateDump() const;

private:
    void boot();
    void record(const std::string& line);
    void onEvent(int eventId, platform::GameEventArgs& e);
    void pushPointer(int type, platform::Vec2 screen, int finger, bool isTouch);

    AppHarnessOptions _options;
    std::filesystem::path _saveDir;
    bool _ownsSaveDir = false;
    platform::HeadlessBackend* _backend = nullptr;
    std::unique_ptr<platform::Engine> _engine;
    std::unique_ptr<GameApplication> _app;
    std::function<void(const std::string&)> _previousSink;
    std::vector<std::string> _log;
    std::vector<std::string> _procedures;
    std::vector<std::uint64_t> _procedureFrames;
    std::vector<int> _watched;
    std::vector<int> _events;
    std::vector<std::string> _formsOpened;
    std::vector<std::uint64_t> _formFrames;
};
