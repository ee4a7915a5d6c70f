#pragma once
// The headless backend: no window and no sound; a simulated clock that advances exactly one frame
// per endFrame, so runs are as fast as the CPU and repeatable. With offscreenRender it draws into
// an offscreen surface through SDL's software renderer, so screenshots work without a display.
#include "platform/engine/Backend.h"
#include "platform/engine/RingQueue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Renderer;

namespace platform {

class SdlRenderDevice;

class HeadlessBackend : public Backend
{
public:
    explicit HeadlessBackend(const BackendConfig& config);
    ~HeadlessBackend() override;

    const char* name() const override { return "headless"; }
    bool pollEvent(PlatformEvent& out) override;
    double nowSeconds() override { return now_; }
    void endFrame(double frameStartSeconds, int frameRate) override;
    RenderDevice* renderDevice() override;
    AudioDevice* audioDevice() override { return nullptr; }
    Vec2 screenSize() const override;
    std::string prefPath() override;
    std::string systemLanguage() override;
    // Nothing to open here: the address is recorded (see openedUrls) and reported as handled.
    bool openUrl(const std::string& url) override;
    void pushEvent(const PlatformEvent& e) override { events_.push_back(e); }

    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    std::uint64_t framesEnded() const { return frames_; }

private:
    BackendConfig config_;
    double now_ = 0;
    std::uint64_t frames_ = 0;
    RingQueue<PlatformEvent> events_; // a tap each frame allocates nothing
    std::vector<std::string> openedUrls_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> render_;
};

} // namespace platform
