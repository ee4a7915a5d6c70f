#pragma once
// On the energy shot's object: every chain ball its trigger starts touching is handed to the shooter,
// with the explosion sound on the first ball and on every third after it.
#include "platform/engine/GameObject.h"

class Shooter;

class EnergyBulletTrigger final : public platform::Component
{
public:
    void Setup(Shooter& shooter, int destroyBallCount);
    void onTriggerEnter2D(platform::Collider2D& other) override;

    // Balls touched since the sound last played.
    int destroyBall = 3;

private:
    Shooter* shooter() const;

    platform::ObjectRef _shooterObject;
};
