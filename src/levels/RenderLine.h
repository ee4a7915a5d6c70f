#pragma once
// The visible rail (entity type -1): a textured strip through the rail's points with the start
// marker of the current area at the rail start and the hole at the end. Stretches that run under a
// bridge are drawn dimmer, below a bridge deck that carries the crossing rail over them.
#include "platform/engine/GameObject.h"
#include "shell/Entity.h"

#include <string>
#include <vector>

namespace platform {
class LineRenderer;
}

class RenderLine : public Entity
{
public:
    // Draw order of the board's ground, below the balls (0 and up): grass, the dim stretches under
    // a bridge, the bridge decks, the rail, then its start and end markers. A ball rolling under a
    // bridge is hidden by the deck only when drawn below BridgeSortingOrder.
    static constexpr int GrassSortingOrder = -40;
    static constexpr int UnderRailSortingOrder = -34;
    static constexpr int BridgeSortingOrder = -32;
    static constexpr int RailSortingOrder = -30;
    static constexpr int MarkerSortingOrder = -28;

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnHide(bool isShutdown, void* userData) override;

    // The rail strips drawn last (tests): first the rail, then the stretches under bridges.
    const std::vector<platform::LineRenderer*>& RailStrips() const { return _railStrips; }
    const std::vector<platform::LineRenderer*>& UnderStrips() const { return _underStrips; }
    const std::vector<platform::GameObject*>& Bridges() const { return _bridges; }
    // The rail sprite of an area ("rail_1" ... "rail_6").
    static std::string RailSpriteName(int areaId);

private:
    platform::LineRenderer* strip(std::vector<platform::LineRenderer*>& pool, std::size_t index,
                                  const platform::LineRenderer& prototype, const char* name);
    platform::GameObject* bridge(std::size_t index);
    void clear();

    platform::LineRenderer* _line = nullptr;         // "Line": the rail, and its first run
    platform::LineRenderer* _underLine = nullptr;    // "UnderLine": settings of the stretches under bridges
    platform::GameObject* _bridgeTemplate = nullptr; // "Bridge"
    platform::GameObject* _start = nullptr;          // "Start": one child per area
    platform::GameObject* _end = nullptr;            // "End"
    // Children made as needed and kept with the pooled instance.
    std::vector<platform::LineRenderer*> _railRuns; // runs of the rail after the first
    std::vector<platform::LineRenderer*> _underRuns;
    std::vector<platform::GameObject*> _bridgeObjects;
    std::vector<platform::LineRenderer*> _railStrips;
    std::vector<platform::LineRenderer*> _underStrips;
    std::vector<platform::GameObject*> _bridges;
};
