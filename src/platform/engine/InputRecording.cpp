/*
 * Writes input events as text lines and reads them back, and wraps a backend either to record its
 * events and clock readings or to play them back. Both wrappers count frames in endFrame, and that
 * count ties an event to its frame. The recording is held by reference, so it must outlive the
 * backend that uses it.
 */
#include "platform/engine/InputRecording.h"

#include <array>
#include <cstdio>
#include <sstream>

namespace platform {

namespace {
// Indexed by the PlatformEventType value, so the order must follow the enum. The names are also
// the stored text: renaming one makes lines written earlier undecodable.
constexpr std::array<const char*, 15> kTypeNames = {"None",
                                                    "Quit",
                                                    "PointerDown",
                                                    "PointerMove",
                                                    "PointerUp",
                                                    "Wheel",
                                                    "KeyDown",
                                                    "KeyUp",
                                                    "GamepadAdded",
                                                    "GamepadRemoved",
                                                    "GamepadButtonDown",
                                                    "GamepadButtonUp",
                                                    "WindowResized",
                                                    "WillEnterBackground",
                                                    "DidEnterForeground"};
// Catches a type added or removed at the end, but not two names swapped.
static_assert(kTypeNames.size() == static_cast<std::size_t>(PlatformEventType::DidEnterForeground) + 1);

// A window resized while replaying must not move what the recorded taps hit; quitting still works.
bool passesThroughReplay(PlatformEventType type)
{
    return type == PlatformEventType::Quit;
}
} // namespace

// The field order must match the reads in decodeEvent. Nine significant digits are enough to bring
// a float back exactly.
std::string encodeEvent(const PlatformEvent& e)
{
    char line[256];
    std::snprintf(line, sizeof line, "%s %d %.9g %.9g %.9g %.9g %d %d %d %d %d %d",
                  kTypeNames[static_cast<std::size_t>(e.type)], e.pointerId,
                  static_cast<double>(e.position.x), static_cast<double>(e.position.y),
                  static_cast<double>(e.delta.x), static_cast<double>(e.delta.y), e.isTouch ? 1 : 0,
                  static_cast<int>(e.key), e.gamepadId, e.button, e.width, e.height);
    return line;
}

// Writes to out only on success, so a bad line leaves the caller's event unchanged.
bool decodeEvent(std::string_view text, PlatformEvent& out)
{
    std::istringstream in{std::string(text)};
    std::string type;
    int touch = 0, key = 0;
    PlatformEvent e;
    if (!(in >> type >> e.pointerId >> e.position.x >> e.position.y >> e.delta.x >> e.delta.y >> touch >>
          key >> e.gamepadId >> e.button >> e.width >> e.height))
        return false;
    std::string rest;
    // Extra text after the twelfth field is refused, and so is a key outside the enum, since Input
    // uses the key as a bitset index.
    if (in >> rest || key < 0 || key >= static_cast<int>(Key::Count))
        return false;
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (type == kTypeNames[i]) {
            e.type = static_cast<PlatformEventType>(i);
            e.isTouch = touch != 0;
            e.key = static_cast<Key>(key);
            out = e;
            return true;
        }
    return false;
}

RecordingBackend::RecordingBackend(std::unique_ptr<Backend> inner, InputRecording& recording)
    : ForwardingBackend(std::move(inner)), recording_(recording)
{
}

bool RecordingBackend::pollEvent(PlatformEvent& out)
{
    if (!inner().pollEvent(out))
        return false;
    // Stamped with the number of frames ended so far: events polled before the first endFrame get
    // frame 0.
    recording_.events.push_back({recording_.frames, out});
    return true;
}

double RecordingBackend::nowSeconds()
{
    const double now = inner().nowSeconds();
    // Replay hands out one reading per call, so every call counts, even if two return the same
    // time.
    recording_.clock.push_back(now);
    return now;
}

void RecordingBackend::endFrame(double frameStartSeconds, int frameRate)
{
    inner().endFrame(frameStartSeconds, frameRate);
    ++recording_.frames;
}

ReplayBackend::ReplayBackend(std::unique_ptr<Backend> inner, const InputRecording& recording)
    : ForwardingBackend(std::move(inner)), recording_(recording)
{
}

bool ReplayBackend::pollEvent(PlatformEvent& out)
{
    // Empties the real queue on each call, dropping all but Quit, which goes ahead of recorded
    // events.
    while (inner().pollEvent(out))
        if (passesThroughReplay(out.type))
            return true;
    // With frame_ at 2, events of frames 0 and 2 come out one per call and one of frame 3 waits.
    if (nextEvent_ < recording_.events.size() && recording_.events[nextEvent_].frame <= frame_) {
        out = recording_.events[nextEvent_++].event;
        return true;
    }
    return false;
}

double ReplayBackend::nowSeconds()
{
    // Once the recorded readings run out, time comes from the wrapped backend.
    if (nextClock_ < recording_.clock.size())
        return recording_.clock[nextClock_++];
    return inner().nowSeconds();
}

void ReplayBackend::endFrame(double frameStartSeconds, int frameRate)
{
    inner().endFrame(frameStartSeconds, frameRate);
    // Makes the next frame's events due.
    ++frame_;
}

} // namespace platform
