#pragma once
// Converts between the player record and the text of its local data entry.
#include "shell/UserData.h"

#include <string>

class LocalDataComponent;

class LocalDataExtension
{
public:
    // The "UserData" entry as a record; the initial record when the entry is empty or unreadable.
    static UserData GetUserData(const LocalDataComponent& localData);
    // As GetUserData, but tells whether the entry held a readable record and, if not, why.
    // Fields that were missing or mistyped (taken as initial values) are logged.
    static bool TryGetUserData(const LocalDataComponent& localData, UserData& out, std::string& error);
    static void SetUserData(LocalDataComponent& localData, const UserData& data);
};
