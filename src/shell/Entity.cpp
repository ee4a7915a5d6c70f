/*
 * Takes over the pending record of each show, matched by entity id and user data pointer, and
 * passes each lifecycle call to the base logic first.
 */
#include "shell/Entity.h"

#include "platform/engine/Animator.h"
#include "shell/EntityExtension.h"

#include <cstdio>
#include <string>

void Entity::OnInit(void* userData)
{
    EntityLogic::OnInit(userData);
    CachedAnimation = gameObject().getComponent<platform::Animator>();
}

void Entity::OnShow(void* userData)
{
    EntityLogic::OnShow(userData);
    m_EntityData = EntityExtension::TakeEntityData(Id(), userData);
    // Without a matching record m_EntityData is now null, and the name and rotation are left
    // alone.
    if (!m_EntityData)
        return;
    char name[32];
    std::snprintf(name, sizeof name, "[Entity %d]", Id());
    SetName(name);
    CachedTransform().setLocalRotation(platform::Quat::identity());
}

void Entity::OnHide(bool isShutdown, void* userData)
{
    EntityLogic::OnHide(isShutdown, userData);
}

void Entity::OnRecycle()
{
    EntityLogic::OnRecycle();
}

void Entity::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
}

// During OnInit the record is still pending; once OnShow takes it, only m_EntityData holds it.
EntityData* Entity::recordOf(void* userData) const
{
    if (userData != nullptr && m_EntityData.get() == userData)
        return m_EntityData.get();
    return EntityExtension::FindEntityData(Id(), userData);
}
