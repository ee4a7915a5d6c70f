#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

bool g_inStep = false;

// Records the physics callbacks its object receives.
class ContactProbe : public Component
{
public:
    struct Hit
    {
        std::string other;
        std::string self;
        bool otherHasBody = false;
        Vec2 point, normal;
    };

    void onCollisionEnter2D(const Collision2D& c) override
    {
        EXPECT_FALSE(g_inStep) << "called from inside the physics step";
        hits.push_back({c.collider->gameObject().name(), c.otherCollider->gameObject().name(),
                        c.rigidbody != nullptr, c.point, c.normal});
        if (onHit)
            onHit(c);
    }
    void onTriggerEnter2D(Collider2D& other) override
    {
        EXPECT_FALSE(g_inStep);
        triggers.push_back(other.gameObject().name());
        if (onTrigger)
            onTrigger(other);
    }

    std::vector<Hit> hits;
    std::vector<std::string> triggers;
    std::function<void(const Collision2D&)> onHit;
    std::function<void(Collider2D&)> onTrigger;
};

class PhysicsTest : public ::testing::Test
{
protected:
    // The world outlives the scene, as in the engine.
    PhysicsWorld world;
    Scene scene;

    GameObject& circle(const std::string& name, Vec2 pos, float radius, std::string tag = {},
                       bool trigger = false)
    {
        GameObject& o = scene.create(name);
        o.transform().setPosition({pos.x, pos.y, 0});
        Collider2DDef def;
        def.tag = std::move(tag);
        def.isTrigger = trigger;
        o.addComponent<CircleCollider2D>(radius, def);
        return o;
    }

    Rigidbody2D& body(GameObject& o, RigidbodyType2D type = RigidbodyType2D::Dynamic)
    {
        Rigidbody2DDef def;
        def.bodyType = type;
        return o.addComponent<Rigidbody2D>(def);
    }

    void step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            g_inStep = true;
            world.step(1.0f / 60.0f);
            g_inStep = false;
            world.deliverContacts();
            scene.flushDestroyed();
        }
    }
};

} // namespace

TEST_F(PhysicsTest, CollisionIsDeliveredAfterTheStepOncePerBeginToBothSides)
{
    GameObject& wall = circle("wall", {0, 0}, 0.5f);
    auto& wallProbe = wall.addComponent<ContactProbe>();
    GameObject& ball = circle("ball", {-2, 0}, 0.5f);
    auto& ballProbe = ball.addComponent<ContactProbe>();
    body(ball).setLinearVelocity({6, 0});

    step(60); // it hits, stops against the wall and stays touching
    ASSERT_EQ(ballProbe.hits.size(), 1u);
    ASSERT_EQ(wallProbe.hits.size(), 1u);
    // Each side sees the other as `collider`, itself as `otherCollider`.
    EXPECT_EQ(ballProbe.hits[0].other, "wall");
    EXPECT_EQ(ballProbe.hits[0].self, "ball");
    EXPECT_FALSE(ballProbe.hits[0].otherHasBody);
    EXPECT_EQ(wallProbe.hits[0].other, "ball");
    EXPECT_TRUE(wallProbe.hits[0].otherHasBody);
    // Normals point toward the receiver; the point lies between the centres.
    EXPECT_LT(ballProbe.hits[0].normal.x, -0.9f);
    EXPECT_GT(wallProbe.hits[0].normal.x, 0.9f);
    EXPECT_NEAR(ballProbe.hits[0].point.x, -0.5f, 0.1f);
    // The transform followed the simulation.
    EXPECT_NEAR(ball.transform().position().x, -1.0f, 0.05f);
}

TEST_F(PhysicsTest, CallbacksMayDestroyBodiesAndAddColliders)
{
    GameObject& target = circle("target", {0, 0}, 0.5f);
    auto& targetProbe = target.addComponent<ContactProbe>();
    GameObject& bystander = circle("bystander", {0, 3}, 0.5f);
    GameObject& bullet = circle("bullet", {-2, 0}, 0.3f);
    auto& bulletProbe = bullet.addComponent<ContactProbe>();
    Rigidbody2D& rb = body(bullet);
    rb.addForce({1000, 0}); // one step of force: 1000 / 60 units a second for a mass of 1
    GameObject* spawned = nullptr;
    bulletProbe.onHit = [&](const Collision2D&) {
        // As a fired ball does: stop and drop the body; the game then spawns a body that overlaps.
        rb.setLinearVelocity({});
        bullet.removeComponent(&rb);
        spawned = &circle("spawned", {0.5f, 0.5f}, 0.5f);
        spawned->addComponent<ContactProbe>();
        body(*spawned);
    };
    const ObjectId bystanderId = bystander.id();
    targetProbe.onHit = [&](const Collision2D&) {
        if (GameObject* b = scene.get(bystanderId))
            scene.destroy(*b);
        target.addComponent<BoxCollider2D>(Vec2{0.2f, 0.2f});
    };

    step();
    EXPECT_NEAR(rb.linearVelocity().x, 1000.0f / 60.0f, 0.01f);
    step(30);
    EXPECT_EQ(bulletProbe.hits.size(), 1u);
    EXPECT_EQ(targetProbe.hits.size(), 2u); // the bullet, then the spawned body
    ASSERT_NE(spawned, nullptr);
    auto* spawnedProbe = spawned->getComponent<ContactProbe>();
    ASSERT_EQ(spawnedProbe->hits.size(), 1u);
    EXPECT_EQ(spawnedProbe->hits[0].other, "target");
    EXPECT_EQ(scene.get(bystanderId), nullptr);
    // The bullet is now a static collider where it stopped.
    EXPECT_EQ(bullet.getComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(bullet.getComponent<Collider2D>()->inWorld());
}

TEST_F(PhysicsTest, AColliderOfSeveralPiecesBeginsOnce)
{
    GameObject& wall = scene.create("wall");
    wall.addComponent<BoxCollider2D>(Vec2{1, 10});
    auto& wallProbe = wall.addComponent<ContactProbe>();
    // A 16-sided polygon is split into three pieces that all share the point at angle 0, which
    // touches the wall first.
    std::vector<Vec2> ring;
    for (int k = 0; k < 16; ++k)
        ring.push_back({std::cos(k * kPi / 8), std::sin(k * kPi / 8)});
    GameObject& wheel = scene.create("wheel");
    wheel.transform().setPosition({-3, 0, 0});
    wheel.addComponent<PolygonCollider2D>(ring);
    auto& wheelProbe = wheel.addComponent<ContactProbe>();
    Rigidbody2DDef def;
    def.freezeRotation = true;
    wheel.addComponent<Rigidbody2D>(def).setLinearVelocity({4, 0});
    step(60);
    EXPECT_EQ(wallProbe.hits.size(), 1u);
    EXPECT_EQ(wheelProbe.hits.size(), 1u);
    EXPECT_NE(world.overlapPoint(wheel.transform().position().xy() + Vec2{-0.9f, 0}), nullptr);
}

TEST_F(PhysicsTest, NothingIsDeliveredForAnObjectDestroyedBeforeDelivery)
{
    GameObject& wall = circle("wall", {0, 0}, 0.5f);
    auto& wallProbe = wall.addComponent<ContactProbe>();
    GameObject& a = circle("a", {-0.95f, 0}, 0.5f);
    a.addComponent<ContactProbe>();
    body(a).setLinearVelocity({3, 0});
    GameObject& b = circle("b", {0.95f, 0}, 0.5f);
    auto& bProbe = b.addComponent<ContactProbe>();
    body(b).setLinearVelocity({-3, 0});

    world.step(1.0f / 60.0f); // both begin touching the wall in this step
    scene.destroy(a);
    world.deliverContacts();
    ASSERT_EQ(wallProbe.hits.size(), 1u);
    EXPECT_EQ(wallProbe.hits[0].other, "b");
    EXPECT_EQ(bProbe.hits.size(), 1u);
}

TEST_F(PhysicsTest, TriggerBeginsOnceWhileOverlappingAndAgainAfterLeaving)
{
    // Neither has a rigid body: a trigger moved by its transform still finds static colliders.
    GameObject& zone = circle("zone", {5, 0}, 0.5f, "Zone", true);
    auto& zoneProbe = zone.addComponent<ContactProbe>();
    GameObject& ball = circle("ball", {0, 0}, 0.5f, "BallCollider");
    auto& ballProbe = ball.addComponent<ContactProbe>();

    step();
    EXPECT_TRUE(zoneProbe.triggers.empty());
    zone.transform().setPosition({0.6f, 0, 0});
    step(3);
    ASSERT_EQ(zoneProbe.triggers.size(), 1u);
    EXPECT_EQ(zoneProbe.triggers[0], "ball");
    ASSERT_EQ(ballProbe.triggers.size(), 1u);
    EXPECT_EQ(ballProbe.triggers[0], "zone");
    EXPECT_TRUE(ballProbe.hits.empty()); // a trigger never collides

    zone.transform().setPosition({5, 0, 0});
    step();
    zone.transform().setPosition({0, 0, 0});
    step();
    EXPECT_EQ(zoneProbe.triggers.size(), 2u);

    // Switched off and on again while overlapping: a new begin.
    auto* col = zone.getComponent<Collider2D>();
    col->setEnabled(false);
    step();
    col->setEnabled(true);
    step();
    EXPECT_EQ(zoneProbe.triggers.size(), 3u);

    // A trigger callback that destroys its trigger's object.
    int enters = 0;
    const ObjectId zoneId = zone.id();
    zoneProbe.onTrigger = [&](Collider2D&) {
        ++enters;
        scene.destroy(zone);
    };
    GameObject& other = circle("other", {0.3f, 0}, 0.2f);
    step(2);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(scene.get(zoneId), nullptr);
    EXPECT_EQ(scene.get(other.id()), &other);
}

TEST_F(PhysicsTest, QueriesReturnTheNearestMatchingColliderAndItsObject)
{
    circle("near", {2, 0}, 0.5f, "BallCollider");
    circle("far", {5, 0}, 0.5f, "ShooterCollider");
    circle("ghost", {1, 0}, 0.3f, "BallCollider", true);
    GameObject& top = circle("top", {5, 0}, 0.8f, "Seat");
    top.transform().setPosition({5, 0, -1}); // nearer the camera

    struct Case
    {
        const char* tag;
        bool triggers;
        const char* expected;
        float distance;
    };
    const Case cases[] = {
        {"", false, "near", 1.5f},
        {"ShooterCollider", false, "far", 4.5f},
        {"BallCollider", true, "ghost", 0.7f},
        {"Missing", true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        RaycastHit2D hit = world.raycast({0, 0}, {1, 0}, 50, c.tag, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.gameObject->name(), c.expected);
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_EQ(hit.tag, hit.collider->tag());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
    EXPECT_FALSE(world.raycast({0, 0}, {1, 0}, 1.4f)); // too short
    EXPECT_FALSE(world.raycast({0, 0}, {-1, 0}, 50));

    // Point queries: the topmost of two, by tag, triggers on request.
    ASSERT_NE(world.overlapPoint({5, 0}), nullptr);
    EXPECT_EQ(world.overlapPoint({5, 0})->gameObject().name(), "top");
    EXPECT_EQ(world.overlapPoint({5, 0}, "ShooterCollider")->gameObject().name(), "far");
    EXPECT_EQ(world.overlapPoint({1, 0}), nullptr);
    ASSERT_NE(world.overlapPoint({1, 0}, "", true), nullptr);
    std::vector<Collider2D*> all;
    EXPECT_EQ(world.overlapPointAll({5, 0}, all), 2);

    // A ray from a camera behind the board meets each collider in its own plane.
    RaycastHit2D fromCamera = world.rayIntersection({5, 0, -10}, {0, 0, 1}, 50);
    ASSERT_TRUE(fromCamera);
    EXPECT_EQ(fromCamera.gameObject->name(), "top");
    EXPECT_NEAR(fromCamera.distance, 9, 1e-3f);
    EXPECT_EQ(world.rayIntersection({5, 0, -10}, {0, 0, 1}, 50, "ShooterCollider").gameObject->name(), "far");
    EXPECT_FALSE(world.rayIntersection({5, 0, -10}, {0, 0, 1}, 5));

    // A moved transform counts without a step.
    scene.find("near")->transform().setPosition({0, 3, 0});
    EXPECT_EQ(world.overlapPoint({0, 3})->gameObject().name(), "near");
}

TEST_F(PhysicsTest, BodiesAndTransformsFollowEachOther)
{
    GameObject& k = circle("kinematic", {0, 0}, 0.5f);
    Rigidbody2D& krb = body(k, RigidbodyType2D::Kinematic);
    EXPECT_TRUE(krb.isKinematic());
    k.transform().setPosition({3, 4, 2});
    step();
    EXPECT_NEAR(krb.position().x, 3, 1e-5f);
    EXPECT_NEAR(krb.position().y, 4, 1e-5f);
    EXPECT_EQ(k.transform().position().z, 2); // z is the object's own

    GameObject& d = circle("dynamic", {0, -5}, 0.5f);
    Rigidbody2D& drb = body(d);
    drb.setLinearVelocity({0, 6});
    step(10);
    EXPECT_NEAR(d.transform().position().y, -4, 1e-3f);
    // Teleporting a dynamic body through its transform.
    d.transform().setPosition({10, 10, 0});
    step();
    EXPECT_NEAR(drb.position().x, 10, 1e-5f);
    EXPECT_NEAR(d.transform().position().y, 10.1f, 1e-3f);

    // A parented collider without a body follows its parent.
    GameObject& parent = scene.create("parent");
    GameObject& child = scene.create("child", &parent);
    child.transform().setLocalPosition({1, 0, 0});
    child.addComponent<CircleCollider2D>(0.25f);
    parent.transform().setPosition({0, 20, 0});
    EXPECT_EQ(world.overlapPoint({1, 20}), child.getComponent<Collider2D>());
}

TEST_F(PhysicsTest, ScaleAndShapesAndRigidbodyChanges)
{
    GameObject& o = circle("o", {0, 0}, 1.0f);
    o.transform().setLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(world.overlapPoint({0.7f, 0}), nullptr);
    EXPECT_NE(world.overlapPoint({0.4f, 0}), nullptr);
    o.transform().setLocalScale({1, 1, 1});
    EXPECT_NE(world.overlapPoint({0.7f, 0}), nullptr);

    // An L-shaped (concave) polygon.
    GameObject& l = scene.create("L");
    l.transform().setPosition({10, 0, 0});
    l.addComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_NE(world.overlapPoint({10.5f, 1.5f}), nullptr);
    EXPECT_NE(world.overlapPoint({11.5f, 0.5f}), nullptr);
    EXPECT_EQ(world.overlapPoint({11.5f, 1.5f}), nullptr);

    // Adding a body moves the collider onto it; removing it leaves a static collider behind.
    auto* col = o.getComponent<Collider2D>();
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    Rigidbody2D& rb = body(o);
    EXPECT_EQ(col->attachedRigidbody(), &rb);
    rb.setEnabled(false);
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    EXPECT_TRUE(col->inWorld());
    rb.setEnabled(true);
    o.removeComponent(&rb);
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    EXPECT_EQ(world.overlapPoint({0, 0}), col);

    // Inactive objects leave the world and come back.
    o.setActive(false);
    EXPECT_FALSE(col->inWorld());
    EXPECT_EQ(world.overlapPoint({0, 0}), nullptr);
    o.setActive(true);
    EXPECT_EQ(world.overlapPoint({0, 0}), col);
}

TEST(PhysicsWorldLifetime, ComponentsMayOutliveTheWorld)
{
    Scene scene;
    {
        PhysicsWorld world;
        GameObject& o = scene.create("o");
        o.addComponent<CircleCollider2D>(0.5f);
        o.addComponent<Rigidbody2D>();
        // Left the world before it ended: must not call into it afterwards either.
        GameObject& off = scene.create("off");
        off.addComponent<CircleCollider2D>(0.5f).setEnabled(false);
        off.addComponent<Rigidbody2D>().setEnabled(false);
        world.step(1.0f / 60.0f);
    }
    scene.find("off")->getComponent<Collider2D>()->setEnabled(true); // no world now: stays out
    GameObject& o = *scene.find("o");
    EXPECT_FALSE(o.getComponent<Collider2D>()->inWorld());
    o.getComponent<Rigidbody2D>()->setLinearVelocity({1, 0}); // no world: kept, harmless
    scene.clear();
}
