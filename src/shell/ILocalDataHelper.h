#pragma once
// Storage back end of the local data store: named text entries, each persisted on its own.
#include <functional>
#include <string>
#include <vector>

// The pair of callbacks a load reports through; each takes the entry name.
struct LoadLocalDataCallBack
{
    std::function<void(const std::string& localDataName)> LoadLocalDataSuccessCallBack;
    std::function<void(const std::string& localDataName)> LoadLocalDataFailedCallBack;
};

class ILocalDataHelper
{
public:
    virtual ~ILocalDataHelper() = default;

    // Folder the entries live in.
    virtual void SetSaveFolder(std::string folder) = 0;
    virtual const std::string& SaveFolder() const = 0;

    virtual bool Load(const std::string& localDataName, const std::string& defaultValue,
                      const LoadLocalDataCallBack& callbacks) = 0;
    virtual bool Save(const std::string& localDataName) = 0;
    // Saves the entries as one: after a crash at any moment, either all of them or none of them
    // hold their new values (a store without that guarantee saves them one by one).
    virtual bool SaveTogether(const std::vector<std::string>& localDataNames)
    {
        bool all = true;
        for (const std::string& name : localDataNames)
            all = Save(name) && all;
        return all;
    }
    virtual bool SaveAll() = 0;
    virtual bool HasLocalData(const std::string& localDataName) const = 0;
    virtual std::string GetString(const std::string& localDataName,
                                  const std::string& defaultValue) const = 0;
    virtual void SetString(const std::string& localDataName, std::string value) = 0;
    virtual int Count() const = 0;
    virtual bool RemoveLocalData(const std::string& localDataName) = 0;
    virtual void RemoveAllLocalDatas() = 0;
    virtual std::vector<std::string> GetAllLocalDataNames() const = 0;
    // Moves the entry's stored copy out of the way (it could not be used) and logs why.
    virtual bool SetAside(const std::string& localDataName, const std::string& reason) = 0;
    // The entry's value could not be used (`reason`): when the copy kept from the previous save
    // reads cleanly and `usable` accepts it, the stored copy is set aside, the backup's value takes
    // its place in memory and on disk, and true is returned. Nothing changes otherwise.
    virtual bool RestoreBackup(const std::string& localDataName, const std::string& reason,
                               const std::function<bool(const std::string& value)>& usable) = 0;
    // The entry's current value is a fresh start, not progress: saving it never replaces the
    // backup copy; the first save of a changed value does.
    virtual void MarkInitial(const std::string& localDataName) = 0;
    // The entry's value came from the backup copy at its last load.
    virtual bool RestoredFromBackup(const std::string& localDataName) const = 0;
};
