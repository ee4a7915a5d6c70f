#pragma once
// Scene graph: named objects with a transform, a parent, children, an active flag and components.
#include "platform/engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;
class Scene;
class Transform;
struct Collision2D;
class Collider2D;

// Ids are never reused within a run, so an id held across frames can be checked against the scene.
using ObjectId = std::uint64_t;

class Component
{
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle, called by the scene. awake runs once when the component is added.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Called each frame / fixed step for active and enabled components that asked for it.
    virtual void update(float /*dt*/) {}
    virtual void lateUpdate(float /*dt*/) {}
    virtual void fixedUpdate(float /*step*/) {}
    // Physics callbacks, delivered after the physics step to every component of the object.
    virtual void onCollisionEnter2D(const Collision2D& /*c*/) {}
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}

protected:
    Component() = default;
    // Set in the constructor of a subclass that wants the per-frame or fixed-step calls.
    bool wantsUpdate_ = false;
    bool wantsLateUpdate_ = false;
    bool wantsFixedUpdate_ = false;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    std::uint8_t lists_ = 0; // which of the scene's update lists hold it
};

class Transform
{
public:
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p)
    {
        localPosition_ = p;
        invalidate();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q)
    {
        localRotation_ = q;
        invalidate();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s)
    {
        localScale_ = s;
        invalidate();
    }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }
    Vec3 forward() const { return rotation().rotate({0, 0, 1}); }
    void rotate(Vec3 eulerDegrees); // in local space

    // Cached until this transform or an ancestor changes; the values are those computed afresh.
    const Mat4& localToWorld() const;
    const Mat4& worldToLocal() const;
    Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

private:
    friend class GameObject;
    friend class Scene;
    // One bit per cached world value. A transform with every bit set has every descendant so too,
    // which lets a change stop at a subtree already waiting to be recomputed.
    enum : std::uint8_t
    {
        kMatrixStale = 1,
        kInverseStale = 2,
        kRotationStale = 4,
        kScaleStale = 8,
        kAllStale = 15
    };
    void invalidate();

    GameObject* owner_ = nullptr;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable std::uint8_t stale_ = kAllStale;
    mutable Mat4 world_;
    mutable Mat4 inverse_;
    mutable Quat worldRotation_;
    mutable Vec3 worldScale_;
};

class GameObject
{
    // Only the scene makes objects; the key keeps the constructor usable by std::make_unique.
    struct Key
    {
    private:
        friend class Scene;
        Key() = default;
    };

public:
    GameObject(Key, Scene& scene, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId id() const { return id_; }
    const std::string& name() const { return name_; }
    // Copied into the name kept: renaming allocates nothing while the new name fits its room.
    void setName(std::string_view n) { name_.assign(n); }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    GameObject* parent() const { return parent_; }
    // Keeps the world position when worldPositionStays, else keeps the local values.
    void setParent(GameObject* parent, bool worldPositionStays = false);
    const std::vector<GameObject*>& children() const { return children_; }
    // Room for components and children added later (a logic, a body, a mounted trail), so adding
    // them in play allocates nothing.
    void reserve(std::size_t components, std::size_t children)
    {
        components_.reserve(components);
        children_.reserve(children);
    }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    // Finds a descendant by a path of child names separated by '/', inactive ones included.
    GameObject* find(std::string_view path) const;
    // The path from the scene root, "A/B/C".
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args> T& addComponent(Args&&... args)
    {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T> T* getComponent() const
    {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (auto* t = getComponent<T>())
            return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        for (auto* ch : children_)
            ch->getComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void removeComponent(Component* c);

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    void attach(std::unique_ptr<Component> c);
    // Brings onEnable/onDisable in line with activeInHierarchy after it may have changed.
    void propagateActive(bool wasActive);
    void syncEnabled();
    bool isDescendantOf(const GameObject* other) const;
    // The object at `path` whose first name is matched against `objects` (children or roots).
    static GameObject* findAmong(const std::vector<GameObject*>& objects, std::string_view path);

    Scene* scene_;
    ObjectId id_;
    std::string name_;
    int layer_ = 0;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
};

inline Transform& Component::transform() const
{
    return owner_->transform();
}

// A generation-checked reference: resolves to nullptr once the object is destroyed.
struct ObjectRef
{
    ObjectId id = 0;
    static ObjectRef of(const GameObject* obj) { return {obj ? obj->id() : 0}; }
    GameObject* get(const Scene& scene) const;
    explicit operator bool() const { return id != 0; }
};

} // namespace platform
