#pragma once
// Every screen is opened and closed through these, by its form id.
#include "shell/SharedTypes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class CanvasGroup;
class Slider;
class UIComponent;
class UIFormLogic;
class UIImage;
} // namespace platform

class UIExtension
{
public:
    // The serial id of the opening form, or none (no table row, or a single-instance form that is
    // already open or loading).
    static std::optional<int> OpenUIForm(platform::UIComponent& ui, UIFormId uiFormId,
                                         void* userData = nullptr);
    static std::optional<int> OpenUIForm(platform::UIComponent& ui, int uiFormId, void* userData = nullptr);
    // The form has a table row and its template is among the assets (screens still to come have
    // neither).
    static bool HasFormAsset(UIFormId uiFormId);
    // The template asset of a form ("" without a table row).
    static std::string FormAsset(UIFormId uiFormId);
    static void CloseUIForm(platform::UIComponent& ui, platform::UIFormLogic& form);
    // The form just beneath the newest one of a group, or none.
    static platform::UIFormLogic* GetGroupLastUIForm(platform::UIComponent& ui, const std::string& groupName);
    static bool HasUIForm(platform::UIComponent& ui, int uiFormId, const std::string& groupName = {});
    static platform::UIFormLogic* GetUIForm(platform::UIComponent& ui, int uiFormId,
                                            const std::string& groupName = {});

    // Step routines that move a value linearly from where it is to the target over `duration`
    // seconds of scaled time, one step per frame, ending exactly on the target. They run on the base
    // component's scheduler, owned by the widget's object: they stop when it goes away or is hidden.
    // The image keeps its RGB. Return the routine's id (0 when it could not start).
    static std::uint64_t FadeToAlpha(platform::CanvasGroup& canvasGroup, float alpha, float duration);
    static std::uint64_t FadeToAlpha(platform::UIImage& image, float alpha, float duration);
    static std::uint64_t SmoothValue(platform::Slider& slider, float value, float duration);
};
