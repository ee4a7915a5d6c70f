/*
 * Holds scene load requests in two queues and runs at most one build per Update. LoadScene appends
 * to incoming_; Update serves the front of pending_ and only then moves incoming_ over and sorts.
 * Names that were built go into loaded_, which LoadScene checks along with both queues to turn
 * repeats away. Events report refusals, failures and successes, handing back the caller's
 * userData.
 */
#include "platform/framework/SceneComponent.h"

#include "platform/engine/Log.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/FrameworkLoop.h"

#include <algorithm>
#include <exception>

namespace platform {

void SceneComponent::awake()
{
    FrameworkComponent::awake();
    FrameworkLoop::AddUpdate(this, FrameworkLoop::kOrderScene, [this](float e, float r) { Update(e, r); });
}

void SceneComponent::onDestroy()
{
    // The update callback captures a bare this, so it has to leave the loop before the component
    // goes away.
    FrameworkLoop::Remove(this);
    Shutdown();
    FrameworkComponent::onDestroy();
}

void SceneComponent::Shutdown()
{
    // Waiting requests are dropped without an event; loaded_ keeps its names.
    incoming_.clear();
    pending_.clear();
}

bool SceneComponent::SceneIsLoaded(const std::string& sceneAssetName) const
{
    return std::find(loaded_.begin(), loaded_.end(), sceneAssetName) != loaded_.end();
}

bool SceneComponent::SceneIsLoading(const std::string& sceneAssetName) const
{
    auto same = [&](const Request& r) { return r.name == sceneAssetName; };
    // Both queues count, otherwise two calls for one scene before the next Update would queue it
    // twice.
    return std::any_of(incoming_.begin(), incoming_.end(), same) ||
           std::any_of(pending_.begin(), pending_.end(), same);
}

bool SceneComponent::ForgetScene(const std::string& sceneAssetName)
{
    auto it = std::find(loaded_.begin(), loaded_.end(), sceneAssetName);
    if (it == loaded_.end())
        return false;
    // From here on LoadScene accepts this name again instead of refusing it as loaded.
    loaded_.erase(it);
    return true;
}

void SceneComponent::LoadScene(const std::string& sceneAssetName, int priority, void* userData)
{
    if (SceneIsLoading(sceneAssetName) || SceneIsLoaded(sceneAssetName)) {
        std::string why = SceneIsLoaded(sceneAssetName) ? "is already loaded" : "is being loaded";
        logf("scene: '%s' %s", sceneAssetName.c_str(), why.c_str());
        FireFrameworkEvent(this, LoadSceneFailureEventArgs::Create(sceneAssetName, "scene " + why, userData));
        return;
    }
    incoming_.push_back(Request{sceneAssetName, priority, userData, nextSerial_++, clock_});
}

void SceneComponent::Update(float /*elapseSeconds*/, float realElapseSeconds)
{
    clock_ += realElapseSeconds;
    // As with assets: what was asked for since the last pass waits for the next one.
    if (!pending_.empty()) {
        // Moved out and erased before the builder runs, so r stays valid whatever is done to the
        // queues meanwhile.
        Request r = std::move(pending_.front());
        pending_.erase(pending_.begin());
        // Covers the wait, not the build: asked for at clock 10.0 with 0.016 s frames, a request
        // is collected at 10.016 and served at 10.032, giving 0.032.
        float duration = static_cast<float>(clock_ - r.requestedAt);
        std::string error;
        bool ok = false;
        if (!builder_)
            error = "no scene builder is installed";
        else {
            try {
                ok = builder_(r.name, error);
            } catch (const std::exception& e) {
                // A template error is a load failure like any other, not a reason to stop the loop.
                ok = false;
                error = e.what();
            }
        }
        if (ok) {
            // Recorded before the event, so a handler that asks SceneIsLoaded gets true.
            loaded_.push_back(r.name);
            FireFrameworkEvent(this, LoadSceneSuccessEventArgs::Create(r.name, duration, r.userData));
        } else {
            logf("scene: cannot load '%s': %s", r.name.c_str(), error.c_str());
            FireFrameworkEvent(this, LoadSceneFailureEventArgs::Create(r.name, error, r.userData));
        }
    }
    if (incoming_.empty())
        return;
    for (auto& r : incoming_)
        pending_.push_back(std::move(r));
    incoming_.clear();
    // Sorting is needed only after new arrivals, since taking the front keeps the order.
    // Priorities 0, 5, 5 with serials 1, 2, 3 are served as 2, 3, 1.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Request& a, const Request& b) {
        return a.priority != b.priority ? a.priority > b.priority : a.serial < b.serial;
    });
}

} // namespace platform
