/*
 * Keeps a tree of objects keyed by id and runs their components' update calls from three flat
 * lists. Destruction has two stages: marking runs the callbacks, takes the components off the
 * lists and hides the subtree, while the memory waits behind a queue of ids until flushDestroyed.
 * A depth counter raised by each walk holds that flush back, so objects met in a walk outlive a
 * destroy() made during it. The same flush squeezes out the list slots that were cleared in the
 * meantime.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

namespace platform {

namespace {

// Bits of a component's lists_, one per list it sits in: 5 means update and fixed update, and
// leaving the first turns it into 4.
constexpr std::uint8_t kInUpdate = 1;
constexpr std::uint8_t kInLateUpdate = 2;
constexpr std::uint8_t kInFixedUpdate = 4;

// Keeps the walk depth right even when a callback throws.
struct WalkGuard
{
    int& depth;
    explicit WalkGuard(int& d) : depth(d) { ++depth; }
    ~WalkGuard() { --depth; }
};

void eraseOne(std::vector<GameObject*>& list, GameObject* obj)
{
    auto it = std::find(list.begin(), list.end(), obj);
    if (it != list.end())
        list.erase(it);
}

} // namespace

Scene::Scene()
{
    updaters_.reserve(256);
    lateUpdaters_.reserve(64);
    fixedUpdaters_.reserve(256);
}

Scene::~Scene()
{
    // clear() gives up while the depth is above zero, so it is reset before the last sweep.
    walkDepth_ = 0;
    clear();
}

GameObject& Scene::create(std::string name, GameObject* parent)
{
    ObjectId id = nextId_++;
    auto obj = std::make_unique<GameObject>(GameObject::Key{}, *this, id, std::move(name));
    GameObject& ref = *obj;
    objects_.emplace(id, std::move(obj));
    // A parent from another scene is ignored, and the object becomes a root.
    if (parent != nullptr && parent->scene_ == this) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
        if (parent->destroyed_)
            markDestroyed(ref); // freed with its parent
    } else {
        roots_.push_back(&ref);
    }
    return ref;
}

void Scene::destroy(GameObject& obj)
{
    if (obj.destroyed_ || obj.scene_ != this)
        return;
    // Only the top of the subtree is queued; freeObject reaches the descendants through children_.
    pendingDestroy_.push_back(obj.id_);
    markDestroyed(obj);
}

void Scene::markDestroyed(GameObject& obj)
{
    // Flag first: from here on the whole subtree is inactive and unreachable.
    obj.destroyed_ = true;
    // The object's enabled components get onDisable before the first onDestroy, and a parent's
    // callbacks run before its children's. enabledCalled_ drops before the call, so a nested pass
    // cannot send onDisable twice.
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        Component* c = obj.components_[i].get();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        Component* c = obj.components_[i].get();
        unregisterComponent(c);
        c->onDestroy();
    }
    for (std::size_t i = 0; i < obj.children_.size(); ++i)
        if (!obj.children_[i]->destroyed_)
            markDestroyed(*obj.children_[i]);
}

void Scene::destroyImmediate(GameObject& obj)
{
    if (obj.scene_ != this)
        return;
    ObjectId id = obj.id_;
    if (!obj.destroyed_)
        markDestroyed(obj);
    if (walkDepth_ == 0)
        retired_.clear();
    freeObject(id);
    pendingDestroy_.erase(std::remove(pendingDestroy_.begin(), pendingDestroy_.end(), id),
                          pendingDestroy_.end());
}

void Scene::freeObject(ObjectId id)
{
    // Ids count up and are not handed out again, so one whose object already went with its parent
    // finds nothing here.
    auto it = objects_.find(id);
    if (it == objects_.end())
        return;
    GameObject* top = it->second.get();
    if (top->parent_ != nullptr)
        eraseOne(top->parent_->children_, top);
    else
        eraseOne(roots_, top);
    top->parent_ = nullptr;
    top->transform_.invalidate();

    // Breadth-first, so a parent precedes its children: A with children B and C, and D under B,
    // gives A B C D, freed as D C B A.
    subtree_.clear();
    subtree_.push_back(top);
    for (std::size_t i = 0; i < subtree_.size(); ++i)
        for (GameObject* ch : subtree_[i]->children_)
            subtree_.push_back(ch);
    // Children before their parents, so a component's destructor still sees its ancestors.
    for (auto rit = subtree_.rbegin(); rit != subtree_.rend(); ++rit) {
        GameObject* o = *rit;
        // Unregister again in case a component was added to a dead object after it was marked.
        for (auto& c : o->components_)
            unregisterComponent(c.get());
        objects_.erase(o->id_);
    }
    subtree_.clear();
}

void Scene::flushDestroyed()
{
    if (walkDepth_ > 0)
        return;
    retired_.clear();
    // Destructors may destroy more; loop until nothing is pending.
    while (!pendingDestroy_.empty()) {
        // Swapping leaves pendingDestroy_ empty for ids queued by destructors, so the loop below
        // never iterates a vector that is growing. Both vectors keep their capacity.
        flushing_.swap(pendingDestroy_);
        for (ObjectId id : flushing_)
            freeObject(id);
        flushing_.clear();
        retired_.clear();
    }
    if (compactPending_) {
        auto compact = [](std::vector<Component*>& list) {
            list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        };
        compact(updaters_);
        compact(lateUpdaters_);
        compact(fixedUpdaters_);
        compactPending_ = false;
    }
}

void Scene::clear()
{
    // onDestroy may create objects; a few rounds settle it.
    for (int round = 0; round < 8 && !objects_.empty(); ++round) {
        // Iterates a copy because onDestroy may add roots, which would invalidate iterators into
        // roots_; the next round picks the new ones up.
        std::vector<GameObject*> roots = roots_;
        for (GameObject* r : roots)
            destroy(*r);
        flushDestroyed();
        if (walkDepth_ > 0)
            return;
    }
}

GameObject* Scene::get(ObjectId id) const
{
    // A marked object stays in the map until the flush, so the flag is tested as well as the
    // presence.
    auto it = objects_.find(id);
    if (it == objects_.end() || it->second->destroyed_)
        return nullptr;
    return it->second.get();
}

GameObject* Scene::find(std::string_view path) const
{
    return GameObject::findAmong(roots_, path);
}

void Scene::walk(const std::vector<Component*>& list, void (Component::*call)(float), float seconds)
{
    WalkGuard guard(walkDepth_);
    // Components added during the walk start on the next one.
    const std::size_t n = list.size();
    // Indexing survives a reallocation of the list when a callback registers components. The test
    // runs just before each call, so a component disabled earlier in this walk is skipped.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c != nullptr && c->isActiveAndEnabled())
            (c->*call)(seconds);
    }
}

void Scene::fixedUpdate(float step)
{
    walk(fixedUpdaters_, &Component::fixedUpdate, step);
}

void Scene::update(float dt)
{
    walk(updaters_, &Component::update, dt);
}

void Scene::lateUpdate(float dt)
{
    walk(lateUpdaters_, &Component::lateUpdate, dt);
}

void Scene::forEach(const std::function<void(GameObject&)>& fn) const
{
    // A std::function, because the visitor must call itself by name. Sizes are reread at each
    // step, so children that fn appends are visited in the same pass.
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        fn(o);
        for (std::size_t i = 0; i < o.children_.size(); ++i)
            if (!o.children_[i]->destroyed_)
                visit(*o.children_[i]);
    };
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (!roots_[i]->destroyed_)
            visit(*roots_[i]);
}

void Scene::registerComponent(Component* c)
{
    // The bit makes registering idempotent: a second call adds no duplicate entry, which would
    // update the component twice per walk.
    if (c->wantsUpdate_ && !(c->lists_ & kInUpdate)) {
        updaters_.push_back(c);
        c->lists_ |= kInUpdate;
    }
    if (c->wantsLateUpdate_ && !(c->lists_ & kInLateUpdate)) {
        lateUpdaters_.push_back(c);
        c->lists_ |= kInLateUpdate;
    }
    if (c->wantsFixedUpdate_ && !(c->lists_ & kInFixedUpdate)) {
        fixedUpdaters_.push_back(c);
        c->lists_ |= kInFixedUpdate;
    }
}

void Scene::unregisterComponent(Component* c)
{
    // Slots are cleared, not erased, so a walk in progress keeps its indices.
    auto clearSlot = [&](std::vector<Component*>& list, std::uint8_t bit) {
        // The bit also spares the linear search for a list the component never joined.
        if (!(c->lists_ & bit))
            return;
        auto it = std::find(list.begin(), list.end(), c);
        if (it != list.end())
            *it = nullptr;
        c->lists_ &= static_cast<std::uint8_t>(~bit);
        compactPending_ = true;
    };
    clearSlot(updaters_, kInUpdate);
    clearSlot(lateUpdaters_, kInLateUpdate);
    clearSlot(fixedUpdaters_, kInFixedUpdate);
}

void Scene::reparent(GameObject& obj, GameObject* newParent)
{
    if (obj.parent_ != nullptr)
        eraseOne(obj.parent_->children_, &obj);
    else
        eraseOne(roots_, &obj);
    obj.parent_ = newParent;
    // The object goes to the end of its new siblings, even when the parent stays the same.
    if (newParent != nullptr)
        newParent->children_.push_back(&obj);
    else
        roots_.push_back(&obj);
}

} // namespace platform
