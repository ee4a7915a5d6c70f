/*
 * Gives the rest of the game one place to reach saved entries, forwarding each call to a
 * LocalDataManager that in turn passes it to its helper. Entries are text: the object calls
 * convert to and from JSON on the way through. Setting a value and saving it are separate calls
 * here, with Shutdown() saving whatever entries remain at the end.
 */
#pragma once
// The local data store as a framework component: installs the default helper and re-fires the
// store's "loaded" notification on the event bus (delivered on the next frame).
#include "platform/framework/FrameworkComponent.h"
#include "shell/LocalDataManager.h"

#include <memory>
#include <string>

class LocalDataComponent : public platform::FrameworkComponent
{
public:
    // Creates the store with the default helper (files in the working folder until told otherwise).
    LocalDataComponent();
    // A component with a helper of the caller's choosing.
    explicit LocalDataComponent(std::unique_ptr<ILocalDataHelper> helper);

    // Throws, as the other forwarded calls do, when the manager has no helper; Shutdown() is the
    // exception.
    void SetSaveFolder(std::string folder) { m_Manager.SetSaveFolder(std::move(folder)); }
    const std::string& SaveFolder() const { return m_Manager.SaveFolder(); }

    bool HasLocalData(const std::string& localDataName) const
    {
        return m_Manager.HasLocalData(localDataName);
    }
    // The manager's success or failure handler is told the entry's name when the helper reports
    // the outcome.
    bool LoadLocaldata(const std::string& localDataName, const std::string& defaultValue)
    {
        return m_Manager.Load(localDataName, defaultValue);
    }
    std::string GetString(const std::string& localDataName, const std::string& defaultValue = {}) const
    {
        return m_Manager.GetString(localDataName, defaultValue);
    }
    void SetString(const std::string& localDataName, std::string value)
    {
        m_Manager.SetString(localDataName, std::move(value));
    }
    // Parses the text anew on every call, so keep the result rather than asking repeatedly. An
    // empty entry and an unreadable one both give a copy of defaultObj, and the caller cannot tell
    // which it was.
    template <class T> T GetObject(const std::string& localDataName, const T& defaultObj) const
    {
        return m_Manager.GetObject<T>(localDataName, defaultObj);
    }
    // Replaces the entry's whole text with the object's; to change one field, get the object,
    // alter it and set it back.
    template <class T> void SetObject(const std::string& localDataName, const T& obj)
    {
        m_Manager.SetObject<T>(localDataName, obj);
    }
    bool Save(const std::string& localDataName) { return m_Manager.Save(localDataName); }
    bool SaveTogether(const std::vector<std::string>& localDataNames)
    {
        return m_Manager.SaveTogether(localDataNames);
    }
    bool SaveAll() { return m_Manager.SaveAll(); }
    void RemoveAllLocalDatas() { m_Manager.RemoveAllLocalDatas(); }
    int Count() const { return m_Manager.Count(); }
    bool SetAside(const std::string& localDataName, const std::string& reason)
    {
        return m_Manager.SetAside(localDataName, reason);
    }
    // The reason and the usable test go to the helper unchanged; nothing is judged at this level.
    bool RestoreBackup(const std::string& localDataName, const std::string& reason,
                       const std::function<bool(const std::string& value)>& usable)
    {
        return m_Manager.RestoreBackup(localDataName, reason, usable);
    }
    void MarkInitial(const std::string& localDataName) { m_Manager.MarkInitial(localDataName); }
    bool RestoredFromBackup(const std::string& localDataName) const
    {
        return m_Manager.RestoredFromBackup(localDataName);
    }

    // Reaches what is not forwarded here, such as RemoveLocalData and GetAllLocalDataNames.
    LocalDataManager& Manager() { return m_Manager; }

    // Saves every entry.
    void Shutdown() override { m_Manager.Shutdown(); }

private:
    void install(std::unique_ptr<ILocalDataHelper> helper);
    void onLoadSuccess(const std::string& localDataName);
    void onLoadFailure(const std::string& localDataName);

    // Has no destructor of its own that saves, so the final save depends on Shutdown() being
    // called.
    LocalDataManager m_Manager;
};
