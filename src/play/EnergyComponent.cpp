/*
 * Holds the energy count between 0 and its cap and reports changes through the event module; when
 * that module is absent the count still changes, silently.
 */
#include "play/EnergyComponent.h"

#include "levels/SoundExtension.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/SoundComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <algorithm>

void EnergyComponent::InitCurGameEnergy()
{
    _curEnergy = 0;
    if (platform::EventComponent* events = GameEntry::Event())
        events->Fire(this, RefreshEnergyEventArgs::Create());
}

void EnergyComponent::ClearEnergy()
{
    _curEnergy = 0;
}

void EnergyComponent::AddEnergy(platform::Vec2 ballPos)
{
    // From 0, forty steps of 3 reach 120 exactly. Later balls leave the count at 120, yet the
    // event still fires for them.
    _curEnergy = std::min(_curEnergy + EnergyStep, FullEnergyValue);
    if (platform::EventComponent* events = GameEntry::Event())
        events->Fire(this, GeneralEnergyEventArgs::Create(ballPos));
}

void EnergyComponent::PlayEnergySound()
{
    if (platform::SoundComponent* sound = GameEntry::Sound())
        SoundExtension::PlaySound(*sound, static_cast<int>(SoundType::Shoot));
}
