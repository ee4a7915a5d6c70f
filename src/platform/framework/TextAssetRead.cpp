/*
 * Loads a text asset, has the caller's `parse` take it and fires the event that the caller's
 * `success` or `failure` function makes. A missing resource module is reported at once from the
 * call itself; the other outcomes come through the load callbacks.
 */
#include "platform/framework/TextAssetRead.h"

#include "platform/engine/Log.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ResourceComponent.h"

namespace platform {

void ReadTextAsset(void* sender, std::weak_ptr<void> alive, const std::string& assetName, int priority,
                   void* userData, TextAssetRead read)
{
    auto* resources = ComponentRegistry::Get<ResourceComponent>();
    if (resources == nullptr) {
        logf("%s: cannot load '%s': no resource module", read.logTopic, assetName.c_str());
        FireFrameworkEvent(sender, read.failure(assetName, "no resource module", userData));
        return;
    }
    // Both callbacks share one copy of the functions, which outlives this call. `read` is moved
    // from here on, so the branch without a module has to use it before this point.
    auto shared = std::make_shared<const TextAssetRead>(std::move(read));
    LoadAssetCallbacks callbacks;
    callbacks.success = [sender, alive, shared](const std::string& name, const std::string& data,
                                                float duration, void* user) {
        // `sender` is a raw pointer, so `alive` must be checked before the event is built or fired
        // with it.
        if (alive.expired())
            return;
        std::string error;
        if (shared->parse(data, &error)) {
            FireFrameworkEvent(sender, shared->success(name, duration, user));
            return;
        }
        logf("%s: %s'%s' is invalid: %s", shared->logTopic, shared->assetKind, name.c_str(), error.c_str());
        FireFrameworkEvent(sender, shared->failure(name, error, user));
    };
    callbacks.failure = [sender, alive, shared](const std::string& name, LoadResourceStatus status,
                                                const std::string& message, void* user) {
        if (alive.expired())
            return;
        FireFrameworkEvent(sender,
                           shared->failure(name, std::string(ToString(status)) + ": " + message, user));
    };
    resources->LoadAsset(assetName, priority, std::move(callbacks), userData);
}

} // namespace platform
