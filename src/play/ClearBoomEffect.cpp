#include "play/ClearBoomEffect.h"

#include "platform/engine/Renderer.h"

void ClearBoomEffect::OnInit(void* userData)
{
    TimedEffect::OnInit(userData);
    if (const auto* data = UserDataAs<ClearBoomEffectData>(userData)) {
        CachedTransform().setPosition(data->InitPosition);
        SetReleaseTime(data->ReleaseTime);
    }
    // Drawn over the balls.
    if (platform::GameObject* score = gameObject().find("Score"))
        if (auto* renderer = score->getComponent<platform::Renderer>())
            renderer->setSortingOrder(200);
}

void ClearBoomEffect::OnShow(void* userData)
{
    TimedEffect::OnShow(userData);
    if (const auto* data = GetEntityData<ClearBoomEffectData>()) {
        CachedTransform().setPosition(data->InitPosition);
        // Each show brings its own lifetime: a pooled instance must not keep the first one's.
        SetReleaseTime(data->ReleaseTime);
    }
}
