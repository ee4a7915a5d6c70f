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
    for (auto& inst : instances_) {
        if (inst.inUse || inst.assetName != assetName || inst.object.get(scene) == nullptr)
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
                                          [&](const Instance& i) { return i.assetName == assetName; }));
}

void InstancePool::Add(ObjectRef object, const std::string& assetName, double now)
{
    instances_.push_back(Instance{object, assetName, true, now});
}

void InstancePool::Park(ObjectId id, double now)
{
    for (auto& inst : instances_)
        if (inst.object.id == id) {
            inst.inUse = false;
            inst.lastUseTime = now;
        }
}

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
    sinceRelease_ = 0;
    return true;
}

void InstancePool::ReleaseUnused(Scene& scene, double now, bool all,
                                 const std::function<void(GameObject&)>& beforeDestroy)
{
    // Expired parked instances go, and then the oldest parked ones while the pool is over capacity.
    std::vector<std::size_t> unused;
    for (std::size_t i = 0; i < instances_.size(); ++i)
        if (!instances_[i].inUse)
            unused.push_back(i);
    std::sort(unused.begin(), unused.end(), [&](std::size_t a, std::size_t b) {
        return instances_[a].lastUseTime < instances_[b].lastUseTime;
    });
    int over = static_cast<int>(instances_.size()) - capacity_;
    std::vector<bool> drop(instances_.size(), false);
    for (std::size_t i : unused) {
        bool expired = now - instances_[i].lastUseTime >= expireTime_;
        if (all || expired || over > 0) {
            drop[i] = true;
            --over;
        }
    }
    std::vector<Instance> kept;
    for (std::size_t i = 0; i < instances_.size(); ++i) {
        if (!drop[i]) {
            kept.push_back(instances_[i]);
            continue;
        }
        if (GameObject* go = instances_[i].object.get(scene)) {
            beforeDestroy(*go);
            scene.destroy(*go);
        }
    }
    instances_ = std::move(kept);
}

} // namespace platform
