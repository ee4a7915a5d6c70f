/*
 * Runs the base update, then asks the entity component to hide this entity, provided that
 * component exists and the entity is still available.
 */
#include "shell/PreloadEntity.h"

#include "platform/framework/EntityComponent.h"
#include "shell/EntityExtension.h"
#include "shell/GameEntry.h"

void PreloadEntity::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (auto* entities = GameEntry::Entity(); entities != nullptr && Available())
        EntityExtension::HideEntity(*entities, *this);
}
