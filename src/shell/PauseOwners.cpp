/*
 * Keeps a list of distinct owner names and touches the game's speed only when that list goes from
 * empty to one name or back to empty.
 */
#include "shell/PauseOwners.h"

#include "platform/framework/BaseComponent.h"
#include "shell/GameEntry.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
std::vector<std::string>& holders()
{
    // Created on first use, so no static initialisation order matters.
    static std::vector<std::string> s_holders;
    return s_holders;
}
} // namespace

void PauseOwners::Hold(std::string_view owner)
{
    if (IsHeldBy(owner))
        return;
    holders().emplace_back(owner);
    // The name stays recorded even when there is no base component to pause.
    if (holders().size() == 1)
        if (auto* base = GameEntry::Base())
            base->PauseGame();
}

void PauseOwners::Release(std::string_view owner)
{
    auto& list = holders();
    const auto it = std::find(list.begin(), list.end(), owner);
    if (it == list.end())
        return;
    list.erase(it);
    if (list.empty())
        if (auto* base = GameEntry::Base())
            base->ResumeGame();
}

bool PauseOwners::IsHeld()
{
    return !holders().empty();
}

bool PauseOwners::IsHeldBy(std::string_view owner)
{
    const auto& list = holders();
    return std::find(list.begin(), list.end(), owner) != list.end();
}

void PauseOwners::Reset()
{
    holders().clear();
}
