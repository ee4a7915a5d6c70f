#pragma once
// Puts the localised string of a key on the screen label of its object when it first shows.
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

private:
    std::string _localization = "None";
    bool _done = false;
};
