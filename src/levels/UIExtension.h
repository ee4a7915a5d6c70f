#pragma once
// Every screen is opened and closed through these, by its form id.
#include "shell/SharedTypes.h"

#include <optional>
#include <string>

namespace platform {
class UIComponent;
class UIFormLogic;
} // namespace platform

class UIExtension
{
public:
    // The serial id of the opening form, or none (no table row, or a single-instance form that is
    // already open or loading).
    static std::optional<int> OpenUIForm(platform::UIComponent& ui, UIFormId uiFormId,
                                         void* userData = nullptr);
    static std::optional<int> OpenUIForm(platform::UIComponent& ui, int uiFormId, void* userData = nullptr);
    static void CloseUIForm(platform::UIComponent& ui, platform::UIFormLogic& form);
    // The form just beneath the newest one of a group, or none.
    static platform::UIFormLogic* GetGroupLastUIForm(platform::UIComponent& ui, const std::string& groupName);
    static bool HasUIForm(platform::UIComponent& ui, int uiFormId, const std::string& groupName = {});
    static platform::UIFormLogic* GetUIForm(platform::UIComponent& ui, int uiFormId,
                                            const std::string& groupName = {});
};
