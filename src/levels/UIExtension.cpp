#include "levels/UIExtension.h"

#include "levels/DRUIForm.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/framework/UIFormLogic.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"

namespace {
const DRUIForm* formRow(int uiFormId)
{
    auto* tables = GameEntry::DataTable();
    auto* table = tables != nullptr ? tables->GetDataTable<DRUIForm>() : nullptr;
    return table != nullptr ? table->GetDataRow(uiFormId) : nullptr;
}
} // namespace

std::optional<int> UIExtension::OpenUIForm(platform::UIComponent& ui, UIFormId uiFormId, void* userData)
{
    return OpenUIForm(ui, static_cast<int>(uiFormId), userData);
}

std::optional<int> UIExtension::OpenUIForm(platform::UIComponent& ui, int uiFormId, void* userData)
{
    const DRUIForm* row = formRow(uiFormId);
    if (row == nullptr)
        return std::nullopt;
    std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
    if (!row->AllowMultiInstance() && (ui.IsLoadingUIForm(asset) || ui.HasUIForm(asset)))
        return std::nullopt;
    return ui.OpenUIForm(asset, row->UIGroupName(), 50, row->PauseCoveredUIForm(), userData);
}

void UIExtension::CloseUIForm(platform::UIComponent& ui, platform::UIFormLogic& form)
{
    ui.CloseUIForm(form);
}

platform::UIFormLogic* UIExtension::GetGroupLastUIForm(platform::UIComponent& ui,
                                                       const std::string& groupName)
{
    auto* group = ui.GetUIGroup(groupName);
    if (group == nullptr)
        return nullptr;
    auto forms = group->GetAllUIForms();
    return forms.size() >= 2 ? forms[1] : nullptr;
}

platform::UIFormLogic* UIExtension::GetUIForm(platform::UIComponent& ui, int uiFormId,
                                              const std::string& groupName)
{
    const DRUIForm* row = formRow(uiFormId);
    if (row == nullptr)
        return nullptr;
    std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
    if (groupName.empty())
        return ui.GetUIForm(asset);
    auto* group = ui.GetUIGroup(groupName);
    return group != nullptr ? group->GetUIForm(asset) : nullptr;
}

bool UIExtension::HasUIForm(platform::UIComponent& ui, int uiFormId, const std::string& groupName)
{
    return GetUIForm(ui, uiFormId, groupName) != nullptr;
}
