/*
 * Counts frame time from each show and, once the lifetime is reached, moves the entity off the
 * board and asks for it to be hidden.
 */
#include "play/TimedEffect.h"

#include "platform/framework/EntityComponent.h"
#include "shell/EntityExtension.h"
#include "shell/GameEntry.h"

void TimedEffect::OnShow(void* userData)
{
    Entity::OnShow(userData);
    // A later show must start from zero, or the old count would end it at once.
    _releaseCount = 0;
}

void TimedEffect::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    _releaseCount += elapseSeconds;
    if (_releaseCount >= _releaseTime) {
        park();
        if (auto* entities = GameEntry::Entity(); entities != nullptr && Available())
            EntityExtension::HideEntity(*entities, *this);
    }
}

void TimedEffect::OnHide(bool isShutdown, void* userData)
{
    park();
    Entity::OnHide(isShutdown, userData);
}

void TimedEffect::park() { CachedTransform().setPosition({-100, -100, -100}); }
