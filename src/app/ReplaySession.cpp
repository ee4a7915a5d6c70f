/*
 * Records a run or plays one back and checks that it comes out the same. Create settles the
 * options, Wrap puts a recording or replaying backend around the real one, and Begin handles the
 * save files, ties the clock to the engine and adds a probe. The probe calls onFixedStep, which
 * stores a digest of the game state or compares it with the recorded one. Finish writes the file
 * or gives the verdict as an exit code.
 */
#include "app/ReplaySession.h"

#include "app/CommandLine.h"
#include "app/ProcedureMain.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/framework/ProcedureComponent.h"
#include "play/Ball.h"
#include "play/BallController.h"
#include "play/ScoreComponent.h"
#include "play/SurvivalGame.h"
#include "play/TargetComponent.h"
#include "shell/GameEntry.h"
#include "shell/TimeUtility.h"
#include "shell/UserData.h"
#include "shell/UserDataComponent.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The 32-bit FNV-1a hash. Its result depends on the order of the add calls as well as on the
// values.
struct Fnv
{
    std::uint32_t h = 2166136261u;
    // Takes the eight bytes by shifting, lowest first, so the result does not depend on the
    // machine's byte order.
    void add(std::int64_t v)
    {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<std::uint32_t>((v >> (i * 8)) & 0xff);
            h *= 16777619u;
        }
    }
    void add(const std::string& s)
    {
        for (unsigned char c : s) {
            h ^= c;
            h *= 16777619u;
        }
    }
};

// Null when there is no procedure component, when another procedure is running or when the current
// game is of another type.
SurvivalGame* currentGame()
{
    auto* procedures = GameEntry::Procedure();
    auto* main =
        procedures != nullptr ? dynamic_cast<ProcedureMain*>(procedures->CurrentProcedure()) : nullptr;
    return main != nullptr ? dynamic_cast<SurvivalGame*>(main->CurrentGame()) : nullptr;
}

// Files of the save folder a run starts from; temporary and log files are not part of it.
bool isSaveFile(const fs::path& p)
{
    // Recording and replaying use the same rule, so a replay clears the same kinds of file that a
    // recording collects.
    const std::string name = p.filename().string();
    return p.extension() != ".tmp" && name != "analytics.jsonl" && name != "Window.txt";
}

} // namespace

class ReplaySession::Probe final : public platform::Component
{
public:
    // The probe keeps only a reference, so the session must outlive it.
    explicit Probe(ReplaySession& session) : _session(session) { wantsFixedUpdate_ = true; }
    void fixedUpdate(float) override { _session.onFixedStep(); }

private:
    ReplaySession& _session;
};

// A null result with no error text means neither a recording nor a replay was asked for; with a
// text, the replay could not be prepared. When both paths are given, the replay wins.
std::unique_ptr<ReplaySession> ReplaySession::Create(CommandLineOptions& options, std::string& error)
{
    if (options.recordPath.empty() && options.replayPath.empty())
        return nullptr;
    std::unique_ptr<ReplaySession> s(new ReplaySession);
    if (!options.replayPath.empty()) {
        s->_replaying = true;
        s->_path = options.replayPath;
        error = readReplayFile(s->_path, s->_file);
        if (!error.empty())
            return nullptr;
        // The recorded values replace those of the command line, since a different seed, level or
        // size would lead to a different run.
        options.seed = s->_file.seed;
        options.level = s->_file.level;
        options.width = s->_file.width;
        options.height = s->_file.height;
        options.lang = s->_file.lang;
        options.autoplay = false; // the recorded input holds the bot's taps
        options.frames = s->_file.input.frames;
        if (options.saveDir.empty()) {
            // mkdtemp replaces the X signs in place, so pattern then holds the real folder name.
            std::string pattern = (fs::temp_directory_path() / "marble-replay-XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr) {
                error = "cannot make a save folder for the replay";
                return nullptr;
            }
            // Remembered separately so that the destructor deletes only a folder made here, not
            // one the user named.
            s->_tempSaveDir = options.saveDir = pattern;
        }
    } else {
        s->_path = options.recordPath;
        s->_file.seed = options.seed;
        s->_file.level = options.level;
        s->_file.width = options.width;
        s->_file.height = options.height;
        s->_file.lang = options.lang;
    }
    return s;
}

ReplaySession::~ReplaySession()
{
    // The provider set in Begin refers to the engine, so it must not stay behind after the
    // session.
    TimeUtility::SetNowProvider(nullptr);
    if (!_tempSaveDir.empty()) {
        // With an error code remove_all does not report failures by throwing, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(_tempSaveDir, ec);
    }
}

std::unique_ptr<platform::Backend> ReplaySession::Wrap(std::unique_ptr<platform::Backend> backend)
{
    if (_replaying)
        return std::make_unique<platform::ReplayBackend>(std::move(backend), _file.input);
    return std::make_unique<platform::RecordingBackend>(std::move(backend), _file.input);
}

// A replay replaces the folder's save files with the recorded ones; a recording copies them into
// _file. Either has to happen before the run changes those files.
void ReplaySession::Begin(platform::Engine& engine, const std::string& saveDir, std::uint32_t seed)
{
    _engine = &engine;
    if (!_replaying)
        _file.seed = seed;
    std::error_code ec;
    if (_replaying) {
        for (const auto& entry : fs::directory_iterator(saveDir, ec))
            if (entry.is_regular_file() && isSaveFile(entry.path()))
                fs::remove(entry.path(), ec);
        for (const auto& [name, bytes] : _file.saveFiles)
            std::ofstream(fs::path(saveDir) / name, std::ios::binary) << bytes;
    } else {
        // Read before the provider is replaced below, so this is the time from before the session
        // takes over the clock.
        _file.startClock = TimeUtility::GetNowTotalSeconds();
        for (const auto& entry : fs::directory_iterator(saveDir, ec))
            if (entry.is_regular_file() && isSaveFile(entry.path())) {
                std::ifstream in(entry.path(), std::ios::binary);
                _file.saveFiles[entry.path().filename().string()] =
                    std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
    }
    // The record's clock runs with the engine's, so lives, tasks and days come out the same.
    const double start = _file.startClock;
    // A start of 1000 and 2.5 engine seconds give the time for 1002.5. The start is copied, but
    // the engine is held by reference and must stay alive.
    TimeUtility::SetNowProvider(
        [start, &engine] { return TimeUtility::GetSecondDataTime(start + engine.time().unscaledTime); });
    engine.scene().create("ReplayProbe").addComponent<Probe>(*this);
}

void ReplaySession::onFixedStep()
{
    const std::uint32_t digest = StepDigest();
    ++_steps;
    if (!_replaying) {
        _file.stepDigests.push_back(digest);
        return;
    }
    // Only the first divergence is reported. Zero can mean "none" because steps are counted from
    // 1.
    if (_divergedAt != 0)
        return;
    const bool beyond = _steps > _file.stepDigests.size();
    // Step n is compared with entry n - 1. The beyond test comes first, so the index never passes
    // the end.
    if (beyond || _file.stepDigests[_steps - 1] != digest) {
        _divergedAt = _steps;
        if (beyond)
            platform::logf("replay: diverged at fixed step %llu (the recording ended after %zu steps)",
                           static_cast<unsigned long long>(_steps), _file.stepDigests.size());
        else
            platform::logf("replay: diverged at fixed step %llu (digest %08x, recorded %08x)",
                           static_cast<unsigned long long>(_steps), digest, _file.stepDigests[_steps - 1]);
        _engine->quit(kDivergedExitCode);
    }
}

// A recording keeps the given exit code, except that a failed write turns 0 into 1. A replay that
// diverged earlier has already been logged and just returns its code.
int ReplaySession::Finish(int exitCode)
{
    const std::string final = FinalDigest(_steps);
    if (!_replaying) {
        _file.finalDigest = final;
        const std::string error = writeReplayFile(_path, _file);
        if (!error.empty()) {
            platform::logf("replay: %s", error.c_str());
            return exitCode != 0 ? exitCode : 1;
        }
        platform::logf("replay: recorded %llu frames, %llu fixed steps to %s",
                       static_cast<unsigned long long>(_file.input.frames),
                       static_cast<unsigned long long>(_steps), _path.c_str());
        return exitCode;
    }
    if (_divergedAt != 0)
        return kDivergedExitCode;
    // A replay with too few steps shows up only here, because onFixedStep checks just the steps
    // that ran.
    if (_steps != _file.stepDigests.size() || final != _file.finalDigest) {
        platform::logf("replay: diverged at the end after %llu fixed steps: '%s', recorded '%s'",
                       static_cast<unsigned long long>(_steps), final.c_str(), _file.finalDigest.c_str());
        return kDivergedExitCode;
    }
    platform::logf("replay: same digest after %llu fixed steps (%s)", static_cast<unsigned long long>(_steps),
                   final.c_str());
    return 0;
}

// Mixes score, game state, balls and targets; a missing component adds nothing. Changing what is
// added, or its order, makes existing recordings diverge.
std::uint32_t ReplaySession::StepDigest()
{
    Fnv f;
    if (auto* score = GameEntry::Score())
        f.add(score->CurGameScore());
    if (SurvivalGame* game = currentGame()) {
        f.add(static_cast<int>(game->CurGameState()));
        if (const BallController* controller = game->Controller())
            for (const Ball* ball : controller->AllBalls().Balls()) {
                // Balls go in by list order, so two swapped balls of different types change the
                // digest.
                f.add(ball->TypeId());
                f.add(ball->CurPosIndex);
            }
    }
    if (auto* target = GameEntry::Target()) {
        f.add(target->CurFairyNum());
        f.add(target->CurBirdNum());
        f.add(target->LastTime());
    }
    return f.h;
}

// Readable text, so that a mismatch in the log shows which part differs. It must stay on one line,
// as the replay file stores it that way. Outside a survival game the state is -1 and the ball
// count 0.
std::string ReplaySession::FinalDigest(std::uint64_t steps)
{
    int balls = 0, state = -1;
    if (SurvivalGame* game = currentGame()) {
        state = static_cast<int>(game->CurGameState());
        if (const BallController* controller = game->Controller())
            balls = static_cast<int>(controller->AllBalls().Balls().size());
    }
    // The player record goes in as a hash of its saved text; without user data the hash keeps its
    // starting value.
    Fnv record;
    if (auto* user = GameEntry::UserData())
        record.add(ToLocalDataText(user->Data()));
    auto* score = GameEntry::Score();
    auto* target = GameEntry::Target();
    char text[200];
    std::snprintf(text, sizeof text, "steps %llu score %d state %d balls %d target %d/%d/%d record %08x",
                  static_cast<unsigned long long>(steps), score != nullptr ? score->CurGameScore() : 0, state,
                  balls, target != nullptr ? target->CurFairyNum() : 0,
                  target != nullptr ? target->CurBirdNum() : 0, target != nullptr ? target->LastTime() : 0,
                  record.h);
    return text;
}
