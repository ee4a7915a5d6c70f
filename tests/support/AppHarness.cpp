/*
 * Runs the complete game inside a test and lets the test act as its player. Input becomes pointer
 * events in the headless backend's queue, which take effect only as frames are stepped. What
 * happens comes back by two routes: the log sink feeds the log and the procedure history, and
 * event subscriptions feed the event and form histories. Lookups of forms, objects and labels read
 * the live UI instead. Failed waits and lookups are mostly reported as non-fatal test failures
 * with a state dump, so callers still have to check the returned value.
 */
#include "support/AppHarness.h"

#include "app/AppOptions.h"
#include "app/GameApplication.h"
#include "app/ProcessState.h"
#include "levels/SoundExtension.h"
#include "levels/UIExtension.h"
#include "meta/DailyRewardsComponent.h"
#include "meta/FirstGuideComponent.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/Template.h"
#include "platform/framework/TypeName.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
#include "screens/GetAwardForm.h"
#include "shell/GameCameraComponent.h"
#include "shell/GameEntry.h"
#include "shell/StartupError.h"
#include "shell/TimerComponent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::Vec2;

namespace {

// record() recognises a procedure change by this start of a log line and keeps the rest as the
// name. If the wording of that log line changes, the procedure history stays empty.
constexpr std::string_view kProcedurePrefix = "procedure: ";

// Every piece of process-wide state a run of the application can leave behind.
void clearGlobalState()
{
    ResetProcessState();
}

fs::path freshTempDir()
{
    // The process id keeps test processes running side by side apart, and the counter separates
    // harnesses within one process. Since process ids are reused, a folder left by an earlier run
    // may have the same name, so it is emptied first. That removal ignores errors, while a failure
    // to create the folder throws.
    static std::atomic<int> counter{0};
    fs::path p = fs::temp_directory_path() /
                 ("marble-harness-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    fs::remove_all(p, ec);
    fs::create_directories(p);
    return p;
}

std::uint64_t currentFrame()
{
    // The log sink is in place before the engine is built and remains after it is gone, so lines
    // can arrive with no engine to ask. They are filed under frame 0.
    return platform::Engine::exists() ? platform::Engine::instance().time().frameCount : 0;
}

std::uint64_t lastFrameOf(const std::vector<std::string>& names, const std::vector<std::uint64_t>& frames,
                          std::string_view name)
{
    // Searches from the back, so a name recorded several times gives its latest frame. The two
    // lists are parallel: entry i of one belongs to entry i of the other.
    for (std::size_t i = names.size(); i-- > 0;)
        if (names[i] == name)
            return frames[i];
    return 0;
}

// The form's name as the harness addresses it: its template root's name.
std::string formName(const platform::UIFormLogic& f)
{
    return f.gameObject().name();
}

} // namespace

AppHarness::AppHarness(AppHarnessOptions options) : _options(std::move(options))
{
    boot();
}

void AppHarness::boot()
{
    // A previous test that crashed half-way must not leak into this one.
    clearGlobalState();
    // Installed before the engine and the application are created, so that their start-up lines
    // are captured too. The sink holds this, which is why the destructor has to put the previous
    // one back.
    _previousSink = platform::setLogSink([this](const std::string& line) { record(line); });

    if (_options.saveDir.empty()) {
        _saveDir = freshTempDir();
        _ownsSaveDir = true;
    } else {
        _saveDir = _options.saveDir;
        fs::create_directories(_saveDir);
    }

    platform::BackendConfig backendConfig;
    backendConfig.width = _options.width;
    backendConfig.height = _options.height;
    backendConfig.audio = false;
    backendConfig.offscreenRender = _options.offscreenRender;
    backendConfig.language = _options.systemLanguage;
    auto backend = platform::createHeadlessBackend(backendConfig);
    // Taken before the engine receives ownership of the backend. The pointer is therefore valid
    // only as long as _engine lives.
    _backend = dynamic_cast<platform::HeadlessBackend*>(backend.get());

    platform::EngineConfig engineConfig;
    engineConfig.seed = _options.seed;
    engineConfig.version = MARBLE_VERSION;
    _engine = std::make_unique<platform::Engine>(std::move(backend), engineConfig);

    // These options are process-wide, not part of the application's config, and are filled in
    // before the application is constructed and started.
    appOptions().languageOverride = _options.languageOverride;
    appOptions().startLevel = _options.startLevel;
    appOptions().autoplay = _options.autoplay;
    appOptions().assetsGiven = _options.assetsGiven;
    appOptions().preLevelBoosters = _options.boosters;
    appOptions().iapMode = _options.iapMode;
    appOptions().adsMode = _options.adsMode;
    // Autoplay switches the guides on even when firstGuides is false. The flag is static, so the
    // destructor sets it back to true for whatever runs next.
    FirstGuideComponent::Enabled = _options.firstGuides || _options.autoplay;

    GameApplicationConfig appConfig;
    appConfig.assetsDir = _options.assetsDir;
    appConfig.saveDir = _saveDir.string();
    appConfig.quitOnStartupError = _options.quitOnStartupError;
    appConfig.services = _options.services;
    _app = std::make_unique<GameApplication>(*_engine, appConfig);
    _app->Start();

    // Comes after Start() because watchEvent() needs the event bus. Form openings delivered before
    // this point are not in the form history.
    watchEvent(platform::OpenUIFormSuccessEventArgs::EventId);
}

AppHarness::~AppHarness()
{
    // The application first (it saves and shuts the framework down), then the engine and its
    // scene, then whatever static state is left.
    _app.reset();
    _engine.reset();
    // The backend went with the engine that owned it.
    _backend = nullptr;
    clearGlobalState();
    FirstGuideComponent::Enabled = true;
    // Restored last among the global state, so lines logged during the shutdown above still reach
    // record(), whose lists live until this destructor has finished.
    platform::setLogSink(_previousSink);
    if (_ownsSaveDir) {
        // Only a folder made by freshTempDir() is deleted, and only after the application has done
        // its final save. The error code form keeps a failed removal from throwing out of a
        // destructor.
        std::error_code ec;
        fs::remove_all(_saveDir, ec);
    }
}

void AppHarness::record(const std::string& line)
{
    _log.push_back(line);
    // A line shorter than the prefix simply doesn't match. With the prefix cut off, "procedure:
    // ProcedureMenu" is stored as "ProcedureMenu". Name and frame are pushed as a pair, and
    // clearLog() leaves both lists alone, so a test can clear the log without losing the history.
    if (line.compare(0, kProcedurePrefix.size(), kProcedurePrefix) == 0) {
        _procedures.push_back(line.substr(kProcedurePrefix.size()));
        _procedureFrames.push_back(currentFrame());
    }
    if (_options.echoLog)
        std::cerr << line << '\n';
}

// ---- frames ----

void AppHarness::step(int frames)
{
    for (int i = 0; i < frames; ++i)
        _engine->runFrame();
}

bool AppHarness::stepUntil(const std::function<bool()>& pred, int maxFrames, const std::string& what)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (pred())
            return true;
        step();
    }
    // The loop asks before each frame, so the result of the last one needs this extra look. With
    // maxFrames = 3 the condition is tested up to four times, and with 0 exactly once.
    if (pred())
        return true;
    ADD_FAILURE() << "timed out after " << maxFrames << " frames waiting for "
                  << (what.empty() ? std::string("a condition") : what) << "\n"
                  << stateDump();
    return false;
}

bool AppHarness::stepUntilProcedure(std::string_view procedureName, int maxFrames)
{
    return stepUntil([&] { return currentProcedureName() == procedureName; }, maxFrames,
                     "procedure " + std::string(procedureName));
}

bool AppHarness::startFromLevelStart(int maxFrames)
{
    // Waits for the button to be active in the hierarchy, not just for the form, since the form
    // can be open before its content is shown.
    if (!stepUntil(
            [&] {
                platform::GameObject* start = uiObject("PlayGameForm", "Content/StartButton");
                return start != nullptr && start->activeInHierarchy();
            },
            maxFrames, "the level-start screen"))
        return false;
    step(30); // its content pops in
    // A refused click ends here without waiting for the level, because clickButton() has already
    // reported the reason.
    return clickButton("PlayGameForm", "Content/StartButton") && stepUntilProcedure("ProcedureMain", 120);
}

bool AppHarness::bootToMenu(int maxFrames)
{
    if (!stepUntil([&] { return currentProcedureName() == "ProcedureMenu" && form("MenuForm") != nullptr; },
                   maxFrames, "the menu form"))
        return false;
    // The calendar the menu opened by itself would cover it; most tests want the menu.
    auto* daily = GameEntry::DailyRewards();
    // Waits for the calendar only when one is due: rewards are shown, today's is not yet claimed,
    // and the form has an asset. Without these conditions the wait below would time out and fail
    // tests in which no calendar can appear.
    if (!_options.keepDailyCalendar && daily != nullptr && daily->HasShowedRewards() &&
        !daily->HasClaimedCurDay() && UIExtension::HasFormAsset(UIFormId::DailyRewardsForm)) {
        if (stepUntil([&] { return form("DailyRewardsForm") != nullptr; }, 30, "the calendar"))
            GameEntry::UI()->CloseUIForm(*form("DailyRewardsForm"));
        // One more frame after the request to close, before the test gets control.
        step();
    }
    return true;
}

std::uint64_t AppHarness::frameCount() const
{
    return _engine->time().frameCount;
}

// ---- procedures ----

platform::ProcedureBase* AppHarness::currentProcedure() const
{
    auto* procedure = GameEntry::Procedure();
    // The component may exist before its first procedure has started, so both cases give nullptr
    // and currentProcedureName() returns an empty string.
    return procedure != nullptr && procedure->IsStarted() ? procedure->CurrentProcedure() : nullptr;
}

std::string AppHarness::currentProcedureName() const
{
    platform::ProcedureBase* p = currentProcedure();
    return p != nullptr ? platform::TypeName(typeid(*p)) : std::string();
}

// ---- log ----

int AppHarness::countLog(std::string_view part) const
{
    // Counts lines, not occurrences: a line that contains the text twice adds one.
    int n = 0;
    for (const auto& l : _log)
        if (l.find(part) != std::string::npos)
            ++n;
    return n;
}

int AppHarness::findLog(std::string_view part, int from) const
{
    // A negative start is treated as 0, and one past the end finds nothing. To check that one line
    // follows another, search again from the earlier result plus 1. Indices lose their meaning
    // after clearLog().
    for (int i = std::max(0, from); i < static_cast<int>(_log.size()); ++i)
        if (_log[static_cast<std::size_t>(i)].find(part) != std::string::npos)
            return i;
    return -1;
}

// ---- events and forms ----

void AppHarness::watchEvent(int eventId)
{
    // A second subscription would record each delivery twice and double eventCount().
    for (int id : _watched)
        if (id == eventId)
            return;
    auto* events = GameEntry::Event();
    if (events == nullptr) {
        ADD_FAILURE() << "no event bus to watch";
        return;
    }
    // Noted only once the bus is known to exist, so a call that failed can be repeated later.
    _watched.push_back(eventId);
    // Each watched id gets its own key under the same owner. Going through unsigned keeps a
    // negative id within 32 bits, so -1 becomes 4294967295 and is not sign-extended.
    auto key = static_cast<std::size_t>(static_cast<unsigned>(eventId));
    events->Subscribe(
        eventId, platform::EventHandler::make(
                     this, key, [this, eventId](void*, platform::GameEventArgs& e) { onEvent(eventId, e); }));
}

void AppHarness::onEvent(int eventId, platform::GameEventArgs& e)
{
    _events.push_back(eventId);
    if (eventId != platform::OpenUIFormSuccessEventArgs::EventId)
        return;
    // The cast relies on the id check above: only this event id carries these arguments.
    auto& opened = static_cast<platform::OpenUIFormSuccessEventArgs&>(e);
    if (auto* f = opened.LogicAs<platform::UIFormLogic>()) {
        // Stores the name of the form's root object, such as "MenuForm", which is also what form()
        // compares with, so one name works for both lookups. The frame is pushed alongside for
        // formOpenedAt().
        _formsOpened.push_back(formName(*f));
        _formFrames.push_back(currentFrame());
    }
}

int AppHarness::eventCount(int eventId) const
{
    // An id that was never passed to watchEvent() gives 0, however often the event was sent.
    int n = 0;
    for (int id : _events)
        if (id == eventId)
            ++n;
    return n;
}

bool AppHarness::formOpened(std::string_view name) const
{
    // Looks at the history, so it stays true after the form has closed. Use form() to ask whether
    // it is open now.
    for (const auto& f : _formsOpened)
        if (f == name)
            return true;
    return false;
}

std::uint64_t AppHarness::formOpenedAt(std::string_view name) const
{
    return lastFrameOf(_formsOpened, _formFrames, name);
}

std::uint64_t AppHarness::procedureEnteredAt(std::string_view name) const
{
    return lastFrameOf(_procedures, _procedureFrames, name);
}

platform::UIFormLogic* AppHarness::form(std::string_view name) const
{
    auto* ui = GameEntry::UI();
    if (ui == nullptr)
        return nullptr;
    // The UI component can list forms that are loaded but not available; those are passed over, so
    // a form found here is usable.
    for (platform::UIFormLogic* f : ui->GetAllLoadedUIForms())
        if (f != nullptr && f->Available() && formName(*f) == name)
            return f;
    return nullptr;
}

std::vector<std::string> AppHarness::openFormNames() const
{
    std::vector<std::string> names;
    if (auto* ui = GameEntry::UI())
        for (platform::UIFormLogic* f : ui->GetAllLoadedUIForms())
            if (f != nullptr && f->Available())
                names.push_back(formName(*f));
    return names;
}

// ---- touches ----

void AppHarness::pushPointer(int type, Vec2 screen, int finger, bool isTouch)
{
    // Only queues the event; the game sees it when a later frame runs. Callers pass y measured
    // from the bottom, and it is turned over here: on a screen 960 high, y = 100 is sent as 860.
    // The type arrives as the integer value of a PlatformEventType.
    platform::PlatformEvent e;
    e.type = static_cast<platform::PlatformEventType>(type);
    // Mouse events use pointer 0 whatever finger was passed, which is why touches count from 1.
    e.pointerId = isTouch ? finger : 0;
    e.isTouch = isTouch;
    // The backend speaks in top-left coordinates, as a window system does.
    e.position = {screen.x, _backend->screenSize().y - screen.y};
    _backend->pushEvent(e);
}

// This call, touchMove() and touchUp() don't step. Several of them before one step() arrive in the
// same frame, which is how a test builds gestures with more than one finger.
void AppHarness::touchDown(Vec2 screen, int finger)
{
    pushPointer(static_cast<int>(platform::PlatformEventType::PointerDown), screen, finger, true);
}

void AppHarness::touchMove(Vec2 screen, int finger)
{
    pushPointer(static_cast<int>(platform::PlatformEventType::PointerMove), screen, finger, true);
}

void AppHarness::touchUp(Vec2 screen, int finger)
{
    pushPointer(static_cast<int>(platform::PlatformEventType::PointerUp), screen, finger, true);
}

void AppHarness::tapScreen(Vec2 screen, int finger)
{
    touchDown(screen, finger);
    // Down and up are handled in separate frames, so the game runs a frame with the finger held.
    step();
    touchUp(screen, finger);
    step();
}

void AppHarness::doubleTapScreen(Vec2 screen, int finger)
{
    touchDown(screen, finger);
    step();
    // This up and the next down share a frame, which keeps the gap between the two taps as short
    // as stepping allows.
    touchUp(screen, finger);
    touchDown(screen, finger);
    step();
    touchUp(screen, finger);
    step();
}

void AppHarness::clickMouse(Vec2 screen)
{
    // Brings the pointer to the spot before the button goes down, as a real mouse would.
    pushPointer(static_cast<int>(platform::PlatformEventType::PointerMove), screen, 0, false);
    pushPointer(static_cast<int>(platform::PlatformEventType::PointerDown), screen, 0, false);
    step();
    pushPointer(static_cast<int>(platform::PlatformEventType::PointerUp), screen, 0, false);
    step();
}

Vec2 AppHarness::worldToScreen(platform::Vec3 world) const
{
    auto* cameras = GameEntry::GameCamera();
    if (cameras == nullptr || cameras->GameCamera() == nullptr) {
        ADD_FAILURE() << "no game camera to aim through\n" << stateDump();
        return {};
    }
    // The depth of the converted point is dropped, since a touch has only x and y.
    platform::Vec3 s = cameras->GetScreePos(world);
    return {s.x, s.y};
}

void AppHarness::tapWorld(platform::Vec3 world, int finger)
{
    tapScreen(worldToScreen(world), finger);
}

// ---- UI ----

platform::GameObject* AppHarness::uiObject(std::string_view formName, std::string_view path) const
{
    platform::UIFormLogic* f = form(formName);
    if (f == nullptr)
        return nullptr;
    // An empty path stands for the form's root object; buttonPath() uses this to get its starting
    // point.
    return path.empty() ? &f->gameObject() : f->gameObject().find(path);
}

platform::Rect AppHarness::screenRect(std::string_view formName, std::string_view path) const
{
    platform::GameObject* obj = uiObject(formName, path);
    auto* rect = obj != nullptr ? obj->getComponent<platform::RectTransform>() : nullptr;
    if (rect == nullptr) {
        ADD_FAILURE() << "no UI rectangle at " << formName << "/" << path << "\n" << stateDump();
        return {};
    }
    // Layout is brought up to date first, so changes made since the last frame count in the
    // rectangle. Taps are aimed with this result, and an outdated one could send them beside the
    // object.
    platform::UISystem::get().layout();
    return rect->worldRect();
}

std::string AppHarness::buttonPath(std::string_view formName, std::string_view action) const
{
    platform::GameObject* root = uiObject(formName, "");
    if (root == nullptr)
        return {};
    std::vector<platform::Button*> buttons;
    root->getComponentsInChildren<platform::Button>(buttons, true);
    for (platform::Button* b : buttons)
        for (const auto& binding : b->actions())
            if (binding.action == action) {
                std::string path;
                // Climbs from the button to the form root, putting each parent's name in front:
                // "Play" becomes "HomePage/Play", then "Pages/HomePage/Play". The root's own name
                // is left out, so the result can be passed straight to clickButton().
                for (platform::GameObject* o = &b->gameObject(); o != nullptr && o != root; o = o->parent())
                    path = path.empty() ? o->name() : o->name() + "/" + path;
                return path;
            }
    return {};
}

bool AppHarness::collectRewardScreen(int maxFrames)
{
    // Looks the form up anew on each check, because it may not be open yet when the wait begins.
    auto canClose = [&] {
        auto* f = formAs<GetAwardForm>("GetAwardForm");
        return f != nullptr && f->CanClose();
    };
    if (!stepUntil(canClose, maxFrames, "the reward screen to take a tap"))
        return false;
    if (!clickButton("GetAwardForm", "Content/CloseButton"))
        return false;
    // Gone, or a following reward's screen opening in its place.
    return stepUntil(
        [&] {
            // A reward form that is not closing counts as the next one in line. This works because
            // clickButton() has already stepped two frames, giving the tapped form time to enter
            // its closing state before the first check. When several rewards follow one another,
            // the caller collects each with its own call.
            auto* f = formAs<GetAwardForm>("GetAwardForm");
            return f == nullptr || !f->IsClosing();
        },
        maxFrames, "the reward screen to close");
}

bool AppHarness::clickButton(std::string_view formName, std::string_view path)
{
    platform::GameObject* obj = uiObject(formName, path);
    // Buttons, switches, sliders and text fields alike.
    auto* button = obj != nullptr ? obj->getComponent<platform::Selectable>() : nullptr;
    if (button == nullptr) {
        ADD_FAILURE() << "no button at " << formName << "/" << path << "\n" << stateDump();
        return false;
    }
    // Checked before anything is touched, so a refused click leaves the game as it was and runs no
    // frame.
    if (!button->isActiveAndEnabled() || !button->interactable()) {
        ADD_FAILURE() << "the button " << formName << "/" << path << " cannot be pressed now\n"
                      << stateDump();
        return false;
    }
    platform::Rect r = screenRect(formName, path);
    Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // A player's tap lands on whatever is on top there.
    platform::UIRaycastHit hit = platform::UISystem::get().raycast(centre);
    bool onButton = false;
    // The raycast may hit a child of the button, such as its caption or icon, so the parents of
    // the hit object are searched for the button. An object lying over it from another branch
    // never leads there and counts as covering it. With no hit at all the loop doesn't run, and
    // the message says "nothing".
    for (platform::GameObject* o = hit.gameObject; o != nullptr; o = o->parent())
        if (o == obj)
            onButton = true;
    if (!onButton) {
        ADD_FAILURE() << "the button " << formName << "/" << path << " is covered at (" << centre.x << ", "
                      << centre.y << ") by "
                      << (hit.gameObject ? hit.gameObject->name() : std::string("nothing")) << "\n"
                      << stateDump();
        return false;
    }
    tapScreen(centre);
    // True means that the tap was sent and two frames ran, not that the button's action has
    // finished; callers wait for its effect themselves.
    return true;
}

void AppHarness::doubleTapObject(std::string_view formName, std::string_view path)
{
    // Goes without the checks of clickButton() for a selectable, its state or what lies on top, so
    // it also suits objects that are not buttons.
    const platform::Rect r = screenRect(formName, path);
    doubleTapScreen(Vec2{r.x + r.w / 2, r.y + r.h / 2});
}

std::string AppHarness::label(std::string_view formName, std::string_view path) const
{
    platform::GameObject* obj = uiObject(formName, path);
    // The text component must sit on the named object itself; children are not searched. A
    // button's caption therefore needs the path of the caption object.
    auto* text = obj != nullptr ? obj->getComponent<platform::UIText>() : nullptr;
    if (text == nullptr) {
        ADD_FAILURE() << "no label at " << formName << "/" << path << "\n" << stateDump();
        return {};
    }
    return text->text();
}

std::string AppHarness::sceneLabel(std::string_view scenePath) const
{
    // Searches from the scene and not from a form, so it reaches text that is shown without the UI
    // component, such as the start-up error overlay.
    platform::GameObject* obj = _engine->scene().find(scenePath);
    auto* text = obj != nullptr ? obj->getComponent<platform::UIText>() : nullptr;
    if (text == nullptr) {
        ADD_FAILURE() << "no label at " << scenePath << "\n" << stateDump();
        return {};
    }
    return text->text();
}

// ---- pictures and diagnosis ----

bool AppHarness::screenshot(const std::string& path)
{
    // Without offscreen rendering there is no picture to save, so this is reported as a mistake in
    // the test's options.
    if (!_options.offscreenRender) {
        ADD_FAILURE() << "screenshot needs AppHarnessOptions::offscreenRender";
        return false;
    }
    return _engine->saveScreenshot(path);
}

std::string AppHarness::stateDump() const
{
    // Called while failure messages are being built, so it uses only harness queries that add no
    // failure of their own and cope with a missing procedure or UI component. The engine must
    // still exist.
    std::ostringstream out;
    out << "  frame " << frameCount() << ", procedure '" << currentProcedureName() << "'";
    if (_engine->quitRequested())
        out << " (quit requested)";
    out << "\n  open forms:";
    for (const auto& n : openFormNames())
        out << " " << n;
    if (!startupError().empty())
        out << "\n  start-up error: " << startupError();
    out << "\n  last log lines:\n";
    // Shows at most the last 15 lines: with 40 lines it starts at index 25. The comparison comes
    // first because the subtraction is unsigned and would wrap round for a shorter log.
    std::size_t from = _log.size() > 15 ? _log.size() - 15 : 0;
    for (std::size_t i = from; i < _log.size(); ++i)
        out << "    " << _log[i] << "\n";
    return out.str();
}
