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

// A backend that hands every call to the one it wraps; the two below change what they must.
class ForwardingBackend : public Backend
{
public:
    explicit ForwardingBackend(std::unique_ptr<Backend> inner) : inner_(std::move(inner)) {}
    const char* name() const override { return inner_->name(); }
    bool pollEvent(PlatformEvent& out) override { return inner_->pollEvent(out); }
    double nowSeconds() override { return inner_->nowSeconds(); }
    void endFrame(double frameStartSeconds, int frameRate) override
    {
        inner_->endFrame(frameStartSeconds, frameRate);
    }
    RenderDevice* renderDevice() override { return inner_->renderDevice(); }
    AudioDevice* audioDevice() override { return inner_->audioDevice(); }
    Vec2 screenSize() const override { return inner_->screenSize(); }
    std::string prefPath() override { return inner_->prefPath(); }
    std::string systemLanguage() override { return inner_->systemLanguage(); }
    bool openUrl(const std::string& url) override { return inner_->openUrl(url); }
    void pushEvent(const PlatformEvent& e) override { inner_->pushEvent(e); }
    std::optional<WindowPlacement> windowPlacement() const override { return inner_->windowPlacement(); }
    void setWindowPlacement(const WindowPlacement& p) override { inner_->setWindowPlacement(p); }

protected:
    Backend& inner() { return *inner_; }

private:
    std::unique_ptr<Backend> inner_;
};

// Notes every event and clock reading on its way to the engine.
class RecordingBackend final : public ForwardingBackend
{
public:
    RecordingBackend(std::unique_ptr<Backend> inner, InputRecording& recording);
    bool pollEvent(PlatformEvent& out) override;
    double nowSeconds() override;
    void endFrame(double frameStartSeconds, int frameRate) override;

private:
    InputRecording& recording_;
};

// Serves a recording: its events on their frames and its clock readings in order. The wrapped
// backend's own input is dropped but for quitting; events pushed by code (a bot) are dropped too,
// since the recording already holds them.
class ReplayBackend final : public ForwardingBackend
{
public:
    ReplayBackend(std::unique_ptr<Backend> inner, const InputRecording& recording);
    bool pollEvent(PlatformEvent& out) override;
    double nowSeconds() override;
    void endFrame(double frameStartSeconds, int frameRate) override;
    bool openUrl(const std::string&) override { return false; }
    void pushEvent(const PlatformEvent&) override {}

private:
    const InputRecording& recording_;
    std::size_t nextEvent_ = 0;
    std::size_t nextClock_ = 0;
    std::uint64_t frame_ = 0;
};

} // namespace platform
