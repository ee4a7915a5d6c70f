#pragma once
// Puts the localised string of a key on the screen label of its object when it shows, and again
// when it shows after the player switched the language (a pooled screen keeps its labels).
#include "platform/engine/GameObject.h"

#include <string>

namespace platform {
class TemplateProps;
}

class LocalizationUguiText : public platform::Component
{
public:
    // "key": the localisation key ("None" when the layout sets none).
    void LoadProps(const platform::TemplateProps& props);
    void onEnable() override;

    // Gives every label below root its string now (a screen open while the language changed).
    static void ApplyAll(platform::GameObject& root);

private:
    void apply();

    std::string _localization = "None";
    int _dictionary = -1; // the dictionary generation the label shows
};
