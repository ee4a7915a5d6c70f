/*
 * Writes the hint text and leaves placement and timing to the base class. Null parameters give an
 * empty text at a default position.
 */
#include "screens/CommonHintForm.h"

#include "platform/ui/UIText.h"
#include "screens/CommonHintParams.h"

void CommonHintForm::OnInit(void* userData)
{
    CommonTooltipForm::OnInit(userData);
    _contentTxt = componentAt<platform::UIText>("Arrow/Content/Text");
}

void CommonHintForm::OnOpen(void* userData)
{
    CommonTooltipForm::OnOpen(userData);
    // userData must point to a CommonHintParams; the cast cannot check it.
    const auto* params = static_cast<const CommonHintParams*>(userData);
    if (_contentTxt != nullptr)
        _contentTxt->setText(params != nullptr ? params->Content : std::string());
    place(params != nullptr ? params->WorldPos : platform::Vec3{});
}
