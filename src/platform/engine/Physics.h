#pragma once
// 2D physics on Box2D: rigid bodies, circle/box/polygon colliders with tags, buffered collision and
// trigger callbacks, ray and point queries. One world unit is one Box2D metre.
//
// Contacts found during a step are only recorded; deliverContacts() calls the components after the
// step, so a callback may destroy objects, add bodies or change colliders freely.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/RecycledStorage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class b2Body;
class b2Fixture;
class b2World;

namespace platform {

class PhysicsWorld;
class Rigidbody2D;

enum class RigidbodyType2D
{
    Static,
    Kinematic,
    Dynamic,
};

enum class ForceMode2D
{
    Force,   // applied over the next step (mass * acceleration)
    Impulse, // changes the velocity at once
};

// What a component receives in onCollisionEnter2D. As seen from the receiving object:
// `collider` is the other object's collider, `otherCollider` the receiver's own, `rigidbody` the
// other object's body (nullptr when it has none), `normal` points from the other collider toward
// the receiver. The pointers are valid only during the call.
struct Collision2D
{
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vec2 point{};
    Vec2 normal{};
    GameObject* gameObject() const;
};

struct Rigidbody2DDef
{
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float gravityScale = 0; // the board has no gravity
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool simulated = true;
    bool bullet = false; // continuous collision against other moving bodies
    bool freezeRotation = false;
};

// Shared state of a Box2D body that mirrors a transform (a rigid body's, or a collider's own static
// body). The last synced values tell which side moved since.
struct BodySync
{
    b2Body* body = nullptr;
    Vec2 position{};
    float z = 0;
    Quat rotation{};
    float angle = 0; // radians, as Box2D has it
};

class Rigidbody2D : public Component, public RecycledStorage<Rigidbody2D>
{
public:
    explicit Rigidbody2D(const Rigidbody2DDef& def = {});
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return def_.bodyType; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return def_.bodyType == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool on);
    float mass() const { return def_.mass; }
    void setMass(float mass);
    float gravityScale() const { return def_.gravityScale; }
    void setGravityScale(float scale);
    float linearDamping() const { return def_.linearDamping; }
    void setLinearDamping(float d);
    bool simulated() const { return def_.simulated; }
    void setSimulated(bool on);
    bool bullet() const { return def_.bullet; }
    void setBullet(bool on);
    bool freezeRotation() const { return def_.freezeRotation; }
    void setFreezeRotation(bool on);

    Vec2 linearVelocity() const;
    void setLinearVelocity(Vec2 v);
    float angularVelocity() const; // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // The body's position and angle (degrees) as the simulation has them.
    Vec2 position() const;
    float rotation() const;
    bool hasBody() const { return sync_.body != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    void applyDef();

    Rigidbody2DDef def_;
    BodySync sync_;
    PhysicsWorld* world_ = nullptr;
    int listIndex_ = -1;
    // Velocity and force set while no body exists are kept for when it is created.
    Vec2 pendingVelocity_{};
    Vec2 pendingForce_{};
    Vec2 pendingImpulse_{};
    float pendingAngularVelocity_ = 0;
};

enum class ColliderShape2D
{
    Circle,
    Box,
    Polygon,
};

struct Collider2DDef
{
    std::string tag;
    bool isTrigger = false;
    Vec2 offset{};
    float friction = 0.4f;
    float bounciness = 0;
};

// Base of every collider. A collider uses the Rigidbody2D of its own object when there is one;
// otherwise it gets a static body of its own that follows its transform.
class Collider2D : public Component
{
public:
    ~Collider2D() override;

    const std::string& tag() const { return def_.tag; }
    void setTag(std::string tag) { def_.tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return def_.tag == tag; }
    bool isTrigger() const { return def_.isTrigger; }
    void setIsTrigger(bool on);
    Vec2 offset() const { return def_.offset; }
    void setOffset(Vec2 offset);
    float friction() const { return def_.friction; }
    void setFriction(float f);
    float bounciness() const { return def_.bounciness; }
    void setBounciness(float b);
    virtual ColliderShape2D shape() const = 0;

    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // True while the collider has shapes in the world (active, enabled, world alive).
    bool inWorld() const { return body_ != nullptr; }
    // Does the world point lie inside this collider (as last synced with its transform)?
    bool overlapPoint(Vec2 worldPoint) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    explicit Collider2D(Collider2DDef def);
    // Shape data changed: rebuild the fixtures if in the world.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    Collider2DDef def_;
    PhysicsWorld* world_ = nullptr;
    std::uint32_t id_ = 0;   // unique for the run; contacts are recorded by id, never by pointer
    b2Body* body_ = nullptr; // the body its fixtures sit on
    BodySync ownBody_;       // used when there is no rigid body
    Rigidbody2D* rigidbody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    Vec2 builtScale_{1, 1};
    float worldZ_ = 0;
    int listIndex_ = -1;
};

class CircleCollider2D : public Collider2D
{
public:
    explicit CircleCollider2D(float radius = 0.5f, Collider2DDef def = {});
    ColliderShape2D shape() const override { return ColliderShape2D::Circle; }
    float radius() const { return radius_; }
    void setRadius(float r);

private:
    float radius_;
};

class BoxCollider2D : public Collider2D
{
public:
    explicit BoxCollider2D(Vec2 size = {1, 1}, Collider2DDef def = {});
    ColliderShape2D shape() const override { return ColliderShape2D::Box; }
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

private:
    Vec2 size_;
};

// Any simple polygon (convex or not, any number of points, either winding); split into convex
// pieces for Box2D.
class PolygonCollider2D : public Collider2D
{
public:
    explicit PolygonCollider2D(std::vector<Vec2> points = {}, Collider2DDef def = {});
    ColliderShape2D shape() const override { return ColliderShape2D::Polygon; }
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    // Its convex pieces at unit scale with the offset applied, made once per shape: a collider whose
    // scale is tweened only scales them.
    const std::vector<std::vector<Vec2>>& unitPieces(Vec2 offset) const;

private:
    std::vector<Vec2> points_;
    mutable std::vector<std::vector<Vec2>> unitPieces_;
    mutable Vec2 piecesOffset_{};
    mutable bool piecesMade_ = false;
};

struct RaycastHit2D
{
    Collider2D* collider = nullptr;
    GameObject* gameObject = nullptr;
    std::string_view tag; // the collider's tag; valid while the collider lives
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

struct PhysicsStats
{
    int bodies = 0;
    int colliders = 0;
    int contactsDelivered = 0; // in the last deliverContacts()
    int triggersDelivered = 0;
};

class PhysicsWorld
{
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world components join when enabled: the most recently created one still alive.
    static PhysicsWorld* current();

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // Pushes moved transforms into bodies, steps, pulls simulated bodies back into their transforms
    // and records new contacts. Nothing of the game runs inside.
    void step(float dt);
    // Calls onCollisionEnter2D / onTriggerEnter2D on every enabled component of both objects for
    // the contacts recorded by the last step(s). Pairs whose collider or object went away are skipped.
    void deliverContacts();
    // Pushes moved transforms into bodies (queries do this themselves).
    void syncTransforms();

    // Nearest collider along the ray; an origin inside a collider hits it at distance 0.
    // An empty tag matches any collider; triggers only when asked.
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float maxDistance, std::string_view tag = {},
                         bool includeTriggers = false);
    // A 3D ray (e.g. from a camera) against the 2D colliders, each in the plane z of its object.
    // `distance` of the hit is along the 3D ray.
    RaycastHit2D rayIntersection(Vec3 origin, Vec3 direction, float maxDistance, std::string_view tag = {},
                                 bool includeTriggers = false);
    // The collider containing the point; with several, the topmost (smallest z, then newest).
    Collider2D* overlapPoint(Vec2 point, std::string_view tag = {}, bool includeTriggers = false);
    // Every collider containing the point, appended to `out`; returns how many.
    int overlapPointAll(Vec2 point, std::vector<Collider2D*>& out, std::string_view tag = {},
                        bool includeTriggers = false);

    PhysicsStats stats() const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
