// Particle emitters: bursts, streams, lifetimes, loops and the fixed pool.
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class ParticleEmitterTest : public ::testing::Test
{
protected:
    // Emitters sit at (1, 2, 0), so expected positions in the tests are offsets from there. The
    // scene owns the object, so the reference is good only while the scene keeps it.
    ParticleEmitter& make(const ParticleSettings& s)
    {
        GameObject& go = scene.create("Fx");
        go.transform().setPosition({1, 2, 0});
        return go.addComponent<ParticleEmitter>(s);
    }
    static void run(ParticleEmitter& e, float seconds, float step = 1.0f / 60)
    {
        // The small margin avoids an extra step when the summed floats land just short of the
        // target. Steps are never shortened, so a run may overshoot by part of one.
        for (float t = 0; t < seconds - 1e-6f; t += step)
            e.simulate(step);
    }
    Scene scene;
};

TEST_F(ParticleEmitterTest, BurstLivesItsLifetimeThenDies)
{
    ParticleSettings s;
    s.burstCount = 12;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 0.8f;
    ParticleEmitter& e = make(s);
    EXPECT_TRUE(e.isPlaying()); // plays on awake
    e.simulate(1.0f / 60);
    EXPECT_EQ(e.particleCount(), 12);
    for (int i = 0; i < e.particleCount(); ++i)
        EXPECT_LT(Vec3::distance(e.particles()[static_cast<std::size_t>(i)].position, {1, 2, 0}), 0.1f);
    // With the step above, about 1.017 s have passed, so even a particle that drew the full 0.8 s
    // lifetime is gone.
    run(e, 1.0f); // the cycle (1 s) ends, no loop
    EXPECT_FALSE(e.isPlaying());
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_FALSE(e.isAlive());
}

TEST_F(ParticleEmitterTest, PoolNeverGrows)
{
    ParticleSettings s;
    s.maxParticles = 10;
    s.burstCount = 100;
    s.rateOverTime = 500;
    ParticleEmitter& e = make(s);
    // Asks for 100 + 500 * 0.5 = 350 particles from a pool of 10; the surplus is dropped.
    run(e, 0.5f);
    EXPECT_EQ(e.particleCount(), 10);
    EXPECT_EQ(e.capacity(), 10);
    e.emit(5);
    EXPECT_EQ(e.particleCount(), 10);
}

TEST_F(ParticleEmitterTest, StreamEmitsAtItsRateAndLoops)
{
    ParticleSettings s;
    s.burstCount = 0;
    s.rateOverTime = 30;
    s.duration = 1;
    // Longer than either run, so no particle dies and the count equals the number emitted.
    s.lifetimeMin = s.lifetimeMax = 10;
    s.maxParticles = 200;
    ParticleEmitter& e = make(s);
    run(e, 1.05f);
    // 30 a second for the 1 s cycle gives 30. The tolerance of 1 allows for rounding at the
    // cycle's end.
    EXPECT_NEAR(e.particleCount(), 30, 1);
    EXPECT_FALSE(e.isPlaying());

    ParticleSettings looped = s;
    looped.loop = true;
    looped.rateOverTime = 0;
    looped.burstCount = 4;
    ParticleEmitter& l = make(looped);
    // Ends well clear of the bursts at 3 s and 4 s, so rounding can't change the count: 4 bursts
    // of 4 make 16.
    run(l, 3.2f);
    EXPECT_EQ(l.particleCount(), 16); // a burst at 0, 1, 2 and 3 s
    EXPECT_TRUE(l.isPlaying());
    l.stop();
    EXPECT_TRUE(l.isAlive()); // stopped, but particles live on
    l.stop(true);
    EXPECT_FALSE(l.isAlive());
}

TEST_F(ParticleEmitterTest, GravityAndSpeedMoveParticles)
{
    ParticleSettings s;
    s.burstCount = 1;
    s.speedMin = s.speedMax = 2;
    s.direction = 0; // +x
    s.spread = 0;
    s.gravity = {0, -10};
    s.lifetimeMin = s.lifetimeMax = 5;
    ParticleEmitter& e = make(s);
    // Fires the burst with almost no movement, so the run below measures practically the whole
    // flight.
    e.simulate(0.0001f);
    ASSERT_EQ(e.particleCount(), 1);
    // Fine steps keep the simulated fall close to the exact formula: after 0.5 s, x = 1 + 1 = 2
    // and y = 2 - 1.25 = 0.75.
    run(e, 0.5f, 0.001f);
    const auto& p = e.particles()[0];
    EXPECT_NEAR(p.position.x, 1 + 2 * 0.5f, 0.02f);
    EXPECT_NEAR(p.position.y, 2 - 0.5f * 10 * 0.25f, 0.05f);
}

TEST_F(ParticleEmitterTest, PlayRestartsAndWaitsWhenNotPlayingOnAwake)
{
    ParticleSettings s;
    s.playOnAwake = false;
    s.burstCount = 3;
    ParticleEmitter& e = make(s);
    run(e, 0.5f);
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_FALSE(e.isAlive());
    e.play();
    e.simulate(0.01f);
    EXPECT_EQ(e.particleCount(), 3);
    // Restarting fires the burst again but keeps the living particles, hence 3 + 3 = 6.
    e.play();
    e.simulate(0.01f);
    EXPECT_EQ(e.particleCount(), 6);
}

} // namespace
