/*
 * Takes a key from the template's properties and, on enabling, sets its translation on the
 * object's text renderer once.
 */
#include "shell/LocalizationText.h"

#include "platform/engine/TextRenderer.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Template.h"
#include "shell/GameEntry.h"

void LocalizationText::LoadProps(const platform::TemplateProps& props)
{
    _localization = props.getString("key", "None");
}

void LocalizationText::onEnable()
{
    // Without a localisation component _done stays false, so a later enable tries again.
    if (_done || GameEntry::Localization() == nullptr)
        return;
    _done = true;
    if (auto* text = gameObject().getComponent<platform::TextRenderer>())
        text->setText(GameEntry::Localization()->GetString(_localization));
}
