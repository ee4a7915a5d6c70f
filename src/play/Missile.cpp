/*
 * Flies a missile along a curve sampled once per showing. OnShow reads the target and finish call,
 * fills the path and resets the clocks; OnUpdate moves the missile by elapsed time until land()
 * runs the call, shows the burst and asks for the hide. The landed flag stops further updates, and
 * OnHide drops a call that has not run yet.
 */
#include "play/Missile.h"

#include "platform/engine/GameObject.h"
#include "platform/framework/EntityComponent.h"
#include "shell/EntityExtension.h"
#include "shell/GameEntry.h"

#include <algorithm>
#include <cmath>

using platform::Vec3;

namespace {
Vec3 cubic(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t)
{
    // The four weights add up to 1, so t = 0 gives p0 exactly and t = 1 gives p3.
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}
} // namespace

void Missile::OnInit(void* userData)
{
    Entity::OnInit(userData);
    CachedTransform().setPosition(_initPos);
    platform::GameObject* rocket = gameObject().find("Rocket");
    // The model child is optional; without it the missile flies but does not spin.
    _missileTrans = rocket != nullptr ? &rocket->transform() : nullptr;
}

void Missile::OnShow(void* userData)
{
    Entity::OnShow(userData);
    // A record the entity manager did not hand over (the entity made directly) is read as it is.
    auto* data = UserDataAs<MissileData>(userData);
    if (data == nullptr && userData != nullptr)
        data = dynamic_cast<MissileData*>(static_cast<EntityData*>(userData));
    _targetPos = data != nullptr ? data->TargetPos : Vec3{};
    _finishCall = data != nullptr ? data->FinishCall : nullptr;
    const Vec3 start = _initPos;
    // The first control point lies at the start's x and the target's height, which makes the
    // missile climb before it swings across. For a target at (4, 10) the points are (0, -20), (0,
    // 10) and (4, 10) twice. Depth stays at the start's z all the way.
    const Vec3 c1{start.x, _targetPos.y, start.z};
    const Vec3 c2{_targetPos.x, _targetPos.y, start.z};
    // Dividing by 19 rather than 20 puts the last of the 20 samples at t = 1, the end of the
    // curve.
    for (int i = 0; i < PathPointCount; ++i)
        _missilePath[static_cast<std::size_t>(i)] =
            cubic(start, c1, c2, c2, static_cast<float>(i) / static_cast<float>(PathPointCount - 1));
    _minFlyTime = _flyTime / PathPointCount;
    _pathIndex = 0;
    _timeElapseSeconds = 0;
    _flyElapsed = 0;
    _landed = false;
    CachedTransform().setPosition(start);
}

void Missile::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (_landed)
        return;
    _flyElapsed += elapseSeconds;
    _timeElapseSeconds += elapseSeconds;
    // A long frame can pass several points: 0.35 s at 0.1 s a point advances three and carries
    // about 0.05 s over. The index stops at 19, the last valid one.
    while (_timeElapseSeconds >= _minFlyTime && _pathIndex < PathPointCount - 1) {
        _timeElapseSeconds -= _minFlyTime;
        ++_pathIndex;
    }
    // Even pace along the sampled curve over the whole flight.
    const float f = std::clamp(_flyElapsed / _flyTime, 0.0f, 1.0f) * (PathPointCount - 1);
    // At the end f is 19; holding i at 18 keeps i + 1 inside the array, and the fraction of 1
    // gives the last point.
    const int i = std::min(static_cast<int>(f), PathPointCount - 2);
    const Vec3 a = _missilePath[static_cast<std::size_t>(i)];
    const Vec3 b = _missilePath[static_cast<std::size_t>(i + 1)];
    const Vec3 pos = a + (b - a) * (f - static_cast<float>(i));
    platform::Transform& tr = CachedTransform();
    const Vec3 aim = _missilePath[static_cast<std::size_t>(_pathIndex)] - pos;
    // A near-zero offset has no usable direction, so the previous angle is kept.
    if (aim.x * aim.x + aim.y * aim.y > 1e-6f) {
        const float deg = std::atan2(aim.y, aim.x) * 57.2957795f - 90.0f;
        tr.setEulerAngles({0, 0, deg});
    }
    tr.setPosition(pos);
    if (_missileTrans != nullptr)
        _missileTrans->rotate({0, 10, 0});
    if (_flyElapsed >= _flyTime)
        land();
}

void Missile::land()
{
    _landed = true;
    // The call is moved out and the member emptied before it runs, so it can't run twice, and an
    // OnHide triggered from inside it doesn't destroy the function being executed.
    std::function<void()> call = std::move(_finishCall);
    _finishCall = nullptr;
    if (call)
        call();
    if (auto* entities = GameEntry::Entity()) {
        EntityExtension::ShowEffect(*entities, EffectType::Skill_MissileExplore, _targetPos, 1.0f);
        if (Available())
            EntityExtension::HideEntity(*entities, *this);
    }
}

void Missile::OnHide(bool isShutdown, void* userData)
{
    // A missile hidden before it lands (the level is left) strikes nothing.
    _finishCall = nullptr;
    _landed = true;
    CachedTransform().setPosition({-100, -100, -100});
    Entity::OnHide(isShutdown, userData);
}
