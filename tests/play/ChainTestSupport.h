/*
 * The fixture wires a real BallController to scripted inputs and then moves time on by hand, so a
 * chain test gives the same result on each run. The controller takes balls and game state from
 * FakeChainGame and sends its side effects to RecordingServices, whose public fields a test sets
 * beforehand or reads afterwards. Balls live in the engine's scene, and the fixture keeps plain
 * pointers to them for drawing. The rail, the ball speeds, the refill line and the installed
 * services are static state shared between tests, so SetUp must run before a ball is made and
 * TearDown must follow.
 */
#pragma once
// A small board for the chain tests: an engine with the headless backend, a straight rail, a fake
// game feeding the chain, and a recorder for what the chain reports (scores, sounds, hides).
// Balls are made directly (no entity manager): the Ball logic is added to a fresh object and
// OnInit / OnShow are called by hand.
#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Scene.h"
#include "platform/framework/ReferencePool.h"
#include "play/Ball.h"
#include "play/BallController.h"
#include "play/BallStates.h"
#include "play/ChainServices.h"
#include "play/IChainGame.h"

#include "support/BallControllerTestAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

class FakeChainGame : public IChainGame
{
public:
    // Null on an empty queue means no ball is left to show. The queue shrinks with each take, so
    // NeedShowBallsCount falls by one too.
    Ball* GetMoveBall() override
    {
        if (queue.empty())
            return nullptr;
        Ball* b = queue.front();
        queue.pop_front();
        return b;
    }
    int NeedShowBallsCount() const override { return static_cast<int>(queue.size()); }
    void AddHasShowBallsCount() override { ++hasShowBallsCount; }
    void BackMoveBall(const BallData& data) override
    {
        // The record is kept in either case. With `recreate` set, the new ball goes to the front,
        // so it is the next one GetMoveBall hands out; without it, the ball is gone from the
        // supply and NeedShowBallsCount does not rise.
        backMoved.push_back(data);
        if (recreate)
            queue.push_front(recreate(data));
    }
    void GameVictory() override { ++victoryCalls; }
    void PlayGameAnimation(GameHintState s) override { hints.push_back(s); }
    void CheckRefreshBullets(const std::vector<int>& colors) override { lastColors = colors; }
    // The wanted colors are ignored: bullets come out in the order the test queued them, then
    // null.
    Ball* GetBullet(const std::vector<int>&) override
    {
        if (bullets.empty())
            return nullptr;
        Ball* b = bullets.front();
        bullets.pop_front();
        return b;
    }
    int PopNum() const override { return popNum; }
    GameState CurGameState() const override { return state; }
    TargetType CurTargetType() const override { return target; }
    bool IsGameOver() const override { return false; }

    std::deque<Ball*> queue;
    std::deque<Ball*> bullets;
    std::function<Ball*(const BallData&)> recreate;
    std::vector<BallData> backMoved;
    std::vector<GameHintState> hints;
    std::vector<int> lastColors;
    int hasShowBallsCount = 0;
    int victoryCalls = 0;
    int popNum = 5;
    GameState state = GameState::Play;
    TargetType target = TargetType::ClearAll;
};

class RecordingServices : public ChainServices
{
public:
    struct Score
    {
        ScoreType type;
        platform::Vec3 pos;
        int count;
    };
    void AddScore(ScoreType t, platform::Vec3 pos, int n) override { scores.push_back({t, pos, n}); }
    void CheckShowGradeScore(platform::Vec3 pos) override { grades.push_back(pos); }
    void PlaySound(SoundType s) override { sounds.push_back(s); }
    void ShowEffect(EffectType e, platform::Vec3, float) override { effects.push_back(e); }
    void AddEnergy(platform::Vec3) override { ++energy; }
    void HideBall(Ball& ball) override
    {
        // The id is taken before the base class handles the ball. Ids from makeBall are unique
        // within a test, so they tell which ball was hidden.
        hidden.push_back(ball.BallId());
        ChainServices::HideBall(ball);
    }
    // Nothing fires by itself: the delay is only recorded, and the call waits for runTimers.
    void AddTimer(float delay, std::function<void()> call) override
    {
        timers.push_back({delay, std::move(call)});
    }
    // The landing call is stored, so a test decides when the missile lands by calling the pair's
    // second member.
    void ShowMissile(platform::Vec3 target, std::function<void()> onLand) override
    {
        missiles.push_back({target, std::move(onLand)});
    }
    int RandomRange(int min, int maxExclusive) override
    {
        // A counter replaces chance: with nextRandom at 4, the range 3 to 6 gives 3 + 4 % 3 = 4,
        // and the next call gives 3 + 5 % 3 = 5. An empty range returns min without using up a
        // number, which also avoids a division by zero. nextRandom must not be negative, or the
        // result can fall below min.
        return maxExclusive > min ? min + (nextRandom++ % (maxExclusive - min)) : min;
    }
    void CollectFairy() override { ++fairiesCollected; }
    bool CheckTargetVictory() override { return targetVictory; }

    int count(ScoreType t) const
    {
        // Counts the reports of this type, not the sum of their `count` fields.
        return static_cast<int>(
            std::count_if(scores.begin(), scores.end(), [t](const Score& s) { return s.type == t; }));
    }
    int count(SoundType t) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), t)); }
    void runTimers()
    {
        // The list is moved out first because a callback may call AddTimer, which would otherwise
        // grow the vector being looped over. Timers added that way wait for the next runTimers.
        // Delays are ignored, so calls run in the order they were added.
        auto pending = std::move(timers);
        timers.clear();
        for (auto& t : pending)
            t.second();
    }

    std::vector<Score> scores;
    std::vector<platform::Vec3> grades;
    std::vector<SoundType> sounds;
    std::vector<EffectType> effects;
    std::vector<int> hidden;
    std::vector<std::pair<float, std::function<void()>>> timers;
    std::vector<std::pair<platform::Vec3, std::function<void()>>> missiles;
    int energy = 0;
    int nextRandom = 0;
    int fairiesCollected = 0;
    bool targetVictory = false;
};

class ChainFixture : public ::testing::Test
{
protected:
    // Fifty steps make one second of game time.
    static constexpr float kStep = 0.02f;
    static constexpr float kRailY = 2.0f;

    ChainFixture() : engine(platform::createHeadlessBackend({}), platform::EngineConfig{}) {}

    void SetUp() override
    {
        Ball::InitBallSpeed(5);
        buildRail(60.0f);
        // Set again for each test because the value is static and a test may move the line. With a
        // BallRadiusIndex of 96 it is 480.
        Ball::SupplyEndIndex = Ball::BallRadiusIndex * 5;
        ChainServices::Set(&services);
        controller = platform::ReferencePool::Acquire<BallController>();
        controller->InitLvClearBall();
        controller->Initialize(&game);
    }

    void TearDown() override
    {
        // The controller goes back to the pool while the services and the path are still in place.
        platform::ReferencePool::Release(controller);
        ChainServices::Set(nullptr);
        Ball::ClearBallPath();
    }

    // A straight rail along +x at y = kRailY, starting at x = -length / 2.
    static void buildRail(float length)
    {
        std::vector<PathPointConfigData> rail;
        // Adding 0.5 rounds to the nearest whole number, so a float quotient just under 600 does
        // not lose a point. A length of 60 gives n = 600 and, with both ends included, 601 points
        // from x = -30 to 30.
        const int n = static_cast<int>(length / 0.1f + 0.5f);
        for (int i = 0; i <= n; ++i)
            rail.push_back({platform::Vec3(-length / 2 + i * 0.1f, kRailY, 0), false});
        Ball::GenerateBallPath(rail);
    }

    Ball& makeBall(int type, int ice = 0, int teng = 0, int mask = 0)
    {
        platform::GameObject& go = engine.scene().create("Ball");
        platform::GameObject& sphere = engine.scene().create("Sphere", &go);
        sphere.addComponent<platform::MeshRenderer>();
        if (ruleChildren)
            engine.scene().create("Rule", &go);
        Ball& b = go.addComponent<Ball>();
        // Ids count down from -1, so each ball made in a test has its own.
        BallData d(nextId--, type);
        d.IsTrailBall = true;
        d.IsNormal = type >= 1 && type <= 6;
        d.IceNum = ice;
        d.TengNum = teng;
        d.MaskNum = mask;
        b.OnInit(&d);
        b.OnShow(&d);
        balls.push_back(&b);
        return b;
    }

    // A ball made again from a record (a tail that went back off the rail start).
    Ball& remakeBall(const BallData& data)
    {
        // Type, ice, teng and mask carry over, but the ball gets a fresh id, so it can't be
        // matched to the record by id.
        Ball& b = makeBall(data.TypeId(), data.IceNum, data.TengNum, data.MaskNum);
        return b;
    }

    // A chain in place, tail first, every ball `spacing` ahead of the one behind.
    // `prepare` (when given) sets up each ball before it joins.
    std::vector<Ball*> placeChain(const std::vector<int>& types, int tailIndex, int spacing = 96,
                                  const std::function<void(Ball&, int)>& prepare = {})
    {
        // Holds one entry per type, even for a ball that has already left the chain, so positions
        // in the result match those in `types`. With a tail at 1000 and the default spacing, three
        // balls stand at 1000, 1096 and 1192.
        std::vector<Ball*> made;
        int index = tailIndex;
        for (int t : types) {
            Ball& b = makeBall(t);
            if (prepare)
                prepare(b, static_cast<int>(made.size()));
            b.ChangeBoxStateToTrailMove(-1);
            b.CurPosIndex = index;
            b.SetPosition(Ball::PathPoint(index).Point);
            b.BallMoveDirection = Ball::PathPoint(index).MoveDirection;
            BallControllerTestAccess::AppendHead(*controller, b);
            if (controller->AllBalls().Contains(&b)) // a fairy at the head has already escaped
                b.SetCurMoveState(BallMoveSubState::InTail);
            made.push_back(&b);
            index += spacing;
        }
        return made;
    }

    // A shooter ball at a world point, ready to be inserted.
    Ball& makeBullet(int type, platform::Vec3 pos)
    {
        // The ball is not added to the chain, but it is in `balls`, so draw updates it as well.
        Ball& b = makeBall(type);
        b.SetBallController(controller);
        b.ChangeStateToBullet();
        b.SetPosition(pos);
        return b;
    }

    // One frame as the game runs it: the fixed step, then the per-frame update and the drawing.
    void step(float dt = kStep)
    {
        controller->ControllerFixedUpdate(dt);
        frame(dt);
    }
    void frame(float dt = kStep)
    {
        controller->ControllerUpdate(dt);
        draw(dt);
    }
    void draw(float dt = kStep)
    {
        // Looping by index with the size read each time stays valid if an update makes another
        // ball and `balls` grows. Hidden balls stay in the list and are skipped.
        for (std::size_t i = 0; i < balls.size(); ++i)
            if (balls[i]->IsShown())
                balls[i]->OnUpdate(dt, dt);
    }

    std::vector<int> chainIndices() const
    {
        // Tail first, so the indices rise along the rail.
        std::vector<int> out;
        for (Ball* b : controller->AllBalls().Balls())
            out.push_back(b->CurPosIndex);
        return out;
    }
    std::vector<int> chainTypes() const
    {
        std::vector<int> out;
        for (Ball* b : controller->AllBalls().Balls())
            out.push_back(b->TypeId());
        return out;
    }

    // Declared first so that it is destroyed last, after the members that hold pointers into its
    // scene.
    platform::Engine engine;
    FakeChainGame game;
    RecordingServices services;
    BallController* controller = nullptr;
    std::vector<Ball*> balls;
    int nextId = -1;
    // Balls made get a "Rule" child, so they can carry a rule marker.
    bool ruleChildren = false;
};
