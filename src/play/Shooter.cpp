/*
 * Holds two bullet slots, feeds them from the level's BallController and turns touches into aim,
 * shots, swaps and seat jumps. OnInit finds the child objects, OnShow resets the state, and
 * InitData must bind a controller before OnUpdate can draw bullets. After a normal shot, a timer
 * calls showBullet, whose tween sequence moves the waiting ball to the mouth and then reopens
 * firing. An energy shot leaves both slots filled and reopens firing through enableShoot. The
 * flags for shooting, showing, swapping and the energy skill keep these sequences from
 * overlapping, so a change to one affects the guards of the others.
 */
#include "play/Shooter.h"

#include "levels/SoundExtension.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/tween/Tween.h"
#include "play/BallController.h"
#include "play/EnergyBulletTrigger.h"
#include "play/EnergyComponent.h"
#include "play/ScoreComponent.h"
#include "play/SurvivalGame.h"
#include "shell/GameCameraComponent.h"
#include "shell/GameEntry.h"
#include "shell/TimerComponent.h"

#include <cmath>
#include <utility>

using platform::Vec3;

namespace {
constexpr float kPi = 3.14159265358979f;

void playSound(SoundType sound)
{
    if (auto* s = GameEntry::Sound())
        SoundExtension::PlaySound(*s, static_cast<int>(sound));
}

platform::TweenManager& tweens()
{
    return platform::Engine::instance().tweens();
}

// Drops z and scales to length 1, so (3, 4, -6) gives (0.6, 0.8, 0). A vector too short to divide
// by gives zero, which callers can test for.
Vec3 normalizedXY(Vec3 v)
{
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (len <= 1e-6f)
        return {};
    return {v.x / len, v.y / len, 0};
}
} // namespace

void Shooter::OnInit(void* userData)
{
    Entity::OnInit(userData);
    platform::GameObject& root = gameObject();
    // A child that isn't found leaves its pointer null, and the methods that use it check for
    // that.
    if (auto* p = root.find("Shooter/ShooterPoint"))
        _shootPos = &p->transform();
    if (auto* p = root.find("Shooter/PreparePoint"))
        _prepairPos = &p->transform();
    if (auto* p = root.find("Shooter/EnergyRoot"))
        _energyBulletRoot = &p->transform();
    if (auto* p = root.find("Shooter/EnergyRoot/EnergyBullet")) {
        _energyBulletTemplete = p;
        // The home pose is recorded before any flight changes it, because parkEnergyShot restores
        // exactly these three values.
        _energyHomePos = p->transform().localPosition();
        _energyHomeRot = p->transform().localRotation();
        _energyHomeScale = p->transform().localScale();
        _energyTrigger = p->getComponent<platform::PolygonCollider2D>();
        _energyBulletTrigger = p->getComponent<EnergyBulletTrigger>();
        if (_energyBulletTrigger == nullptr)
            _energyBulletTrigger = &p->addComponent<EnergyBulletTrigger>();
        p->setActive(false);
    }
    if (auto* p = root.find("Shooter/Shooter/FaceRoot/Face_Animation"))
        _shooterAnimator = p->getComponent<platform::Animator>();
}

void Shooter::OnShow(void* userData)
{
    Entity::OnShow(userData);
    // Only x and y come from the data; z is the shooter's own height, -6. Without data the
    // previous start position stays.
    if (auto* data = GetEntityData<ShooterData>())
        _initPos = Vec3{data->InitPos.x, data->InitPos.y, _shootHeight};
    _canShoot = false;
    _hasArrive = false;
    _inExchangeBullet = false;
    _inEnergySkill = false;
    _inShowBullet = false;
    _hasInit = false;
    _curShootDir = Vec3{0, -1, 0};
    turnToShootDir();
    CachedTransform().setPosition(_initPos);
    parkEnergyShot();
}

void Shooter::OnHide(bool isShutdown, void* userData)
{
    // Must run before the slots are cleared, since it reaches the balls through them.
    killBulletTweens();
    // The sequences and the delayed parking carry this object's id and capture this, so they must
    // not outlive the hide.
    tweens().killAll(gameObject().id());
    if (auto* timer = GameEntry::Timer()) {
        timer->RemoveTimer(TimerCallback::bind(this, &Shooter::showBullet));
        timer->RemoveTimer(TimerCallback::bind(this, &Shooter::enableShoot));
    }
    _ballControllerSerial = 0;
    _curBullet = {};
    _nextBullet = {};
    _inExchangeBullet = false;
    _inShowBullet = false;
    _inEnergySkill = false;
    _canShoot = false;
    parkEnergyShot();
    Entity::OnHide(isShutdown, userData);
}

void Shooter::InitData(BallController* controller)
{
    CachedTransform().setPosition(_initPos);
    if (controller == nullptr) {
        // Without a controller the held balls are given up: their tweens and the pending forward
        // move are stopped first, then the slots are emptied.
        killBulletTweens();
        if (auto* timer = GameEntry::Timer())
            timer->RemoveTimer(TimerCallback::bind(this, &Shooter::showBullet));
        _curBullet = {};
        _nextBullet = {};
        _inExchangeBullet = false;
        _inShowBullet = false;
    }
    _ballControllerSerial = controller != nullptr ? controller->Serial() : 0;
    _canShoot = controller != nullptr;
    _hasArrive = false;
    // Makes the next OnUpdate in play draw a fresh current and next bullet.
    _hasInit = false;
}

BallController* Shooter::Controller() const
{
    // Serial 0 stands for no controller. The lookup is repeated on each call and no pointer is
    // kept, so callers test the result for null.
    return _ballControllerSerial != 0 ? BallController::FromSerial(_ballControllerSerial) : nullptr;
}

bool Shooter::gameInPlay() const
{
    BallController* controller = Controller();
    return controller != nullptr && controller->CurGameState() == GameState::Play;
}

Vec3 Shooter::ShootPoint() const
{
    return _shootPos != nullptr ? _shootPos->position() : CachedTransform().position();
}

Vec3 Shooter::PreparePoint() const
{
    return _prepairPos != nullptr ? _prepairPos->position() : CachedTransform().position();
}

// ---------------------------------------------------------------------------------------------
// Per frame

void Shooter::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    // During a swap the slots still name the old order while the balls may already have traded
    // places, so placeBullets would put them back.
    if (_inExchangeBullet || Controller() == nullptr || !gameInPlay())
        return;
    // The first ball drawn becomes the current one, the second the next. A null result isn't
    // retried here; the branch below fills that slot in a later frame.
    if (!_hasInit) {
        _hasInit = true;
        BallController* controller = Controller();
        if (Ball* ball = controller->GetBullet()) {
            prepareBullet(*ball);
            _curBullet = BallRef::of(ball);
        }
        if (Ball* ball = controller->GetBullet()) {
            prepareBullet(*ball);
            _nextBullet = BallRef::of(ball);
        }
    } else if (_canShoot && !_inShowBullet) {
        // A shot that found no new bullet left a slot empty: fill it once one is ready.
        if (_curBullet.get() == nullptr && _nextBullet.get() != nullptr)
            _curBullet = std::exchange(_nextBullet, BallRef{});
        // A waiting next ball has already moved up by now. With an empty mouth and A waiting, A
        // becomes current and a new ball goes to the next slot.
        if (_curBullet.get() == nullptr)
            takeBullet(_curBullet);
        if (_nextBullet.get() == nullptr)
            takeBullet(_nextBullet);
    }
    // Set every frame, so the held balls follow the shooter when it turns or changes seat.
    placeBullets();
}

// Leaves the slot empty when no ball comes, and OnUpdate tries again. The ready count is checked
// only for a SurvivalGame; with another game the request goes straight to the controller.
void Shooter::takeBullet(BallRef& slot)
{
    BallController* controller = Controller();
    if (controller == nullptr)
        return;
    // Each request also orders a new ball, so ask only when one is waiting.
    if (auto* game = dynamic_cast<SurvivalGame*>(controller->Game());
        game != nullptr && game->ReadyBulletCount() == 0)
        return;
    if (Ball* ball = controller->GetBullet()) {
        prepareBullet(*ball);
        slot = BallRef::of(ball);
    }
}

void Shooter::prepareBullet(Ball& ball)
{
    ball.SetBallController(Controller());
    // A held ball must not touch the chain while it waits in the shooter.
    ball.SetColliderEnabled(false);
    ball.ChangeStateToBullet();
}

void Shooter::placeBullets()
{
    if (Ball* next = _nextBullet.get())
        next->SetPosition(PreparePoint());
    if (Ball* cur = _curBullet.get())
        cur->SetPosition(ShootPoint());
}

// ---------------------------------------------------------------------------------------------
// Aim and fire

void Shooter::refreshShootDir(platform::Vec2 screenPos)
{
    auto* cameras = GameEntry::GameCamera();
    if (cameras == nullptr || cameras->GameCamera() == nullptr)
        return;
    // The aim is computed in screen space, so the shooter's world position is converted first.
    // With the shooter at (500, 800) and the touch at (800, 1200), the difference (300, 400) gives
    // the direction (0.6, 0.8).
    const Vec3 screen = cameras->GetScreePos(CachedTransform().position());
    const Vec3 dir = normalizedXY(Vec3{screenPos.x - screen.x, screenPos.y - screen.y, 0});
    // A touch right on the shooter has no direction, so the last aim stays.
    if (dir.x != 0 || dir.y != 0)
        _curShootDir = dir;
}

void Shooter::turnToShootDir()
{
    // Angle 0 points along +x: the aim (0, 1) gives 90 degrees and the starting aim (0, -1) gives
    // -90.
    const float angle = std::atan2(_curShootDir.y, _curShootDir.x) * 180.0f / kPi;
    CachedTransform().setEulerAngles(Vec3{0, 0, angle});
}

void Shooter::Rotate(platform::Vec2 screenPos)
{
    // Turning is also refused while the next ball moves up, because showBullet reads the mouth
    // position once and a turn would shift it.
    if (!_canShoot || _inExchangeBullet || _curBullet.get() == nullptr)
        return;
    refreshShootDir(screenPos);
    turnToShootDir();
}

void Shooter::Shoot(platform::Vec2 screenPos)
{
    Ball* bullet = _curBullet.get();
    if (!_canShoot || _inExchangeBullet || bullet == nullptr)
        return;
    refreshShootDir(screenPos);
    turnToShootDir();
    // The turn has just moved the mouth, so the ball is put there again before it leaves.
    bullet->SetPosition(ShootPoint());
    // Tested after the bullet check, so even an energy shot needs a current bullet, which it
    // leaves in its slot.
    if (_inEnergySkill) {
        fireEnergyShot();
        return;
    }
    BallController* controller = Controller();
    if (controller == nullptr)
        return;
    controller->AddCanClearBall(bullet->BallId(), 0);
    bullet->Shoot(_curShootDir);
    // The fired ball is let go here; otherwise placeBullets would pull it back to the mouth.
    _curBullet = {};
    if (_shooterAnimator != nullptr)
        _shooterAnimator->play("face");
    // Both flags hold until showBullet has finished, which also keeps OnUpdate from filling the
    // slots in between.
    _canShoot = false;
    _inShowBullet = true;
    // The move forward takes 0.05 + 0.1 + 0.08 = 0.23 s, so when a ball is waiting, firing reopens
    // about 0.13 s after BulletIntervalTime.
    GameEntry::Timer()->AddTimer(Ball::BulletIntervalTime - 0.1f,
                                 TimerCallback::bind(this, &Shooter::showBullet), true, true, 0,
                                 gameObject().id());
}

void Shooter::showBullet()
{
    BallController* controller = Controller();
    if (controller == nullptr) {
        _inShowBullet = false;
        return;
    }
    Ball* newBall = controller->GetBullet();
    if (newBall != nullptr) {
        prepareBullet(*newBall);
        newBall->SetPosition(PreparePoint());
    }
    Ball* next = _nextBullet.get();
    if (next == nullptr) {
        // Nothing waited in the ring: the new ball (if any) goes straight to the mouth.
        _curBullet = BallRef::of(newBall);
        _nextBullet = {};
        // Set even when no ball came: Shoot refuses an empty slot by itself, and OnUpdate refills
        // only while this flag is true.
        _canShoot = true;
        _inShowBullet = false;
        return;
    }
    const Vec3 shootPoint = ShootPoint();
    next->SetPosition(shootPoint);
    const Vec3 d = normalizedXY(shootPoint - PreparePoint());
    auto& tw = tweens();
    auto seq = tw.sequence(gameObject().id());
    // The ball overshoots the mouth by 0.15, falls back 0.15 behind it and then settles, all along
    // the line from the prepare point.
    seq.append(tw.move(next->gameObject(), shootPoint + d * 0.15f, 0.05f).setEase(platform::Ease::Linear));
    seq.append(tw.move(next->gameObject(), shootPoint - d * 0.15f, 0.1f).setEase(platform::Ease::Linear));
    seq.append(tw.move(next->gameObject(), shootPoint, 0.08f).setEase(platform::Ease::Linear));
    // The slots change only when the sequence ends, so until then the current slot is empty and
    // GetCurBulletType returns -1.
    _handOverCur = _nextBullet;
    _handOverNext = BallRef::of(newBall);
    seq.onComplete([this] {
        // The references are resolved again because a ball may have gone during the move; its slot
        // then stays empty for OnUpdate to fill.
        _curBullet = _handOverCur.get() != nullptr ? _handOverCur : BallRef{};
        _nextBullet = _handOverNext.get() != nullptr ? _handOverNext : BallRef{};
        _canShoot = true;
        _inShowBullet = false;
    });
    next->PlayShowBulletAnimation(d);
}

// ---------------------------------------------------------------------------------------------
// Swap and seats

void Shooter::ExchangeBullet()
{
    // With a controller the swap needs the Play state; without one it is still allowed.
    if (Controller() != nullptr && !gameInPlay())
        return;
    Ball* cur = _curBullet.get();
    Ball* next = _nextBullet.get();
    // An empty slot refuses the swap, which also rules it out while the next ball is moving up
    // after a shot.
    if (_inEnergySkill || _inExchangeBullet || cur == nullptr || next == nullptr)
        return;
    _inExchangeBullet = true;
    const Vec3 preparePos = PreparePoint();
    const float scale = BallController::NormalBallScale;
    auto& tw = tweens();
    auto seq = tw.sequence(gameObject().id());
    // Both balls shrink to nothing in 0.12 s, trade places unseen and grow back; the new current
    // one peaks at 1.1 times normal size. The whole swap takes 0.2 s.
    seq.append(tw.scale(cur->gameObject(), 0.0f, 0.12f));
    seq.join(tw.scale(next->gameObject(), 0.0f, 0.12f));
    // The references are crossed: with A current and B next, B is handed over as current and A as
    // next.
    _handOverCur = _nextBullet;
    _handOverNext = _curBullet;
    _swapPreparePos = preparePos;
    seq.appendCallback([this] {
        if (Ball* n = _handOverCur.get())
            n->SetPosition(ShootPoint());
        if (Ball* c = _handOverNext.get())
            c->SetPosition(_swapPreparePos);
    });
    seq.append(tw.scale(next->gameObject(), scale * 1.1f, 0.03f));
    seq.join(tw.scale(cur->gameObject(), scale, 0.03f));
    seq.append(tw.scale(next->gameObject(), scale, 0.05f));
    seq.onComplete([this] {
        _inExchangeBullet = false;
        _curBullet = _handOverCur;
        _nextBullet = _handOverNext;
    });
    playSound(SoundType::ExchangeBullet);
}

void Shooter::ExchangeSeat(Vec3 newPos, bool)
{
    if (Controller() == nullptr || !gameInPlay() || _inEnergySkill)
        return;
    // The seat's own z is ignored so the shooter keeps its height. The held balls follow at the
    // next placeBullets.
    CachedTransform().setPosition(Vec3{newPos.x, newPos.y, _shootHeight});
    playSound(SoundType::ExchangeSeat);
}

void Shooter::RefreshBullet(const std::vector<int>& colors)
{
    // The lambda below reads the first colour, which an empty list doesn't have.
    if (colors.empty())
        return;
    // With colours {2, 5}, a held ball of type 5 stays as it is and one of type 3 becomes 2.
    auto refresh = [&colors](Ball* ball) {
        if (ball == nullptr)
            return;
        for (int c : colors)
            if (c == ball->TypeId())
                return;
        ball->ChangType(colors.front());
    };
    refresh(_curBullet.get());
    refresh(_nextBullet.get());
}

// ---------------------------------------------------------------------------------------------
// Energy shot

void Shooter::ChangeEnergyBullet()
{
    if (_inEnergySkill || _energyBulletTemplete == nullptr)
        return;
    // There is a single shot object, so one still in flight is brought home before it is loaded
    // again.
    if (_energyFlying)
        parkEnergyShot();
    // The current bullet is only hidden behind the energy shot; it keeps its slot and shows again
    // after firing.
    if (Ball* cur = _curBullet.get())
        cur->ShowOrHideBallRenderer(false);
    _energyBulletTemplete->setActive(true);
    // Stays off until fireEnergyShot, so a loaded shot touches nothing while the player aims.
    if (_energyTrigger != nullptr)
        _energyTrigger->setEnabled(false);
    if (_energyBulletTrigger != nullptr)
        _energyBulletTrigger->Setup(*this, 3);
    GameEntry::Score()->AddScore(ScoreType::FreezeSkill, Vec3{}, 1);
    _inEnergySkill = true;
}

void Shooter::fireEnergyShot()
{
    // The template can't be null here: _inEnergySkill is set only by ChangeEnergyBullet, which
    // returns early without one.
    platform::GameObject& shot = *_energyBulletTemplete;
    if (_energyTrigger != nullptr)
        _energyTrigger->setEnabled(true);
    // It flies loose, so the shooter may turn again while it is under way.
    shot.setParent(gameObject().parent(), true);
    const Vec3 target = shot.transform().position() + _curShootDir * EnergyFlyDistance;
    auto& tw = tweens();
    // The shot is parked 0.1 s after its one-second flight. The delayed call carries the shooter's
    // id, so OnHide can cancel it.
    tw.move(shot, target, EnergyFlyTime).setEase(platform::Ease::Linear).onComplete([this, &tw] {
        tw.delayedCall(
            0.1f, [this] { parkEnergyShot(); }, false, gameObject().id());
    });
    tw.scale(shot, shot.transform().localScale() * EnergyScale, EnergyFlyTime)
        .setEase(platform::Ease::Linear);
    _energyFlying = true;
    _inEnergySkill = false;
    if (EnergyComponent* energy = GameEntry::Energy()) {
        energy->InitCurGameEnergy();
        energy->PlayEnergySound();
    } else
        playSound(SoundType::Shoot);
    // No slot was used up, so no ball has to move forward and the timer only reopens firing, 0.4 s
    // later than showBullet would start after a normal shot.
    _canShoot = false;
    GameEntry::Timer()->AddTimer(Ball::BulletIntervalTime + 0.3f,
                                 TimerCallback::bind(this, &Shooter::enableShoot), true, true, 0,
                                 gameObject().id());
    if (Ball* cur = _curBullet.get())
        cur->ShowOrHideBallRenderer(true);
}

void Shooter::parkEnergyShot()
{
    _energyFlying = false;
    if (_energyBulletTemplete == nullptr)
        return;
    platform::GameObject& shot = *_energyBulletTemplete;
    // Running move and scale tweens must stop first, or they would overwrite the pose restored
    // below.
    tweens().killAll(shot.id());
    if (_energyTrigger != nullptr)
        _energyTrigger->setEnabled(false);
    // The parent comes before the pose, because the home values are local to the energy root and
    // would mean another place under the flight parent.
    if (_energyBulletRoot != nullptr && shot.parent() != &_energyBulletRoot->gameObject())
        shot.setParent(&_energyBulletRoot->gameObject(), false);
    shot.transform().setLocalPosition(_energyHomePos);
    shot.transform().setLocalRotation(_energyHomeRot);
    shot.transform().setLocalScale(_energyHomeScale);
    shot.setActive(false);
}

void Shooter::AddSharpTriggerBall(Ball* ball)
{
    if (ball == nullptr || !ball->InMoveState())
        return;
    // Points are added only when the ball reports that it was cleared, one NormalBall score for
    // each.
    if (ball->SingleNormalClear())
        GameEntry::Score()->AddScore(ScoreType::NormalBall, ball->Position(), 1);
}

// ---------------------------------------------------------------------------------------------
// Queries

int Shooter::GetCurBulletType() const
{
    const Ball* cur = _curBullet.get();
    return cur != nullptr ? cur->TypeId() : -1;
}

int Shooter::GetNextBulletType() const
{
    const Ball* next = _nextBullet.get();
    return next != nullptr ? next->TypeId() : -1;
}

bool Shooter::CurBulletHasPrepared()
{
    Ball* cur = _curBullet.get();
    if (cur == nullptr)
        return false;
    placeBullets();
    const Vec3 d = cur->Position() - ShootPoint();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= 0.01f;
}

// Reaches only tweens registered under the balls' own ids; the forward and swap sequences run
// under the shooter's id.
void Shooter::killBulletTweens()
{
    auto& tw = tweens();
    if (Ball* cur = _curBullet.get())
        tw.killAll(cur->gameObject().id());
    if (Ball* next = _nextBullet.get())
        tw.killAll(next->gameObject().id());
}
