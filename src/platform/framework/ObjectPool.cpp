/*
 * Keeps reusable objects in a list of slots, each owning one object and counting how often it is
 * handed out. Registering, spawning and unspawning stamp the object with the pool's own clock,
 * which Update advances. Release uses those stamps to drop expired objects first and then surplus
 * ones; it runs on a timer, on limit changes and when the pool is over capacity. Apart from
 * Shutdown, every removal first passes the releasable test, so an object in use or locked can hold
 * the pool above its capacity.
 */
#include "platform/framework/ObjectPool.h"

#include "platform/framework/GameFrameworkException.h"

namespace platform {

// Negative capacity and expire time become 0. The release interval is taken as it is; at 0 or
// below, every Update with non-negative time triggers a release.
ObjectPoolBase::ObjectPoolBase(std::string name, bool allowMultiSpawn, float autoReleaseInterval,
                               int capacity, float expireTime, int priority)
    : name_(std::move(name)), allowMultiSpawn_(allowMultiSpawn), autoReleaseInterval_(autoReleaseInterval),
      capacity_(capacity < 0 ? 0 : capacity), expireTime_(expireTime < 0 ? 0 : expireTime),
      priority_(priority)
{
}

ObjectPoolBase::~ObjectPoolBase()
{
    Shutdown();
}

int ObjectPoolBase::CanReleaseCount() const
{
    int n = 0;
    for (auto& s : slots_)
        if (releasable(s))
            ++n;
    return n;
}

void ObjectPoolBase::SetCapacity(int capacity)
{
    capacity_ = capacity < 0 ? 0 : capacity;
    Release();
}

void ObjectPoolBase::SetExpireTime(float seconds)
{
    expireTime_ = seconds < 0 ? 0 : seconds;
    Release();
}

bool ObjectPoolBase::releasable(const Slot& s) const
{
    return s.spawnCount == 0 && !s.object->Locked() && s.object->CustomCanReleaseFlag();
}

// Takes the object out of its slot and erases the slot before calling Release, so the pool no
// longer lists the object while it frees its target. Later slots move down by one, so slot
// pointers and indexes held by a caller may be stale afterwards.
void ObjectPoolBase::releaseSlot(std::size_t index, bool isShutdown)
{
    std::unique_ptr<ObjectBase> object = std::move(slots_[index].object);
    slots_.erase(slots_.begin() + static_cast<long>(index));
    object->Release(isShutdown);
}

void ObjectPoolBase::Release()
{
    // With 10 objects and capacity 8 this asks for 2. At or under capacity the number is zero or
    // negative, and only expired objects go.
    Release(Count() - capacity_);
}

void ObjectPoolBase::Release(int toReleaseCount)
{
    // Any release restarts the wait for the automatic one.
    autoReleaseTime_ = 0;
    // Expired objects go whatever the count.
    if (expireTime_ < kDefaultExpireTime) {
        // At clock 100 with expire time 60 the cutoff is 40, so objects last used at 40 or earlier
        // go. The default expire time skips this step altogether.
        const double cutoff = clock_ - expireTime_;
        // Walking backwards means an erase moves only slots that were already visited.
        for (std::size_t i = slots_.size(); i-- > 0;)
            if (releasable(slots_[i]) && slots_[i].object->LastUseTime() <= cutoff) {
                releaseSlot(i, false);
                // Expired objects count towards the request: if 2 are wanted and 3 expire, the
                // number ends at -1 and the loop below does not run.
                --toReleaseCount;
            }
    }
    // Each pass scans all slots for the one object to drop next; best equal to slots_.size() means
    // none has been found yet. Priority 0 goes before priority 5, and at equal priority the older
    // use time goes first.
    while (toReleaseCount > 0) {
        std::size_t best = slots_.size();
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (!releasable(slots_[i]))
                continue;
            if (best == slots_.size()) {
                best = i;
                continue;
            }
            const ObjectBase& a = *slots_[i].object;
            const ObjectBase& b = *slots_[best].object;
            if (a.Priority() < b.Priority() ||
                (a.Priority() == b.Priority() && a.LastUseTime() < b.LastUseTime()))
                best = i;
        }
        // Everything left is in use, locked or refusing, so the pool stays over capacity instead
        // of looping forever.
        if (best == slots_.size())
            break;
        releaseSlot(best, false);
        --toReleaseCount;
    }
}

void ObjectPoolBase::ReleaseAllUnused()
{
    autoReleaseTime_ = 0;
    for (std::size_t i = slots_.size(); i-- > 0;)
        if (releasable(slots_[i]))
            releaseSlot(i, false);
}

ObjectPoolBase::Slot* ObjectPoolBase::findByTarget(const void* target)
{
    for (auto& s : slots_)
        if (s.object->Target() == target)
            return &s;
    return nullptr;
}

void ObjectPoolBase::SetLocked(const void* target, bool locked)
{
    if (Slot* s = findByTarget(target))
        s->object->locked_ = locked;
}

void ObjectPoolBase::SetPriority(const void* target, int priority)
{
    if (Slot* s = findByTarget(target))
        s->object->priority_ = priority;
}

bool ObjectPoolBase::ReleaseObject(const void* target)
{
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].object->Target() == target) {
            if (!releasable(slots_[i]))
                return false;
            releaseSlot(i, false);
            return true;
        }
    return false;
}

void ObjectPoolBase::registerObject(std::unique_ptr<ObjectBase> object, bool spawned)
{
    if (!object)
        throw GameFrameworkException("Object is invalid.");
    object->lastUseTime_ = clock_;
    Slot s;
    s.spawnCount = spawned ? 1 : 0;
    // Kept because the unique_ptr is moved into the slot before OnSpawn is called.
    ObjectBase* raw = object.get();
    s.object = std::move(object);
    slots_.push_back(std::move(s));
    if (spawned)
        raw->OnSpawn();
    // An object registered as unused may be released right here, for example when all the others
    // are in use, so its pointer may not outlive this call.
    if (Count() > capacity_)
        Release();
}

bool ObjectPoolBase::canSpawn(std::string_view name) const
{
    for (auto& s : slots_)
        if (s.object->Name() == name && (allowMultiSpawn_ || s.spawnCount == 0))
            return true;
    return false;
}

// Takes the first match in registration order, by the same test as canSpawn. In a multi-spawn pool
// one object can be handed out repeatedly, raising its count each time.
ObjectBase* ObjectPoolBase::spawn(std::string_view name)
{
    for (auto& s : slots_)
        if (s.object->Name() == name && (allowMultiSpawn_ || s.spawnCount == 0)) {
            ++s.spawnCount;
            s.object->lastUseTime_ = clock_;
            s.object->OnSpawn();
            return s.object.get();
        }
    return nullptr;
}

// Gives back one use. In a multi-spawn pool a count of 2 drops to 1 and the object remains in use;
// a count already at 0 is refused.
bool ObjectPoolBase::Unspawn(const void* target)
{
    Slot* s = findByTarget(target);
    if (s == nullptr || s->spawnCount == 0)
        return false;
    --s->spawnCount;
    s->object->lastUseTime_ = clock_;
    s->object->OnUnspawn();
    // Release may erase this very slot, so s must not be used after it.
    if (Count() > capacity_ && s->spawnCount == 0)
        Release();
    return true;
}

void ObjectPoolBase::Update(float /*elapseSeconds*/, float realElapseSeconds)
{
    // clock_ only accumulates, since use times are compared with it; autoReleaseTime_ is the one
    // that restarts.
    clock_ += realElapseSeconds;
    autoReleaseTime_ += realElapseSeconds;
    if (autoReleaseTime_ >= autoReleaseInterval_)
        Release();
}

// Releases every object, even those in use or locked, and tells each that the pool is going. A
// second call, as from the destructor, finds no slots left.
void ObjectPoolBase::Shutdown()
{
    while (!slots_.empty())
        releaseSlot(slots_.size() - 1, true);
}

} // namespace platform
