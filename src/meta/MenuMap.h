#pragma once
// The islands of the menu's map, one per area in area order, and the map's settings as the scene
// gives them (drag factor, island spacing, the background colours of each island).
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

#include <string>
#include <vector>

namespace platform {
class TemplateProps;
class TemplateBuildContext;
} // namespace platform

class MenuMapItem;

struct MapSettings
{
    float CameraYMin = 1;
    float MoveSpeed = 1;
    float AreaDistance = 10;
    std::vector<platform::Color> TopColors;
    std::vector<platform::Color> BottomColors;
};

class MenuMap final : public platform::Component
{
public:
    // "items": paths of the islands in area order; "cameraYMin", "moveSpeed", "areaDistance",
    // "topColors", "bottomColors": the map's settings.
    void LoadProps(const platform::TemplateProps& props, platform::TemplateBuildContext& context);

    // Lines the islands up a column `distance` apart (the first keeps its x and z) and shows those
    // before curArea complete, curArea's being played and the rest locked.
    void Init(int curArea, float distance = 10);
    int ItemCount() const { return static_cast<int>(_menuMapItems.size()); }
    // nullptr outside 0 ... ItemCount() - 1.
    MenuMapItem* Item(int index) const;
    const MapSettings& Settings() const { return _settings; }

private:
    std::vector<MenuMapItem*> _menuMapItems;
    MapSettings _settings;
};
