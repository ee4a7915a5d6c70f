/*
 * Maps ball type ids 1 to 6 to fixed glow colours, with white for other ids, and recolours the
 * particle emitter of a child object.
 */
#include "play/KelvoraUtility.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleEmitter.h"

platform::Color KelvoraUtility::GetLightBugColor(int typeId)
{
    switch (typeId) {
    case 1:
        return {0, 0, 1, 1};
    case 2:
        return {0, 1, 0, 1};
    case 3:
        return {1, 0, 0, 1};
    case 4:
        return {1, 0.7f, 0, 1};
    case 5:
        return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    case 6:
        return {0.7f, 0, 1, 1};
    default:
        return platform::Color::white();
    }
}

void KelvoraUtility::TintGlow(platform::GameObject& root, const char* path, platform::Color color)
{
    platform::GameObject* glow = root.find(path);
    if (glow == nullptr)
        return;
    auto* emitter = glow->getComponent<platform::ParticleEmitter>();
    if (emitter == nullptr)
        return;
    // The settings are copied, changed and written back as a whole, so the values other than the
    // start colour stay as they were.
    platform::ParticleSettings s = emitter->settings();
    s.startColor = color;
    emitter->setSettings(s);
}
