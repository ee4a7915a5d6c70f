#pragma once
// Configuration values by name, read from a text asset ("DefaultConfig"): one value per line,
// "name<TAB>value", or the four-column form "<TAB>name<TAB>remark<TAB>value"; empty lines and
// lines starting with '#' are comments.
#include "platform/framework/FrameworkComponent.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class ConfigComponent final : public FrameworkComponent
{
public:
    // Loads a config asset through the resource module; reports LoadConfigSuccessEventArgs or
    // LoadConfigFailureEventArgs with the user data.
    void ReadData(const std::string& configAssetName, void* userData = nullptr);
    void ReadData(const std::string& configAssetName, int priority, void* userData);
    // All or nothing: a line without a value or a name given twice fails the whole text (the
    // reason, with its line number, goes to `error`). Names known from an earlier text are replaced.
    bool ParseData(std::string_view text, std::string* error = nullptr);

    bool HasConfig(std::string_view name) const { return values_.find(name) != values_.end(); }
    // False when the name exists already.
    bool AddConfig(std::string name, std::string value);
    bool RemoveConfig(std::string_view name);
    void RemoveAllConfigs() { values_.clear(); }
    int Count() const { return static_cast<int>(values_.size()); }

    // The value read as the type; the default when absent or not of that form.
    bool GetBool(std::string_view name, bool defaultValue = false) const;
    int GetInt(std::string_view name, int defaultValue = 0) const;
    float GetFloat(std::string_view name, float defaultValue = 0) const;
    std::string GetString(std::string_view name, std::string defaultValue = {}) const;

private:
    // Load callbacks hold a weak copy, so a load served after this module is gone does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    const std::string* find(std::string_view name) const;
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace platform
