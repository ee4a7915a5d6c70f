/*
 * Runs a ball's time on the rail, on the shooter and in its removal. Rail movement is split in
 * two. The fixed step works in whole path indices: RefreshSubMoveState picks the sub-state and
 * raises flags, FixUpdateMovePos moves the index, and CheckInsertClear acts on the flags, so it
 * has to run before the next refresh wipes them. The frame update then eases the drawn position
 * towards that index. The results are stored on Ball, because neighbours read each other's index
 * and speed through Preball and Nextball.
 */
#include "play/BallStates.h"

#include "play/BallController.h"
#include "play/ChainServices.h"
#include "play/IChainGame.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::Vec3;

namespace {

bool inPreGame(const Ball& ball)
{
    BallController* controller = ball.GetBallController();
    return controller != nullptr && controller->CurGameState() == GameState::PreGame;
}

bool inSupply(const Ball& ball)
{
    BallController* controller = ball.GetBallController();
    return controller != nullptr && controller->IsInSupplyState();
}

} // namespace

// ---- BallMoveState ----

void BallMoveState::OnInit(platform::Fsm<Ball>& fsm)
{
    _FSM = &fsm;
    CurMoveSubState = BallMoveSubState::InTail;
    _bulletTargetIndex = 0;
    _curPosIndex = 0;
    _curRotateSpeed = 0;
    _curLerpMoveSpeed = 0;
    _fairyBallMoveTime = 0;
    _combineTime = 0;
    posMoveSpeed = 0;
    _checkClear = false;
    _isBulletToTail = false;
    _removeCanClearBall = false;
}

// Combine and FairyMove carry a timer, and FairyMove a speed, that must start fresh. With a
// leftover _combineTime the pull would begin at the speed the last one ended with.
void BallMoveState::SetCurMoveState(BallMoveSubState subState)
{
    CurMoveSubState = subState;
    if (subState == BallMoveSubState::Combine) {
        _combineTime = 0;
    } else if (subState == BallMoveSubState::FairyMove) {
        _fairyBallStartSpeed = Ball::BaseMoveSpeed * Ball::FairyMoveSpeedScale;
        _fairyBallMoveTime = 0;
    }
}

// Leaves CurMoveSubState alone, so a sub-state set before the machine enters this state survives
// the entry.
void BallMoveState::OnEnter(platform::Fsm<Ball>& /*fsm*/)
{
    _curPosIndex = _ball->CurPosIndex;
    _curRotateSpeed = _ball->CurRotateSpeed;
    _curLerpMoveSpeed = _ball->CurLerpMoveSpeed;
}

// Finds the slot an inserted ball slides into and starts it one spacing behind. As the tail, or
// with the hit ball ahead of it, the ball takes the hit ball's own index; otherwise it goes one
// spacing past Preball. With a spacing of 50 and Preball at 400, that slide runs from 400 to 450.
// The neighbour links must be set before the call.
void BallMoveState::InitBulletToTail()
{
    Ball& b = *_ball;
    Ball* around = b.RotateAroundBall();
    if (around == nullptr)
        return;
    int start = 0;
    if (b.IsTail) {
        _bulletTargetIndex = around->CurPosIndex;
        start = _bulletTargetIndex - Ball::BallRadiusIndex;
    } else if (b.Nextball == around) {
        _bulletTargetIndex = b.Nextball->CurPosIndex;
        start = _bulletTargetIndex - Ball::BallRadiusIndex;
    } else if (b.Preball != nullptr) {
        _bulletTargetIndex = b.Preball->CurPosIndex + Ball::BallRadiusIndex;
        start = b.Preball->CurPosIndex;
    } else {
        _bulletTargetIndex = around->CurPosIndex;
        start = _bulletTargetIndex - Ball::BallRadiusIndex;
    }
    b.CurPosIndex = start;
    b.CurRotateSpeed = 2 * Ball::BaseLerpRotateSpeed;
    b.CurLerpMoveSpeed = 2 * Ball::LerpMoveSpeed;
    _curPosIndex = b.CurPosIndex;
    _curRotateSpeed = b.CurRotateSpeed;
    _curLerpMoveSpeed = b.CurLerpMoveSpeed;
    CurMoveSubState = BallMoveSubState::BulletToTail;
}

// Picks the next sub-state from the gap to Preball. The flags are cleared first, so each lasts for
// one step and one contact is not checked twice.
void BallMoveState::RefreshSubMoveState()
{
    _removeCanClearBall = false;
    _checkClear = false;
    _isBulletToTail = false;

    Ball& b = *_ball;
    Ball* pre = b.Preball;
    // No Preball gives a gap of 0, which counts as touching. With a spacing of 50, indices 380 and
    // 430 touch, while 380 and 431 are apart.
    const int gap = pre != nullptr ? b.CurPosIndex - pre->CurPosIndex : 0;
    const bool touching = gap <= Ball::BallRadiusIndex;
    const bool sameColorAcross =
        pre != nullptr && pre->TypeId() == b.TypeId() && pre->MaskNum() <= 0 && b.MaskNum() <= 0;

    switch (CurMoveSubState) {
    case BallMoveSubState::InTail:
        if (inPreGame(b) || pre == nullptr)
            break;
        // During supply a gap does not split the chain: the ball stays in InTail, where
        // FixUpdateMovePos sets it one spacing past Preball.
        if (touching || inSupply(b))
            break;
        if (sameColorAcross) {
            CurMoveSubState = BallMoveSubState::Combine;
            _combineTime = 0;
        } else {
            CurMoveSubState = BallMoveSubState::OutTail;
        }
        break;
    case BallMoveSubState::OutTail:
        if (pre == nullptr) {
            CurMoveSubState = BallMoveSubState::InTail;
            _removeCanClearBall = true;
        } else if (!touching && sameColorAcross) {
            CurMoveSubState = BallMoveSubState::Combine;
            _combineTime = 0;
        } else if (!touching) {
            // waits
        } else {
            CurMoveSubState = BallMoveSubState::InTail;
            _removeCanClearBall = true;
            // This ball now follows Preball and would lose the rest of its push, so the push goes
            // to the ball behind. Clearing the fields keeps it from being applied twice.
            if (b.InertiaIndex > 0) {
                pre->SetCurBallInertiaIndex(b.InertiaIndex, b.InertiaSpeed);
                b.InertiaIndex = 0;
                b.InertiaSpeed = 0;
            }
        }
        break;
    case BallMoveSubState::Combine:
        if (pre == nullptr) {
            CurMoveSubState = BallMoveSubState::InTail;
            _removeCanClearBall = true;
        } else if (!touching && pre->TypeId() == b.TypeId()) {
            // keeps closing
        } else if (!touching) {
            CurMoveSubState = BallMoveSubState::OutTail;
        } else {
            CurMoveSubState = BallMoveSubState::InTail;
            // _combineTime is left as it is, because CheckInsertClear reads it to tell how long
            // the pull lasted.
            _checkClear = true;
        }
        break;
    case BallMoveSubState::BulletToTail:
        if (b.RotateAroundBall() == nullptr) {
            // The hit ball left: the slide ends where it is.
            CurMoveSubState = BallMoveSubState::InTail;
            _checkClear = true;
            _isBulletToTail = true;
            b.CheckClearLava();
        } else if (b.CurPosIndex != _bulletTargetIndex) {
            // still sliding
        } else if (b.IsTail || touching) {
            // A slide that has arrived is checked for a clear in all three outcomes, but
            // _isBulletToTail, which allows the grade label, is raised just for the joined one.
            CurMoveSubState = BallMoveSubState::InTail;
            _isBulletToTail = true;
            b.CheckClearLava();
            _checkClear = true;
        } else if (sameColorAcross) {
            CurMoveSubState = BallMoveSubState::Combine;
            _combineTime = 0;
            b.CheckClearLava();
            _checkClear = true;
        } else {
            CurMoveSubState = BallMoveSubState::OutTail;
            b.CheckClearLava();
            _checkClear = true;
        }
        break;
    case BallMoveSubState::FairyMove:
        break;
    }
}

// Moves the ball one fixed step along the path. Balls must be stepped from the tail towards the
// head: an InTail ball copies Preball's index and speed, and would lag a step behind if Preball
// had not moved yet.
void BallMoveState::FixUpdateMovePos(float elapseSeconds, int speed, float rotate)
{
    Ball& b = *_ball;
    Ball* pre = b.Preball;
    const int last = Ball::LastPathIndex();
    posMoveSpeed = 0;
    _curPosIndex = b.CurPosIndex;
    _curRotateSpeed = b.CurRotateSpeed;
    _curLerpMoveSpeed = b.CurLerpMoveSpeed;

    const bool drives = b.IsTail || pre == nullptr;
    switch (CurMoveSubState) {
    case BallMoveSubState::InTail:
    case BallMoveSubState::OutTail:
        if (CurMoveSubState == BallMoveSubState::InTail && !drives) {
            posMoveSpeed = pre->CurPosSpeed;
            _curPosIndex = pre->CurPosIndex + Ball::BallRadiusIndex;
            _curRotateSpeed = pre->CurRotateSpeed;
            _curLerpMoveSpeed = pre->CurLerpMoveSpeed;
        } else if (b.InertiaIndex > 0) {
            // InertiaIndex is the distance left, and InertiaSpeed is added to both it and the
            // position, so the speed has to be negative for the push to run out. From 30 at -8 it
            // goes 22, 14, 6, then -2, cut to 0; the ball has moved back 32.
            posMoveSpeed = b.InertiaSpeed;
            b.InertiaIndex += b.InertiaSpeed;
            _curPosIndex += b.InertiaSpeed;
            _curRotateSpeed = Ball::BaseLerpRotateSpeed * -2;
            _curLerpMoveSpeed = Ball::LerpMoveSpeed;
            if (b.InertiaIndex < 0)
                b.InertiaIndex = 0;
        } else if (CurMoveSubState == BallMoveSubState::InTail) {
            posMoveSpeed = speed;
            _curRotateSpeed = rotate;
            _curPosIndex += speed;
            _curLerpMoveSpeed = Ball::LerpMoveSpeed;
        } else {
            // A ball ahead of a gap ignores forward speed and waits for the chain to catch up, but
            // it still goes back when the speed is negative.
            if (speed < 0) {
                posMoveSpeed = speed;
                _curRotateSpeed = rotate;
                _curPosIndex += speed;
            } else {
                posMoveSpeed = 0;
                _curRotateSpeed = 0;
            }
            _curLerpMoveSpeed = Ball::LerpMoveSpeed;
        }
        break;
    case BallMoveSubState::Combine:
        // The pull gets faster with time. In steps of 0.02 s _combineTime grows by 0.1, so a
        // SameColorBackSpeed of -10 gives about -11 on the first step and -20 on the tenth.
        _combineTime += 5 * elapseSeconds;
        posMoveSpeed = static_cast<int>((_combineTime + 1) * static_cast<float>(Ball::SameColorBackSpeed));
        _curPosIndex += posMoveSpeed;
        _curRotateSpeed = -Ball::BaseLerpRotateSpeed;
        _curLerpMoveSpeed = Ball::LerpMoveSpeed;
        break;
    case BallMoveSubState::BulletToTail: {
        Ball* around = b.RotateAroundBall();
        // The target has to follow the chain during the slide. A tail adds the chain speed itself;
        // a ball next to Preball is set one spacing past it; one with a wider gap behind it and
        // the hit ball ahead keeps its target.
        if (b.IsTail) {
            _bulletTargetIndex += speed;
        } else if (pre != nullptr && around != nullptr && pre == around) {
            _bulletTargetIndex = pre->CurPosIndex + Ball::BallRadiusIndex;
        } else if (pre != nullptr && around != nullptr && b.Nextball == around) {
            if (std::abs(b.CurPosIndex - pre->CurPosIndex) <= Ball::BallRadiusIndex)
                _bulletTargetIndex = pre->CurPosIndex + Ball::BallRadiusIndex;
        } else {
            _bulletTargetIndex += speed;
        }
        _bulletTargetIndex = std::min(_bulletTargetIndex, last);
        _curRotateSpeed = 2 * Ball::BaseLerpRotateSpeed;
        _curLerpMoveSpeed = 2 * Ball::LerpMoveSpeed;
        // lerpEnterTail advances this count in the frame update, so the index keeps pace with the
        // drawn arc. With target 450 and spacing 50, a count of 0.5 gives index 425; at 1 the
        // index equals the target, which RefreshSubMoveState takes as arrival.
        const float t = std::clamp(b.RotateAroundLerpCount, 0.0f, 1.0f);
        const float from = static_cast<float>(_bulletTargetIndex - Ball::BallRadiusIndex);
        const float to = static_cast<float>(_bulletTargetIndex);
        _curPosIndex = static_cast<int>(from + (to - from) * t);
        break;
    }
    case BallMoveSubState::FairyMove:
        _fairyBallMoveTime += elapseSeconds;
        if (_fairyBallMoveTime >= 0.4f) {
            _fairyBallStartSpeed += 5;
            _fairyBallMoveTime = 0;
        }
        _curPosIndex += _fairyBallStartSpeed;
        _curRotateSpeed = 2 * Ball::BaseLerpRotateSpeed;
        _curLerpMoveSpeed = 2 * Ball::LerpMoveSpeed;
        b.CurPosSpeed = _fairyBallStartSpeed;
        // The ball's fields are written before FairyBallToEnd, so that call finds the ball at the
        // end of the path.
        if (_curPosIndex >= last) {
            _curPosIndex = last;
            b.CurPosIndex = _curPosIndex;
            b.CurRotateSpeed = _curRotateSpeed;
            b.CurLerpMoveSpeed = _curLerpMoveSpeed;
            b.FairyBallToEnd();
            return;
        }
        // Returns without copyToBall, which would overwrite CurPosSpeed with the 0 in
        // posMoveSpeed.
        b.CurPosIndex = _curPosIndex;
        b.CurRotateSpeed = _curRotateSpeed;
        b.CurLerpMoveSpeed = _curLerpMoveSpeed;
        return;
    }
    // No lower cap: a ball pushed back past the rail start gets a negative index.
    _curPosIndex = std::min(_curPosIndex, last);
    copyToBall();
}

void BallMoveState::copyToBall()
{
    _ball->CurPosSpeed = posMoveSpeed;
    _ball->CurPosIndex = _curPosIndex;
    _ball->CurRotateSpeed = _curRotateSpeed;
    _ball->CurLerpMoveSpeed = _curLerpMoveSpeed;
}

void BallMoveState::CheckInsertClear()
{
    Ball& b = *_ball;
    if (_checkClear) {
        if (!b.CheckBallClear()) {
            Ball* pre = b.Preball;
            // _combineTime grows by 5 a second, so a pull longer than 0.1 s that ends without a
            // clear pushes the ball behind, provided it is within InertiaRadiusIndex.
            if (_combineTime > 0.5f && pre != nullptr &&
                b.CurPosIndex - pre->CurPosIndex <= Ball::InertiaRadiusIndex)
                pre->SetCurBallInertiaIndex(Ball::BallRadiusIndex, Ball::Combox1BackSpeed);
            b.RemoveCanClearBall();
        } else if (_isBulletToTail) {
            Vec3 p = b.Position();
            // The label goes 1.5 units nearer the origin in the xy plane: a ball at (3, 4) gets it
            // at (2.1, 2.8).
            ChainServices::Get().CheckShowGradeScore(p - Vec3{p.x, p.y, 0}.normalized() * 1.5f);
        }
    }
    if (_removeCanClearBall)
        b.RemoveCanClearBall();
}

void BallMoveState::OnUpdate(platform::Fsm<Ball>& /*fsm*/, float elapseSeconds, float /*realElapseSeconds*/)
{
    switch (CurMoveSubState) {
    case BallMoveSubState::InTail:
    case BallMoveSubState::OutTail:
    case BallMoveSubState::Combine:
        lerpNormalMoveAndRotate(elapseSeconds);
        break;
    case BallMoveSubState::FairyMove:
        lerpFairyMove(elapseSeconds);
        break;
    case BallMoveSubState::BulletToTail:
        lerpEnterTail(elapseSeconds, _bulletTargetIndex);
        break;
    }
}

void BallMoveState::lerpNormalMoveAndRotate(float dt)
{
    Ball& b = *_ball;
    // A ball pushed back past the rail start has no path point, so it keeps its last drawn place.
    if (b.CurPosIndex < 0 || Ball::BallPath.empty())
        return;
    const BallPathPoint& point = Ball::PathPoint(b.CurPosIndex);
    b.BallMoveDirection = point.MoveDirection;
    b.SetColliderEnabled(!point.IsUnderGround && b.CurPosIndex > Ball::BallRadiusIndex);
    // The clamp stops a long frame from overshooting: speed 10 over 0.02 s covers a fifth of the
    // distance left, and 0.5 s just reaches the point.
    const float k = std::clamp(b.CurLerpMoveSpeed * dt, 0.0f, 1.0f);
    b.SetPosition(Vec3::lerp(b.Position(), point.Point, k));
    b.RollSphere(point.RotateAxis, b.CurRotateSpeed * dt);
}

void BallMoveState::lerpFairyMove(float dt)
{
    Ball& b = *_ball;
    if (Ball::BallPath.empty())
        return;
    const BallPathPoint& point = Ball::PathPoint(b.CurPosIndex);
    b.BallMoveDirection = point.MoveDirection;
    b.SetColliderEnabled(false);
    const float k = std::clamp(b.CurLerpMoveSpeed * dt, 0.0f, 1.0f);
    b.SetPosition(Vec3::lerp(b.Position(), point.Point, k));
    b.RollSphere(point.RotateAxis, b.CurRotateSpeed * dt);
}

// Draws the slide as an arc. An aim point runs straight from the start point to the target, and
// the ball is put BallRadius away from the hit ball's centre in that direction, so it stays in
// contact even while the hit ball moves. At 6 per second the slide takes about a sixth of a
// second.
void BallMoveState::lerpEnterTail(float dt, int targetIndex)
{
    Ball& b = *_ball;
    Ball* around = b.RotateAroundBall();
    if (around == nullptr || Ball::BallPath.empty())
        return;
    const BallPathPoint& target = Ball::PathPoint(targetIndex);
    b.BallMoveDirection = target.MoveDirection;
    b.SetColliderEnabled(!target.IsUnderGround);
    b.RotateAroundLerpCount = std::min(b.RotateAroundLerpCount + 6 * dt, 1.0f);
    const Vec3 aim =
        b.RotateAroundStartPoint + (target.Point - b.RotateAroundStartPoint) * b.RotateAroundLerpCount;
    const Vec3 centre = around->Position();
    b.SetPosition(centre + (aim - centre).normalized() * Ball::BallRadius);
}

// ---- BallBulletState ----

void BallBulletState::OnEnter(platform::Fsm<Ball>& /*fsm*/)
{
    _curBallBulletState = BallBulletSubState::OnShooter;
    _bulletFlyTime = 0;
}

// Flight time is reset on init and enter, not by SetBulletSubState. After one second the sub-state
// turns to Hide, and HideBullet is called on the next update.
void BallBulletState::OnUpdate(platform::Fsm<Ball>& /*fsm*/, float elapseSeconds, float /*realElapseSeconds*/)
{
    switch (_curBallBulletState) {
    case BallBulletSubState::OnShooter:
        break;
    case BallBulletSubState::Fly:
        _bulletFlyTime += elapseSeconds;
        if (_bulletFlyTime >= 1.0f)
            _curBallBulletState = BallBulletSubState::Hide;
        break;
    case BallBulletSubState::Hide:
        _ball->HideBullet();
        break;
    }
}

// ---- BallBeClearedState ----

void BallBeClearedState::OnEnter(platform::Fsm<Ball>& /*fsm*/)
{
    Ball& b = *_ball;
    ChainServices& services = ChainServices::Get();
    b.SetColliderEnabled(false);
    const Vec3 pos = b.Position();
    const Vec3 effectPos = pos + Vec3{0, 0, -0.5f};
    if (b.IsNormal()) {
        // The cast relies on colour ids having the same values as their effects in EffectType;
        // renumbering one side would show the wrong effect.
        services.ShowEffect(static_cast<EffectType>(b.TypeId()), effectPos, 1.0f);
    } else {
        switch (b.TypeId()) {
        case 7:
            services.ShowEffect(EffectType::SpecialBall_Bird, effectPos, 1.0f);
            services.AddScore(ScoreType::BirdBall, pos, 1);
            services.PlaySound(SoundType::BirdExplore);
            services.FireCollected(CollectionType::Bird, pos);
            services.CollectBird();
            break;
        case 8:
            services.AddScore(ScoreType::FairyBall, pos, 1);
            services.FireCollected(CollectionType::Fairy, pos);
            break;
        case 9:
            services.ShowEffect(EffectType::SpecialBall_Lava, effectPos, 1.0f);
            services.AddScore(ScoreType::LavaBall, pos, 1);
            services.PlaySound(SoundType::ExploreLava);
            break;
        case 11:
            services.ShowEffect(EffectType::SpecialBall_Sharp, effectPos, 1.0f);
            services.AddScore(ScoreType::SharpBall, pos, 1);
            services.PlaySound(SoundType::LightningExplore);
            break;
        case 12:
            services.ShowEffect(EffectType::Skill_TrailBall, effectPos, 1.0f);
            services.AddScore(ScoreType::TrailBombSkill, Vec3::zero(), 1);
            services.PlaySound(SoundType::SkillTrailBomb);
            services.CameraShake(0.4f, 0.2f);
            break;
        case 13:
            services.ShowEffect(EffectType::SpecialBall_Bubble, effectPos, 1.0f);
            services.AddScore(ScoreType::BubbleBall, pos, 1);
            services.PlaySound(SoundType::ExploreBubble);
            break;
        default: // an uncoloured question ball leaves quietly
            break;
        }
    }
    if (b.ClearLightBug()) {
        b.ReleaseLightBug(pos + Vec3{0, 0, -1.5f});
        services.AddScore(ScoreType::LightBugBall, pos - Vec3{pos.x, pos.y, 0}.normalized() * 0.5f, 1);
        services.PlaySound(SoundType::LightBug);
    }
    // After a victory, or with no controller, a cleared ball starts no rule but still gives its
    // energy.
    BallController* controller = b.GetBallController();
    if (controller != nullptr && !controller->IsGameVictory())
        b.StartRule();
    b.GeneralEnergy();
    _elapseTime = 0;
}

void BallBeClearedState::OnUpdate(platform::Fsm<Ball>& /*fsm*/, float elapseSeconds,
                                  float /*realElapseSeconds*/)
{
    _elapseTime += elapseSeconds;
    if (_elapseTime >= _exitTime) {
        // Adding a frame's time to the lowest float changes nothing at that size, so the test
        // fails from now on and HideBall runs once per entry into the state.
        _elapseTime = std::numeric_limits<float>::lowest();
        ChainServices::Get().HideBall(*_ball);
    }
}
