#pragma once
// Recording and replaying what a run's outcome depends on from outside: every input event with the
// frame it arrived in, and every reading of the clock. RecordingBackend wraps the real backend and
// notes both; ReplayBackend wraps one and serves the noted ones instead of the real input and clock
// (a window's close still quits), so the same frames see the same events and the same times.
#include "platform/engine/Backend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RecordedEvent
{
    std::uint64_t frame = 0; // frames ended before it arrived
    PlatformEvent event;
};

struct InputRecording
{
    std::vector<RecordedEvent> events;
    std::vector<double> clock; // every nowSeconds() the engine read, in order
    std::uint64_t frames = 0;  // frames ended
};

// One event as a line of text ("PointerDown 0 120.5 300 0 0 1 0 0 0 0 0") and back.
std::string encodeEvent(const PlatformEvent& e);
bool decodeEvent(std::string_view text, PlatformEvent& out);

// Forwards everything to the wrapped backend and notes events and clock readings.
class RecordingBackend final : public Backend
{
public:
    RecordingBackend(std::unique_ptr<Backend> inner, InputRecording& recording);
    const char* name() const override { return inner_->name(); }
    bool pollEvent(PlatformEvent& out) override;
    double nowSeconds() override;
    void endFrame(double frameStartSeconds, int frameRate) override;
    RenderDevice* renderDevice() override { return inner_->renderDevice(); }
    AudioDevice* audioDevice() override { return inner_->audioDevice(); }
    AudioDevice* openDeferredAudio() override { return inner_->openDeferredAudio(); }
    Vec2 screenSize() const override { return inner_->screenSize(); }
    std::string prefPath() override { return inner_->prefPath(); }
    std::string systemLanguage() override { return inner_->systemLanguage(); }
    bool openUrl(const std::string& url) override { return inner_->openUrl(url); }
    void pushEvent(const PlatformEvent& e) override { inner_->pushEvent(e); }
    std::optional<WindowPlacement> windowPlacement() const override { return inner_->windowPlacement(); }
    void setWindowPlacement(const WindowPlacement& p) override { inner_->setWindowPlacement(p); }

private:
    std::unique_ptr<Backend> inner_;
    InputRecording& recording_;
};

// Serves a recording: its events on their frames and its clock readings in order. The wrapped
// backend's own input is dropped but for quitting; events pushed by code (a bot) are dropped too,
// since the recording already holds them.
class ReplayBackend final : public Backend
{
public:
    ReplayBackend(std::unique_ptr<Backend> inner, const InputRecording& recording);
    const char* name() const override { return inner_->name(); }
    bool pollEvent(PlatformEvent& out) override;
    double nowSeconds() override;
    void endFrame(double frameStartSeconds, int frameRate) override;
    RenderDevice* renderDevice() override { return inner_->renderDevice(); }
    AudioDevice* audioDevice() override { return inner_->audioDevice(); }
    AudioDevice* openDeferredAudio() override { return inner_->openDeferredAudio(); }
    Vec2 screenSize() const override { return inner_->screenSize(); }
    std::string prefPath() override { return inner_->prefPath(); }
    std::string systemLanguage() override { return inner_->systemLanguage(); }
    bool openUrl(const std::string&) override { return false; }
    void pushEvent(const PlatformEvent&) override {}
    std::optional<WindowPlacement> windowPlacement() const override { return inner_->windowPlacement(); }
    void setWindowPlacement(const WindowPlacement& p) override { inner_->setWindowPlacement(p); }
    std::uint64_t framesEnded() const { return frame_; }

private:
    std::unique_ptr<Backend> inner_;
    const InputRecording& recording_;
    std::size_t nextEvent_ = 0;
    std::size_t nextClock_ = 0;
    std::uint64_t frame_ = 0;
};

} // namespace platform
