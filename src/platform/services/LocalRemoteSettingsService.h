#pragma once
// The desktop's remote settings: a fetch reads "remote_settings.json" in the save folder when it is
// there (one JSON object; strings, booleans and numbers), and answers with the defaults when not.
#include "platform/services/FakeRemoteSettingsService.h"

namespace platform {

class LocalRemoteSettingsService final : public FakeRemoteSettingsService
{
public:
    static inline const std::string FileName = "remote_settings.json";
    explicit LocalRemoteSettingsService(std::string saveFolder) : saveFolder_(std::move(saveFolder)) {}

protected:
    bool fetch() override;

private:
    std::string saveFolder_;
};

} // namespace platform
