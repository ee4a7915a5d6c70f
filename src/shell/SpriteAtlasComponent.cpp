#include "shell/SpriteAtlasComponent.h"

#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Sprite.h"

namespace {
const char* const kColourNames[6] = {"blue", "green", "red", "orange", "yellow", "purple"};
const char* const kItemNames[] = {"None",          "GoldCoins",       "TimeBomb",      "EnergyDash", "LandMine",
                                  "Freeze",        "Missile",         "Hammer",        "LimitTimeBomb",
                                  "LimitEnergyDask", "LimitLandMine", "Life",          "LimitLife",  "Active"};
} // namespace

const platform::Sprite* SpriteAtlasComponent::sprite(const std::string& name) const
{
    if (name.empty() || !platform::Engine::exists())
        return nullptr;
    return platform::Engine::instance().render().sprites().get(name);
}

const platform::Sprite* SpriteAtlasComponent::GetBallBoard(const std::string& name) const { return sprite(name); }

const platform::Sprite* SpriteAtlasComponent::GetItemSprite(const std::string& name) const { return sprite(name); }

const platform::Sprite* SpriteAtlasComponent::GetItemSprite(int itemId) const
{
    return sprite(ItemTypeName(itemId));
}

const platform::Sprite* SpriteAtlasComponent::GetBallMaterial(int typeId) const
{
    if (typeId < 1 || typeId > 7)
        return nullptr;
    return sprite(BallMaterialNames[typeId - 1]);
}

const platform::Sprite* SpriteAtlasComponent::GetLavaBallMaterial() const { return sprite(BallMaterialNames[6]); }

const platform::Sprite* SpriteAtlasComponent::GetRailMaterial(int areaId) const
{
    return sprite("rail_" + std::to_string(areaId < 1 || areaId > 6 ? 1 : areaId));
}

const platform::Sprite* SpriteAtlasComponent::GetSeatSprite(int areaId) const
{
    if (areaId < 1 || areaId > 6)
        return nullptr;
    return sprite("seat_" + std::to_string(areaId));
}

const platform::Sprite* SpriteAtlasComponent::GetCrossSprite(int areaId) const
{
    if (areaId < 1 || areaId > 6)
        return nullptr;
    return sprite("cross_" + std::to_string(areaId));
}

std::string SpriteAtlasComponent::ItemTypeName(int itemId)
{
    if (itemId < 0 || itemId >= static_cast<int>(ItemType::Count))
        return {};
    return kItemNames[itemId];
}

std::string SpriteAtlasComponent::BulletTailSpriteName(int ballTypeId)
{
    if (ballTypeId >= 1 && ballTypeId <= 6)
        return std::string("trail_") + kColourNames[ballTypeId - 1];
    if (ballTypeId == 9)
        return "trail_lava";
    return {};
}
