#pragma once
// The launcher in the middle of the board: holds the current bullet at its shoot point and the next
// one at its prepare point, turns toward the finger, fires, brings the next bullet forward, swaps the
// two, jumps between seats, and fires the energy shot that sweeps through the chain.
#include "platform/engine/Math.h"
#include "play/Ball.h"
#include "shell/Entity.h"

#include <vector>

namespace platform {
class Animator;
class PolygonCollider2D;
class Transform;
} // namespace platform

class BallController;
class EnergyBulletTrigger;

class Shooter final : public Entity
{
public:
    // z of the shooter and of everything it holds.
    static constexpr float ShootHeight = -6;
    // The energy shot travels this far along the aim in EnergyFlyTime seconds, growing EnergyScale
    // times.
    static constexpr float EnergyFlyDistance = 10;
    static constexpr float EnergyFlyTime = 1;
    static constexpr float EnergyScale = 3;

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnHide(bool isShutdown, void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // The level starts (or, with nullptr, ends): back to the start seat, ready to take bullets.
    void InitData(BallController* controller);
    void Rotate(platform::Vec2 screenPos);
    void Shoot(platform::Vec2 screenPos);
    void ExchangeBullet();
    void ExchangeSeat(platform::Vec3 newPos, bool isGuide);
    // Bullets whose colour left the chain take its first colour.
    void RefreshBullet(const std::vector<int>& colors);
    // Loads the energy shot; the next Shoot fires it.
    void ChangeEnergyBullet();
    // A ball the energy shot touched.
    void AddSharpTriggerBall(Ball* ball);

    // -1 without a current bullet.
    int GetCurBulletType() const;
    int GetNextBulletType() const;
    // Snaps both bullets to their points; true when the current one sits on the shoot point.
    bool CurBulletHasPrepared();

    bool CanShoot() const { return _canShoot; }
    bool InExchangeBullet() const { return _inExchangeBullet; }
    bool InEnergySkill() const { return _inEnergySkill; }
    bool EnergyShotFlying() const { return _energyFlying; }
    bool HasInit() const { return _hasInit; }
    platform::Vec3 CurShootDir() const { return _curShootDir; }
    platform::Vec3 ShootPoint() const;
    platform::Vec3 PreparePoint() const;
    Ball* CurBullet() const { return _curBullet.get(); }
    Ball* NextBullet() const { return _nextBullet.get(); }
    BallController* Controller() const;
    platform::GameObject* EnergyBullet() const { return _energyBulletTemplete; }

private:
    void refreshShootDir(platform::Vec2 screenPos);
    void turnToShootDir();
    void placeBullets();
    void showBullet();
    void enableShoot() { _canShoot = true; }
    void takeBullet(BallRef& slot);
    bool gameInPlay() const;
    void prepareBullet(Ball& ball);
    void fireEnergyShot();
    void parkEnergyShot();
    void killBulletTweens();

    int _ballControllerSerial = 0;
    platform::Vec3 _curShootDir{0, -1, 0};
    platform::Transform* _shootPos = nullptr;
    platform::Transform* _prepairPos = nullptr;
    BallRef _curBullet;
    BallRef _nextBullet;
    // What the running forward move or swap hands over when it ends (kept here, not in its
    // callbacks, which then fit without a heap block).
    BallRef _handOverCur;
    BallRef _handOverNext;
    platform::Vec3 _swapPreparePos{};
    bool _canShoot = false;
    bool _hasArrive = false;
    bool _inExchangeBullet = false;
    bool _inEnergySkill = false;
    // The energy shot object under the energy root; it flies loose and comes home after each shot.
    platform::GameObject* _energyBulletTemplete = nullptr;
    platform::Transform* _energyBulletRoot = nullptr;
    platform::PolygonCollider2D* _energyTrigger = nullptr;
    EnergyBulletTrigger* _energyBulletTrigger = nullptr;
    platform::Vec3 _energyHomePos{};
    platform::Quat _energyHomeRot{};
    platform::Vec3 _energyHomeScale{1, 1, 1};
    bool _energyFlying = false;
    platform::Vec3 _initPos{};
    platform::Animator* _shooterAnimator = nullptr;
    float _shootHeight = ShootHeight;
    bool _hasInit = false;
    // A forward move of the next bullet is under way (after a shot).
    bool _inShowBullet = false;
};
