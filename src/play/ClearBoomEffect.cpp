#include "play/ClearBoomEffect.h"

#include "platform/engine/Renderer.h"
#include "platform/framework/EntityComponent.h"
#include "shell/EntityExtension.h"
#include "shell/GameEntry.h"

namespace {

const platform::Vec3 kParked(-100, -100, -100);

} // namespace

void ClearBoomEffect::OnInit(void* userData)
{
    Entity::OnInit(userData);
    if (const auto* data = UserDataAs<ClearBoomEffectData>(userData)) {
        CachedTransform().setPosition(data->InitPosition);
        _releaseTime = data->ReleaseTime;
    }
    // Drawn over the balls.
    if (platform::GameObject* score = gameObject().find("Score"))
        if (auto* renderer = score->getComponent<platform::Renderer>())
            renderer->setSortingOrder(200);
}

void ClearBoomEffect::OnShow(void* userData)
{
    Entity::OnShow(userData);
    _releaseCount = 0;
    if (const auto* data = GetEntityData<ClearBoomEffectData>()) {
        CachedTransform().setPosition(data->InitPosition);
        // Each show brings its own lifetime: a pooled instance must not keep the first one's.
        _releaseTime = data->ReleaseTime;
    }
}

void ClearBoomEffect::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    _releaseCount += elapseSeconds;
    if (_releaseCount >= _releaseTime) {
        park();
        if (auto* entities = GameEntry::Entity(); entities != nullptr && Available())
            EntityExtension::HideEntity(*entities, *this);
    }
}

void ClearBoomEffect::OnHide(bool isShutdown, void* userData)
{
    park();
    Entity::OnHide(isShutdown, userData);
}

void ClearBoomEffect::park()
{
    CachedTransform().setPosition(kParked);
}
