#pragma once
// Pools of reusable objects (built effects, spare text labels ...). An object wraps a target the pool
// does not know; Spawn hands out an unused one by name (or any when multi-spawn is allowed),
// Unspawn gives it back. Unused objects go once the pool holds more than its capacity, once they
// have been unused longer than the expire time, or when asked (ReleaseAllUnused). Locked objects
// and objects that refuse (CustomCanReleaseFlag) stay.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace platform {

class ObjectPoolBase;

class ObjectBase
{
public:
    ObjectBase(std::string name, void* target) : name_(std::move(name)), target_(target) {}
    virtual ~ObjectBase() = default;
    ObjectBase(const ObjectBase&) = delete;
    ObjectBase& operator=(const ObjectBase&) = delete;

    const std::string& Name() const { return name_; }
    void* Target() const { return target_; }
    bool Locked() const { return locked_; }
    int Priority() const { return priority_; }
    double LastUseTime() const { return lastUseTime_; }
    virtual bool CustomCanReleaseFlag() const { return true; }

protected:
    friend class ObjectPoolBase;
    virtual void OnSpawn() {}
    virtual void OnUnspawn() {}
    // Frees the target (isShutdown: the pool itself is going).
    virtual void Release(bool isShutdown) = 0;

private:
    std::string name_;
    void* target_;
    bool locked_ = false;
    int priority_ = 0;
    double lastUseTime_ = 0;
};

class ObjectPoolBase
{
public:
    static constexpr int kDefaultCapacity = std::numeric_limits<int>::max();
    static constexpr float kDefaultExpireTime = std::numeric_limits<float>::max();

    ObjectPoolBase(std::string name, bool allowMultiSpawn, float autoReleaseInterval, int capacity,
                   float expireTime, int priority);
    virtual ~ObjectPoolBase();
    ObjectPoolBase(const ObjectPoolBase&) = delete;
    ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;

    const std::string& Name() const { return name_; }
    virtual const std::type_info& ObjectType() const = 0;
    int Count() const { return static_cast<int>(slots_.size()); }
    int CanReleaseCount() const;
    bool AllowMultiSpawn() const { return allowMultiSpawn_; }
    float AutoReleaseInterval() const { return autoReleaseInterval_; }
    void SetAutoReleaseInterval(float seconds) { autoReleaseInterval_ = seconds; }
    int Capacity() const { return capacity_; }
    void SetCapacity(int capacity); // releases what is over at once
    float ExpireTime() const { return expireTime_; }
    void SetExpireTime(float seconds); // likewise
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    // Releases the expired unused objects and as many more as the pool holds over its capacity
    // (lowest priority, then least recently used first).
    void Release();
    void Release(int toReleaseCount);
    void ReleaseAllUnused();

    void SetLocked(const void* target, bool locked);
    void SetPriority(const void* target, int priority);
    // Releases one unused object; false when it is in use, locked or unknown.
    bool ReleaseObject(const void* target);
    bool Unspawn(const void* target);

    // Real seconds drive the expire time and the automatic release.
    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown();

protected:
    struct Slot
    {
        std::unique_ptr<ObjectBase> object;
        int spawnCount = 0;
    };
    void registerObject(std::unique_ptr<ObjectBase> object, bool spawned);
    ObjectBase* spawn(std::string_view name);
    bool canSpawn(std::string_view name) const;
    Slot* findByTarget(const void* target);
    bool releasable(const Slot& s) const;
    void releaseSlot(std::size_t index, bool isShutdown);

    std::string name_;
    bool allowMultiSpawn_;
    float autoReleaseInterval_;
    int capacity_;
    float expireTime_;
    int priority_;
    double clock_ = 0;
    double autoReleaseTime_ = 0;
    std::vector<Slot> slots_;
};

template <class T> class ObjectPool final : public ObjectPoolBase
{
public:
    using ObjectPoolBase::ObjectPoolBase;
    const std::type_info& ObjectType() const override { return typeid(T); }

    void Register(std::unique_ptr<T> object, bool spawned) { registerObject(std::move(object), spawned); }
    bool CanSpawn(std::string_view name = {}) const { return canSpawn(name); }
    // An unused object of that name (any in-use one too, for multi-spawn pools), or nullptr.
    T* Spawn(std::string_view name = {}) { return static_cast<T*>(spawn(name)); }
    bool Unspawn(T* object) { return object && ObjectPoolBase::Unspawn(object->Target()); }
    using ObjectPoolBase::Unspawn;
};

} // namespace platform
