/*
 * Opens one SDL window with a renderer, turns SDL's events into PlatformEvents and paces the
 * frames. start() sets up in a fixed order: hints, a child process that asks for the GL renderer's
 * name, SDL itself, the window, the renderer that the answer calls for, then the render and audio
 * devices. The destructor undoes whatever part of that was reached. pollEvent() hands out events
 * queued by pushEvent() before SDL's own, which go through translate(). Pointer positions
 * translated from SDL are in the config's logical size, with the mouse as pointer 0 and fingers
 * numbered from 1.
 */
#include "platform/backend/SdlBackend.h"

#include "platform/backend/SdlAudioDevice.h"
#include "platform/backend/SdlCommon.h"
#include "platform/backend/SdlRenderDevice.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

std::unique_ptr<Backend> createSdlBackend(const BackendConfig& config)
{
    return SdlBackend::create(config);
}

std::unique_ptr<SdlBackend> SdlBackend::create(const BackendConfig& config)
{
    auto b = std::make_unique<SdlBackend>(Token{}, config);
    // A failed start() may leave SDL running or a window open; destroying b here runs the
    // destructor, which releases just the parts that were reached.
    if (!b->start())
        return nullptr;
    return b;
}

SdlBackend::SdlBackend(Token, const BackendConfig& config) : config_(config) {}

namespace {

// Opens a hidden GL window in a forked child and reads GL_RENDERER back through a pipe.
class GlProbe
{
public:
    GlProbe() = default;
    GlProbe(const GlProbe&) = delete;
    GlProbe& operator=(const GlProbe&) = delete;
    // Runs finish() on the early returns of start() too, so no child is left unreaped and no pipe
    // end stays open.
    ~GlProbe() { finish(); }

    // Must run before this process calls SDL_Init, so that the child inherits no display
    // connection or SDL threads. When the pipe or the fork fails, pid_ stays negative and
    // started() reports false.
    void start()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        // Empties the stdio buffers first, so the child does not start with a copy of output still
        // waiting to be written.
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return;
        }
        if (pid_ == 0) {
            ::close(fds[0]);
            std::string name = query();
            // A renderer name is far shorter than a pipe's buffer, so this write does not wait for
            // the parent to read.
            ssize_t written = ::write(fds[1], name.data(), name.size());
            (void)written;
            ::_exit(0); // no atexit handlers, no SDL_Quit: the parent owns the display connection
        }
        ::close(fds[1]);
        // The parent has closed its own write end by now; while that stayed open, read() in
        // finish() would never see the end of the data.
        fd_ = fds[0];
    }
    bool started() const { return pid_ > 0; }
    // The renderer's name, "" when the child could not tell within two seconds.
    std::string finish()
    {
        std::string out;
        if (fd_ >= 0) {
            char buf[256];
            pollfd p{fd_, POLLIN, 0};
            // The loop ends when read() returns 0, which happens once the child exits and its
            // write end closes. The two seconds apply to each wait, not to the whole loop.
            while (::poll(&p, 1, 2000) > 0) {
                ssize_t n = ::read(fd_, buf, sizeof buf);
                if (n <= 0)
                    break;
                out.append(buf, static_cast<std::size_t>(n));
            }
            ::close(fd_);
            fd_ = -1;
        }
        if (pid_ > 0) {
            // A result of 0 means the child still runs, perhaps stuck in a driver. It is killed,
            // and the second waitpid() reaps it so that no zombie remains.
            if (::waitpid(pid_, nullptr, WNOHANG) == 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
            }
            // Makes a second call do nothing: the destructor calls finish() again after start()
            // has already collected the name. It also turns started() false.
            pid_ = -1;
        }
        return out;
    }

private:
    // Runs in the child only. Each failure gives an empty name, and nothing is released because
    // the child's exit gives it all back.
    static std::string query()
    {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return {};
        SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (w == nullptr)
            return {};
        SDL_GLContext context = SDL_GL_CreateContext(w);
        if (context == nullptr)
            return {};
        using GetString = const unsigned char* (*)(unsigned int);
        // Fetched through SDL at run time, so the program needs no link to a GL library. The call
        // needs the context made current by SDL_GL_CreateContext above.
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned int kGlRenderer = 0x1F01;
        const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
        return name != nullptr ? reinterpret_cast<const char*>(name) : std::string();
    }

    pid_t pid_ = -1;
    int fd_ = -1;
};

// A render node or card of the kernel's DRM, or NVIDIA's own device.
bool gpuDevicePresent()
{
#ifdef __EMSCRIPTEN__
    // A browser shows no devices; its WebGL draws the frame at the screen's own pixel density.
    return true;
#endif
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec))
        return true;
    // A missing or unreadable /dev/dri sets ec instead of throwing, which ends the loop and counts
    // as no GPU.
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // rfind with position 0 tests for a prefix: "renderD128" and "card0" match, while
        // "by-path" does not.
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0)
            return true;
    }
    return false;
}

} // namespace

// Compares in lower case and anywhere in the name, so "llvmpipe (LLVM, 256 bits)" matches. An
// empty name matches nothing, and start() then goes on to try the GPU.
bool SdlBackend::isSoftwareRasteriser(const std::string& glRenderer)
{
    std::string lower;
    for (char c : glRenderer)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos)
            return true;
    return false;
}

bool SdlBackend::start()
{
    // One press is one pointer: no mouse events made from touches, nor touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Read when a texture is created, so it has to be set before the render device makes one; "1"
    // asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A software renderer should not pull in OpenGL to present its framebuffer.
    if (config_.softwareRenderer)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Which GL this display has is asked in a child process while this one starts: a software GL
    // loaded here would keep its threads and memory even after its renderer is gone.
    GlProbe probe;
    // Without a GPU device node any GL here is Mesa's software one: no need to ask.
    const bool noGpu = !config_.softwareRenderer && !config_.gpuRenderer && !gpuDevicePresent();
    // Both config flags settle the choice by themselves, and so does a missing device node, so the
    // cost of a child process is paid only when the answer is open.
    if (!config_.softwareRenderer && !config_.gpuRenderer && !noGpu)
        probe.start();
    Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (SDL_Init(systems) != 0) {
        logf("sdl: cannot start: %s", SDL_GetError());
        return false;
    }
    // Set as soon as SDL_Init succeeds, so the destructor calls SDL_Quit even if a later step
    // fails.
    sdlInit_ = true;
    // Kept apart from the main SDL_Init so that a machine without working gamepad support still
    // gets its window.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        logf("sdl: no gamepad support: %s", SDL_GetError());

    // In a browser SDL's software renderer writes a surface of the window's size into the canvas,
    // which a high-density display makes larger: only its top-left would be drawn. The CPU
    // compositor draws at the logical size anyway; the page scales the canvas up instead.
    bool highDensity = true;
#ifdef __EMSCRIPTEN__
    highDensity = !config_.softwareRenderer;
#endif
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config_.width, config_.height,
                               SDL_WINDOW_RESIZABLE | (highDensity ? SDL_WINDOW_ALLOW_HIGHDPI : 0) |
                                   (config_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (window_ == nullptr) {
        logf("sdl: cannot open a window: %s", SDL_GetError());
        return false;
    }
    bool software = config_.softwareRenderer;
    if (noGpu) {
        logf("sdl: no GPU device (/dev/dri, /dev/nvidia0): using the CPU compositor (--gpu forces GL)");
        software = true;
    } else if (probe.started()) {
        // Collected only now, so the child worked while SDL and the window were starting. This can
        // wait for the child, but the time limit in finish() keeps a silent one from holding up
        // the start for good.
        const std::string gl = probe.finish();
        if (isSoftwareRasteriser(gl)) {
            logf("sdl: the GL renderer '%s' draws on the CPU: using the CPU compositor (--gpu forces GL)",
                 gl.c_str());
            software = true;
        } else {
            logf("sdl: GL renderer '%s': drawing through the GPU", gl.empty() ? "?" : gl.c_str());
        }
    }
    // Repeated because the probe may have chosen software after the first hint was set; it must be
    // in place before the software renderer presents through the window's framebuffer.
    if (software)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!software) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (renderer_ == nullptr)
            logf("sdl: no hardware renderer (%s), using the software one", SDL_GetError());
    }
    // Reached both when software was chosen and when the accelerated renderer could not be made,
    // so software_ tells what is in use rather than what was asked for.
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        software_ = true;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // SDL now scales and letterboxes drawing to the window and converts mouse events to logical
    // coordinates. translate() relies on this and does no conversion of its own for the mouse.
    SDL_RenderSetLogicalSize(renderer_, config_.width, config_.height);
    logf("sdl: window %dx%d, renderer %s", config_.width, config_.height, info.name ? info.name : "?");

    // Desktop SDL starts with text input on; an input method should show only for an input field.
    SDL_StopTextInput();
    render_ = std::make_unique<SdlRenderDevice>(renderer_, config_.width, config_.height);
    // With deferAudio set, the device is left to openDeferredAudio(). A failed open leaves audio_
    // null and does not fail the start.
    if (config_.audio && !config_.deferAudio)
        audio_ = SdlAudioDevice::open();
    // The zero point of nowSeconds(), so time spent on the setup above is not counted.
    startCounter_ = SDL_GetPerformanceCounter();
    counterFrequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    return true;
}

SdlBackend::~SdlBackend()
{
    // The order matters: the render device works on renderer_, so it goes first, then the renderer
    // before its window, and SDL_Quit after everything that still needs SDL.
    audio_.reset();
    render_.reset();
    for (SDL_GameController* gc : pads_)
        SDL_GameControllerClose(gc);
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    if (sdlInit_)
        SDL_Quit();
}

bool SdlBackend::pollEvent(PlatformEvent& out)
{
    if (!pushed_.empty()) {
        out = pushed_.front();
        pushed_.pop_front();
        return true;
    }
    SDL_Event e;
    // Events that translate() drops are skipped within the same call, so false means that the
    // queue is empty and not merely that one event was of no use.
    while (SDL_PollEvent(&e))
        if (translate(e, out))
            return true;
    return false;
}

// Slot i is reported as i + 1, since 0 is the mouse. With fingers A and B down as 1 and 2, lifting
// A frees slot 0, and a new finger C then becomes 1 while B stays 2. Returns -1 for an unknown
// finger when allocate is false.
int SdlBackend::fingerSlot(SDL_FingerID id, bool allocate)
{
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].used && fingers_[i].id == id)
            return static_cast<int>(i) + 1;
    if (!allocate)
        return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i].used) {
            fingers_[i] = {id, true};
            return static_cast<int>(i) + 1;
        }
    fingers_.push_back({id, true});
    return static_cast<int>(fingers_.size());
}

// Only marks the slot free. Erasing it would shift the later slots and change the numbers of
// fingers still held down.
void SdlBackend::releaseFinger(SDL_FingerID id)
{
    for (auto& f : fingers_)
        if (f.used && f.id == id)
            f.used = false;
}

bool SdlBackend::translate(const SDL_Event& e, PlatformEvent& out)
{
    // Clears what the caller's last event left behind, as each case fills only the fields it
    // needs. It is cleared even when false is returned.
    out = PlatformEvent{};
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        out.type = PlatformEventType::Quit;
        return true;
    case SDL_APP_WILLENTERBACKGROUND:
        out.type = PlatformEventType::WillEnterBackground;
        return true;
    case SDL_APP_DIDENTERFOREGROUND:
        out.type = PlatformEventType::DidEnterForeground;
        return true;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            out.type = PlatformEventType::WindowResized;
            out.width = e.window.data1;
            out.height = e.window.data2;
            return true;
        }
        return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID)
            return false; // made from a touch, which we already get
        // Left, right and middle become 0, 1 and 2; other buttons get -1 and are dropped below.
        int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                     : e.button.button == SDL_BUTTON_RIGHT  ? 1
                     : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
        if (button < 0)
            return false;
        out.type =
            e.type == SDL_MOUSEBUTTONDOWN ? PlatformEventType::PointerDown : PlatformEventType::PointerUp;
        out.pointerId = 0;
        out.button = button;
        // The renderer has already turned these into logical coordinates.
        out.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        return true;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        out.type = PlatformEventType::PointerMove;
        out.pointerId = 0;
        out.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        out.delta = {static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)};
        return true;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID)
            return false;
        // With flipped ("natural") scrolling SDL reports the values the other way round; the sign
        // restores one meaning, so a preciseY of -1.5 comes out as 1.5.
        float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        out.type = PlatformEventType::Wheel;
        out.delta = {e.wheel.preciseX * sign, e.wheel.preciseY * sign};
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
            return false; // made from the mouse, which we already get
        // Only a finger-down may take a new slot. A motion or lift from a finger whose press was
        // not seen gets -1 and is dropped.
        int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0)
            return false;
        // The slot number was read above, so the PointerUp still carries it although the slot is
        // free again.
        if (e.type == SDL_FINGERUP)
            releaseFinger(e.tfinger.fingerId);
        out.type = e.type == SDL_FINGERDOWN ? PlatformEventType::PointerDown
                   : e.type == SDL_FINGERUP ? PlatformEventType::PointerUp
                                            : PlatformEventType::PointerMove;
        out.pointerId = slot;
        out.isTouch = true;
        // The renderer maps finger positions onto its logical viewport, normalised to 0..1.
        out.position = {e.tfinger.x * static_cast<float>(config_.width),
                        e.tfinger.y * static_cast<float>(config_.height)};
        // Deltas are normalised like the positions: with a logical width of 1280, a dx of 0.25 is
        // a move of 320.
        out.delta = {e.tfinger.dx * static_cast<float>(config_.width),
                     e.tfinger.dy * static_cast<float>(config_.height)};
        return true;
    }
    case SDL_TEXTINPUT:
        out.type = PlatformEventType::TextInput;
        out.text = e.text.text;
        return !out.text.empty();
    case SDL_TEXTEDITING:
        // An empty text is passed on here, unlike for TextInput, because it tells that the
        // composition was cleared.
        out.type = PlatformEventType::TextEditing;
        out.text = e.edit.text;
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Holding a key gives one KeyDown, without the system's auto-repeat.
        if (e.key.repeat != 0)
            return false;
        out.type = e.type == SDL_KEYDOWN ? PlatformEventType::KeyDown : PlatformEventType::KeyUp;
        out.key = sdl::mapKey(e.key.keysym.sym, e.key.keysym.scancode);
        return out.key != Key::Unknown;
    case SDL_CONTROLLERDEVICEADDED: {
        // For an added device, which is an index into the present device list; for removal and
        // button events it is the instance id. The instance id is therefore looked up here, so
        // that all gamepad events carry the same number.
        SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
        if (gc == nullptr)
            return false;
        pads_.push_back(gc);
        out.type = PlatformEventType::GamepadAdded;
        out.gamepadId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* gc) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc)) == e.cdevice.which;
        });
        if (it != pads_.end()) {
            SDL_GameControllerClose(*it);
            pads_.erase(it);
        }
        // Reported even if the pad is not in pads_, for example when opening it had failed.
        out.type = PlatformEventType::GamepadRemoved;
        out.gamepadId = e.cdevice.which;
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? PlatformEventType::GamepadButtonDown
                                                      : PlatformEventType::GamepadButtonUp;
        out.gamepadId = e.cbutton.which;
        out.button = e.cbutton.button;
        return true;
    default:
        return false;
    }
}

double SdlBackend::nowSeconds()
{
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) / counterFrequency_;
}

void SdlBackend::endFrame(double frameStartSeconds, int frameRate)
{
#ifdef __EMSCRIPTEN__
    // The page calls each frame on the display's refresh; waiting here would stall it.
    frameRate = 0;
#endif
    if (frameRate <= 0)
        return;
    // The target counts from the frame's start, so the time spent on the frame is taken off the
    // wait. A frame that ran late leaves the loop at once.
    const double target = frameStartSeconds + 1.0 / frameRate;
    // Sleep most of the wait, then yield the last millisecond or so for a steadier cap.
    for (;;) {
        double remaining = target - nowSeconds();
        if (remaining <= 0)
            break;
        // SDL_Delay may oversleep, so a millisecond is held back: with 10.5 ms remaining it sleeps
        // 9 ms, and once 2 ms or less remain it only yields and checks again.
        if (remaining > 0.002)
            SDL_Delay(static_cast<Uint32>((remaining - 0.001) * 1000.0));
        else
            SDL_Delay(0);
    }
}

RenderDevice* SdlBackend::renderDevice()
{
    return render_.get();
}

AudioDevice* SdlBackend::audioDevice()
{
    return audio_.get();
}

AudioDevice* SdlBackend::openDeferredAudio()
{
    // audioTried_ allows a single attempt, so a machine without sound is not asked again on each
    // call. Without deferAudio this just returns what start() opened, or null.
    if (config_.audio && config_.deferAudio && !audio_ && !audioTried_) {
        audioTried_ = true;
        audio_ = SdlAudioDevice::open();
    }
    return audio_.get();
}

// The logical size from the config, which does not change when the window is resized.
Vec2 SdlBackend::screenSize() const
{
    return {static_cast<float>(config_.width), static_cast<float>(config_.height)};
}

std::string SdlBackend::prefPath()
{
    return sdl::prefPath(config_);
}

std::string SdlBackend::systemLanguage()
{
    return sdl::systemLanguage(config_);
}

bool SdlBackend::openUrl(const std::string& url)
{
    if (SDL_OpenURL(url.c_str()) != 0) {
        logf("sdl: cannot open %s: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

void SdlBackend::pushEvent(const PlatformEvent& e)
{
    pushed_.push_back(e);
}

// Gives nothing while the window is fullscreen or maximised, since its size then comes from the
// display. The fullscreen-desktop flag includes the SDL_WINDOW_FULLSCREEN bit, so the one test
// covers both modes.
std::optional<WindowPlacement> SdlBackend::windowPlacement() const
{
    if (window_ == nullptr ||
        (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0)
        return std::nullopt;
    WindowPlacement p;
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
    return p;
}

void SdlBackend::setWindowPlacement(const WindowPlacement& p)
{
    if (window_ == nullptr || config_.fullscreen || p.width < 160 || p.height < 160)
        return;
    // Only a place whose top-left corner lies on a display now attached: a monitor unplugged since
    // must not leave the window out of sight.
    bool onDisplay = false;
    for (int i = 0; i < SDL_GetNumVideoDisplays() && !onDisplay; ++i) {
        SDL_Rect bounds;
        // The right and bottom edges are outside: on a 1920x1080 display at 0,0 an x of 1919
        // passes and 1920 does not. Up to twice the display's size is accepted, so a width of 3840
        // passes there and 3841 fails.
        onDisplay = SDL_GetDisplayBounds(i, &bounds) == 0 && p.x >= bounds.x && p.y >= bounds.y &&
                    p.x < bounds.x + bounds.w && p.y < bounds.y + bounds.h && p.width <= bounds.w * 2 &&
                    p.height <= bounds.h * 2;
    }
    if (!onDisplay) {
        logf("sdl: saved window place %d,%d %dx%d is on no display; keeping the centred window", p.x, p.y,
             p.width, p.height);
        return;
    }
    SDL_SetWindowSize(window_, p.width, p.height);
    SDL_SetWindowPosition(window_, p.x, p.y);
}

void SdlBackend::startTextInput(Rect area)
{
    Backend::startTextInput(area);
    // Window coordinates, top-left origin; the logical size is scaled to the window.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = config_.width > 0 ? static_cast<float>(ww) / static_cast<float>(config_.width) : 1;
    float sy = config_.height > 0 ? static_cast<float>(wh) / static_cast<float>(config_.height) : 1;
    // The area's y counts up from the bottom, so it is flipped to find the top edge. With a
    // logical height of 720 in a window 1440 high, y 100 and h 40 give (720 - 100 - 40) * 2 =
    // 1160.
    SDL_Rect r{static_cast<int>(area.x * sx),
               static_cast<int>((static_cast<float>(config_.height) - area.y - area.h) * sy),
               static_cast<int>(area.w * sx), static_cast<int>(area.h * sy)};
    // Set before text input starts, so that an input method opens beside the field from the
    // beginning.
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

void SdlBackend::stopTextInput()
{
    Backend::stopTextInput();
    SDL_StopTextInput();
}

} // namespace platform
