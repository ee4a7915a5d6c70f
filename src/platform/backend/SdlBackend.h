#pragma once
// The window backend: an SDL window with a hardware renderer (software when asked or as a fallback),
// letterboxed to the logical size; the mouse and fingers become pointer events.
#include "platform/engine/Backend.h"
#include "platform/engine/RingQueue.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {

class SdlRenderDevice;
class SdlAudioDevice;

class SdlBackend : public Backend
{
public:
    // nullptr (after logging why) when SDL or the window cannot start.
    static std::unique_ptr<SdlBackend> create(const BackendConfig& config);
    ~SdlBackend() override;

    const char* name() const override { return "sdl"; }
    bool pollEvent(PlatformEvent& out) override;
    double nowSeconds() override;
    void endFrame(double frameStartSeconds, int frameRate) override;
    RenderDevice* renderDevice() override;
    AudioDevice* audioDevice() override;
    AudioDevice* openDeferredAudio() override;
    Vec2 screenSize() const override;
    std::string prefPath() override;
    std::string systemLanguage() override;
    bool openUrl(const std::string& url) override;
    void pushEvent(const PlatformEvent& e) override;
    std::optional<WindowPlacement> windowPlacement() const override;
    void setWindowPlacement(const WindowPlacement& placement) override;
    void startTextInput(Rect area) override;
    void stopTextInput() override;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool softwareRenderer() const { return software_; }

    struct Token
    {
    private:
        friend class SdlBackend;
        Token() = default;
    };
    SdlBackend(Token, const BackendConfig& config);

    // True for the GL_RENDERER names of Mesa's CPU rasterisers.
    static bool isSoftwareRasteriser(const std::string& glRenderer);

private:
    bool start();
    // Turns one SDL event into ours; false for events we drop.
    bool translate(const SDL_Event& e, PlatformEvent& out);
    int fingerSlot(SDL_FingerID id, bool allocate);
    void releaseFinger(SDL_FingerID id);

    BackendConfig config_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    bool sdlInit_ = false;
    std::unique_ptr<SdlRenderDevice> render_;
    std::unique_ptr<SdlAudioDevice> audio_;
    bool audioTried_ = false;
    RingQueue<PlatformEvent> pushed_; // a bot's tap each frame allocates nothing
    // SDL finger ids are arbitrary; the game sees 1, 2, ... reused once a finger lifts.
    struct FingerSlot
    {
        SDL_FingerID id;
        bool used;
    };
    std::vector<FingerSlot> fingers_;
    std::vector<SDL_GameController*> pads_;
    Uint64 startCounter_ = 0;
    double counterFrequency_ = 1;
};

} // namespace platform
