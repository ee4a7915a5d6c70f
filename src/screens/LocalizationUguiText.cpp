/*
 * Looks up the localised string for a label's key and writes it to the text on the same object,
 * remembering the dictionary generation it used.
 */
#include "screens/LocalizationUguiText.h"

#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Template.h"
#include "platform/ui/UIText.h"
#include "shell/GameEntry.h"

#include <vector>

void LocalizationUguiText::LoadProps(const platform::TemplateProps& props)
{
    _localization = props.getString("key", "None");
}

void LocalizationUguiText::onEnable()
{
    // A label already showing the current generation is left alone, so showing a pooled screen
    // again costs one comparison unless the language changed.
    if (GameEntry::Localization() != nullptr && _dictionary != GameEntry::Localization()->Generation())
        apply();
}

void LocalizationUguiText::apply()
{
    if (GameEntry::Localization() == nullptr)
        return;
    _dictionary = GameEntry::Localization()->Generation();
    if (auto* text = gameObject().getComponent<platform::UIText>())
        text->setText(GameEntry::Localization()->GetString(_localization));
}

void LocalizationUguiText::ApplyAll(platform::GameObject& root)
{
    std::vector<LocalizationUguiText*> labels;
    root.getComponentsInChildren<LocalizationUguiText>(labels, true);
    for (LocalizationUguiText* label : labels)
        label->apply();
}
