/*
 * Places the seat at the position in its entity data and gives it the sprite of the current area.
 */
#include "play/ShooterSeat.h"

#include "levels/AreaComponent.h"
#include "levels/LevelComponent.h"
#include "platform/engine/SpriteRenderer.h"
#include "shell/GameEntry.h"
#include "shell/SpriteAtlasComponent.h"

void ShooterSeat::OnShow(void* userData)
{
    Entity::OnShow(userData);
    if (auto* data = GetEntityData<ShooterSeatData>())
        CachedTransform().setPosition(data->SeatPos);
    platform::GameObject* seat = gameObject().find("ShooterSeat/ShooterSeat");
    auto* renderer = seat != nullptr ? seat->getComponent<platform::SpriteRenderer>() : nullptr;
    auto* atlas = GameEntry::SpriteAtlas();
    if (renderer == nullptr || atlas == nullptr)
        return;
    // Without an area component the seat uses the sprite of area 1.
    const int areaId = GameEntry::Area() != nullptr ? GameEntry::Area()->GetCurAreaId() : 1;
    // When the atlas has no sprite for the area, the renderer keeps the one it has.
    if (const platform::Sprite* sprite = atlas->GetSeatSprite(areaId))
        renderer->setSprite(sprite);
}
