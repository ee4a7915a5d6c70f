/*
 * Flies a bug in two legs, first up to a waiting point and then to a chain ball chosen once on
 * arrival there. OnInit and OnShow both reset the state through setup(), and OnUpdate then moves
 * the bug until finish() parks it and asks for the hide. The target is kept as a handle and the
 * controller as a serial, and both are looked up again when needed, because either may go away
 * during the flight.
 */
#include "play/LightBug.h"

#include "platform/framework/EntityComponent.h"
#include "play/BallController.h"
#include "play/LightBugGlow.h"
#include "shell/EntityExtension.h"
#include "shell/GameEntry.h"

#include <algorithm>

using platform::Vec3;

namespace {
constexpr Vec3 kParked{-100, -100, -100};

float distance(Vec3 a, Vec3 b)
{
    return (a - b).length();
}
} // namespace

void LightBug::OnInit(void* userData)
{
    Entity::OnInit(userData);
    setup(userData);
}

void LightBug::OnShow(void* userData)
{
    Entity::OnShow(userData);
    // A pooled bug is shown again with a new record: everything starts afresh.
    setup(userData);
}

void LightBug::setup(void* userData)
{
    // A record the entity manager did not hand over (the entity made directly) is read as it is.
    auto* data = UserDataAs<LightBugData>(userData);
    if (data == nullptr && userData != nullptr)
        data = dynamic_cast<LightBugData*>(static_cast<EntityData*>(userData));
    _targetBall = {};
    _hasTarget = false;
    _hasFlyUp = false;
    _finished = false;
    _findBugTimes = 0;
    if (data == nullptr) {
        _controllerSerial = 0;
        return;
    }
    _ballTypeId = data->BallTypeId;
    _initPosition = data->InitPosition;
    // Serial 0 stands for no controller; the bug then rises, finds no target and finishes.
    _controllerSerial = data->BallController != nullptr ? data->BallController->Serial() : 0;
    const Vec3 start{_initPosition.x, _initPosition.y, _lightBugHeight};
    CachedTransform().setPosition(start);
    _waitFlyTarget = {start.x, start.y + 2.0f, _lightBugHeight};
    LightBugGlow::Tint(gameObject(), "Tail/Glow", _ballTypeId);
}

BallController* LightBug::controller() const
{
    return _controllerSerial != 0 ? BallController::FromSerial(_controllerSerial) : nullptr;
}

void LightBug::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (_finished)
        return;
    // Each step covers a share of the remaining way, so the bug slows as it nears the goal: 0.02 s
    // gives 3 x 0.02 = 0.06 of it. The clamp keeps a frame longer than a third of a second from
    // overshooting.
    const float t = std::clamp(FlySpeed * elapseSeconds, 0.0f, 1.0f);
    platform::Transform& tr = CachedTransform();
    const Vec3 pos = tr.position();
    if (!_hasFlyUp) {
        tr.setPosition(pos + (_waitFlyTarget - pos) * t);
        // Shrinking steps may never hit the point exactly, so arrival is judged by distance.
        if (distance(tr.position(), _waitFlyTarget) > ArriveWaitPoint)
            return;
        if (BallController* c = controller())
            if (Ball* target = c->FindBugAimBall(_findBugTimes)) {
                _targetBall = BallRef::of(target);
                _hasTarget = true;
                _targetPos = target->Position();
            }
        _hasFlyUp = true;
        return;
    }
    // The choice at the waiting point is not repeated: without a target the bug ends on the
    // following update.
    if (!_hasTarget) {
        finish();
        return;
    }
    if (Ball* target = _targetBall.get(); target != nullptr && target->InMoveState())
        _targetPos = target->Position();
    const Vec3 aim{_targetPos.x, _targetPos.y, _lightBugHeight};
    tr.setPosition(pos + (aim - pos) * t);
    if (distance(tr.position(), aim) > ArriveTarget)
        return;
    Ball* target = _targetBall.get();
    BallController* c = controller();
    // The ball is cleared only while it still belongs to the controller this bug was released
    // with.
    if (target != nullptr && c != nullptr && target->GetBallController() == c)
        c->ClearLightBugBall(target);
    finish();
}

void LightBug::finish()
{
    _finished = true;
    // The aim mark has to be lifted before the handle is dropped, since the bug can't reach the
    // ball afterwards.
    if (Ball* target = _targetBall.get())
        target->IsLightBugAim = false;
    _targetBall = {};
    _hasTarget = false;
    CachedTransform().setPosition(kParked);
    if (auto* entities = GameEntry::Entity(); entities != nullptr && Available())
        EntityExtension::HideEntity(*entities, *this);
}

void LightBug::OnHide(bool isShutdown, void* userData)
{
    // A hide can also come from outside in mid-flight, without finish() having run, so the target
    // is released here too.
    if (Ball* target = _targetBall.get())
        target->IsLightBugAim = false;
    _targetBall = {};
    _hasTarget = false;
    _controllerSerial = 0;
    _finished = true;
    CachedTransform().setPosition(kParked);
    Entity::OnHide(isShutdown, userData);
}
