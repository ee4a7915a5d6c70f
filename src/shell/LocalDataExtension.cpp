/*
 * Reads and writes the player record through one local data entry, GetUserData being a
 * TryGetUserData that drops the error text.
 */
#include "shell/LocalDataExtension.h"

#include "platform/engine/Log.h"
#include "shell/GameConst.h"
#include "shell/LocalDataComponent.h"

bool LocalDataExtension::TryGetUserData(const LocalDataComponent& localData, UserData& out,
                                        std::string& error)
{
    std::string text = localData.GetString(GameConst::Local_UserData);
    if (text.empty()) {
        // A caller that ignores the result still gets initial values, whatever out held before.
        out = UserData{};
        error = "the entry is empty";
        return false;
    }
    std::vector<std::string> problems;
    bool ok = FromLocalDataText(text, out, &problems);
    if (!ok) {
        error = problems.empty() ? "unreadable" : problems.front();
        return false;
    }
    // Problems on a successful parse cost single fields, not the record, so they are logged and
    // the result stays true.
    for (const auto& p : problems)
        platform::logLine("user data: " + p + "; the initial value is used");
    return true;
}

UserData LocalDataExtension::GetUserData(const LocalDataComponent& localData)
{
    UserData data;
    std::string error;
    TryGetUserData(localData, data, error);
    return data;
}

void LocalDataExtension::SetUserData(LocalDataComponent& localData, const UserData& data)
{
    localData.SetObject(GameConst::Local_UserData, data);
}
