/*
 * Each pool lives in one list behind its untyped base class, and the templates put the type back
 * on the way out. Creation funnels into create, which refuses a second pool with the same type and
 * name; lookups and destruction by name go through find. Callers receive raw pointers, while the
 * component keeps ownership.
 */
#pragma once
// Creates, finds and ticks the object pools, by object type and name.
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/GameFrameworkException.h"
#include "platform/framework/ObjectPool.h"
#include "platform/framework/TypeName.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace platform {

class ObjectPoolComponent final : public FrameworkComponent
{
public:
    void awake() override;
    void onDestroy() override;
    void Shutdown() override;

    // Throws GameFrameworkException when a pool of that type and name exists already.
    template <class T>
    ObjectPool<T>*
    CreateSingleSpawnObjectPool(std::string name = {}, int capacity = ObjectPoolBase::kDefaultCapacity,
                                float expireTime = ObjectPoolBase::kDefaultExpireTime, int priority = 0)
    {
        // The false flag makes a single-spawn pool; the multi-spawn twin differs only in passing
        // true.
        return create<T>(std::move(name), false, capacity, expireTime, priority);
    }
    template <class T>
    ObjectPool<T>*
    CreateMultiSpawnObjectPool(std::string name = {}, int capacity = ObjectPoolBase::kDefaultCapacity,
                               float expireTime = ObjectPoolBase::kDefaultExpireTime, int priority = 0)
    {
        return create<T>(std::move(name), true, capacity, expireTime, priority);
    }
    template <class T> bool HasObjectPool(std::string_view name = {}) const
    {
        return find(typeid(T), name) != nullptr;
    }
    template <class T> ObjectPool<T>* GetObjectPool(std::string_view name = {}) const
    {
        // The downcast is valid only because the lookup is keyed on the same T the pool was
        // created with.
        return static_cast<ObjectPool<T>*>(find(typeid(T), name));
    }
    template <class T> bool DestroyObjectPool(std::string_view name = {})
    {
        // A failed lookup reaches the pointer overload as nullptr.
        return DestroyObjectPool(find(typeid(T), name));
    }
    bool DestroyObjectPool(ObjectPoolBase* pool);
    int Count() const { return static_cast<int>(pools_.size()); }
    std::vector<ObjectPoolBase*> GetAllObjectPools() const;

    // Every pool: Release() / ReleaseAllUnused().
    void Release();
    void ReleaseAllUnused();

    void Update(float elapseSeconds, float realElapseSeconds);

private:
    template <class T>
    ObjectPool<T>* create(std::string name, bool multi, int capacity, float expireTime, int priority)
    {
        if (find(typeid(T), name) != nullptr)
            throw GameFrameworkException("Already exist object pool '" + TypeName(typeid(T)) + "." + name +
                                         "'.");
        // The name is moved only now because the lookup and the error text above still read it.
        // expireTime fills two constructor arguments, the third and the fifth.
        auto pool = std::make_unique<ObjectPool<T>>(std::move(name), multi, expireTime, capacity, expireTime,
                                                    priority);
        // Taken before the move below, which leaves `pool` empty.
        ObjectPool<T>* raw = pool.get();
        pools_.push_back(std::move(pool));
        return raw;
    }
    ObjectPoolBase* find(const std::type_info& type, std::string_view name) const;

    // Sole owner of the pools. Growth of the vector moves the pointers, not the pools, so pointers
    // handed out stay valid until their pool is erased.
    std::vector<std::unique_ptr<ObjectPoolBase>> pools_;
};

} // namespace platform
