/*
 * Base lifecycle steps that act directly on the entity's game object; an override that skips them
 * must do the activation and reparenting itself.
 */
#include "platform/framework/EntityLogic.h"

#include "platform/framework/EntityComponent.h"

namespace platform {

void EntityLogic::SetVisible(bool on)
{
    // Ignored once the entity is hidden, so a late call can't reactivate a pooled instance.
    if (available_)
        gameObject().setActive(on);
}

void EntityLogic::OnInit(void*) {}

void EntityLogic::OnShow(void*)
{
    gameObject().setActive(true);
}

void EntityLogic::OnHide(bool, void*)
{
    gameObject().setActive(false);
}

void EntityLogic::OnRecycle() {}

void EntityLogic::OnUpdate(float, float) {}

void EntityLogic::OnAttached(EntityLogic&, Transform&, void*) {}

void EntityLogic::OnDetached(EntityLogic&, void*) {}

void EntityLogic::OnAttachTo(EntityLogic&, Transform& parentTransform, void*)
{
    gameObject().setParent(&parentTransform.gameObject(), true);
}

void EntityLogic::OnDetachFrom(EntityLogic&, void*)
{
    // Without a group root the object stays under its old parent.
    if (groupRoot_ != nullptr)
        gameObject().setParent(groupRoot_, true);
}

void EntityLogic::onDestroy()
{
    if (manager_ != nullptr)
        manager_->logicDestroyed(this);
}

} // namespace platform
