#pragma once
// Owns every object; dispatches per-frame and fixed-step calls; destroys at the end of the frame.
#include "platform/engine/GameObject.h"

#include <functional>
#include <unordered_map>

namespace platform {

class Scene
{
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Marks the object and its children destroyed at once (inactive, unreachable by id and find);
    // memory goes at the end of the frame so callers in the middle of a walk stay safe.
    void destroy(GameObject& obj);
    void destroyImmediate(GameObject& obj);
    // Frees what destroy() marked. Does nothing while an update walk is running.
    void flushDestroyed();
    // Destroys everything (used by tests and at shutdown). Call it outside update walks.
    void clear();

    GameObject* get(ObjectId id) const;
    // "Root/Child/Grandchild": the first name is matched against the root objects.
    GameObject* find(std::string_view path) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    void fixedUpdate(float step);
    void update(float dt);
    void lateUpdate(float dt);

    // Walks every object depth-first in sibling order (roots first), active or not.
    void forEach(const std::function<void(GameObject&)>& fn) const;

private:
    friend class GameObject;
    // Calls `call` on the active and enabled components of the list.
    void walk(const std::vector<Component*>& list, void (Component::*call)(float), float seconds);
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void reparent(GameObject& obj, GameObject* newParent);
    void markDestroyed(GameObject& obj);
    void freeObject(ObjectId id);
    void retire(std::unique_ptr<Component> c) { retired_.push_back(std::move(c)); }

    ObjectId nextId_ = 1;
    std::unordered_map<ObjectId, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
    bool compactPending_ = false;
    std::vector<ObjectId> pendingDestroy_;
    std::vector<ObjectId> flushing_;                  // scratch, kept to avoid allocating each frame
    std::vector<GameObject*> subtree_;                // scratch for freeing a subtree
    std::vector<std::unique_ptr<Component>> retired_; // removed components, freed at end of frame
    int walkDepth_ = 0;
};

} // namespace platform
