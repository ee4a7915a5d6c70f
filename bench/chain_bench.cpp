// One fixed step of a 150-ball chain: the four walks in steady rolling, with a clear (one marked
// ball leaves and the chain is relinked), and with covers, special balls and a chain rule acting. Also counts
// heap allocations inside the measured steps; steady play must make none.
#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/framework/ReferencePool.h"
#include "play/Ball.h"
#include "play/BallController.h"
#include "play/IChainGame.h"
#include "support/BallControllerTestAccess.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// The replaced operator new serves the whole program and may be entered from other threads, so
// both are atomic. They guard no other data, which is why relaxed order is enough. Allocations
// made by calling malloc directly are not counted here.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a request for nothing
    // takes one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kBalls = 150;

// A game that stays in play whatever the chain reports: the queries give constant answers, the
// notifications do nothing and no ball is handed out. The controller can therefore be stepped for
// as long as the benchmark likes without a victory or defeat ending the board.
class BenchGame : public IChainGame
{
public:
    Ball* GetMoveBall() override { return nullptr; }
    int NeedShowBallsCount() const override { return 0; }
    void AddHasShowBallsCount() override {}
    void BackMoveBall(const BallData&) override {}
    void GameVictory() override {}
    void PlayGameAnimation(GameHintState) override {}
    void CheckRefreshBullets(const std::vector<int>&) override {}
    Ball* GetBullet(const std::vector<int>&) override { return nullptr; }
    int PopNum() const override { return 5; }
    GameState CurGameState() const override { return GameState::Play; }
    TargetType CurTargetType() const override { return TargetType::ClearAll; }
    bool IsGameOver() const override { return false; }
};

struct Board
{
    platform::Engine engine{platform::createHeadlessBackend({}), platform::EngineConfig{}};
    BenchGame game;
    BallController* controller = nullptr;
    std::vector<Ball*> balls;
    std::vector<BallData> datas;

    // mixed: every fifth ball wears ice, vine or a mask (or carries a light bug), every seventh is a
    // lava, question or bubble ball.
    explicit Board(bool mixed = false)
    {
        // The speed and the path are set on the Ball class, not on a ball, so each new Board
        // replaces them for every ball in the process. The path has to exist before rebuild() asks
        // for its points. It is a straight line of 2001 points, x from -100 to 100 in steps of
        // 0.1.
        Ball::InitBallSpeed(5);
        std::vector<PathPointConfigData> rail;
        for (int i = 0; i <= 2000; ++i)
            rail.push_back({platform::Vec3(-100 + i * 0.1f, 2, 0), false});
        Ball::GenerateBallPath(rail);
        controller = platform::ReferencePool::Acquire<BallController>();
        controller->InitLvClearBall();
        controller->Initialize(&game);
        for (int i = 0; i < kBalls; ++i) {
            platform::GameObject& go = engine.scene().create("Ball");
            Ball& b = go.addComponent<Ball>();
            // Colours in pairs so that nothing matches.
            datas.emplace_back(-(i + 1), 1 + (i / 2) % 6);
            BallData& d = datas.back();
            d.IsNormal = true;
            d.IsTrailBall = true;
            // Covers win where both rules match: ball 35 divides by 5 and 7 and gets a cover.
            // Balls 0, 5, 10 and 15 take kinds 0 to 3 and ball 20 starts again at 0; balls 7, 14
            // and 21 get types 10, 13 and 9. Of 150 balls, 30 are covered and 17 are special.
            if (mixed && i % 5 == 0) {
                const int kind = (i / 5) % 4;
                d.IceNum = kind == 0 ? 2 : 0;
                d.TengNum = kind == 1 ? 1 : 0;
                d.MaskNum = kind == 2 ? 1 : 0;
                d.LightBugNum = kind == 3 ? 1 : 0;
            } else if (mixed && i % 7 == 0) {
                const int special[] = {9, 10, 13};
                d.SetTypeId(special[(i / 7) % 3]);
                d.IsNormal = false;
            }
            b.OnInit(&datas.back());
            balls.push_back(&b);
        }
        rebuild();
    }
    // The destructor's body runs before the members go, so the controller returns to its pool
    // while the balls, their data and the game it points to still exist.
    ~Board() { platform::ReferencePool::Release(controller); }

    // The whole chain touching, tail at index 200, every ball shown and rolling.
    void rebuild()
    {
        controller->Initialize(&game);
        // The chain is built from the tail forward: ball 0 sits at index 200 and each later one is
        // appended as the new head, BallRadiusIndex further along. The path must therefore reach
        // index 200 + 149 * BallRadiusIndex.
        for (int i = 0; i < kBalls; ++i) {
            Ball& b = *balls[static_cast<std::size_t>(i)];
            if (!b.IsShown())
                b.OnShow(&datas[static_cast<std::size_t>(i)]);
            b.ChangeBoxStateToTrailMove(-1);
            b.CurPosIndex = 200 + i * Ball::BallRadiusIndex;
            b.SetPosition(Ball::PathPoint(b.CurPosIndex).Point);
            BallControllerTestAccess::AppendHead(*controller, b);
            b.SetCurMoveState(BallMoveSubState::InTail);
        }
    }
    void draw(float dt)
    {
        for (Ball* b : balls)
            if (b->IsShown())
                b->OnUpdate(dt, dt);
    }
};

constexpr float kStep = 1.0f / 60;

void BM_ChainFixedStep(benchmark::State& state)
{
    Board board;
    long steps = 0;
    g_allocations = 0;
    for (auto _ : state) {
        // The flag is up just for the step, so neither the benchmark library nor a rebuild adds to
        // the count.
        g_counting = true;
        board.controller->ControllerFixedUpdate(kStep);
        g_counting = false;
        ++steps;
        // The chain rolls for at most 400 steps, about 6.7 seconds at 1/60, before it is put back
        // at its starting place. This bounds how far it travels however many iterations are run;
        // the rebuild is kept out of the timing.
        if (steps % 400 == 0) {
            state.PauseTiming();
            board.rebuild();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_step"] = static_cast<double>(g_allocations) / static_cast<double>(steps);
}
BENCHMARK(BM_ChainFixedStep);

void BM_ChainFixedStepWithClear(benchmark::State& state)
{
    Board board;
    long steps = 0;
    g_allocations = 0;
    for (auto _ : state) {
        // The chain is refilled once fewer than 130 balls are left, so the measured length stays
        // close to 150. draw() has to come first: rebuild() calls OnShow on hidden balls alone,
        // and a cleared ball that had not yet hidden itself would be passed over. None of this is
        // timed, because the iteration time is set by hand from the two clock readings around the
        // step.
        if (board.controller->CurBallCount() < kBalls - 20) {
            board.draw(kStep); // the cleared balls hide themselves
            board.rebuild();
        }
        // One ball in the middle of the chain is marked; the step lets it go and relinks.
        board.controller->AllBalls()
            .Get(board.controller->CurBallCount() / 2)
            ->SetCanClear(ClearType::NormalClear);
        g_counting = true;
        auto t0 = std::chrono::steady_clock::now();
        board.controller->ControllerFixedUpdate(kStep);
        auto t1 = std::chrono::steady_clock::now();
        g_counting = false;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        // The physics step of the same fixed step (not measured) keeps its buffers as in play.
        board.engine.physics().step(kStep);
        ++steps;
    }
    state.counters["allocs_per_step"] = static_cast<double>(g_allocations) / static_cast<double>(steps);
}
BENCHMARK(BM_ChainFixedStepWithClear)->UseManualTime();

void BM_ChainFixedStepCoversSpecialsRule(benchmark::State& state)
{
    Board board(true);
    long steps = 0;
    g_allocations = 0;
    // A duration of 1e9 seconds outlasts any run, so the rule is still acting in the last step. It
    // is started again after each rebuild, which initializes the controller anew.
    auto slow = [&board] { board.controller->StartRule(EffectRuleType::Slow, 1e9f); };
    slow();
    for (auto _ : state) {
        g_counting = true;
        board.controller->ControllerFixedUpdate(kStep);
        board.controller->GamePlayRuleUpdate(kStep);
        g_counting = false;
        ++steps;
        if (steps % 400 == 0) {
            state.PauseTiming();
            board.rebuild();
            slow();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_step"] = static_cast<double>(g_allocations) / static_cast<double>(steps);
}
BENCHMARK(BM_ChainFixedStepCoversSpecialsRule);

void BM_ChainFrame(benchmark::State& state)
{
    Board board;
    long frames = 0;
    g_allocations = 0;
    // The loop holds the per-frame work alone: the controller's update and then that of each shown
    // ball. No fixed step runs here, and the chain is not rebuilt between frames.
    for (auto _ : state) {
        g_counting = true;
        board.controller->ControllerUpdate(kStep);
        board.draw(kStep);
        g_counting = false;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_ChainFrame);

} // namespace
