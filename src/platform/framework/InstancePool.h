#pragma once
// The instances behind the entity and form managers: objects built from templates, each in use or
// parked for the next show of the same asset. A release pass, due every auto-release interval of
// real time, destroys parked instances idle for the expire time, and the longest idle ones while the
// pool holds more than its capacity.
#include "platform/engine/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class InstancePool
{
public:
    float AutoReleaseInterval() const { return autoReleaseInterval_; }
    void SetAutoReleaseInterval(float seconds) { autoReleaseInterval_ = seconds; }
    int Capacity() const { return capacity_; }
    void SetCapacity(int capacity) { capacity_ = capacity; }
    float ExpireTime() const { return expireTime_; }
    void SetExpireTime(float seconds) { expireTime_ = seconds; }

    int Count() const { return static_cast<int>(instances_.size()); }
    // Instances of the asset, in use or parked.
    int CountOf(const std::string& assetName) const;
    int UnusedCount() const;

    // A parked instance of the asset that still exists, now in use; an empty ref when there is none.
    ObjectRef TakeParked(const Scene& scene, const std::string& assetName, double now);
    // A newly built instance, in use.
    void Add(ObjectRef object, const std::string& assetName, double now);
    // Parked, idle from `now`.
    void Park(ObjectId id, double now);
    // Taken for a show that did not happen: parked again, idle since it was last used.
    void Unreserve(ObjectId id);
    // Forgets an instance destroyed from outside.
    void Remove(ObjectId id);
    void RemoveAll() { instances_.clear(); }
    // Room for `count` instances and for a release pass over them.
    void Reserve(std::size_t count)
    {
        instances_.reserve(count);
        unused_.reserve(count);
        drop_.reserve(count);
    }

    // Counts real time toward the next release pass; true (and the count restarts) when one is due.
    bool ReleaseDue(double realElapseSeconds);
    // Every parked instance goes with `all`. `beforeDestroy` lets the manager let go of it first.
    void ReleaseUnused(Scene& scene, double now, bool all,
                       const std::function<void(GameObject&)>& beforeDestroy);

private:
    struct Instance
    {
        ObjectRef object;
        const std::string* assetName; // one of names_
        bool inUse = false;
        double lastUseTime = 0;
    };
    // The asset names met, each kept once: adding an instance of a known asset copies no string.
    const std::string& intern(const std::string& assetName);
    std::vector<std::unique_ptr<const std::string>> names_;
    std::vector<Instance> instances_;
    std::vector<std::size_t> unused_; // scratch of a release pass
    std::vector<bool> drop_;
    float autoReleaseInterval_ = 60;
    int capacity_ = 16;
    float expireTime_ = 60;
    double sinceRelease_ = 0;
};

} // namespace platform
