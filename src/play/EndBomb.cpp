/*
 * Places a bomb on the rail that is set off by the first moving ball to reach it. OnShow takes the
 * record and arms the Trigger child, whose SkillTrigger is given this bomb through Setup.
 * EnterTrigger decides whether a touch counts, and OnHide disarms the trigger and drops the
 * pointers.
 */
#include "play/EndBomb.h"

#include "platform/engine/Physics.h"
#include "platform/framework/EntityComponent.h"
#include "play/Ball.h"
#include "play/SkillTrigger.h"
#include "play/SurvivalGame.h"
#include "shell/EntityExtension.h"
#include "shell/GameEntry.h"

void EndBomb::OnShow(void* userData)
{
    Entity::OnShow(userData);
    // A record the entity manager did not hand over (the entity made directly) is read as it is.
    auto* data = UserDataAs<EndBombData>(userData);
    // The cast needs userData to have been an EntityData pointer when it became void*;
    // dynamic_cast then gives null for another record type.
    if (data == nullptr && userData != nullptr)
        data = dynamic_cast<EndBombData*>(static_cast<EntityData*>(userData));
    _hasFired = false;
    if (data != nullptr) {
        _skillType = data->SkillType;
        _initPosition = data->InitPosition;
        _posIndex = data->PosIndex;
        _survivalGame = data->SurvivalGame;
    }
    CachedTransform().setPosition(_initPosition);
    _child = gameObject().find("Trigger");
    _skillTrigger = nullptr;
    if (_child != nullptr) {
        _skillTrigger = _child->getComponent<SkillTrigger>();
        if (_skillTrigger == nullptr)
            _skillTrigger = &_child->addComponent<SkillTrigger>();
        // Firing and hiding both disable the trigger, so a bomb shown again has to switch it back
        // on.
        _skillTrigger->setEnabled(true);
        _skillTrigger->Setup(*this);
    }
}

void EndBomb::EnterTrigger(platform::Collider2D& other)
{
    if (_hasFired)
        return;
    Ball* ball = nullptr;
    for (platform::GameObject* o = &other.gameObject(); o != nullptr && ball == nullptr; o = o->parent())
        ball = o->getComponent<Ball>();
    // With _posIndex 1000 and a spacing of 50, balls below index 930 are ignored.
    if (ball == nullptr || !ball->InMoveState() || ball->CurPosIndex < _posIndex - Ball::BallRadiusIndex - 20)
        return;
    // Fires once whatever the booster: the trigger is switched off for good.
    _hasFired = true;
    if (_skillTrigger != nullptr)
        _skillTrigger->setEnabled(false);
    if (_skillType != ::SkillType::LandMine)
        return;
    // Needs the bomb's place on the board, so it comes before the move away.
    if (_survivalGame != nullptr)
        _survivalGame->EnterMineSkill(CachedTransform().position());
    CachedTransform().setPosition({-100, -100, -100});
    if (auto* entities = GameEntry::Entity(); entities != nullptr && Available())
        EntityExtension::HideEntity(*entities, *this);
}

void EndBomb::OnHide(bool isShutdown, void* userData)
{
    if (_skillTrigger != nullptr)
        _skillTrigger->setEnabled(false);
    _skillTrigger = nullptr;
    _child = nullptr;
    _survivalGame = nullptr;
    CachedTransform().setPosition({-100, -100, -100});
    Entity::OnHide(isShutdown, userData);
}
