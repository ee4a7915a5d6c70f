#pragma once
// The scripted remote settings of the tests: whatever the test puts in.
#include "platform/services/RemoteSettingsService.h"

#include <map>

namespace platform {

class FakeRemoteSettingsService : public IRemoteSettingsService
{
public:
    void Set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    void FetchConfigs(const std::string& environmentId, const void* owner,
                      std::function<void(bool fromRemote)> done) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    bool GetBool(const std::string& key, bool defaultValue = false) const override;
    void Cancel(const void* owner) override;
    const std::string& EnvironmentId() const { return environmentId_; }

protected:
    // Called when a fetch is answered: true when settings are there.
    virtual bool fetch() { return !values_.empty(); }
    std::map<std::string, std::string> values_; // booleans as "true" / "false"

private:
    std::string environmentId_;
};

} // namespace platform
