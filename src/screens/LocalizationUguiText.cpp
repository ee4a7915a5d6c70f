/*
 * Looks up the key read from the layout and writes its string into the label, once per component.
 */
#include "screens/LocalizationUguiText.h"

#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Template.h"
#include "platform/ui/UIText.h"
#include "shell/GameEntry.h"

void LocalizationUguiText::LoadProps(const platform::TemplateProps& props)
{
    _localization = props.getString("key", "None");
}

void LocalizationUguiText::onEnable()
{
    // Without a localisation component _done stays false, so the next enable tries again.
    if (_done || GameEntry::Localization() == nullptr)
        return;
    _done = true;
    if (auto* text = gameObject().getComponent<platform::UIText>())
        text->setText(GameEntry::Localization()->GetString(_localization));
}
