/*
 * Passes every store operation to the installed helper and keeps no entries itself. Calls reach
 * the helper through helper(), which throws when there is none, so a helper must be set before
 * anything else is used. Load() also links the helper's outcome callbacks to the two handlers held
 * here. Shutdown() is the one operation that accepts a missing helper.
 */
#include "shell/LocalDataManager.h"

#include "platform/framework/GameFrameworkException.h"

namespace {
// Marked noreturn so that the compiler knows the callers never go on to use a null helper.
[[noreturn]] void invalidHelper()
{
    throw platform::GameFrameworkException("LocalData helper is invalid.");
}
} // namespace

// Const methods still get a modifiable helper, since a const unique_ptr does not make what it
// points to const.
ILocalDataHelper& LocalDataManager::helper() const
{
    if (!m_Helper)
        invalidHelper();
    return *m_Helper;
}

// A null helper is refused before the current one is touched, so a failed call changes nothing. A
// successful one destroys the old helper without asking it to save.
void LocalDataManager::SetLocalDataHelper(std::unique_ptr<ILocalDataHelper> helper)
{
    if (!helper)
        invalidHelper();
    m_Helper = std::move(helper);
}

void LocalDataManager::SetSaveFolder(std::string folder)
{
    helper().SetSaveFolder(std::move(folder));
}

// The reference comes from the helper, so copy the string if it must outlast a change of helper.
const std::string& LocalDataManager::SaveFolder() const
{
    return helper().SaveFolder();
}

bool LocalDataManager::Load(const std::string& localDataName, const std::string& defaultValue)
{
    LoadLocalDataCallBack callbacks;
    // The handler is looked up when the callback runs, not when the load starts. The check matters
    // because calling an empty std::function throws. Capturing this means the callback must not
    // outlive the manager.
    callbacks.LoadLocalDataSuccessCallBack = [this](const std::string& name) {
        if (m_LoadSuccess)
            m_LoadSuccess(name);
    };
    callbacks.LoadLocalDataFailedCallBack = [this](const std::string& name) {
        if (m_LoadFailure)
            m_LoadFailure(name);
    };
    return helper().Load(localDataName, defaultValue, callbacks);
}

bool LocalDataManager::SaveTogether(const std::vector<std::string>& localDataNames)
{
    return helper().SaveTogether(localDataNames);
}

bool LocalDataManager::Save(const std::string& localDataName)
{
    return helper().Save(localDataName);
}

bool LocalDataManager::SaveAll()
{
    return helper().SaveAll();
}

bool LocalDataManager::HasLocalData(const std::string& localDataName) const
{
    return helper().HasLocalData(localDataName);
}

std::string LocalDataManager::GetString(const std::string& localDataName,
                                        const std::string& defaultValue) const
{
    return helper().GetString(localDataName, defaultValue);
}

void LocalDataManager::SetString(const std::string& localDataName, std::string value)
{
    helper().SetString(localDataName, std::move(value));
}

int LocalDataManager::Count() const
{
    return helper().Count();
}

bool LocalDataManager::RemoveLocalData(const std::string& localDataName)
{
    return helper().RemoveLocalData(localDataName);
}

void LocalDataManager::RemoveAllLocalDatas()
{
    helper().RemoveAllLocalDatas();
}

std::vector<std::string> LocalDataManager::GetAllLocalDataNames() const
{
    return helper().GetAllLocalDataNames();
}

bool LocalDataManager::SetAside(const std::string& localDataName, const std::string& reason)
{
    return helper().SetAside(localDataName, reason);
}

bool LocalDataManager::RestoreBackup(const std::string& localDataName, const std::string& reason,
                                     const std::function<bool(const std::string& value)>& usable)
{
    return helper().RestoreBackup(localDataName, reason, usable);
}

void LocalDataManager::MarkInitial(const std::string& localDataName)
{
    helper().MarkInitial(localDataName);
}

bool LocalDataManager::RestoredFromBackup(const std::string& localDataName) const
{
    return helper().RestoredFromBackup(localDataName);
}

void LocalDataManager::Shutdown()
{
    // Tested directly rather than through helper(), so shutting down a store that never got a
    // helper does not throw. The result of the save is dropped.
    if (m_Helper)
        m_Helper->SaveAll();
}
