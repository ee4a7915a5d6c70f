/*
 * Serves settings from an in-memory map: lookups read it directly, whether or not a fetch has run,
 * and a fetch is answered through the service queue.
 */
#include "platform/services/FakeRemoteSettingsService.h"

#include "platform/services/Services.h"

namespace platform {

void FakeRemoteSettingsService::FetchConfigs(const std::string& environmentId, const void* owner,
                                             std::function<void(bool fromRemote)> done)
{
    environmentId_ = environmentId;
    // fetch() runs when the answer is delivered, so values set in the meantime count. The lambda
    // captures this, so the service must still exist then.
    Services::Queue().Post(owner, [this, done = std::move(done)] {
        const bool ok = fetch();
        if (done)
            done(ok);
    });
}

std::string FakeRemoteSettingsService::GetString(const std::string& key,
                                                 const std::string& defaultValue) const
{
    auto it = values_.find(key);
    return it != values_.end() ? it->second : defaultValue;
}

bool FakeRemoteSettingsService::GetBool(const std::string& key, bool defaultValue) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    // A key that is present with other text, such as "True" or "1", gives false rather than the
    // default.
    return it->second == "true";
}

void FakeRemoteSettingsService::Cancel(const void* owner)
{
    Services::Queue().CancelFor(owner);
}

} // namespace platform
