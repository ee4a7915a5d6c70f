/*
 * Connects game objects' bodies and colliders to a Box2D world: transforms are pushed in before a
 * step and simulated poses are pulled back out after it. Colliders are known to Box2D by number,
 * and the numbers lead back to components through a map. A step only records contacts and new
 * trigger overlaps; deliverContacts() later runs the components' callbacks, which may then change
 * the world freely. Components join and leave through onEnable() and onDisable(), and a request
 * made while Box2D is stepping waits for the end of the step. Queries push moved transforms first,
 * so they see the current scene.
 */
#include "platform/engine/Physics.h"

#include "platform/engine/PolygonDecomposition.h"
#include "platform/engine/Scene.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace platform {

namespace {

// The world that components join when enabled: the newest one made, or null when there is none.
PhysicsWorld* g_current = nullptr;
// Starts at 1 because 0 stands for "no collider" in fixture data and for a collider not yet
// numbered.
std::uint32_t g_nextColliderId = 1;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// One key for a pair in either order: (7, 3) and (3, 7) both put 3 in the high half and 7 in the
// low half. Keys sort by the smaller id, then the larger.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b)
{
    if (a > b)
        std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// The number given to the fixture in addFixture(). Looking it up in byId gives null for a collider
// that has left, where a stored pointer would dangle.
std::uint32_t fixtureId(b2Fixture* f)
{
    return static_cast<std::uint32_t>(f->GetUserData().pointer);
}

b2BodyType toB2(RigidbodyType2D t)
{
    switch (t) {
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    }
    return b2_dynamicBody;
}

// The 2D angle of a rotation: where it turns the x axis, seen from the front.
float angleOf(const Quat& q)
{
    // The result is in radians, from -pi to pi. A tilt out of the plane counts only by what it
    // does to the x axis as projected onto the plane.
    Vec3 x = q.rotate({1, 0, 0});
    return std::atan2(x.y, x.x);
}

// Compares exactly, since the remembered value was copied from the transform. A rotation written
// with all signs flipped counts as changed, which costs one extra push and nothing else.
bool sameQuat(const Quat& a, const Quat& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// An empty tag accepts every collider that passes the trigger test.
bool matches(const Collider2D& c, std::string_view tag, bool includeTriggers)
{
    if (c.isTrigger() && !includeTriggers)
        return false;
    return tag.empty() || c.tag() == tag;
}

// Holds ids rather than pointers, because either collider may be gone by the time the record is
// delivered.
struct ContactRecord
{
    std::uint32_t a, b;
    Vec2 point, normal; // normal from a toward b
};

struct TriggerRecord
{
    std::uint32_t a, b;
};

} // namespace

// The Box2D side of a PhysicsWorld: owns the b2World, lists what has joined it, and receives its
// contact callbacks. The components themselves are not owned here; they unlist themselves when
// disabled or destroyed.
struct PhysicsWorld::Impl final : public b2ContactListener, public b2ContactFilter
{
    PhysicsWorld* self;
    PhysicsWorld* previous;
    b2World world{b2Vec2(0.0f, -9.81f)};

    std::unordered_map<std::uint32_t, Collider2D*> byId;
    // Nodes of removed colliders, for the next ones: a collider switched off and on (a ball's on
    // every show and shot) costs no allocation.
    std::vector<std::unordered_map<std::uint32_t, Collider2D*>::node_type> spareIds;
    // Each member keeps its index in listIndex_, so unlist() removes it without a search. The
    // order is not kept.
    std::vector<Collider2D*> colliders; // in the world
    std::vector<Rigidbody2D*> bodies;   // with a Box2D body

    // The step fills the first list while the second is being delivered; deliverContacts() swaps
    // them, which also reuses their memory.
    std::vector<ContactRecord> contacts, delivering;
    // Pair keys of the overlaps found by the previous and the current step. triggerPrev stays
    // sorted, as the comparison in findTriggers() needs.
    std::vector<std::uint64_t> triggerPrev, triggerCur;
    std::vector<TriggerRecord> triggers, deliveringTriggers;
    // Used as a stack: each user notes the size on entry, appends, and cuts back to that size at
    // the end, so nested uses do not disturb one another.
    std::vector<Component*> scratch;
    std::vector<Collider2D*> found;

    // Box2D refuses changes while it steps; anything asked for then waits until the step ends.
    std::vector<b2Fixture*> lockedFixtures;
    std::vector<b2Body*> lockedBodies;
    std::vector<Component*> lockedAdds; // bodies and colliders that asked to join

    int lastContacts = 0, lastTriggers = 0;

    // Takes g_current as the previous world, so it must run before the PhysicsWorld constructor
    // replaces that pointer.
    explicit Impl(PhysicsWorld* s) : self(s), previous(g_current)
    {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        // Static colliders here move by their transforms all the time; a sleeping body would miss them.
        world.SetAllowSleeping(false);
        byId.reserve(512);
        contacts.reserve(128);
        delivering.reserve(128);
        triggerPrev.reserve(64);
        triggerCur.reserve(64);
        triggers.reserve(32);
        deliveringTriggers.reserve(32);
        scratch.reserve(32);
        found.reserve(16);
    }

    // ---- Box2D callbacks: record only ----

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override
    {
        // Triggers are found by overlap tests after the step (they must see static colliders too).
        if (a->IsSensor() || b->IsSensor())
            return false;
        // The fixtures keep Box2D's default filter data, so this lets any two solid ones through.
        return b2ContactFilter::ShouldCollide(a, b);
    }

    // Called in the middle of a step, where the world is locked, so it only writes a record and
    // leaves the callbacks to deliverContacts().
    void BeginContact(b2Contact* contact) override
    {
        std::uint32_t a = fixtureId(contact->GetFixtureA());
        std::uint32_t b = fixtureId(contact->GetFixtureB());
        if (a == 0 || b == 0 || a == b)
            return;
        if (pairAlreadyTouching(contact, pairKey(a, b)))
            return; // a collider made of several pieces begins once
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Two contact points, as under a box lying on a floor, are reduced to their midpoint: x =
        // 1 and x = 3 give x = 2.
        int n = contact->GetManifold()->pointCount;
        Vec2 p{};
        if (n >= 2)
            p = {(wm.points[0].x + wm.points[1].x) * 0.5f, (wm.points[0].y + wm.points[1].y) * 0.5f};
        else if (n == 1)
            p = {wm.points[0].x, wm.points[0].y};
        contacts.push_back({a, b, p, {wm.normal.x, wm.normal.y}});
    }

    // Another touching contact between the same two colliders (other fixtures of theirs)?
    static bool pairAlreadyTouching(b2Contact* contact, std::uint64_t key)
    {
        // Box2D lists a contact with both of its bodies, so the list of one body is enough. When
        // two pieces begin in the same step, the first finds no other touching and is recorded;
        // the second finds the first and is not.
        for (b2ContactEdge* e = contact->GetFixtureA()->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* other = e->contact;
            if (other != contact && other->IsTouching() &&
                pairKey(fixtureId(other->GetFixtureA()), fixtureId(other->GetFixtureB())) == key)
                return true;
        }
        return false;
    }

    // ---- bodies ----

    b2Body* createBody(RigidbodyType2D type, Transform& t, BodySync& sync)
    {
        // Remembers the pose it gave the body, so the next pushTransform() finds nothing to do
        // until the transform changes. Box2D knows no z, so that is kept in sync only.
        Vec3 p = t.position();
        Quat q = t.rotation();
        b2BodyDef bd;
        bd.type = toB2(type);
        bd.position.Set(p.x, p.y);
        bd.angle = angleOf(q);
        b2Body* body = world.CreateBody(&bd);
        sync.body = body;
        sync.position = p.xy();
        sync.z = p.z;
        sync.rotation = q;
        sync.angle = bd.angle;
        return body;
    }

    // Destroying a body also frees the fixtures on it, so callers clear their fixture pointers
    // first.
    void destroyBody(b2Body* body)
    {
        if (!body)
            return;
        if (world.IsLocked())
            lockedBodies.push_back(body);
        else
            world.DestroyBody(body);
    }

    void destroyFixture(b2Fixture* f)
    {
        if (world.IsLocked())
            lockedFixtures.push_back(f);
        else
            f->GetBody()->DestroyFixture(f);
    }

    // Runs right after the step, when the world accepts changes again. Fixtures go before bodies,
    // because destroying a body would free fixtures still waiting in the first list.
    void flushLocked()
    {
        for (b2Fixture* f : lockedFixtures)
            f->GetBody()->DestroyFixture(f);
        lockedFixtures.clear();
        for (b2Body* b : lockedBodies)
            world.DestroyBody(b);
        lockedBodies.clear();
        // Bodies first, so colliders find theirs.
        std::vector<Component*> adds;
        // Works on a list of its own: adding a body moves its colliders through removeCollider(),
        // which erases from lockedAdds.
        adds.swap(lockedAdds);
        for (int pass = 0; pass < 2; ++pass)
            for (Component* comp : adds) {
                // A component switched off since it asked stays out of the world.
                if (!comp->isActiveAndEnabled())
                    continue;
                if (auto* rb = dynamic_cast<Rigidbody2D*>(comp); rb && pass == 0)
                    addBody(*rb);
                else if (auto* c = dynamic_cast<Collider2D*>(comp); c && pass == 1)
                    addCollider(*c);
            }
    }

    // While Box2D steps nothing may be created; the request waits for the end of the step.
    bool deferWhileLocked(Component& comp)
    {
        if (!world.IsLocked())
            return false;
        // Asking twice during one step leaves a single entry.
        if (std::find(lockedAdds.begin(), lockedAdds.end(), &comp) == lockedAdds.end())
            lockedAdds.push_back(&comp);
        return true;
    }

    // Called whenever a component leaves, so that no pointer to a destroyed one is left waiting
    // for flushLocked().
    void cancelDeferred(Component& comp)
    {
        lockedAdds.erase(std::remove(lockedAdds.begin(), lockedAdds.end(), &comp), lockedAdds.end());
    }

    // Pushes a moved transform into its body. True when it moved.
    static bool pushTransform(BodySync& s, const Transform& t)
    {
        // Writes to Box2D only on a change, since SetTransform() makes it update the body's place
        // in the broad phase.
        Vec3 p = t.position();
        Quat q = t.rotation();
        bool moved = p.x != s.position.x || p.y != s.position.y;
        bool turned = !sameQuat(q, s.rotation);
        // Taken over before the early return: a change of z alone does not concern Box2D, but it
        // decides which collider is in front.
        s.z = p.z;
        if (!moved && !turned)
            return false;
        // Without a turn the remembered angle stays, which is the one last pulled from the
        // simulation; recomputing it from the quaternion would only add rounding.
        if (turned) {
            s.rotation = q;
            s.angle = angleOf(q);
        }
        s.position = p.xy();
        s.body->SetTransform(b2Vec2(p.x, p.y), s.angle);
        return true;
    }

    // Pulls a simulated body's pose back into its transform.
    static void pullTransform(BodySync& s, Transform& t, bool rotate)
    {
        // Writes the transform only where the body differs from the remembered pose, so a body at
        // rest leaves its transform untouched.
        b2Vec2 bp = s.body->GetPosition();
        float a = s.body->GetAngle();
        bool hasParent = t.parent() != nullptr;
        if (bp.x != s.position.x || bp.y != s.position.y) {
            t.setPosition({bp.x, bp.y, s.z});
            // Under a parent the position goes through the parent's space and may read back
            // slightly different. Remembering the value as read keeps the next push from taking
            // the rounding for a move.
            s.position = hasParent ? t.position().xy() : Vec2{bp.x, bp.y};
        }
        if (rotate && a != s.angle) {
            Quat q = Quat::angleAxis(a * kRad2Deg, {0, 0, 1});
            if (hasParent) {
                t.setRotation(q);
                s.rotation = t.rotation();
            } else {
                // Keep any tilt of the object itself; only the turn about z is the body's.
                Quat old = t.localRotation();
                // Only the change since the last pull is applied: a body going from 0.5 to 0.6
                // radians turns the object by 0.1. Multiplying from the left turns it about the
                // world's z axis, whatever its tilt.
                Quat turn = Quat::angleAxis((a - s.angle) * kRad2Deg, {0, 0, 1});
                t.setLocalRotation((turn * old).normalized());
                s.rotation = t.localRotation();
            }
            // Updated last, because the turn above is measured against the old angle.
            s.angle = a;
        }
    }

    // Creates the body, moves the object's colliders onto it, sets the mass, and then applies what
    // was asked for while there was no body. A body already present, or a world in mid-step, ends
    // it at once.
    void addBody(Rigidbody2D& rb)
    {
        if (rb.sync_.body || deferWhileLocked(rb))
            return;
        createBody(rb.def_.bodyType, rb.transform(), rb.sync_);
        // Must be set before the colliders are moved: addCollider() takes this body only if its
        // world matches.
        rb.world_ = self;
        rb.listIndex_ = static_cast<int>(bodies.size());
        bodies.push_back(&rb);
        rb.applyDef();
        // The object's colliders move onto this body.
        GameObject& obj = rb.gameObject();
        for (std::size_t i = 0; i < obj.components().size(); ++i)
            if (auto* c = dynamic_cast<Collider2D*>(obj.components()[i].get()); c && c->body_) {
                // These colliders entered before the body did and sit on static bodies of their
                // own. Removing and adding them again puts their fixtures on the new body.
                removeCollider(*c);
                addCollider(*c);
            }
        // Has to come before the pending impulse, whose effect depends on the mass: an impulse of
        // 6 on a mass of 2 adds a speed of 3.
        updateMass(rb);
        b2Body* body = rb.sync_.body;
        if (rb.pendingVelocity_ != Vec2{})
            body->SetLinearVelocity({rb.pendingVelocity_.x, rb.pendingVelocity_.y});
        if (rb.pendingAngularVelocity_ != 0)
            body->SetAngularVelocity(rb.pendingAngularVelocity_ * kDeg2Rad);
        if (rb.pendingForce_ != Vec2{})
            body->ApplyForceToCenter({rb.pendingForce_.x, rb.pendingForce_.y}, true);
        if (rb.pendingImpulse_ != Vec2{})
            body->ApplyLinearImpulseToCenter({rb.pendingImpulse_.x, rb.pendingImpulse_.y}, true);
        // Cleared so that disabling and enabling the component does not apply them a second time.
        rb.pendingVelocity_ = rb.pendingForce_ = rb.pendingImpulse_ = {};
        rb.pendingAngularVelocity_ = 0;
    }

    // Takes the colliders off, destroys the body, and then gives the colliders that are still on
    // static bodies of their own.
    void removeBody(Rigidbody2D& rb)
    {
        cancelDeferred(rb);
        // Here the component was at most waiting to join, and cancelDeferred() has just dropped
        // that request.
        if (!rb.sync_.body) {
            rb.world_ = nullptr;
            return;
        }
        GameObject& obj = rb.gameObject();
        // Its colliders leave with it and come back on static bodies of their own if still on.
        std::size_t base = scratch.size();
        for (std::size_t i = 0; i < obj.components().size(); ++i)
            if (auto* c = dynamic_cast<Collider2D*>(obj.components()[i].get()); c && c->rigidbody_ == &rb) {
                // Must happen before destroyBody(), which would free the fixtures these colliders
                // still point to.
                removeCollider(*c);
                scratch.push_back(c);
            }
        destroyBody(rb.sync_.body);
        rb.sync_.body = nullptr;
        rb.world_ = nullptr;
        unlist(bodies, rb.listIndex_);
        rb.listIndex_ = -1;
        // Only now, with sync_.body null, does addCollider() pass over this rigidbody and create a
        // static body. In mid-step the request waits like any other.
        for (std::size_t i = base; i < scratch.size(); ++i) {
            auto* c = static_cast<Collider2D*>(scratch[i]);
            if (c->isActiveAndEnabled() && !obj.destroyed())
                addCollider(*c);
        }
        scratch.resize(base);
    }

    // Fills the gap with the last entry and corrects that entry's index: removing slot 1 of 5
    // moves slot 4 into slot 1. Callers reset the removed member's own index afterwards, because
    // it may itself be the last entry. An index of -1 does nothing.
    template <class T> static void unlist(std::vector<T*>& list, int index)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size())
            return;
        list[static_cast<std::size_t>(index)] = list.back();
        list[static_cast<std::size_t>(index)]->listIndex_ = index;
        list.pop_back();
    }

    // Lets the shapes decide the centre of mass and the spread of inertia, while the total comes
    // from the component. It must run again after anything that makes Box2D recompute the mass
    // from the fixtures.
    void updateMass(Rigidbody2D& rb)
    {
        b2Body* body = rb.sync_.body;
        if (!body || rb.def_.bodyType != RigidbodyType2D::Dynamic)
            return;
        // Fixtures carry density 1; the body's mass is what the component says.
        b2MassData md;
        body->ResetMassData();
        body->GetMassData(&md);
        float mass = std::max(rb.def_.mass, 1e-4f);
        if (md.mass > 0) {
            // Inertia grows in proportion to mass: fixtures weighing 4 with a wanted mass of 2
            // give k = 0.5, which halves it.
            float k = mass / md.mass;
            md.I *= k;
        } else {
            md.center.SetZero();
            // Without solid area there is nothing to derive inertia from; Box2D takes 0 as a body
            // that torque does not turn.
            md.I = 0;
        }
        md.mass = mass;
        body->SetMassData(&md);
    }

    // ---- colliders ----

    void addCollider(Collider2D& c)
    {
        // Already in the world, or queued until the step ends.
        if (c.body_ || deferWhileLocked(c))
            return;
        GameObject& obj = c.gameObject();
        Rigidbody2D* rb = obj.getComponent<Rigidbody2D>();
        // Uses the object's rigidbody only if that has a body in this same world. Otherwise the
        // collider gets a static body, which syncTransforms() moves along with the transform.
        if (rb && rb->sync_.body && rb->world_ == self) {
            c.body_ = rb->sync_.body;
            c.rigidbody_ = rb;
        } else {
            c.body_ = createBody(RigidbodyType2D::Static, obj.transform(), c.ownBody_);
            c.rigidbody_ = nullptr;
        }
        // Numbered as they first enter the world, which is the order "newest" means in queries.
        if (c.id_ == 0)
            c.id_ = g_nextColliderId++;
        c.world_ = self;
        c.listIndex_ = static_cast<int>(colliders.size());
        colliders.push_back(&c);
        if (spareIds.empty()) {
            byId[c.id_] = &c;
        } else {
            auto node = std::move(spareIds.back());
            spareIds.pop_back();
            // A node taken out of the map may be given a new key, so it serves any collider, not
            // just the one it came from.
            node.key() = c.id_;
            node.mapped() = &c;
            auto done = byId.insert(std::move(node));
            if (!done.inserted)
                done.position->second = &c;
        }
        // Needs c.id_ and c.body_ set, since each fixture is created on that body and carries that
        // number.
        buildFixtures(c);
        if (c.rigidbody_)
            updateMass(*c.rigidbody_);
    }

    // Undoes addCollider(): fixtures, own body, map entry, list entry and remembered overlaps.
    // Called for a collider that is not in the world, it only cancels a waiting request.
    void removeCollider(Collider2D& c)
    {
        cancelDeferred(c);
        if (!c.body_) {
            c.world_ = nullptr;
            return;
        }
        // Goes before destroyBody(), so that both steps are done, or queued, in the order
        // flushLocked() relies on.
        clearFixtures(c);
        if (c.ownBody_.body) {
            destroyBody(c.ownBody_.body);
            c.ownBody_.body = nullptr;
        } else if (c.rigidbody_) {
            // The shared body lost some of its shape, so its centre and inertia change while its
            // mass stays as set.
            updateMass(*c.rigidbody_);
        }
        c.body_ = nullptr;
        c.rigidbody_ = nullptr;
        c.world_ = nullptr;
        if (auto it = byId.find(c.id_); it != byId.end())
            spareIds.push_back(byId.extract(it));
        unlist(colliders, c.listIndex_);
        c.listIndex_ = -1;
        // A collider that comes back later must begin its trigger overlaps anew.
        std::uint32_t id = c.id_;
        // Removing entries leaves the rest in sorted order, as findTriggers() requires.
        triggerPrev.erase(std::remove_if(triggerPrev.begin(), triggerPrev.end(),
                                         [id](std::uint64_t k) {
                                             return static_cast<std::uint32_t>(k >> 32) == id ||
                                                    static_cast<std::uint32_t>(k) == id;
                                         }),
                          triggerPrev.end());
    }

    void clearFixtures(Collider2D& c)
    {
        for (b2Fixture* f : c.fixtures_)
            destroyFixture(f);
        c.fixtures_.clear();
    }

    // Box2D copies the shape when it creates the fixture, so callers can pass one from the stack.
    // Density is 1 for all, because updateMass() sets the real mass.
    void addFixture(Collider2D& c, const b2Shape& shape)
    {
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.friction = c.def_.friction;
        fd.restitution = c.def_.bounciness;
        fd.isSensor = c.def_.isTrigger;
        fd.userData.pointer = c.id_;
        c.fixtures_.push_back(c.body_->CreateFixture(&fd));
    }

    // Replaces the collider's fixtures with ones made for its present scale. Box2D has no scale of
    // its own, so it is multiplied into the sizes here. A shape too small to simulate ends up with
    // no fixtures and so touches nothing.
    void buildFixtures(Collider2D& c)
    {
        clearFixtures(c);
        Vec3 ls = c.transform().lossyScale();
        Vec2 s{ls.x, ls.y};
        // Recorded before the early returns below, so a collider too small for fixtures is not
        // rebuilt on every sync.
        c.builtScale_ = s;
        c.worldZ_ = c.transform().position().z;
        Vec2 off{c.def_.offset.x * s.x, c.def_.offset.y * s.y};
        switch (c.shape()) {
        case ColliderShape2D::Circle: {
            // A circle cannot become an ellipse, so the larger axis decides: radius 0.5 at scale
            // (2, -3) gives 1.5.
            float r = static_cast<CircleCollider2D&>(c).radius() * std::max(std::fabs(s.x), std::fabs(s.y));
            // Written this way round so that a radius that is not a number is refused too.
            if (!(r > 0))
                return;
            b2CircleShape shape;
            shape.m_p.Set(off.x, off.y);
            shape.m_radius = r;
            addFixture(c, shape);
            break;
        }
        case ColliderShape2D::Box: {
            Vec2 size = static_cast<BoxCollider2D&>(c).size();
            float hx = std::fabs(size.x * s.x) * 0.5f, hy = std::fabs(size.y * s.y) * 0.5f;
            // Box2D cannot use a box thinner than its own tolerance.
            if (hx < b2_linearSlop || hy < b2_linearSlop)
                return;
            b2PolygonShape shape;
            shape.SetAsBox(hx, hy, b2Vec2(off.x, off.y), 0);
            addFixture(c, shape);
            break;
        }
        case ColliderShape2D::Polygon: {
            const auto& poly = static_cast<PolygonCollider2D&>(c);
            // Scaling keeps pieces convex, so the unit pieces serve unless scaling squeezes one
            // below what the physics engine takes; then the scaled outline is split afresh.
            if (addScaledPieces(c, poly.unitPieces(c.def_.offset), s))
                break;
            const auto& pts = poly.points();
            // The offset is in the object's units, so it is added before scaling, which matches
            // off above.
            std::vector<Vec2> scaled;
            scaled.reserve(pts.size());
            for (Vec2 p : pts)
                scaled.push_back({(p.x + c.def_.offset.x) * s.x, (p.y + c.def_.offset.y) * s.y});
            std::vector<std::vector<Vec2>> pieces;
            decomposePolygon(scaled, b2_maxPolygonVertices, 0.5f * b2_linearSlop, pieces);
            for (const auto& piece : pieces) {
                // Large enough for any piece, since decomposePolygon() is given the same limit.
                b2Vec2 v[b2_maxPolygonVertices];
                int n = static_cast<int>(piece.size());
                for (int i = 0; i < n; ++i)
                    v[i].Set(piece[static_cast<std::size_t>(i)].x, piece[static_cast<std::size_t>(i)].y);
                b2PolygonShape shape;
                shape.Set(v, n);
                addFixture(c, shape);
            }
            break;
        }
        }
    }

    // Fixtures from convex pieces scaled by s; false (and none added) when a scaled piece would be
    // degenerate: points the engine would weld, or too little area.
    bool addScaledPieces(Collider2D& c, const std::vector<std::vector<Vec2>>& pieces, Vec2 s)
    {
        const float weld = 0.5f * b2_linearSlop;
        if (pieces.empty())
            return false;
        // The first pass checks all the pieces and the second creates fixtures, so a bad last
        // piece cannot leave the collider half built.
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& piece : pieces) {
                b2Vec2 v[b2_maxPolygonVertices];
                const int n = static_cast<int>(piece.size());
                for (int i = 0; i < n; ++i)
                    v[i].Set(piece[static_cast<std::size_t>(i)].x * s.x,
                             piece[static_cast<std::size_t>(i)].y * s.y);
                if (pass == 0) {
                    float area2 = 0;
                    for (int i = 0; i < n; ++i) {
                        const b2Vec2 a = v[i], b = v[(i + 1) % n];
                        // Adds up twice the signed area. A mirrored scale reverses the sign, which
                        // is why the test below takes the absolute value.
                        area2 += a.x * b.y - a.y * b.x;
                        // Compares every pair of points, not just neighbours. Squared distances
                        // are compared, so 4 * weld * weld means closer than twice the weld
                        // distance.
                        for (int j = i + 1; j < n; ++j)
                            if (b2DistanceSquared(v[i], v[j]) < 4 * weld * weld)
                                return false;
                    }
                    if (std::fabs(0.5f * area2) < weld * weld)
                        return false;
                    continue;
                }
                b2PolygonShape shape;
                shape.Set(v, n);
                addFixture(c, shape);
            }
        return true;
    }

    // Does nothing for a collider outside the world; addCollider() builds its fixtures from the
    // current values when it joins.
    void rebuild(Collider2D& c)
    {
        if (!c.body_)
            return;
        buildFixtures(c);
        if (c.rigidbody_)
            updateMass(*c.rigidbody_);
    }

    // ---- stepping ----

    void syncTransforms()
    {
        // Bodies come first, because the colliders below read their depth from the body's sync_.z.
        for (Rigidbody2D* rb : bodies)
            pushTransform(rb->sync_, rb->transform());
        for (Collider2D* c : colliders) {
            Transform& t = c->transform();
            if (c->ownBody_.body)
                pushTransform(c->ownBody_, t);
            // A collider in the world has either a static body of its own or a rigidbody, so one
            // of the two always supplies the depth.
            c->worldZ_ = c->ownBody_.body ? c->ownBody_.z : c->rigidbody_->sync_.z;
            Vec3 ls = t.lossyScale();
            // Rebuilding changes fixtures but not the list of colliders, so the loop can go on.
            if (ls.x != c->builtScale_.x || ls.y != c->builtScale_.y)
                rebuild(*c);
        }
    }

    void pullTransforms()
    {
        // Static bodies are never moved by a step, and those not simulated are left out, so their
        // transforms stay as the game set them. Kinematic ones are included because their velocity
        // moves them.
        for (Rigidbody2D* rb : bodies)
            if (rb->def_.bodyType != RigidbodyType2D::Static && rb->def_.simulated)
                pullTransform(rb->sync_, rb->transform(), !rb->def_.freezeRotation);
    }

    // Collects the pairs that overlap now and records those that did not overlap after the
    // previous step. Only beginnings are recorded; a pair that parts simply drops out of
    // triggerPrev.
    void findTriggers()
    {
        triggerCur.clear();
        for (Collider2D* c : colliders) {
            if (!c->def_.isTrigger)
                continue;
            for (b2Fixture* f : c->fixtures_) {
                // The broad phase's box can be larger than the shape, so it only yields
                // candidates; b2TestOverlap() below decides.
                const b2AABB& box = f->GetAABB(0);
                struct Query final : b2QueryCallback
                {
                    Impl* impl;
                    Collider2D* self;
                    b2Fixture* fixture;
                    bool ReportFixture(b2Fixture* other) override
                    {
                        std::uint32_t id = fixtureId(other);
                        if (id == self->id_ || id == 0)
                            return true;
                        auto it = impl->byId.find(id);
                        // Colliders of the same object do not trigger one another.
                        if (it == impl->byId.end() || &it->second->gameObject() == &self->gameObject())
                            return true;
                        if (b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0,
                                          fixture->GetBody()->GetTransform(),
                                          other->GetBody()->GetTransform()))
                            impl->triggerCur.push_back(pairKey(self->id_, id));
                        return true;
                    }
                } q;
                q.impl = this;
                q.self = c;
                q.fixture = f;
                world.QueryAABB(&q, box);
            }
        }
        // Two triggers find each other from both sides, and a collider of several pieces is found
        // once per piece. Sorting brings equal keys together for unique() and puts them in the
        // order the walk below needs.
        std::sort(triggerCur.begin(), triggerCur.end());
        triggerCur.erase(std::unique(triggerCur.begin(), triggerCur.end()), triggerCur.end());
        // New overlaps since the last step begin.
        std::size_t j = 0;
        // Walks both sorted lists together. With 3-7 and 5-9 before, and 3-7 and 4-8 now, only 4-8
        // is recorded as new.
        for (std::uint64_t k : triggerCur) {
            while (j < triggerPrev.size() && triggerPrev[j] < k)
                ++j;
            if (j < triggerPrev.size() && triggerPrev[j] == k)
                continue;
            triggers.push_back({static_cast<std::uint32_t>(k >> 32), static_cast<std::uint32_t>(k)});
        }
        // This step's pairs become the previous ones, and the old list's memory serves the next
        // step.
        triggerPrev.swap(triggerCur);
    }

    // ---- queries ----

    int queryPoint(Vec2 point, std::vector<Collider2D*>& out, std::string_view tag, bool includeTriggers)
    {
        // Box2D calls ReportFixture() for each fixture whose box meets the query box; returning
        // true asks for the next one.
        struct Query final : b2QueryCallback
        {
            Impl* impl;
            std::vector<Collider2D*>* out;
            std::size_t base;
            b2Vec2 p;
            std::string_view tag;
            bool triggers;
            bool ReportFixture(b2Fixture* f) override
            {
                Collider2D* c = impl->find(fixtureId(f));
                if (!c || !matches(*c, tag, triggers) || !f->TestPoint(p))
                    return true;
                // Adds a collider of several pieces once. The search starts at base, so what the
                // caller already had in the list plays no part.
                if (std::find(out->begin() + static_cast<std::ptrdiff_t>(base), out->end(), c) == out->end())
                    out->push_back(c);
                return true;
            }
        } q;
        q.impl = this;
        q.out = &out;
        q.base = out.size();
        q.p.Set(point.x, point.y);
        q.tag = tag;
        q.triggers = includeTriggers;
        b2AABB box;
        // A tiny box around the point selects candidates, and TestPoint() then checks the exact
        // point.
        box.lowerBound.Set(point.x - 1e-4f, point.y - 1e-4f);
        box.upperBound.Set(point.x + 1e-4f, point.y + 1e-4f);
        world.QueryAABB(&q, box);
        return static_cast<int>(out.size() - q.base);
    }

    // Of the colliders at the point, the one nearest the camera (smaller z), then the newest.
    Collider2D* topmostAt(Vec2 point, std::string_view tag, bool includeTriggers)
    {
        // Relies on worldZ_ being current, so the public callers run syncTransforms() first.
        found.clear();
        queryPoint(point, found, tag, includeTriggers);
        Collider2D* best = nullptr;
        for (Collider2D* c : found)
            if (!best || c->worldZ_ < best->worldZ_ || (c->worldZ_ == best->worldZ_ && c->id_ > best->id_))
                best = c;
        return best;
    }

    // ---- delivery ----

    Collider2D* find(std::uint32_t id) const
    {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }

    // Compares addresses without reading through c, because an earlier callback may already have
    // destroyed that component.
    static bool owns(const GameObject& obj, const Component* c)
    {
        for (const auto& p : obj.components())
            if (p.get() == c)
                return true;
        return false;
    }

    // Calls fn(component, self, other) for each enabled component of self's object while both
    // colliders are still in the world and both objects alive.
    template <class Fn> void deliverTo(std::uint32_t selfId, std::uint32_t otherId, Fn&& fn)
    {
        Collider2D* self = find(selfId);
        Collider2D* other = find(otherId);
        if (!self || !other || self->gameObject().destroyed() || other->gameObject().destroyed())
            return;
        GameObject& obj = self->gameObject();
        // Works from a copy of the component list, since a callback may add or remove components.
        // One added during delivery does not receive this event.
        std::size_t base = scratch.size();
        for (const auto& p : obj.components())
            scratch.push_back(p.get());
        std::size_t end = scratch.size();
        for (std::size_t i = base; i < end; ++i) {
            Component* comp = scratch[i];
            // Looked up again for each component: if the previous callback switched off or
            // destroyed either collider, its id is no longer found and delivery stops.
            self = find(selfId);
            other = find(otherId);
            if (!self || !other || obj.destroyed() || other->gameObject().destroyed())
                break;
            // owns() must come first, as isActiveAndEnabled() reads the component.
            if (!owns(obj, comp) || !comp->isActiveAndEnabled())
                continue;
            fn(*comp, *self, *other);
        }
        scratch.resize(base);
    }
};

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this))
{
    g_current = this;
}

// Clears the components' links to this world, so their later onDisable() calls and destructors
// find world_ null and do nothing.
PhysicsWorld::~PhysicsWorld()
{
    // Components that outlive the world forget it; their Box2D objects go with the b2World.
    for (Collider2D* c : impl_->colliders) {
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->ownBody_.body = nullptr;
        c->rigidbody_ = nullptr;
        c->world_ = nullptr;
        c->listIndex_ = -1;
    }
    for (Rigidbody2D* rb : impl_->bodies) {
        rb->sync_.body = nullptr;
        rb->world_ = nullptr;
        rb->listIndex_ = -1;
    }
    // Components waiting to join have world_ set although they are in neither list above.
    for (Component* comp : impl_->lockedAdds) {
        if (auto* rb = dynamic_cast<Rigidbody2D*>(comp))
            rb->world_ = nullptr;
        else if (auto* c = dynamic_cast<Collider2D*>(comp))
            c->world_ = nullptr;
    }
    impl_->colliders.clear();
    impl_->bodies.clear();
    // Worlds nest: when the current one ends, the one before it takes over.
    if (g_current == this)
        g_current = impl_->previous;
}

PhysicsWorld* PhysicsWorld::current()
{
    return g_current;
}

Vec2 PhysicsWorld::gravity() const
{
    b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g)
{
    impl_->world.SetGravity({g.x, g.y});
}

// Pushes transforms, steps, applies the changes that waited, pulls the poses back and then looks
// for triggers, which therefore see the bodies where the step left them. Callbacks run only when
// deliverContacts() is called. A dt that is zero, negative or not a number does nothing.
void PhysicsWorld::step(float dt)
{
    if (!(dt > 0))
        return;
    impl_->syncTransforms();
    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
    impl_->flushLocked();
    impl_->pullTransforms();
    impl_->findTriggers();
}

void PhysicsWorld::syncTransforms()
{
    impl_->syncTransforms();
}

// Runs the callbacks for what has been recorded since the last call, collisions first and then
// triggers. Both objects of a pair are told, the one with collider a first.
void PhysicsWorld::deliverContacts()
{
    Impl& im = *impl_;
    // Callbacks may record more (a new body touching at once is found by the next step anyway).
    im.delivering.swap(im.contacts);
    im.deliveringTriggers.swap(im.triggers);
    im.lastContacts = 0;
    im.lastTriggers = 0;
    for (const ContactRecord& e : im.delivering) {
        auto collide = [&im](Vec2 point, Vec2 normal) {
            return [&im, point, normal](Component& comp, Collider2D& self, Collider2D& other) {
                Collision2D c;
                c.collider = &other;
                c.otherCollider = &self;
                c.rigidbody = other.attachedRigidbody();
                c.point = point;
                c.normal = normal;
                // Counts callbacks, not pairs: a contact between objects with two and three
                // enabled components counts 5.
                ++im.lastContacts;
                comp.onCollisionEnter2D(c);
            };
        };
        // Box2D's normal points from a to b; each side gets it pointing from the other toward itself.
        im.deliverTo(e.a, e.b, collide(e.point, -e.normal));
        im.deliverTo(e.b, e.a, collide(e.point, e.normal));
    }
    im.delivering.clear();
    for (const TriggerRecord& e : im.deliveringTriggers) {
        auto enter = [&im](Component& comp, Collider2D&, Collider2D& other) {
            ++im.lastTriggers;
            comp.onTriggerEnter2D(other);
        };
        im.deliverTo(e.a, e.b, enter);
        im.deliverTo(e.b, e.a, enter);
    }
    im.deliveringTriggers.clear();
}

// Returns the nearest matching collider along the ray, or an empty hit for a zero direction or a
// distance that is not positive.
RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float maxDistance, std::string_view tag,
                                   bool includeTriggers)
{
    RaycastHit2D hit;
    Vec2 dir = direction.normalized();
    if (dir == Vec2{} || !(maxDistance > 0))
        return hit;
    impl_->syncTransforms();
    // An origin inside a collider hits it at once.
    if (Collider2D* inside = impl_->topmostAt(origin, tag, includeTriggers)) {
        hit.collider = inside;
        hit.gameObject = &inside->gameObject();
        hit.tag = inside->tag();
        hit.point = origin;
        hit.normal = -dir;
        hit.distance = 0;
        return hit;
    }
    // Keeps the end point finite: an infinite distance times a zero component of the direction
    // would not be a number.
    maxDistance = std::min(maxDistance, 1e6f);
    struct Cast final : b2RayCastCallback
    {
        Impl* impl;
        std::string_view tag;
        bool triggers;
        Collider2D* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        // The return value steers Box2D: -1 skips this fixture, and a fraction shortens the ray to
        // that point. Fixtures come in no fixed order, but after each shortening only nearer ones
        // are reported, so the last one kept is the nearest.
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override
        {
            Collider2D* c = impl->find(fixtureId(f));
            if (!c || !matches(*c, tag, triggers))
                return -1; // ignore, go on
            best = c;
            point = p;
            normal = n;
            fraction = frac;
            return frac; // clip to the nearest so far
        }
    } cast;
    cast.impl = impl_.get();
    cast.tag = tag;
    cast.triggers = includeTriggers;
    b2Vec2 p1(origin.x, origin.y);
    b2Vec2 p2(origin.x + dir.x * maxDistance, origin.y + dir.y * maxDistance);
    impl_->world.RayCast(&cast, p1, p2);
    if (cast.best) {
        hit.collider = cast.best;
        hit.gameObject = &cast.best->gameObject();
        hit.tag = cast.best->tag();
        hit.point = {cast.point.x, cast.point.y};
        hit.normal = {cast.normal.x, cast.normal.y};
        // The fraction is of the whole ray: 0.25 of a distance of 8 is 2.
        hit.distance = cast.fraction * maxDistance;
    }
    return hit;
}

// Treats each collider as a flat shape lying in the plane at its worldZ_ and finds the first one
// the ray passes through. A ray nearly parallel to those planes gives an empty hit.
RaycastHit2D PhysicsWorld::rayIntersection(Vec3 origin, Vec3 direction, float maxDistance,
                                           std::string_view tag, bool includeTriggers)
{
    RaycastHit2D hit;
    Vec3 d = direction.normalized();
    if (std::fabs(d.z) < 1e-6f || !(maxDistance > 0))
        return hit;
    impl_->syncTransforms();
    float best = std::numeric_limits<float>::infinity();
    for (Collider2D* c : impl_->colliders) {
        if (!matches(*c, tag, includeTriggers))
            continue;
        // As d has length 1, t is the distance along the ray: from z = -10 straight along +z, a
        // collider at z = 0 is at t = 10.
        float t = (c->worldZ_ - origin.z) / d.z;
        if (t < 0 || t > maxDistance || t > best)
            continue;
        Vec2 p{origin.x + d.x * t, origin.y + d.y * t};
        // The list order changes as colliders leave, so equal depths are decided by id to keep the
        // answer stable.
        if (t == best && hit.collider && hit.collider->id_ > c->id_)
            continue; // the newer of two at the same depth
        if (!c->overlapPoint(p))
            continue;
        best = t;
        hit.collider = c;
        hit.gameObject = &c->gameObject();
        hit.tag = c->tag();
        hit.point = p;
        // The ray goes through the face of a flat shape, so there is no edge normal to report.
        hit.normal = {0, 0};
        hit.distance = t;
    }
    return hit;
}

// Appends to out without clearing it and returns how many were added.
int PhysicsWorld::overlapPointAll(Vec2 point, std::vector<Collider2D*>& out, std::string_view tag,
                                  bool includeTriggers)
{
    impl_->syncTransforms();
    return impl_->queryPoint(point, out, tag, includeTriggers);
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, std::string_view tag, bool includeTriggers)
{
    impl_->syncTransforms();
    return impl_->topmostAt(point, tag, includeTriggers);
}

PhysicsStats PhysicsWorld::stats() const
{
    PhysicsStats s;
    // Includes the static bodies made for colliders without a rigidbody.
    s.bodies = impl_->world.GetBodyCount();
    s.colliders = static_cast<int>(impl_->colliders.size());
    s.contactsDelivered = impl_->lastContacts;
    s.triggersDelivered = impl_->lastTriggers;
    return s;
}

// ---- Collision2D ----

GameObject* Collision2D::gameObject() const
{
    return collider ? &collider->gameObject() : nullptr;
}

// ---- Rigidbody2D ----

Rigidbody2D::Rigidbody2D(const Rigidbody2DDef& def) : def_(def) {}

// world_ is already null if onDisable() or the end of the world took the body out.
Rigidbody2D::~Rigidbody2D()
{
    if (world_)
        world_->impl_->removeBody(*this);
}

void Rigidbody2D::onEnable()
{
    if (PhysicsWorld* w = PhysicsWorld::current()) {
        // Set before addBody(), which may only queue the request; onDisable() then still knows
        // which world to cancel it in.
        world_ = w;
        w->impl_->addBody(*this);
    }
}

void Rigidbody2D::onDisable()
{
    if (world_)
        world_->impl_->removeBody(*this);
}

void Rigidbody2D::onDestroy()
{
    onDisable();
}

// Copies the whole definition into the body. Box2D recomputes the mass from the fixtures when the
// type or fixed rotation changes, so updateMass() comes last.
void Rigidbody2D::applyDef()
{
    b2Body* b = sync_.body;
    if (!b)
        return;
    b->SetType(toB2(def_.bodyType));
    b->SetGravityScale(def_.gravityScale);
    b->SetLinearDamping(def_.linearDamping);
    b->SetAngularDamping(def_.angularDamping);
    b->SetBullet(def_.bullet);
    b->SetFixedRotation(def_.freezeRotation);
    b->SetEnabled(def_.simulated);
    if (world_)
        world_->impl_->updateMass(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type)
{
    def_.bodyType = type;
    applyDef();
}

// Switching off makes the body dynamic, even if it was static before.
void Rigidbody2D::setIsKinematic(bool on)
{
    setBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

// The value is stored as given; updateMass() raises it to at least 0.0001 when it passes it to
// Box2D.
void Rigidbody2D::setMass(float mass)
{
    def_.mass = mass;
    if (world_)
        world_->impl_->updateMass(*this);
}

void Rigidbody2D::setGravityScale(float scale)
{
    def_.gravityScale = scale;
    if (sync_.body)
        sync_.body->SetGravityScale(scale);
}

void Rigidbody2D::setLinearDamping(float d)
{
    def_.linearDamping = d;
    if (sync_.body)
        sync_.body->SetLinearDamping(d);
}

// A body switched off this way keeps its place in the world's lists but takes no part in
// collisions or movement, and pullTransforms() passes over it.
void Rigidbody2D::setSimulated(bool on)
{
    def_.simulated = on;
    if (sync_.body)
        sync_.body->SetEnabled(on);
}

void Rigidbody2D::setBullet(bool on)
{
    def_.bullet = on;
    if (sync_.body)
        sync_.body->SetBullet(on);
}

void Rigidbody2D::setFreezeRotation(bool on)
{
    def_.freezeRotation = on;
    if (sync_.body) {
        sync_.body->SetFixedRotation(on); // resets the mass from the fixtures
        if (world_)
            world_->impl_->updateMass(*this);
    }
}

// Before the body exists this returns the velocity it will start with.
Vec2 Rigidbody2D::linearVelocity() const
{
    if (!sync_.body)
        return pendingVelocity_;
    b2Vec2 v = sync_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setLinearVelocity(Vec2 v)
{
    if (sync_.body)
        sync_.body->SetLinearVelocity({v.x, v.y});
    else
        pendingVelocity_ = v;
}

// Degrees per second on the outside, radians inside Box2D; the pending value is kept in degrees
// and converted by addBody().
float Rigidbody2D::angularVelocity() const
{
    if (!sync_.body)
        return pendingAngularVelocity_;
    return sync_.body->GetAngularVelocity() * kRad2Deg;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond)
{
    if (sync_.body)
        sync_.body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    else
        pendingAngularVelocity_ = degreesPerSecond;
}

// A force acts over the next step, while an impulse changes the velocity at once. Without a body
// both are summed and applied when it is created.
void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode)
{
    if (!sync_.body) {
        (mode == ForceMode2D::Force ? pendingForce_ : pendingImpulse_) += force;
        return;
    }
    if (mode == ForceMode2D::Force)
        sync_.body->ApplyForceToCenter({force.x, force.y}, true);
    else
        sync_.body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

// Reads the body's own pose, so a transform moved since the last sync shows here only after the
// next step or query.
Vec2 Rigidbody2D::position() const
{
    if (!sync_.body)
        return transform().position().xy();
    b2Vec2 p = sync_.body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const
{
    if (!sync_.body)
        return angleOf(transform().rotation()) * kRad2Deg;
    return sync_.body->GetAngle() * kRad2Deg;
}

// ---- Collider2D ----

Collider2D::Collider2D(Collider2DDef def) : def_(std::move(def))
{
    fixtures_.reserve(1); // made with its object: entering the world later allocates nothing
}

Collider2D::~Collider2D()
{
    if (world_)
        world_->impl_->removeCollider(*this);
}

void Collider2D::onEnable()
{
    if (PhysicsWorld* w = PhysicsWorld::current()) {
        // Set first for the same reason as for bodies: the request may be queued and must remain
        // cancellable.
        world_ = w;
        w->impl_->addCollider(*this);
    }
}

void Collider2D::onDisable()
{
    if (world_)
        world_->impl_->removeCollider(*this);
}

void Collider2D::onDestroy()
{
    onDisable();
}

void Collider2D::shapeChanged()
{
    if (world_ && body_)
        world_->impl_->rebuild(*this);
}

// The rebuild is needed because the flag is given to fixtures as they are created; an unchanged
// value skips that work.
void Collider2D::setIsTrigger(bool on)
{
    if (def_.isTrigger == on)
        return;
    def_.isTrigger = on;
    shapeChanged();
}

void Collider2D::setOffset(Vec2 offset)
{
    def_.offset = offset;
    shapeChanged();
}

// Changes the live fixtures without a rebuild. Box2D mixes friction when a contact is created, so
// contacts that already exist keep their old value.
void Collider2D::setFriction(float f)
{
    def_.friction = f;
    for (b2Fixture* fx : fixtures_)
        fx->SetFriction(f);
}

void Collider2D::setBounciness(float b)
{
    def_.bounciness = b;
    for (b2Fixture* fx : fixtures_)
        fx->SetRestitution(b);
}

// Tests against the bodies as last synced and does not sync by itself. A collider outside the
// world has no fixtures and returns false.
bool Collider2D::overlapPoint(Vec2 worldPoint) const
{
    b2Vec2 p(worldPoint.x, worldPoint.y);
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(p))
            return true;
    return false;
}

CircleCollider2D::CircleCollider2D(float radius, Collider2DDef def)
    : Collider2D(std::move(def)), radius_(radius)
{
}

void CircleCollider2D::setRadius(float r)
{
    radius_ = r;
    shapeChanged();
}

BoxCollider2D::BoxCollider2D(Vec2 size, Collider2DDef def) : Collider2D(std::move(def)), size_(size) {}

void BoxCollider2D::setSize(Vec2 size)
{
    size_ = size;
    shapeChanged();
}

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> points, Collider2DDef def)
    : Collider2D(std::move(def)), points_(std::move(points))
{
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points)
{
    points_ = std::move(points);
    // Must be reset before shapeChanged(), whose rebuild asks unitPieces() for the new outline.
    piecesMade_ = false;
    shapeChanged();
}

// Splits the unscaled outline once and keeps the pieces until the points or the offset change, so
// a change of scale can reuse them. The returned reference is to the kept list, which the next
// split overwrites.
const std::vector<std::vector<Vec2>>& PolygonCollider2D::unitPieces(Vec2 offset) const
{
    if (!piecesMade_ || offset.x != piecesOffset_.x || offset.y != piecesOffset_.y) {
        std::vector<Vec2> moved;
        moved.reserve(points_.size());
        for (Vec2 p : points_)
            moved.push_back({p.x + offset.x, p.y + offset.y});
        unitPieces_.clear();
        decomposePolygon(moved, b2_maxPolygonVertices, 0.5f * b2_linearSlop, unitPieces_);
        piecesOffset_ = offset;
        piecesMade_ = true;
    }
    return unitPieces_;
}

} // namespace platform
