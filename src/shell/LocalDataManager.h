#pragma once
// The local data store: named text entries, all storage delegated to a pluggable helper. Every
// operation needs a helper and throws "LocalData helper is invalid." without one.
#include "shell/ILocalDataHelper.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LocalDataManager
{
public:
    using LoadHandler = std::function<void(const std::string& localDataName)>;

    void SetLocalDataHelper(std::unique_ptr<ILocalDataHelper> helper);
    ILocalDataHelper* Helper() const { return m_Helper.get(); }

    // The module's own notifications, raised when a load completes.
    void SetLoadSuccessHandler(LoadHandler handler) { m_LoadSuccess = std::move(handler); }
    void SetLoadFailureHandler(LoadHandler handler) { m_LoadFailure = std::move(handler); }

    void SetSaveFolder(std::string folder);
    const std::string& SaveFolder() const;

    bool Load(const std::string& localDataName, const std::string& defaultValue);
    bool Save(const std::string& localDataName);
    bool SaveTogether(const std::vector<std::string>& localDataNames);
    bool SaveAll();
    bool HasLocalData(const std::string& localDataName) const;
    std::string GetString(const std::string& localDataName, const std::string& defaultValue = {}) const;
    void SetString(const std::string& localDataName, std::string value);
    int Count() const;
    bool RemoveLocalData(const std::string& localDataName);
    void RemoveAllLocalDatas();
    std::vector<std::string> GetAllLocalDataNames() const;
    bool SetAside(const std::string& localDataName, const std::string& reason);
    bool RestoreBackup(const std::string& localDataName, const std::string& reason,
                       const std::function<bool(const std::string& value)>& usable);
    void MarkInitial(const std::string& localDataName);
    bool RestoredFromBackup(const std::string& localDataName) const;

    // The entry's text read as, or written from, the JSON of an object. T provides the overloads
    // ToLocalDataText(const T&) and FromLocalDataText(std::string_view, T&, problems).
    template <class T> T GetObject(const std::string& localDataName, const T& defaultObj) const
    {
        std::string text = GetString(localDataName);
        T obj;
        if (text.empty() || !FromLocalDataText(text, obj, nullptr))
            return defaultObj;
        return obj;
    }
    template <class T> void SetObject(const std::string& localDataName, const T& obj)
    {
        SetString(localDataName, ToLocalDataText(obj));
    }

    // Framework shutdown: every entry is saved.
    void Shutdown();

private:
    ILocalDataHelper& helper() const;

    std::unique_ptr<ILocalDataHelper> m_Helper;
    LoadHandler m_LoadSuccess;
    LoadHandler m_LoadFailure;
};
