/*
 * Keeps a list of game object instances by asset name, so that a parked one can be used again
 * instead of being created anew. Add records an instance as in use, Park frees it with a time
 * stamp, and TakeParked hands it out again. ReleaseUnused destroys parked instances that are
 * expired or over capacity, and ReleaseDue tells when such a pass is due.
 */
#include "platform/framework/InstancePool.h"

#include "platform/engine/Scene.h"

#include <algorithm>

namespace platform {

int InstancePool::UnusedCount() const
{
    return static_cast<int>(
        std::count_if(instances_.begin(), instances_.end(), [](const Instance& i) { return !i.inUse; }));
}

ObjectRef InstancePool::TakeParked(const Scene& scene, const std::string& assetName, double now)
{
    // The first match in list order wins, not the one parked longest. Entries whose object no
    // longer resolves in the scene are passed over but stay listed.
    for (auto& inst : instances_) {
        if (inst.inUse || *inst.assetName != assetName || inst.object.get(scene) == nullptr)
            continue;
        inst.inUse = true;
        inst.lastUseTime = now;
        return inst.object;
    }
    return {};
}

int InstancePool::CountOf(const std::string& assetName) const
{
    return static_cast<int>(std::count_if(instances_.begin(), instances_.end(),
                                          [&](const Instance& i) { return *i.assetName == assetName; }));
}

void InstancePool::Add(ObjectRef object, const std::string& assetName, double now)
{
    instances_.push_back(Instance{object, &intern(assetName), true, now});
}

// Each instance keeps a pointer to its name, so the strings are held through unique_ptr: their
// addresses stay put when names_ grows.
const std::string& InstancePool::intern(const std::string& assetName)
{
    for (const auto& name : names_)
        if (*name == assetName)
            return *name;
    return *names_.emplace_back(std::make_unique<const std::string>(assetName));
}

void InstancePool::Park(ObjectId id, double now)
{
    for (auto& inst : instances_)
        if (inst.object.id == id) {
            inst.inUse = false;
            inst.lastUseTime = now;
        }
}

// Unlike Park, leaves lastUseTime alone, so the instance keeps its age for expiry.
void InstancePool::Unreserve(ObjectId id)
{
    for (auto& inst : instances_)
        if (inst.object.id == id)
            inst.inUse = false;
}

void InstancePool::Remove(ObjectId id)
{
    instances_.erase(std::remove_if(instances_.begin(), instances_.end(),
                                    [id](const Instance& i) { return i.object.id == id; }),
                     instances_.end());
}

bool InstancePool::ReleaseDue(double realElapseSeconds)
{
    sinceRelease_ += realElapseSeconds;
    if (sinceRelease_ < autoReleaseInterval_)
        return false;
    // Starts again from zero, so time beyond the interval is not carried over.
    sinceRelease_ = 0;
    return true;
}

void InstancePool::ReleaseUnused(Scene& scene, double now, bool all,
                                 const std::function<void(GameObject&)>& beforeDestroy)
{
    // Expired parked instances go, and then the oldest parked ones while the pool is over capacity.
    // The scratch lists keep their room, so a pass during play allocates nothing.
    unused_.clear();
    for (std::size_t i = 0; i < instances_.size(); ++i)
        if (!instances_[i].inUse)
            unused_.push_back(i);
    std::sort(unused_.begin(), unused_.end(), [&](std::size_t a, std::size_t b) {
        return instances_[a].lastUseTime < instances_[b].lastUseTime;
    });
    // In-use instances count towards the size but are never dropped. With 5 instances, capacity 3
    // and 3 of them parked, over is 2: the two oldest parked go, expired or not, and the third
    // stays unless expired.
    int over = static_cast<int>(instances_.size()) - capacity_;
    drop_.assign(instances_.size(), false);
    bool any = false;
    for (std::size_t i : unused_) {
        bool expired = now - instances_[i].lastUseTime >= expireTime_;
        if (all || expired || over > 0) {
            drop_[i] = true;
            any = true;
            --over;
        }
    }
    if (!any)
        return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < instances_.size(); ++i) {
        if (!drop_[i]) {
            // Kept entries move forward in their order; the dropped one swapped back was already
            // handled.
            if (kept != i)
                std::swap(instances_[kept], instances_[i]);
            ++kept;
            continue;
        }
        if (GameObject* go = instances_[i].object.get(scene)) {
            beforeDestroy(*go);
            scene.destroy(*go);
        }
    }
    instances_.erase(instances_.begin() + static_cast<std::ptrdiff_t>(kept), instances_.end());
}

} // namespace platform
