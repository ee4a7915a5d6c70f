#pragma once
// A missile of the missile booster: it rises from below the board along a Bezier curve to its target
// in two seconds, spinning, then calls its finish call, bursts and hides.
#include "platform/engine/Math.h"
#include "shell/Entity.h"

#include <array>
#include <functional>

class Missile final : public Entity
{
public:
    static constexpr int PathPointCount = 20;
    static constexpr float FlyTime = 2.0f;

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, void* userData) override;

    platform::Vec3 TargetPos() const { return _targetPos; }
    int PathIndex() const { return _pathIndex; }
    const std::array<platform::Vec3, PathPointCount>& MissilePath() const { return _missilePath; }

private:
    void land();

    platform::Vec3 _targetPos{};
    std::function<void()> _finishCall;
    platform::Vec3 _initPos{0, -20, -8};
    std::array<platform::Vec3, PathPointCount> _missilePath{};
    int _pathIndex = 0;
    float _flyTime = FlyTime;
    float _minFlyTime = FlyTime / PathPointCount;
    float _timeElapseSeconds = 0;
    float _flyElapsed = 0;
    platform::Transform* _missileTrans = nullptr;
    bool _landed = false;
};
