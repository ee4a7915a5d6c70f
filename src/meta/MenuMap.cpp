/*
 * Reads the map's settings and island paths from the scene template, then lays the islands out and
 * sets their states when the menu asks. LoadProps has to run, together with its deferred step,
 * before Init or Item can find an island.
 */
#include "meta/MenuMap.h"

#include "meta/MenuMapItem.h"
#include "platform/engine/Log.h"
#include "platform/framework/Template.h"

void MenuMap::LoadProps(const platform::TemplateProps& props, platform::TemplateBuildContext& context)
{
    // The present value is passed as the fallback, so a property left out keeps its default.
    _settings.CameraYMin = props.getFloat("cameraYMin", _settings.CameraYMin);
    _settings.MoveSpeed = props.getFloat("moveSpeed", _settings.MoveSpeed);
    _settings.AreaDistance = props.getFloat("areaDistance", _settings.AreaDistance);
    for (const auto& c : props.getStringArray("topColors"))
        _settings.TopColors.push_back(platform::Color::fromHex(c.c_str()));
    for (const auto& c : props.getStringArray("bottomColors"))
        _settings.BottomColors.push_back(platform::Color::fromHex(c.c_str()));
    auto paths = props.getStringArray("items");
    // The islands are looked up in a deferred step, and the paths are captured by value because
    // they must outlive this call. A path without an island is logged and adds no entry, so the
    // islands after it take an index one lower.
    context.defer([this, paths] {
        for (const auto& path : paths) {
            platform::GameObject* go = gameObject().find(path);
            MenuMapItem* item = go != nullptr ? go->getComponent<MenuMapItem>() : nullptr;
            if (item == nullptr)
                platform::logLine("scene: no map island '" + path + "'");
            else
                _menuMapItems.push_back(item);
        }
    });
}

void MenuMap::Init(int curArea, float distance)
{
    if (_menuMapItems.empty())
        return;
    const platform::Vec3 first = _menuMapItems[0]->transform().localPosition();
    // With distance 10 and curArea 2, three islands get the heights 0, 10 and 20 and become
    // Complete, Playing and Locked. curArea counts from 1, hence the - 1. The first island's
    // height is set to 0 too.
    for (int i = 0; i < ItemCount(); ++i) {
        MenuMapItem* item = _menuMapItems[static_cast<std::size_t>(i)];
        item->transform().setLocalPosition({first.x, distance * static_cast<float>(i), first.z});
        // Done before SetState, which greys exactly the renderers gathered here.
        item->CollectRenderers();
        item->SetState(i == curArea - 1  ? MenuMapItemState::Playing
                       : i > curArea - 1 ? MenuMapItemState::Locked
                                         : MenuMapItemState::Complete);
    }
}

MenuMapItem* MenuMap::Item(int index) const
{
    return index >= 0 && index < ItemCount() ? _menuMapItems[static_cast<std::size_t>(index)] : nullptr;
}
