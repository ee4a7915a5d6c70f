/*
 * Loads settings from a JSON file into the values_ map as text.
 */
#include "platform/services/LocalRemoteSettingsService.h"

#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace platform {

bool LocalRemoteSettingsService::fetch()
{
    const auto path = std::filesystem::path(saveFolder_) / FileName;
    std::ifstream in(path);
    if (!in)
        return false;
    // With exceptions off, broken JSON yields a discarded value, which the object test rejects.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        logf("remote settings: %s is not a JSON object; the defaults stay", path.string().c_str());
        return false;
    }
    // Cleared only once the file has proved usable, so a failed fetch keeps the earlier values.
    values_.clear();
    for (auto& [key, value] : j.items()) {
        // Strings are stored without quotes, true as "true" and 3 as "3"; null, arrays and nested
        // objects are skipped.
        if (value.is_string())
            values_[key] = value.get<std::string>();
        else if (value.is_boolean() || value.is_number())
            values_[key] = value.dump();
    }
    return true;
}

} // namespace platform
