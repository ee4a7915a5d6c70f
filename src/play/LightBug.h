#pragma once
// A light bug set free by a cleared ball: it rises two units, picks a ball of the chain and flies to
// it, clears it and hides. Its target is held by a checked handle; a target that leaves meanwhile is
// still flown to (its last known position) and nothing is cleared there.
#include "platform/engine/Math.h"
#include "play/Ball.h"
#include "shell/Entity.h"

class BallController;

class LightBug final : public Entity
{
public:
    static constexpr float FlySpeed = 3.0f; // fraction of the remaining way per second
    static constexpr float ArriveWaitPoint = 0.1f;
    static constexpr float ArriveTarget = 0.5f;

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, void* userData) override;

    bool HasFlyUp() const { return _hasFlyUp; }
    Ball* TargetBall() const { return _targetBall.get(); }
    bool HasTarget() const { return _hasTarget; }
    platform::Vec3 TargetPos() const { return _targetPos; }
    int FindBugTimes() const { return _findBugTimes; }
    // It has cleared its target or found none, and hides.
    bool HasFinished() const { return _finished; }

private:
    void setup(void* userData);
    void finish();
    BallController* controller() const;

    int _ballTypeId = 0;
    platform::Vec3 _initPosition{};
    int _controllerSerial = 0;
    BallRef _targetBall;
    bool _hasTarget = false;
    platform::Vec3 _targetPos{};
    bool _hasFlyUp = false;
    platform::Vec3 _waitFlyTarget{};
    float _lightBugHeight = -8.0f;
    int _findBugTimes = 0;
    bool _finished = false;
};
