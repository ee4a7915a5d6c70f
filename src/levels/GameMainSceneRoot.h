#pragma once
// On the main scene's root: hands the per-area backgrounds to the area component once built.
#include "platform/engine/GameObject.h"

#include <string>
#include <vector>

namespace platform {
class TemplateProps;
class TemplateBuildContext;
} // namespace platform

class GameMainSceneRoot : public platform::Component
{
public:
    // "gameBgs": paths (below the object) of the background of each area, in area order.
    void LoadProps(const platform::TemplateProps& props, platform::TemplateBuildContext& context);
    const std::vector<platform::GameObject*>& GameBgs() const { return _gameBgs; }

private:
    std::vector<platform::GameObject*> _gameBgs;
};
