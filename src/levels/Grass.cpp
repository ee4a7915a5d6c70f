/*
 * Places a grass decoration from its entity record when shown and gives it the cross sprite of the
 * current area; without a record it stops before touching the transform.
 */
#include "levels/Grass.h"

#include "levels/AreaComponent.h"
#include "levels/GrassEntityData.h"
#include "levels/LevelComponent.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "shell/GameEntry.h"
#include "shell/SpriteAtlasComponent.h"

#include <string>

void Grass::OnShow(void* userData)
{
    Entity::OnShow(userData);
    const auto* data = GetEntityData<GrassEntityData>();
    if (data == nullptr)
        return;
    const GrassData& grass = data->Data();
    platform::Transform& t = CachedTransform();
    t.setLocalScale(platform::Vec3(grass.Scale, grass.Scale, grass.Scale));
    t.setPosition(grass.Position);
    t.setLocalEulerAngles(grass.GrassDirection);

    // Area 1 stands in when there is no area component.
    int area = 1;
    if (GameEntry::Area() != nullptr)
        area = GameEntry::Area()->GetCurAreaId();
    auto* renderer = gameObject().getComponentInChildren<platform::SpriteRenderer>(true);
    if (renderer == nullptr)
        return;
    // By name, so the sprite is drawn at the resolution it covers on screen.
    const platform::Sprite* cross =
        GameEntry::SpriteAtlas() ? GameEntry::SpriteAtlas()->GetCrossSprite(area) : nullptr;
    // The atlas lookup comes first; failing that, the name is built from the area, such as
    // "cross_3". Outside 1 to 6 the renderer keeps the sprite it had.
    if (cross != nullptr)
        renderer->setSprite(cross->name());
    else if (area >= 1 && area <= 6)
        renderer->setSprite("cross_" + std::to_string(area));
}
