#pragma once
// Persistent player settings ("Setting.Language", "Setting.MusicVolume", ...), kept in
// "Settings.json" in the save folder. Save writes atomically: a temporary file is written and
// flushed, the previous file is kept as "Settings.json.bak", then the new one takes its place.
// A damaged file is reported and set aside as "Settings.json.bad" (the backup is used when it is
// sound), never silently overwritten. Unsaved changes are saved when the app goes to the background,
// at quit and at shutdown.
#include "platform/framework/FrameworkComponent.h"

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class SettingComponent final : public FrameworkComponent
{
public:
    static constexpr const char* kFileName = "Settings.json";

    void awake() override;
    void onDestroy() override;
    void Shutdown() override;

    // Settings then come from this folder (read at once; unsaved changes are dropped). Without a
    // call, the engine's preference folder is used on first access.
    void SetSaveFolder(std::string folder);
    const std::string& SaveFolder() const { return folder_; }
    std::string FilePath() const;

    // Reads the file again. False when the file (and its backup) was damaged; see LastError().
    bool Load();
    // False (see LastError()) when there is no save folder or the file cannot be written.
    bool Save();
    bool HasUnsavedChanges() const { return dirty_; }
    // What went wrong last (a damaged file, a failed write); empty when all went well.
    const std::string& LastError() const { return lastError_; }
    bool LoadedFromBackup() const { return fromBackup_; }

    bool HasSetting(std::string_view name) const;
    bool RemoveSetting(std::string_view name);
    void RemoveAllSettings();
    int Count() const;
    std::vector<std::string> GetAllSettingNames() const;

    // Getters return the default when the setting is absent or holds another kind of value
    // (numbers convert between int and float).
    bool GetBool(std::string_view name, bool defaultValue = false) const;
    void SetBool(std::string_view name, bool value);
    int GetInt(std::string_view name, int defaultValue = 0) const;
    void SetInt(std::string_view name, int value);
    float GetFloat(std::string_view name, float defaultValue = 0) const;
    void SetFloat(std::string_view name, float value);
    std::string GetString(std::string_view name, std::string defaultValue = {}) const;
    void SetString(std::string_view name, std::string value);

private:
    using Value = std::variant<bool, long long, double, std::string>;
    void ensureLoaded() const;
    void set(std::string_view name, Value v);
    const Value* find(std::string_view name) const;

    std::string folder_;
    mutable bool loaded_ = false;
    bool dirty_ = false;
    bool fromBackup_ = false;
    std::string lastError_;
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace platform
