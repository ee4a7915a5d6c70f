#pragma once
// The remote settings service: settings fetched for an environment, then read by key.
#include <functional>
#include <string>

namespace platform {

class IRemoteSettingsService
{
public:
    virtual ~IRemoteSettingsService() = default;
    // `done(fromRemote)` runs on a later frame: true when settings arrived, false when only the
    // defaults (or the last settings) are there.
    virtual void FetchConfigs(const std::string& environmentId, const void* owner,
                              std::function<void(bool fromRemote)> done) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue = false) const = 0;
    virtual void Cancel(const void* owner) = 0;
};

} // namespace platform
