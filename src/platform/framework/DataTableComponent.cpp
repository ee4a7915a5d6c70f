/*
 * Carries an asynchronous table load from request to result. requestLoad hands the path to the
 * custom loader if one is set, otherwise to the resource component, and either route ends in the
 * same done callback, which calls finishLoad. finishLoad looks the table up again, fills it and
 * passes the outcome to report, which logs a failure, tells the observer and then raises the
 * event.
 */
#include "platform/framework/DataTableComponent.h"

#include "platform/engine/Log.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ResourceComponent.h"

namespace platform {

namespace {

bool endsWith(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

} // namespace

DataTableComponent::DataTableComponent() : alive_(std::make_shared<DataTableComponent*>(this)) {}

DataTableComponent::~DataTableComponent() = default;

void DataTableComponent::requestLoad(Key key, const std::string& assetPath, void* userData)
{
    // The callback holds only a weak pointer, so a pending load neither keeps alive_ going nor
    // touches the component after its destruction.
    std::weak_ptr<DataTableComponent*> alive = alive_;
    auto done = [alive, key, assetPath, userData](bool ok, std::string bytes, std::string error) {
        if (auto self = alive.lock())
            (*self)->finishLoad(key, assetPath, userData, ok, bytes, error);
    };
    if (loader_) {
        loader_(assetPath, kLoadPriority, std::move(done));
        return;
    }
    auto* resource = ComponentRegistry::Get<ResourceComponent>();
    if (!resource) {
        // This failure is reported before requestLoad returns, so the observer and the event can
        // run while the caller is still inside LoadDataTable.
        done(false, {}, "there is no resource module");
        return;
    }
    LoadAssetCallbacks callbacks;
    callbacks.success = [done](const std::string&, const std::string& data, float, void*) {
        done(true, data, {});
    };
    callbacks.failure = [done](const std::string&, LoadResourceStatus status, const std::string& message,
                               void*) {
        done(false, {}, std::string(ToString(status)) + (message.empty() ? "" : ": " + message));
    };
    resource->LoadAsset(assetPath, kLoadPriority, std::move(callbacks));
}

void DataTableComponent::finishLoad(const Key& key, const std::string& assetPath, void* userData, bool ok,
                                    const std::string& bytes, const std::string& error)
{
    LoadResult result;
    result.dataTableName = key.second;
    result.assetPath = assetPath;
    result.userData = userData;
    // Looked up again by key because the table may have been destroyed, or all of them cleared by
    // Shutdown, since the request; a table pointer kept in the callback could dangle.
    auto it = tables_.find(key);
    if (!ok) {
        result.errorMessage = "cannot read the asset: " + error;
    } else if (it == tables_.end()) {
        result.errorMessage = "the table was destroyed while it loaded";
    } else {
        std::string why;
        // The suffix test is case-sensitive, so a path ending in ".BYTES" is parsed as text.
        bool parsed = endsWith(assetPath, ".bytes") ? ParseBytes(*it->second, bytes, &why)
                                                    : ParseText(*it->second, bytes, &why);
        if (parsed)
            result.success = true;
        else
            result.errorMessage = why;
    }
    report(std::move(result));
}

void DataTableComponent::report(LoadResult result)
{
    if (!result.success)
        logLine("data table: cannot load '" + result.assetPath + "': " + result.errorMessage);
    if (observer_)
        observer_(result);
    if (result.success)
        FireFrameworkEvent(this, LoadDataTableSuccessEventArgs::Create(result.assetPath, 0, result.userData));
    else
        FireFrameworkEvent(this, LoadDataTableFailureEventArgs::Create(result.assetPath, result.errorMessage,
                                                                       result.userData));
}

} // namespace platform
