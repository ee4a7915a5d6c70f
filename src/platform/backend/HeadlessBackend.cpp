/*
 * Runs the engine without a window. Events come from a queue that pushEvent fills, and time moves
 * only when a frame ends. The constructor may chain a surface, a software renderer and a render
 * device, each built on the one before; if that is not asked for or fails, renderDevice returns
 * null.
 */
#include "platform/backend/HeadlessBackend.h"

#include "platform/backend/SdlCommon.h"
#include "platform/backend/SdlRenderDevice.h"
#include "platform/engine/Log.h"

namespace platform {

std::unique_ptr<Backend> createHeadlessBackend(const BackendConfig& config)
{
    return std::make_unique<HeadlessBackend>(config);
}

HeadlessBackend::HeadlessBackend(const BackendConfig& config) : config_(config)
{
    if (!config_.offscreenRender)
        return;
    // The software renderer on a plain surface needs no video driver at all.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ != nullptr)
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // A failed surface ends up here too, since renderer_ then stays null. A surface that was
    // created is left for the destructor.
    if (renderer_ == nullptr) {
        logf("headless: no offscreen renderer: %s", SDL_GetError());
        return;
    }
    render_ = std::make_unique<SdlRenderDevice>(renderer_, config_.width, config_.height);
}

HeadlessBackend::~HeadlessBackend()
{
    // Torn down in reverse order of construction: the device uses the renderer, which draws into
    // the surface.
    render_.reset();
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr)
        SDL_FreeSurface(surface_);
}

bool HeadlessBackend::pollEvent(PlatformEvent& out)
{
    // An empty queue leaves out untouched.
    if (events_.empty())
        return false;
    out = events_.front();
    events_.pop_front();
    return true;
}

void HeadlessBackend::endFrame(double /*frameStartSeconds*/, int frameRate)
{
    ++frames_;
    // At 50 frames per second the clock gains 0.02 s; a rate of zero or less counts as 60.
    now_ += 1.0 / (frameRate > 0 ? frameRate : 60);
}

RenderDevice* HeadlessBackend::renderDevice()
{
    return render_.get();
}

Vec2 HeadlessBackend::screenSize() const
{
    return {static_cast<float>(config_.width), static_cast<float>(config_.height)};
}

std::string HeadlessBackend::prefPath()
{
    return sdl::prefPath(config_);
}

std::string HeadlessBackend::systemLanguage()
{
    return sdl::systemLanguage(config_);
}

bool HeadlessBackend::openUrl(const std::string& url)
{
    logf("headless: open url %s", url.c_str());
    openedUrls_.push_back(url);
    return true;
}

} // namespace platform
