/*
 * Keeps the scene graph consistent: world transforms are worked out on demand from local ones, and
 * component callbacks follow the active state of the tree. Writing a local value marks the
 * transform and its subtree stale; reading a world value recurses towards the root and refreshes
 * what it needs. A change of active flag or parent notes activeInHierarchy() first, makes the
 * change, then compares through propagateActive(), which has syncEnabled() walk the subtree. The
 * Scene does the relinking, registers components and takes over removed ones.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Scene.h"

#include <algorithm>

namespace platform {

// ---- Component ----

void Component::setEnabled(bool on)
{
    if (enabled_ == on)
        return;
    enabled_ = on;
    // Without an owner only the flag is stored; attach() reads it later when it decides on
    // onEnable().
    if (owner_ == nullptr)
        return;
    // enabledCalled_ tells which callback ran last, and it changes before the call so that a
    // nested setEnabled() sees the new state. Enabling under an inactive object calls nothing
    // here; syncEnabled() does it once the object becomes active.
    if (on && !enabledCalled_ && owner_->activeInHierarchy()) {
        enabledCalled_ = true;
        onEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const
{
    return enabled_ && owner_ != nullptr && owner_->activeInHierarchy();
}

// ---- Transform ----

Transform* Transform::parent() const
{
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

void Transform::invalidate()
{
    // Refreshing a world value refreshes the parent's as well, so a transform with a fresh value
    // never sits under a fully stale one. The walk can therefore end here.
    if (stale_ == kAllStale)
        return;
    stale_ = kAllStale;
    for (GameObject* ch : owner_->children_)
        ch->transform_.invalidate();
}

const Mat4& Transform::localToWorld() const
{
    if (stale_ & kMatrixStale) {
        Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
        if (const Transform* p = parent())
            world_ = p->localToWorld() * local;
        else
            world_ = local;
        stale_ &= static_cast<std::uint8_t>(~kMatrixStale);
    }
    return world_;
}

const Mat4& Transform::worldToLocal() const
{
    if (stale_ & kInverseStale) {
        // Going through localToWorld() brings the matrix up to date first; inverting a stale
        // world_ would cache a wrong result as fresh.
        inverse_ = localToWorld().inverse();
        stale_ &= static_cast<std::uint8_t>(~kInverseStale);
    }
    return inverse_;
}

Vec3 Transform::position() const
{
    // Needs the parent's matrix but not this transform's own, so reading a position leaves the own
    // matrix uncomputed.
    if (const Transform* p = parent())
        return p->localToWorld().transformPoint(localPosition_);
    return localPosition_;
}

void Transform::setPosition(Vec3 world)
{
    // Example: under an unrotated parent at (10,0,0) with scale 2, world (14,0,0) becomes local
    // (2,0,0).
    if (const Transform* p = parent())
        localPosition_ = p->worldToLocal().transformPoint(world);
    else
        localPosition_ = world;
    invalidate();
}

Quat Transform::rotation() const
{
    if (stale_ & kRotationStale) {
        if (const Transform* p = parent())
            worldRotation_ = p->rotation() * localRotation_;
        else
            worldRotation_ = localRotation_;
        stale_ &= static_cast<std::uint8_t>(~kRotationStale);
    }
    return worldRotation_;
}

void Transform::setRotation(Quat world)
{
    // Solves parent * local = world for local. Normalizing keeps rounding errors from building up
    // over repeated calls.
    if (const Transform* p = parent())
        localRotation_ = (p->rotation().inverse() * world).normalized();
    else
        localRotation_ = world;
    invalidate();
}

Vec3 Transform::lossyScale() const
{
    if (stale_ & kScaleStale) {
        // Scales multiply axis by axis and rotations are ignored, so under a rotated, unevenly
        // scaled parent this differs from what the matrix does.
        if (const Transform* p = parent())
            worldScale_ = Vec3::scale(p->lossyScale(), localScale_);
        else
            worldScale_ = localScale_;
        stale_ &= static_cast<std::uint8_t>(~kScaleStale);
    }
    return worldScale_;
}

void Transform::rotate(Vec3 eulerDegrees)
{
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    localRotation_ = (localRotation_ * Quat::euler(eulerDegrees)).normalized();
    invalidate();
}

// ---- GameObject ----

GameObject::GameObject(Key, Scene& scene, ObjectId id, std::string name)
    : scene_(&scene), id_(id), name_(std::move(name))
{
    transform_.owner_ = this;
}

// The vector's own destructor promises no element order, hence the explicit loop.
GameObject::~GameObject()
{
    // Last added first, while the object is still whole.
    while (!components_.empty())
        components_.pop_back();
}

bool GameObject::activeInHierarchy() const
{
    // One inactive or destroyed ancestor is enough to make the whole subtree inactive.
    for (const GameObject* o = this; o != nullptr; o = o->parent_)
        if (!o->activeSelf_ || o->destroyed_)
            return false;
    return true;
}

void GameObject::setActive(bool on)
{
    if (activeSelf_ == on || destroyed_)
        return;
    // Must be read before the flag changes. Activating a child of an inactive parent gives false
    // before and after, so no callback runs.
    bool wasActive = activeInHierarchy();
    activeSelf_ = on;
    propagateActive(wasActive);
}

void GameObject::propagateActive(bool wasActive)
{
    if (wasActive != activeInHierarchy())
        syncEnabled();
}

void GameObject::syncEnabled()
{
    // Callbacks may change the hierarchy again; the enabledCalled_ flags keep every call paired.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Indexing, with the size read again each round, survives a callback that adds components
        // and reallocates the vector. The active state is also asked afresh per component, so a
        // callback that deactivates the object stops later ones from being enabled.
        Component* c = components_[i].get();
        bool shouldBeOn = c->enabled_ && activeInHierarchy();
        if (shouldBeOn && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->onEnable();
        } else if (!shouldBeOn && c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* ch = children_[i];
        // An object inactive by itself has no enabled component below it, so it can be skipped.
        if (ch->activeSelf_ && !ch->destroyed_)
            ch->syncEnabled();
    }
}

bool GameObject::isDescendantOf(const GameObject* other) const
{
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_)
        if (o == other)
            return true;
    return false;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays)
{
    if (parent == parent_ || destroyed_)
        return;
    if (parent != nullptr && (parent == this || parent->isDescendantOf(this) || parent->scene_ != scene_))
        return; // a cycle, or another scene
    bool wasActive = activeInHierarchy();
    // World values have to be taken while the old parent chain is still in place.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    scene_->reparent(*this, parent);
    // The caches were computed under the old parent, so they must go before anything below reads
    // them.
    transform_.invalidate();
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3::one();
        // World scale 6 under a parent scale of 2 gives local 3. For a parent scale near zero the
        // world value is kept undivided, which avoids infinities.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        transform_.setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    if (parent != nullptr && parent->destroyed_) {
        // Moved under an object that is going away: it goes with it.
        scene_->markDestroyed(*this);
        return;
    }
    propagateActive(wasActive);
}

GameObject* GameObject::find(std::string_view path) const
{
    return findAmong(children_, path);
}

GameObject* GameObject::findAmong(const std::vector<GameObject*>& objects, std::string_view path)
{
    // Each recursion strips again, so "/A//B" finds the same object as "A/B".
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.empty())
        return nullptr;
    // "A/B/C" splits into "A" and "B/C"; without a slash the head is the whole path and the rest
    // is empty.
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Try every object of that name, so a duplicate name does not hide a deeper match.
    for (GameObject* o : objects) {
        if (o->destroyed_ || o->name_ != head)
            continue;
        if (rest.empty())
            return o;
        if (GameObject* found = o->find(rest))
            return found;
    }
    return nullptr;
}

std::string GameObject::path() const
{
    std::string out = name_;
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_)
        out = o->name_ + "/" + out;
    return out;
}

void GameObject::attach(std::unique_ptr<Component> c)
{
    Component* raw = c.get();
    // The owner is set before any callback, because awake() may already use gameObject() or
    // transform().
    raw->owner_ = this;
    components_.push_back(std::move(c));
    if (destroyed_) {
        // Too late to take part: it wakes and is told at once that its object is going away.
        raw->awoken_ = true;
        raw->awake();
        raw->onDestroy();
        return;
    }
    scene_->registerComponent(raw);
    if (!raw->awoken_) {
        raw->awoken_ = true;
        raw->awake();
    }
    // awake() may have disabled the component, deactivated the object or already led to onEnable()
    // through setActive(), so everything is tested again.
    if (raw->enabled_ && !raw->enabledCalled_ && activeInHierarchy() && raw->owner_ == this) {
        raw->enabledCalled_ = true;
        raw->onEnable();
    }
}

void GameObject::removeComponent(Component* c)
{
    auto owned = [&] {
        return std::find_if(components_.begin(), components_.end(),
                            [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    };
    if (c == nullptr || owned() == components_.end())
        return;
    // onDisable() comes before onDestroy(), mirroring awake() before onEnable(), and is skipped if
    // onEnable() has no call to match.
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
    }
    if (!destroyed_)
        c->onDestroy(); // a destroyed object's components have had theirs
    scene_->unregisterComponent(c);
    auto it = owned(); // callbacks may have changed the list
    if (it == components_.end())
        return;
    // The component may be the caller (removing itself from its own update): free it later.
    scene_->retire(std::move(*it));
    components_.erase(it);
}

// ---- ObjectRef ----

GameObject* ObjectRef::get(const Scene& scene) const
{
    // Id 0 stands for no object and skips the lookup.
    return id == 0 ? nullptr : scene.get(id);
}

} // namespace platform
