#pragma once
// What the engine needs from a platform backend. Only src/platform/backend/ implements it (and
// only it includes SDL). Two backends: a real window ("sdl") and "headless" (simulated clock).
#include "platform/engine/Math.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class RenderDevice;
class AudioDevice;

enum class PlatformEventType
{
    None,
    Quit,
    PointerDown, // mouse button or finger; one physical press is one pointer
    PointerMove,
    PointerUp,
    Wheel,
    KeyDown,
    KeyUp,
    GamepadAdded,
    GamepadRemoved,
    GamepadButtonDown,
    GamepadButtonUp,
    WindowResized,
    WillEnterBackground,
    DidEnterForeground,
    TextInput,   // text typed or committed by an input method (UTF-8 in `text`)
    TextEditing, // an input method's composition so far (`text`; empty when it is dropped)
};

// Key codes the game uses; backends map their own codes onto these.
enum class Key
{
    Unknown,
    Escape,
    Space,
    Enter,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F12,
    Count
};

struct PlatformEvent
{
    PlatformEventType type = PlatformEventType::None;
    // Pointer: id 0 is the mouse; fingers get 1, 2, ...; position in logical screen pixels,
    // origin at the top-left (the input system flips to bottom-left like the engine's screen space).
    int pointerId = 0;
    Vec2 position{};
    Vec2 delta{};
    bool isTouch = false;
    Key key = Key::Unknown;
    int gamepadId = 0;
    int button = 0;
    int width = 0, height = 0; // WindowResized
    std::string text;          // TextInput, TextEditing
};

// Where a desktop window stands and how large it is, in the desktop's pixels.
struct WindowPlacement
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct BackendConfig
{
    std::string title = "Marble Isles";
    int width = 540; // logical size (portrait)
    int height = 960;
    // Neither: the CPU compositor when the GL renderer is itself a software rasteriser, else the GPU.
    bool softwareRenderer = false;
    bool gpuRenderer = false;
    bool audio = true;
    // The audio device is opened when the engine asks (once the start-up frames are over) rather than
    // while the window opens: a device that is slow to answer does not hold up the first menu.
    bool deferAudio = false;
    bool offscreenRender = false; // headless: render into an offscreen surface (for screenshots)
    std::string language;         // reported as the system language when set (tests, the harness)
    std::string prefOrg = "MarbleIsles";
    std::string prefApp = "MarbleIsles";
    bool fullscreen = false; // the window fills the desktop
};

class Backend
{
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    virtual bool pollEvent(PlatformEvent& out) = 0;
    // Seconds on the real clock (headless: the simulated clock).
    virtual double nowSeconds() = 0;
    // Ends a frame: the window backend sleeps to honour the frame cap; headless advances its
    // simulated clock by exactly one frame (1 / frameRate).
    virtual void endFrame(double frameStartSeconds, int frameRate) = 0;
    virtual RenderDevice* renderDevice() = 0; // nullptr when nothing is drawn
    virtual AudioDevice* audioDevice() = 0;   // nullptr when silent
    // Opens a deferred audio device now (on the main thread, between frames); the device, or nullptr.
    virtual AudioDevice* openDeferredAudio() { return audioDevice(); }
    virtual Vec2 screenSize() const = 0; // logical pixels
    // App services.
    virtual std::string prefPath() = 0;
    virtual std::string systemLanguage() = 0; // "en", "zh-CN", "zh-TW", "ko", ... as the OS says
    virtual bool openUrl(const std::string& url) = 0;
    // Tests and the harness push synthetic input through the same path as real events.
    virtual void pushEvent(const PlatformEvent& e) = 0;
    // The window's place, to be restored at the next start; none without a window or in full screen.
    virtual std::optional<WindowPlacement> windowPlacement() const { return std::nullopt; }
    // Moves and sizes the window; a place on no display is refused (the window stays centred).
    virtual void setWindowPlacement(const WindowPlacement&) {}
    // Text entry for an input field: the on-screen keyboard or the input method, its candidate list
    // placed near `area` (logical screen pixels, origin bottom-left). TextInput and TextEditing events
    // arrive only while it is on.
    virtual void startTextInput(Rect area)
    {
        (void)area;
        textInputActive_ = true;
    }
    virtual void stopTextInput() { textInputActive_ = false; }
    bool isTextInputActive() const { return textInputActive_; }

protected:
    bool textInputActive_ = false;
};

std::unique_ptr<Backend> createSdlBackend(const BackendConfig& config);
std::unique_ptr<Backend> createHeadlessBackend(const BackendConfig& config);

} // namespace platform
