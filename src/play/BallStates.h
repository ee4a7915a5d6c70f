#pragma once
// The four states of a ball's machine. Only the move state takes part in the fixed-step walks; the
// other states answer them with nothing.
#include "platform/framework/Fsm.h"
#include "play/Ball.h"

class BallStateBase : public platform::FsmState<Ball>
{
public:
    void InitState(Ball* ball) { _ball = ball; }
    virtual void RefreshSubMoveState() {}
    virtual void FixUpdateMovePos(float /*elapseSeconds*/, int /*speed*/, float /*rotate*/) {}
    virtual void CheckInsertClear() {}

protected:
    Ball* _ball = nullptr;
};

// Start state: neither on the rail nor on the shooter.
class BallBoxState final : public BallStateBase
{
protected:
    void OnInit(platform::Fsm<Ball>& fsm) override { _FSM = &fsm; }

private:
    platform::Fsm<Ball>* _FSM = nullptr;
};

// On the rail.
class BallMoveState final : public BallStateBase
{
public:
    explicit BallMoveState(int fairyBallStartSpeed = 10) : _fairyBallStartSpeed(fairyBallStartSpeed) {}

    BallMoveSubState CurMoveSubState = BallMoveSubState::InTail;

    void RefreshSubMoveState() override;
    void FixUpdateMovePos(float elapseSeconds, int speed, float rotate) override;
    void CheckInsertClear() override;

    void SetCurMoveState(BallMoveSubState subState);
    // Sets up the slide of an inserted ball (its RotateAroundBall is set).
    void InitBulletToTail();
    int BulletTargetIndex() const { return _bulletTargetIndex; }
    float CombineTime() const { return _combineTime; }
    int FairyBallStartSpeed() const { return _fairyBallStartSpeed; }
    // The working values of the last step, for tests.
    int PosMoveSpeed() const { return posMoveSpeed; }
    bool CheckClearFlag() const { return _checkClear; }
    bool IsBulletToTailFlag() const { return _isBulletToTail; }
    bool RemoveCanClearFlag() const { return _removeCanClearBall; }

protected:
    // Every value back to its start: the machine is restarted when its ball is shown again.
    void OnInit(platform::Fsm<Ball>& fsm) override;
    void OnEnter(platform::Fsm<Ball>& fsm) override;
    void OnUpdate(platform::Fsm<Ball>& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    void lerpNormalMoveAndRotate(float dt);
    void lerpFairyMove(float dt);
    void lerpEnterTail(float dt, int targetIndex);
    void copyToBall();

    int _bulletTargetIndex = 0;
    int _curPosIndex = 0;
    float _curRotateSpeed = 0;
    float _curLerpMoveSpeed = 0;
    platform::Fsm<Ball>* _FSM = nullptr;
    int _fairyBallStartSpeed = 10;
    float _fairyBallMoveTime = 0;
    float _combineTime = 0;
    int posMoveSpeed = 0;
    bool _checkClear = false;
    bool _isBulletToTail = false;
    bool _removeCanClearBall = false;
};

// A shooter ball, held or flying.
class BallBulletState final : public BallStateBase
{
public:
    BallBulletSubState CurBulletSubState() const { return _curBallBulletState; }
    void SetBulletSubState(BallBulletSubState s) { _curBallBulletState = s; }
    float BulletFlyTime() const { return _bulletFlyTime; }

protected:
    void OnInit(platform::Fsm<Ball>& fsm) override
    {
        _FSM = &fsm;
        _curBallBulletState = BallBulletSubState::OnShooter;
        _bulletFlyTime = 0;
    }
    void OnEnter(platform::Fsm<Ball>& fsm) override;
    void OnUpdate(platform::Fsm<Ball>& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    BallBulletSubState _curBallBulletState = BallBulletSubState::OnShooter;
    float _bulletFlyTime = 0;
    platform::Fsm<Ball>* _FSM = nullptr;
};

// Leaving the board: releases the ball's effect, score, energy and rule, then hides it.
class BallBeClearedState final : public BallStateBase
{
protected:
    void OnInit(platform::Fsm<Ball>& fsm) override
    {
        _FSM = &fsm;
        _exitTime = 0;
        _elapseTime = 0;
    }
    void OnEnter(platform::Fsm<Ball>& fsm) override;
    void OnUpdate(platform::Fsm<Ball>& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    platform::Fsm<Ball>* _FSM = nullptr;
    float _exitTime = 0; // never set: the ball goes on its first frame
    float _elapseTime = 0;
};
