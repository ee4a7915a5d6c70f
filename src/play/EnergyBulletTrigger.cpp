/*
 * Resolves a touched collider to a chain ball and passes it to the shooter remembered by Setup,
 * while a counter spaces out the explosion sound. A contact is dropped, and not counted, when no
 * moving ball or no shooter can be found.
 */
#include "play/EnergyBulletTrigger.h"

#include "levels/SoundExtension.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "play/Ball.h"
#include "play/Shooter.h"
#include "shell/GameEntry.h"

void EnergyBulletTrigger::Setup(Shooter& shooter, int destroyBallCount)
{
    _shooterObject = platform::ObjectRef::of(&shooter.gameObject());
    destroyBall = destroyBallCount;
}

Shooter* EnergyBulletTrigger::shooter() const
{
    platform::GameObject* obj = _shooterObject.get(gameObject().scene());
    return obj != nullptr ? obj->getComponent<Shooter>() : nullptr;
}

void EnergyBulletTrigger::onTriggerEnter2D(platform::Collider2D& other)
{
    platform::GameObject& hit = other.gameObject();
    Ball* ball = hit.getComponent<Ball>();
    // The collider may sit on a direct child of the ball, so the parent is tried as well.
    if (ball == nullptr && hit.parent() != nullptr)
        ball = hit.parent()->getComponent<Ball>();
    if (ball == nullptr || !ball->InMoveState())
        return;
    Shooter* owner = shooter();
    if (owner == nullptr)
        return;
    owner->AddSharpTriggerBall(ball);
    ++destroyBall;
    // From the default 3 the first ball makes 4, which sounds and resets to 0; the next sound
    // comes when the count is 3 again.
    if (destroyBall > 2) {
        if (auto* sound = GameEntry::Sound())
            SoundExtension::PlaySound(*sound, static_cast<int>(SoundType::ExploreBall));
        destroyBall = 0;
    }
}
