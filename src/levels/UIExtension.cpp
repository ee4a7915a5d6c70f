/*
 * Opens, finds and closes screens by form id, and animates widget values over time. For opening
 * and searching, the id leads to a table row, the row to an asset path, and the UI component or
 * one of its groups is then asked about that path. The fades and the slider movement share one
 * routine template, which gets a getter and a setter for the value to move and runs on the base
 * component's scheduler.
 */
#include "levels/UIExtension.h"

#include "levels/DRUIForm.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIImage.h"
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
    // A form still loading counts as present, so two quick calls for a single-instance form open
    // it once and the second returns none.
    if (!row->AllowMultiInstance() && (ui.IsLoadingUIForm(asset) || ui.HasUIForm(asset)))
        return std::nullopt;
    return ui.OpenUIForm(asset, row->UIGroupName(), 50, row->PauseCoveredUIForm(), userData);
}

bool UIExtension::HasFormAsset(UIFormId uiFormId)
{
    const DRUIForm* row = formRow(static_cast<int>(uiFormId));
    auto* resource = GameEntry::Resource();
    // Both conditions are needed: a row alone only names the asset, and the resource component
    // confirms that it exists.
    return row != nullptr && resource != nullptr &&
           resource->HasAsset(AssetUtility::GetUIFormAsset(row->AssetName()));
}

std::string UIExtension::FormAsset(UIFormId uiFormId)
{
    const DRUIForm* row = formRow(static_cast<int>(uiFormId));
    return row != nullptr ? AssetUtility::GetUIFormAsset(row->AssetName()) : std::string();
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
    // The list runs from the newest form down, so index 1 is the one beneath the top. With fewer
    // than two forms there is nothing beneath.
    return forms.size() >= 2 ? forms[1] : nullptr;
}

platform::UIFormLogic* UIExtension::GetUIForm(platform::UIComponent& ui, int uiFormId,
                                              const std::string& groupName)
{
    const DRUIForm* row = formRow(uiFormId);
    if (row == nullptr)
        return nullptr;
    std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
    // Without a group name the UI component itself is searched; with one, only that group, and an
    // unknown group gives null.
    if (groupName.empty())
        return ui.GetUIForm(asset);
    auto* group = ui.GetUIGroup(groupName);
    return group != nullptr ? group->GetUIForm(asset) : nullptr;
}

bool UIExtension::HasUIForm(platform::UIComponent& ui, int uiFormId, const std::string& groupName)
{
    return GetUIForm(ui, uiFormId, groupName) != nullptr;
}

namespace {

// Moves get(c) to `target` for the component T of the object, as the three routines below share.
template <class T, class Get, class Set>
std::uint64_t lerpRoutine(T& widget, float target, float duration, Get get, Set set)
{
    auto* base = GameEntry::Base();
    if (base == nullptr)
        return 0;
    platform::GameObject& go = widget.gameObject();
    // The routine outlives this call, so it keeps a reference to the object instead of the widget
    // and resolves it again at each step. The scene is held as a plain pointer and must outlive
    // the routine.
    platform::ObjectRef ref = platform::ObjectRef::of(&go);
    platform::Scene* scene = &go.scene();
    // Read once, before the first step. Each step computes from this start value, so a change made
    // to the widget from elsewhere in the meantime is overwritten.
    const float start = get(widget);
    float elapsed = 0;
    return base->StartRoutine(
        [=]() mutable -> platform::RoutineWait {
            platform::GameObject* obj = ref.get(*scene);
            T* w = obj != nullptr ? obj->getComponent<T>() : nullptr;
            // The object or its component has gone: the routine ends without setting the target.
            if (w == nullptr)
                return platform::RoutineDone();
            elapsed += platform::Engine::exists() ? platform::Engine::instance().time().deltaTime : 0.0f;
            // Tested before the division below, so a duration of 0 jumps to the target on the
            // first step and never divides by zero. Otherwise the value follows the elapsed share:
            // from 1 to 0 over 0.5 seconds, 0.125 seconds in gives 1 + (0 - 1) * 0.25 = 0.75.
            if (elapsed >= duration) {
                set(*w, target);
                return platform::RoutineDone();
            }
            set(*w, start + (target - start) * (elapsed / duration));
            return platform::WaitFrame();
        },
        go.id());
}

} // namespace

std::uint64_t UIExtension::FadeToAlpha(platform::CanvasGroup& canvasGroup, float alpha, float duration)
{
    return lerpRoutine(
        canvasGroup, alpha, duration, [](platform::CanvasGroup& g) { return g.alpha(); },
        [](platform::CanvasGroup& g, float a) { g.setAlpha(a); });
}

std::uint64_t UIExtension::FadeToAlpha(platform::UIImage& image, float alpha, float duration)
{
    return lerpRoutine(
        image, alpha, duration, [](platform::UIImage& i) { return i.color().a; },
        [](platform::UIImage& i, float a) {
            // The whole colour is read again at each step and only its alpha replaced, so a change
            // of RGB during the fade is kept.
            platform::Color c = i.color();
            c.a = a;
            i.setColor(c);
        });
}

std::uint64_t UIExtension::SmoothValue(platform::Slider& slider, float value, float duration)
{
    return lerpRoutine(
        slider, value, duration, [](platform::Slider& s) { return s.value(); },
        [](platform::Slider& s, float v) { s.setValue(v); });
}
