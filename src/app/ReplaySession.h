#pragma once
// Recording a run to a replay file (--record) and playing one back (--replay): the backend is
// wrapped so input and clock are noted or served, the save folder starts as recorded, the record's
// clock follows the engine's, and a digest of the game after every fixed step is noted or checked.
// A replay that comes to another state reports the first fixed step where it diverged.
#include "app/ReplayFile.h"

#include <memory>
#include <string>

struct CommandLineOptions;
namespace platform {
class Backend;
class Engine;
} // namespace platform

class ReplaySession
{
public:
    static constexpr int kDivergedExitCode = 4;

    // Nothing to do without --record or --replay. Replay: reads the file and takes the recorded
    // seed, level, size and language into the options; a bad file sets `error`.
    static std::unique_ptr<ReplaySession> Create(CommandLineOptions& options, std::string& error);
    ~ReplaySession();

    bool Replaying() const { return _replaying; }
    std::uint64_t RecordedFrames() const { return _file.input.frames; }
    std::unique_ptr<platform::Backend> Wrap(std::unique_ptr<platform::Backend> backend);
    // Before the application starts: the save folder as recorded (or noted), the pinned clock, the
    // per-step digest.
    void Begin(platform::Engine& engine, const std::string& saveDir, std::uint32_t seed);
    // After the loop, while the application still stands: writes the replay, or compares.
    int Finish(int exitCode);

    // The state the digests cover, for tests: one number after a fixed step, and the final text.
    static std::uint32_t StepDigest();
    static std::string FinalDigest(std::uint64_t steps);

private:
    ReplaySession() = default;
    void onFixedStep();

    bool _replaying = false;
    std::string _path;
    ReplayFile _file;
    std::uint64_t _steps = 0;
    std::uint64_t _divergedAt = 0; // 1-based step, 0 while in step
    std::string _tempSaveDir;      // made for a replay without --save-dir, removed after
    platform::Engine* _engine = nullptr;
    class Probe;
};
