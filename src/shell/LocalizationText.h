#pragma once
// Puts the localised string of a key on the world-space text of its object when it first shows (a
// label on the board or an entity). The text is not refreshed later.
#include "platform/engine/GameObject.h"

#include <string>

namespace platform {
class TemplateProps;
}

class LocalizationText : public platform::Component
{
public:
    // "key": the localisation key ("None" when the layout sets none).
    void LoadProps(const platform::TemplateProps& props);
    void onEnable() override;

private:
    std::string _localization = "None";
    bool _done = false;
};
