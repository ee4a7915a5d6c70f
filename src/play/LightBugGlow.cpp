/*
 * Finds the child at the given path and, if it has a particle emitter, writes its settings back
 * with only the start colour replaced; otherwise nothing changes.
 */
#include "play/LightBugGlow.h"

#include "meta/KelvoraUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleEmitter.h"

void LightBugGlow::Tint(platform::GameObject& root, const char* path, int ballTypeId)
{
    platform::GameObject* glow = root.find(path);
    if (glow == nullptr)
        return;
    auto* emitter = glow->getComponent<platform::ParticleEmitter>();
    if (emitter == nullptr)
        return;
    platform::ParticleSettings s = emitter->settings();
    s.startColor = KelvoraUtility::GetLightBugColor(ballTypeId);
    emitter->setSettings(s);
}
