// The shooter in a running level: reload, swap, seats, the energy shot, recolouring and recovery
// when the pipeline had no bullet to give.
#include "support/PlayHarness.h"

#include "levels/LevelComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/EntityComponent.h"
#include "play/Ball.h"
#include "play/BallController.h"
#include "play/ScoreComponent.h"
#include "play/Shooter.h"
#include "play/SurvivalGame.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ShooterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppHarnessOptions o;
        o.startLevel = 1;
        app = std::make_unique<AppHarness>(o);
        play = std::make_unique<PlayHarness>(*app);
        ASSERT_TRUE(play->stepToPlay());
        shooter = play->shooter();
        ASSERT_NE(shooter, nullptr);
    }

    // A world point on the board away from the chain, the shooter and the seats.
    platform::Vec3 openBoard() const
    {
        const platform::Vec3 c = shooter->CachedTransform().position();
        return {c.x, c.y - 4.0f, c.z};
    }

    std::unique_ptr<AppHarness> app;
    std::unique_ptr<PlayHarness> play;
    Shooter* shooter = nullptr;
};

float distanceXY(platform::Vec3 a, platform::Vec3 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

TEST_F(ShooterTest, ASecondShotWaitsForTheNextBulletToComeForward)
{
    Ball* first = shooter->CurBullet();
    Ball* second = shooter->NextBullet();
    ASSERT_TRUE(play->shootAt(openBoard()));
    EXPECT_TRUE(first->InBulletState());
    EXPECT_EQ(shooter->CurBullet(), nullptr);
    EXPECT_FALSE(shooter->CanShoot());
    // Tapped again at once: ignored, the next bullet has not come forward yet.
    app->tapWorld(openBoard());
    EXPECT_TRUE(second->InBulletState());
    EXPECT_EQ(second->GetBulletSubState(), BallBulletSubState::OnShooter);
    // About 0.2 s of reload and 0.23 s of forward move.
    ASSERT_TRUE(play->stepUntilCanShoot(60));
    EXPECT_EQ(shooter->CurBullet(), second);
    EXPECT_NE(shooter->NextBullet(), nullptr);
    EXPECT_LT(distanceXY(second->Position(), shooter->ShootPoint()), 0.01f);
    EXPECT_TRUE(shooter->CurBulletHasPrepared());
}

TEST_F(ShooterTest, SwapExchangesTheBulletsOnceEvenWhenAskedTwice)
{
    const int cur = shooter->GetCurBulletType();
    const int next = shooter->GetNextBulletType();
    ASSERT_NE(cur, next); // the level's scripted bullets differ
    play->tapShooter();
    EXPECT_TRUE(shooter->InExchangeBullet());
    // During the swap: another swap and a shot are ignored.
    play->tapShooter();
    shooter->Shoot({10, 10});
    ASSERT_TRUE(app->stepUntil([&] { return !shooter->InExchangeBullet(); }, 60, "the swap to end"));
    EXPECT_EQ(shooter->GetCurBulletType(), next);
    EXPECT_EQ(shooter->GetNextBulletType(), cur);
    app->step();
    EXPECT_NEAR(shooter->CurBullet()->CachedTransform().localScale().x, BallController::NormalBallScale,
                1e-4f);
    EXPECT_LT(distanceXY(shooter->CurBullet()->Position(), shooter->ShootPoint()), 0.01f);
}

TEST_F(ShooterTest, SeatsMoveTheShooterUnlessTheEnergyShotIsLoaded)
{
    const RailConfig* rail = GameEntry::Level()->GetRailConfig(play->game()->CurLevelData()->RailId);
    ASSERT_NE(rail, nullptr);
    ASSERT_GE(rail->shooterSeatPos.size(), 2u);
    const platform::Vec3 first = rail->shooterSeatPos[0];
    const platform::Vec3 second = rail->shooterSeatPos[1];
    app->tapWorld(second);
    platform::Vec3 at = shooter->CachedTransform().position();
    EXPECT_LT(distanceXY(at, second), 1e-3f);
    EXPECT_FLOAT_EQ(at.z, Shooter::ShootHeight);
    // Loaded: neither a seat change nor a swap.
    shooter->ChangeEnergyBullet();
    ASSERT_TRUE(shooter->InEnergySkill());
    app->tapWorld(first);
    EXPECT_LT(distanceXY(shooter->CachedTransform().position(), second), 1e-3f);
    shooter->ExchangeBullet();
    EXPECT_FALSE(shooter->InExchangeBullet());
}

TEST_F(ShooterTest, EnergyShotSweepsThroughTheChainAndComesHome)
{
    Ball* target = play->visibleChainBall(0);
    ASSERT_NE(target, nullptr);
    const BallRef targetRef = BallRef::of(target);
    Ball* held = shooter->CurBullet();
    shooter->ChangeEnergyBullet();
    const int loadedScore = GameEntry::Score()->CurGameScore();
    ASSERT_NE(shooter->EnergyBullet(), nullptr);
    EXPECT_TRUE(shooter->EnergyBullet()->activeInHierarchy());
    app->tapWorld(target->Position());
    EXPECT_FALSE(shooter->InEnergySkill());
    EXPECT_TRUE(shooter->EnergyShotFlying());
    // The held bullet stayed on the shooter.
    EXPECT_EQ(shooter->CurBullet(), held);
    EXPECT_FALSE(shooter->CanShoot());
    app->step(30);
    EXPECT_FALSE(shooter->CanShoot()) << "0.6 s of reload after an energy shot";
    app->step(12);
    EXPECT_TRUE(shooter->CanShoot());
    ASSERT_TRUE(app->stepUntil([&] { return !shooter->EnergyShotFlying(); }, 90, "the energy shot to end"));
    EXPECT_FALSE(shooter->EnergyBullet()->activeSelf());
    // The balls it touched were cleared one by one, each scoring.
    EXPECT_GT(GameEntry::Score()->CurGameScore(), loadedScore);
    EXPECT_TRUE(targetRef.get() == nullptr || !targetRef.get()->InMoveState());
}

TEST_F(ShooterTest, RefreshBulletRecoloursOnlyBulletsWhoseColourLeftTheChain)
{
    const int cur = shooter->GetCurBulletType();
    const int next = shooter->GetNextBulletType();
    ASSERT_NE(cur, next);
    shooter->RefreshBullet({cur});
    EXPECT_EQ(shooter->GetCurBulletType(), cur);
    EXPECT_EQ(shooter->GetNextBulletType(), cur);
    shooter->RefreshBullet({});
    EXPECT_EQ(shooter->GetNextBulletType(), cur);
}

TEST_F(ShooterTest, RecoversWhenThePipelineHadNoBulletToGive)
{
    // Every ready bullet disappears: the shot finds no new ball to bring forward.
    auto& entities = *GameEntry::Entity();
    for (platform::EntityLogic* logic : entities.GetAllLoadedEntities()) {
        auto* ball = dynamic_cast<Ball*>(logic);
        if (ball != nullptr && ball->InBoxState() && !ball->GetBallData().IsTrailBall)
            entities.HideEntity(*ball);
    }
    ASSERT_GT(play->game()->ReadyBulletCount(), 0); // queued, but gone
    Ball* next = shooter->NextBullet();
    ASSERT_TRUE(play->shootAt(openBoard()));
    // The old next bullet still comes forward, and a fresh one fills the ring once it is ready.
    ASSERT_TRUE(app->stepUntil([&] { return shooter->CanShoot() && shooter->NextBullet() != nullptr; }, 120,
                               "both bullets again"));
    EXPECT_EQ(shooter->CurBullet(), next);
    EXPECT_TRUE(shooter->NextBullet()->InBulletState());
    ASSERT_TRUE(play->shootAt(openBoard()));
}

TEST_F(ShooterTest, ReloadStandsStillWhileTheGameIsPaused)
{
    ASSERT_TRUE(play->shootAt(openBoard()));
    play->game()->Pause();
    app->step(90);
    EXPECT_FALSE(shooter->CanShoot()) << "the reload runs on the game's scaled clock";
    play->game()->EndPause(false);
    EXPECT_TRUE(play->stepUntilCanShoot(40));
}
