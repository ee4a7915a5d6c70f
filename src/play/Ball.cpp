/*
 * Runs one ball of a chain through its pooled life: shown in the box state, then moving on the
 * path or shot as a bullet, then cleared and hidden. A state machine drives the ball, while the
 * methods here guard its state changes and walk the Preball and Nextball links to update or search
 * the chain. Clearing takes two steps: a hit or match strips a layer or sets _canClear, and
 * CheckClearBall() later acts on that mark. The controller is looked up by serial on each use.
 * Showing and hiding both reset the chain fields, so nothing of one use reaches the next.
 */
#include "play/Ball.h"

#include "levels/BallData.h"
#include "levels/BallPathBuilder.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/framework/SettingComponent.h"
#include "play/BallController.h"
#include "play/BallStates.h"
#include "play/ChainServices.h"
#include "play/LightBugGlow.h"
#include "shell/ColliderTag.h"
#include "shell/GameEntry.h"
#include "shell/SpriteAtlasComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using platform::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
const Vec3 kParked{-100, -100, -100};

float distanceXY(Vec3 a, Vec3 b)
{
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// A ball's user data is always a show record (an EntityData); one the entity manager did not hand over
// (a ball made directly) is read as it is.
const BallData* directBallData(void* userData)
{
    // A void pointer has to go back to the type it came from, so it is cast to EntityData first;
    // the dynamic_cast then gives null for a record of another kind.
    return userData != nullptr ? dynamic_cast<const BallData*>(static_cast<EntityData*>(userData)) : nullptr;
}

} // namespace

// ---- BallRef ----

BallRef BallRef::of(const Ball* ball)
{
    BallRef r;
    if (ball == nullptr)
        return r;
    r.object = platform::ObjectRef::of(&ball->gameObject());
    r.id = ball->BallId();
    r.scene = &ball->gameObject().scene();
    r.ball_ = const_cast<Ball*>(ball);
    return r;
}

Ball* BallRef::get() const
{
    // The object is checked first because ball_ is a raw pointer that may be followed only while
    // its object lives. Callers get null for a ball that has gone and must test for it.
    if (object.id == 0 || scene == nullptr || object.get(*scene) == nullptr)
        return nullptr;
    // The object lives, so its logic does; it must still be the same shown ball.
    if (ball_->BallId() != id || !ball_->IsShown())
        return nullptr;
    return ball_;
}

bool BallRef::refersTo(const Ball* ball) const
{
    // Without the null test a dead reference would match a null ball, since get() returns null as
    // well.
    return ball != nullptr && get() == ball;
}

// ---- lifecycle ----

Ball::Ball() = default;

Ball::~Ball() = default;

void Ball::OnInit(void* userData)
{
    Entity::OnInit(userData);
    const BallData* data = UserDataAs<BallData>(userData);
    if (data == nullptr)
        data = directBallData(userData);
    // The record is copied before findChildren() runs, because the ball's kind decides which
    // children are looked up. A null or foreign record leaves the default one in place.
    if (data != nullptr)
        _ballData = *data;
    CachedTransform().setPosition(kParked);
    findChildren();
    _canClear = ClearType::None;
}

// Looks up the child parts by name and caches them. A missing child leaves a null pointer, and a
// ball that is not normal gets no light bug, bullet tail or rule root, so every user of these
// pointers tests them first. Call it again when the kind of ball changes.
void Ball::findChildren()
{
    platform::GameObject& go = gameObject();
    platform::GameObject* sphere = go.find("Sphere");
    _ballTransform = sphere != nullptr ? &sphere->transform() : nullptr;
    auto spriteOf = [&go](const char* name) -> platform::SpriteRenderer* {
        platform::GameObject* child = go.find(name);
        return child != nullptr ? child->getComponent<platform::SpriteRenderer>() : nullptr;
    };
    _iceRender = spriteOf("Ice");
    _tengmanRender = spriteOf("Tengman");
    _maskRender = spriteOf("Mask");
    _symbolRender = spriteOf("Symbol");
    _lightBugRoot = IsNormal() ? go.find("LightBug") : nullptr;
    _bulletTailRoot = IsNormal() ? go.find("BulletTailRoot") : nullptr;
    _ballRender = sphere != nullptr ? sphere->getComponent<platform::MeshRenderer>() : nullptr;
    _ballAnimator = nullptr;
    // A question ball gets neither a surface nor an animator here; its surface comes when
    // SetQuestionBallType() gives it a colour.
    if (_ballRender != nullptr && TypeId() != BallTypeIds::Question) {
        applyBallMesh();
        _ballAnimator = sphere->getComponent<platform::Animator>();
    }
    _ruleRoot = IsNormal() ? go.find("Rule") : nullptr;
}

void Ball::applyBallMesh()
{
    if (_ballRender == nullptr)
        return;
    // Read through the const side: the template's sphere is shared by every ball.
    if (static_cast<const platform::MeshRenderer&>(*_ballRender).mesh().positions.empty())
        platform::Mesh::buildSphere(_ballRender->mesh(), 1.0f);
    _ballRender->setWrapU(true);
    SpriteAtlasComponent* atlas = GameEntry::SpriteAtlas();
    if (atlas == nullptr)
        return;
    const platform::Sprite* surface =
        TypeId() == BallTypeIds::Lava ? atlas->GetLavaBallMaterial() : atlas->GetBallMaterial(TypeId());
    if (surface != nullptr)
        _ballRender->setSprite(surface);
    applyColourSymbol();
}

void Ball::applyColourSymbol()
{
    if (_symbolRender == nullptr)
        return;
    static constexpr const char* kSymbols[6] = {"ball_symbol_blue",   "ball_symbol_green",
                                                "ball_symbol_red",    "ball_symbol_orange",
                                                "ball_symbol_yellow", "ball_symbol_purple"};
    auto* setting = GameEntry::Setting();
    // Only types 1 to 6 have a symbol, at index type - 1: type 3 shows "ball_symbol_red". For
    // other types, or with the setting off, the symbol object is switched off, which also undoes
    // what an earlier use of the ball left.
    bool show =
        setting != nullptr && setting->GetBool(ColorBlindSetting, false) && TypeId() >= 1 && TypeId() <= 6;
    if (show)
        _symbolRender->setSprite(kSymbols[TypeId() - 1]);
    _symbolRender->gameObject().setActive(show);
}

void Ball::OnShow(void* userData)
{
    Entity::OnShow(userData);
    // A pooled instance starts as a new ball: its record, no mark, no inertia, no links.
    const BallData* data = GetEntityData<BallData>();
    if (data == nullptr)
        data = directBallData(userData);
    if (data != nullptr) {
        // Which children are cached depends on the kind, so a changed kind needs a new lookup;
        // otherwise only the surface is applied again.
        bool kindChanged = data->TypeId() != _ballData.TypeId() || data->IsNormal != _ballData.IsNormal;
        _ballData = *data;
        if (kindChanged || _ballTransform == nullptr)
            findChildren();
        else
            applyBallMesh();
    }
    resetChainFields();
    _isShown = true;

    CachedTransform().setLocalScale(Vec3::one() * BallController::NormalBallScale);
    _ballCollider = gameObject().getComponent<platform::CircleCollider2D>();
    // Made on the first show and found again on later ones. Dividing by NormalBallScale cancels
    // the scale just given to the transform, so the world radius comes out as half of BallRadius.
    if (_ballCollider == nullptr) {
        platform::Collider2DDef def;
        def.tag = std::string(ColliderTag::BallCollider);
        // Touching chain balls stand BallRadius apart: the collider's world radius is half that.
        _ballCollider = &gameObject().addComponent<platform::CircleCollider2D>(
            BallRadius * 0.5f / BallController::NormalBallScale, def);
    }
    _ballCollider->setEnabled(true);

    // The machine is the ball's for good: shown again from its pool, it starts afresh.
    if (_ballFSM) {
        // OnPrebuild() may already have made the machine, so even a first show can come through
        // here.
        _ballFSM->Shutdown();
        _ballFSM->Restart();
    } else {
        makeMachine();
    }
    // Every use begins in the box state; only from there do ChangeBoxStateToTrailMove() and
    // ChangeStateToBullet() let the ball go on.
    _ballFSM->Start<BallBoxState>();
    _hasCollider = false;
    // The layers are redrawn from the new record even when its counts are zero, since that is what
    // removes the pictures left by the former use.
    RefreshIceLayer();
    RefreshTengLayer();
    RefreshMaskLayer();
    RefreshLightBugLayer();
}

void Ball::OnPrebuild()
{
    makeMachine();
}

// Each state is given its ball through InitState() before the machine takes over the list. All
// states must derive from BallStateBase: the casts here and in currentState() are not checked.
void Ball::makeMachine()
{
    platform::Fsm<Ball>::StateList states;
    states.reserve(4);
    states.push_back(std::make_unique<BallBoxState>());
    states.push_back(std::make_unique<BallMoveState>(10));
    states.push_back(std::make_unique<BallBulletState>());
    states.push_back(std::make_unique<BallBeClearedState>());
    for (auto& s : states)
        static_cast<BallStateBase*>(s.get())->InitState(this);
    _ballFSM = platform::Fsm<Ball>::Create("BallFSM", this, std::move(states));
}

// Forgets everything that ties the ball to a chain, the controller's serial included. OnHide()
// must therefore call this only after it has told the controller and unhooked the neighbours,
// which need these fields.
void Ball::resetChainFields()
{
    Preball = Nextball = nullptr;
    IsTail = false;
    BallIndex = 0;
    CurPosSpeed = 0;
    CurPosIndex = 0;
    CurRotateSpeed = 0;
    CurLerpMoveSpeed = 0;
    BallMoveDirection = {};
    RotateAroundStartPoint = {};
    RotateAroundLerpCount = 0;
    _rotateAroundBall = {};
    InertiaIndex = 0;
    InertiaSpeed = 0;
    IsLightBugAim = false;
    _canClear = ClearType::None;
    _ballControllerSerial = 0;
    _curEffectRuleType = EffectRuleType::None;
    _ruleExitTime = 0;
    _hasPlayReleaseAnimation = false;
}

void Ball::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (_curEffectRuleType != EffectRuleType::None) {
        _ruleExitTime += elapseSeconds;
        // The release animation starts one second before the icon's time is up: were
        // RuleIconExitTime 10, it would play once at 9 and the marker would go at 10. The flag
        // keeps it from restarting on every update in between.
        if (_ruleExitTime >= RuleIconExitTime - 1 && !_hasPlayReleaseAnimation) {
            if (_ruleAnimator != nullptr)
                _ruleAnimator->play("release");
            _hasPlayReleaseAnimation = true;
        }
        if (_ruleExitTime >= RuleIconExitTime) {
            _curEffectRuleType = EffectRuleType::None;
            clearRuleMarker();
        }
    }
    if (_ballFSM)
        _ballFSM->Update(elapseSeconds, realElapseSeconds);
}

void Ball::OnHide(bool isShutdown, void* userData)
{
    if (_isShown) {
        // The flag falls before anyone is told, so if the controller's answer leads back into
        // OnHide() this block is not run twice.
        _isShown = false;
        // Whoever holds the ball lets go of it.
        if (BallController* controller = GetBallController())
            controller->OnBallHidden(*this);
        // A neighbour's link is cut only if it still points here; it may already have been joined
        // to another ball.
        if (Preball != nullptr && Preball->Nextball == this)
            Preball->Nextball = nullptr;
        if (Nextball != nullptr && Nextball->Preball == this)
            Nextball->Preball = nullptr;
        // A pooled ball must come back without a body; Shoot() adds a new one when it finds none.
        if (_ballRigidbody2D != nullptr) {
            gameObject().removeComponent(_ballRigidbody2D);
            _ballRigidbody2D = nullptr;
        }
        destroyBulletTail();
        clearRuleMarker();
    }
    // The machine may be the caller (a state hiding its own ball): it is shut down now and freed
    // when the ball is shown again.
    if (_ballFSM)
        _ballFSM->Shutdown();
    resetChainFields();
    Entity::OnHide(isShutdown, userData);
}

void Ball::onDestroy()
{
    // Covers a ball destroyed while still shown. After OnHide() the flag is already false, so the
    // controller does not hear of the same ball twice.
    if (_isShown) {
        _isShown = false;
        if (BallController* controller = GetBallController())
            controller->OnBallHidden(*this);
    }
    Entity::onDestroy();
}

// Null while the machine is not running, for example between hiding and the next show. The chain
// walks below skip such a ball and go on with the next one.
BallStateBase* Ball::currentState() const
{
    if (!_ballFSM || !_ballFSM->IsRunning())
        return nullptr;
    return static_cast<BallStateBase*>(_ballFSM->CurrentState());
}

BallController* Ball::GetBallController() const
{
    return BallController::FromSerial(_ballControllerSerial);
}

void Ball::SetBallController(BallController* controller)
{
    // A serial is kept instead of a pointer, with 0 for no controller, so the ball never holds an
    // address that could outlive the controller.
    _ballControllerSerial = controller != nullptr ? controller->Serial() : 0;
}

bool Ball::InBoxState() const
{
    return _ballFSM && _ballFSM->InState<BallBoxState>();
}

bool Ball::InMoveState() const
{
    return _ballFSM && _ballFSM->InState<BallMoveState>();
}

bool Ball::InBulletState() const
{
    return _ballFSM && _ballFSM->InState<BallBulletState>();
}

bool Ball::InBeClearedState() const
{
    return _ballFSM && _ballFSM->InState<BallBeClearedState>();
}

const BallMoveState* Ball::GetMoveState() const
{
    return InMoveState() ? _ballFSM->GetState<BallMoveState>() : nullptr;
}

BallBulletSubState Ball::GetBulletSubState() const
{
    // Outside the bullet state the answer is only a default. Code that needs to know must test
    // InBulletState() too, as hitCollider() does.
    if (!InBulletState())
        return BallBulletSubState::OnShooter;
    return _ballFSM->GetState<BallBulletState>()->CurBulletSubState();
}

// ---- state changes ----

void Ball::ChangeBoxStateToTrailMove(int tailBallIndex)
{
    if (!InBoxState())
        return;
    // The ball enters one spacing before the tail, but only on path points 0 to 19: a tail at
    // BallRadiusIndex + 5 gives entry 5, one at BallRadiusIndex + 30 gives 0. A tail index of -1
    // means there is no tail, and the ball enters at 0.
    int entry = 0;
    if (tailBallIndex != -1) {
        int k = tailBallIndex - BallRadiusIndex;
        entry = (k >= 0 && k <= 19) ? k : 0;
    }
    // Index and position are set before the state changes, so the move state already finds the
    // ball in its place on the path.
    CurPosIndex = entry;
    SetPosition(PathPoint(entry).Point);
    _ballFSM->ChangeState<BallMoveState>();
}

void Ball::ChangeStateToBullet()
{
    if (!InBoxState())
        return;
    _ballFSM->ChangeState<BallBulletState>();
}

void Ball::Shoot(Vec3 shootDir)
{
    if (!InBulletState())
        return;
    // The substate must be Fly before the collider is switched on below, because hitCollider()
    // ignores contacts in any other substate.
    _ballFSM->GetState<BallBulletState>()->SetBulletSubState(BallBulletSubState::Fly);
    if (_ballRigidbody2D == nullptr) {
        platform::Rigidbody2DDef def;
        def.mass = BulletMass;
        def.gravityScale = 0;
        def.bullet = true;
        _ballRigidbody2D = &gameObject().addComponent<platform::Rigidbody2D>(def);
    }
    SetColliderEnabled(true);
    _ballRigidbody2D->setGravityScale(0);
    // The direction's length scales the force: a unit vector gives exactly BulletFlySpeed.
    _ballRigidbody2D->addForce({BulletFlySpeed * shootDir.x, BulletFlySpeed * shootDir.y});
    SpriteAtlasComponent* atlas = GameEntry::SpriteAtlas();
    if (_bulletTailRoot != nullptr && atlas != nullptr) {
        if (platform::GameObject* tail = atlas->GetBulletTail(TypeId())) {
            tail->setParent(_bulletTailRoot);
            tail->transform().setLocalPosition({});
        }
    }
    ChainServices::Get().PlaySound(SoundType::Shoot);
}

void Ball::PlayShowBulletAnimation(Vec3 shootDir)
{
    if (_ballTransform != nullptr) {
        // The ball's own up axis is turned to the shooting direction, hence the 90 degrees taken
        // off: (0, 1) gives 0 and (1, 0) gives -90.
        float angle = std::atan2(shootDir.y, shootDir.x) * 180.0f / kPi - 90.0f;
        _ballTransform->setRotation(platform::Quat::euler({0, 0, angle}));
    }
    if (_ballAnimator != nullptr)
        _ballAnimator->play("ShowBulletAnimation");
}

void Ball::ShowOrHideBallRenderer(bool show)
{
    if (_ballRender != nullptr)
        _ballRender->setEnabled(show);
}

// Turns the ball into a normal one of the given type. The children are not looked up again, so
// roots that were null for a special ball stay null.
void Ball::ChangType(int typeId)
{
    _ballData.SetTypeId(typeId);
    _ballData.IsNormal = true;
    if (_ballRender != nullptr)
        applyBallMesh();
}

void Ball::ChangeStateToTrailMove()
{
    if (!InBulletState())
        return;
    _ballFSM->ChangeState<BallMoveState>();
    // The slide around the hit ball starts only if SetRotateAroundBall() was called before this.
    // InitBulletToTail() belongs to the new state, so it has to follow the change.
    if (_rotateAroundBall)
        _ballFSM->GetState<BallMoveState>()->InitBulletToTail();
}

void Ball::ChangeBulletToClear()
{
    if (!InBulletState())
        return;
    _ballFSM->ChangeState<BallBeClearedState>();
}

void Ball::SetCurMoveState(BallMoveSubState subState)
{
    if (!InMoveState())
        return;
    _ballFSM->GetState<BallMoveState>()->SetCurMoveState(subState);
}

BallMoveSubState Ball::GetCurMoveSubState() const
{
    if (!InMoveState())
        return BallMoveSubState::InTail;
    return _ballFSM->GetState<BallMoveState>()->CurMoveSubState;
}

void Ball::FairyBallToEnd()
{
    if (InMoveState())
        _ballFSM->ChangeState<BallBeClearedState>();
    if (BallController* controller = GetBallController())
        controller->DeleteFairyBall(*this);
}

// ---- fixed-step walks ----

void Ball::RefreshBallState()
{
    for (Ball* b = this; b != nullptr; b = b->Nextball)
        if (BallStateBase* s = b->currentState())
            s->RefreshSubMoveState();
}

// Moves this ball and those after it, stopping before stopAt: in a chain A, B, C, a call on A with
// stopAt C moves A and B. A null stopAt runs to the chain's end.
void Ball::BallFixedUpdate(float elapseSeconds, int speed, float rotate, const Ball* stopAt)
{
    for (Ball* b = this; b != nullptr && b != stopAt; b = b->Nextball)
        if (BallStateBase* s = b->currentState())
            s->FixUpdateMovePos(elapseSeconds, speed, rotate);
}

void Ball::CheckInsertClear()
{
    for (Ball* b = this; b != nullptr; b = b->Nextball)
        if (BallStateBase* s = b->currentState())
            s->CheckInsertClear();
}

// Clears at most one ball per call, the first marked one from here on. Other marked balls keep
// their marks for a later call.
void Ball::ClearAllMarkAsClear()
{
    for (Ball* b = this; b != nullptr;) {
        Ball* next = b->Nextball;
        if (b->CheckClearBall())
            return;
        b = next;
    }
}

void Ball::ResetPosition()
{
    if (Preball != nullptr) {
        // Indices grow from Preball to Nextball, so the ball goes one spacing after its Preball.
        // The cap at EndIndex keeps the path lookup in range near the end.
        CurPosIndex = std::min(Preball->CurPosIndex + BallRadiusIndex, EndIndex);
        SetPosition(PathPoint(CurPosIndex).Point);
    }
    SetCurMoveState(BallMoveSubState::InTail);
}

// Gives the inertia to the first ball of the unbroken run this ball belongs to. With spacing s and
// balls at 0, s, 2s and 4s, a call on the one at 2s sets it on the ball at 0, while the one at 4s
// keeps it, since its gap is 2s.
void Ball::SetCurBallInertiaIndex(int gobackIndex, int gobackSpeed)
{
    Ball* b = this;
    while (b->Preball != nullptr && b->CurPosIndex - b->Preball->CurPosIndex <= BallRadiusIndex)
        b = b->Preball;
    b->InertiaIndex = gobackIndex;
    b->InertiaSpeed = gobackSpeed;
}

// Searches from this ball back towards the chain's start for one that is out of the tail. If there
// is none the first ball of the chain is returned, so the result is never null.
Ball* Ball::GetGoBackWaitBall()
{
    Ball* b = this;
    while (true) {
        if (b->GetCurMoveSubState() == BallMoveSubState::OutTail && b->InMoveState())
            return b;
        if (b->Preball == nullptr)
            return b;
        b = b->Preball;
    }
}

bool Ball::CheckBallClear()
{
    if (!CheckCanSameColorClear(TypeId()))
        return false;
    BallController* controller = GetBallController();
    return controller != nullptr && controller->ClearThreeBalls(*this);
}

bool Ball::CheckCanSameColorClear(int ballTypeId) const
{
    // Ice and mask keep a ball out of a colour match, but teng does not: a matched ball with teng
    // loses a layer in ClearThreeBall() instead.
    return IceNum() <= 0 && MaskNum() <= 0 && IsNormal() && TypeId() == ballTypeId;
}

void Ball::RemoveCanClearBall()
{
    if (BallController* controller = GetBallController())
        controller->RemoveCanClearBall(BallId());
}

void Ball::HideBullet()
{
    if (_ballRigidbody2D != nullptr) {
        _ballRigidbody2D->setLinearVelocity({});
        gameObject().removeComponent(_ballRigidbody2D);
        _ballRigidbody2D = nullptr;
    }
    ChainServices::Get().HideBall(*this);
}

void Ball::GeneralEnergy()
{
    ChainServices::Get().AddEnergy(Position());
}

// ---- physics ----

void Ball::onCollisionEnter2D(const platform::Collision2D& collision)
{
    if (collision.collider != nullptr)
        hitCollider(*collision.collider);
}

void Ball::onTriggerEnter2D(platform::Collider2D& other)
{
    hitCollider(other);
}

void Ball::hitCollider(platform::Collider2D& other)
{
    // Collisions and triggers both end up here, and only the first accepted hit of a flight
    // counts. The flag is lowered again when the ball is next shown.
    if (_hasCollider || !InBulletState() || GetBulletSubState() != BallBulletSubState::Fly)
        return;
    Ball* hit = nullptr;
    // Climbs from the collider to the nearest object with a Ball, so a collider on one of a ball's
    // children counts as well.
    for (platform::GameObject* o = &other.gameObject(); o != nullptr && hit == nullptr; o = o->parent())
        hit = o->getComponent<Ball>();
    if (hit == nullptr || hit == this || !hit->InMoveState())
        return;
    // The body goes before the controller is told, so physics no longer carries the ball while
    // HitBall() deals with it.
    if (_ballRigidbody2D != nullptr) {
        _ballRigidbody2D->setLinearVelocity({});
        gameObject().removeComponent(_ballRigidbody2D);
        _ballRigidbody2D = nullptr;
    }
    destroyBulletTail();
    _hasCollider = true;
    if (BallController* controller = GetBallController())
        controller->HitBall(*hit, *this);
}

void Ball::destroyBulletTail()
{
    if (_bulletTailRoot == nullptr)
        return;
    releaseMarkers(*_bulletTailRoot);
}

void Ball::releaseMarker(platform::GameObject& marker)
{
    if (SpriteAtlasComponent* atlas = GameEntry::SpriteAtlas()) {
        atlas->ReleaseMarker(marker);
        return;
    }
    marker.setParent(nullptr);
    gameObject().scene().destroy(marker);
}

void Ball::releaseMarkers(platform::GameObject& root)
{
    // The loop ends only because each release takes the marker off its root. releaseMarker()
    // unparents before it destroys, and the atlas's ReleaseMarker() has to detach the marker too.
    while (root.childCount() > 0)
        releaseMarker(*root.child(root.childCount() - 1));
}

void Ball::SetColliderEnabled(bool on)
{
    if (_ballCollider != nullptr && _ballCollider->enabled() != on)
        _ballCollider->setEnabled(on);
}

bool Ball::ColliderEnabled() const
{
    return _ballCollider != nullptr && _ballCollider->enabled();
}

void Ball::RollSphere(Vec3 axis, float degrees)
{
    if (_ballTransform == nullptr || _ballRender == nullptr)
        return;
    // The sphere mesh turns about its local y by scrolling its texture: line local y up with the
    // roll axis, then scroll by the turned fraction.
    Vec3 a = -axis;
    // An axis without an x or y part has no direction in the plane, so the sphere keeps its last
    // rotation and only the texture scrolls.
    if (a.x != 0 || a.y != 0) {
        float angle = std::atan2(a.y, a.x) * 180.0f / kPi - 90.0f;
        _ballTransform->setLocalRotation(platform::Quat::euler({0, 0, angle}));
    }
    platform::Vec2 uv = _ballRender->uvOffset();
    // A quarter turn adds 0.25. Taking off the floor keeps the offset from 0 up to 1 in both
    // directions: 1.15 becomes 0.15 and -0.1 becomes 0.9.
    uv.x += degrees / 360.0f;
    uv.x -= std::floor(uv.x);
    _ballRender->setUvOffset(uv);
}

Vec3 Ball::Position() const
{
    return CachedTransform().position();
}

void Ball::SetPosition(Vec3 position)
{
    CachedTransform().setPosition(position);
}

Ball* Ball::RotateAroundBall() const
{
    Ball* b = _rotateAroundBall.get();
    // A hit ball that left the chain no longer holds the slide.
    return b != nullptr && b->InMoveState() ? b : nullptr;
}

void Ball::SetRotateAroundBall(Ball* ball)
{
    // A null ball gives an empty reference, which ends the slide.
    _rotateAroundBall = BallRef::of(ball);
}

// ---- clears ----

bool Ball::CheckClearBall()
{
    // A ball that is not moving keeps its mark but is not cleared.
    if (_canClear == ClearType::None || !InMoveState())
        return false;
    Ball* pre = Preball;
    Ball* next = Nextball;
    // The order matters: the neighbours are handled while the links are still known, then the ball
    // drops its own links, the controller releases the chain's link by index, and the state
    // changes last.
    neighborBeCleared(pre, next, TypeId(), _canClear);
    Preball = nullptr;
    Nextball = nullptr;
    if (BallController* controller = GetBallController()) {
        controller->ReleaseBallLink(BallIndex);
        controller->AddBallClear(TypeId());
    }
    _ballFSM->ChangeState<BallBeClearedState>();
    return true;
}

void Ball::neighborBeCleared(Ball* preball, Ball* nextball, int clearedTypeId, ClearType clearType)
{
    BallController* controller = GetBallController();
    if (clearType == ClearType::NormalClear) {
        if (controller == nullptr)
            return;
        // Touching balls stand BallRadius apart, so 2.1 times that spans two balls in a straight
        // line and 1.1 times spans one, each with a tenth to spare.
        if (TypeId() == BallTypeIds::TrailBomb)
            controller->ClearARoundAreaBalls(Position(), 2.1f * BallRadius, this);
        else if (TypeId() == BallTypeIds::Sharp)
            controller->ClearARoundAreaBalls(Position(), 1.1f * BallRadius, this);
        return;
    }
    if (clearType != ClearType::ThreeClear)
        return;
    Ball* sides[2] = {preball, nextball};
    for (Ball* n : sides) {
        // Being linked is not enough: a neighbour across a gap in the chain is left alone.
        if (n == nullptr || Vec3::distance(n->Position(), Position()) > BallNeiborMinDistance)
            continue;
        // A question ball takes the cleared colour, which spreads on the side away from this ball.
        // A bird is marked for clearing only when it has no ice.
        if (n->TypeId() == BallTypeIds::Question)
            n->SetQuestionBallType(clearedTypeId, n == preball);
        else if (n->TypeId() == BallTypeIds::Bird && n->IceNum() <= 0)
            n->_canClear = ClearType::NormalClear;
    }
}

// Teng absorbs a whole match: with TengNum 2 the first two matches each take a layer and only the
// third marks the ball.
void Ball::ClearThreeBall()
{
    if (!InMoveState())
        return;
    if (ClearTeng())
        return;
    _canClear = ClearType::ThreeClear;
}

bool Ball::SingleNormalClear()
{
    if (TypeId() == BallTypeIds::Fairy) {
        ClearIce();
        return false;
    }
    if (!InMoveState())
        return false;
    // One blow takes one layer, tried in the order ice, teng, mask. A ball with one ice and one
    // mask loses the ice, then the mask, and is marked by the third blow.
    if (ClearIce() || ClearTeng() || ClearMask())
        return false;
    _canClear = ClearType::NormalClear;
    // The result says whether a normal or question ball was marked. Other special balls are marked
    // as well but return false, so false does not mean that nothing happened.
    return IsNormal() || TypeId() == BallTypeIds::Question;
}

// Marks the ball whatever layers it still has, unlike SingleNormalClear(). CheckClearLava() uses
// it on lava neighbours.
bool Ball::SingleTotalClear()
{
    if (TypeId() == BallTypeIds::Fairy || !InMoveState())
        return false;
    _canClear = ClearType::NormalClear;
    return IsNormal() || TypeId() == BallTypeIds::Question;
}

void Ball::VictoryBallClear()
{
    if (TypeId() == BallTypeIds::Fairy)
        return;
    ChainServices& services = ChainServices::Get();
    Vec3 pos = Position();
    // The type id is used directly as an effect type, so the two numberings have to agree for the
    // balls that get here.
    services.ShowEffect(static_cast<EffectType>(TypeId()), pos + Vec3{0, 0, -0.5f}, 1.0f);
    services.AddScore(ScoreType::VictoryBall, pos, 1);
    services.HideBall(*this);
    services.PlaySound(SoundType::TrailScore);
}

void Ball::CheckClearLava()
{
    Ball* sides[2] = {Preball, Nextball};
    for (Ball* n : sides)
        if (n != nullptr && n->TypeId() == BallTypeIds::Lava &&
            distanceXY(n->Position(), Position()) <= BallNeiborMinDistance)
            n->SingleTotalClear();
}

// Takes one layer and returns true if there was one. Callers treat true as the blow being used up
// and stop there; ClearTeng() and ClearMask() follow the same rule.
bool Ball::ClearIce()
{
    if (_ballData.IceNum <= 0)
        return false;
    --_ballData.IceNum;
    ChainServices& services = ChainServices::Get();
    services.ShowEffect(EffectType::SpecialBall_Ice, Position() + Vec3{0, 0, -0.5f}, 1.0f);
    services.AddScore(ScoreType::IceBall, Position(), 1);
    RefreshIceLayer();
    return true;
}

bool Ball::ClearTeng()
{
    if (_ballData.TengNum <= 0)
        return false;
    --_ballData.TengNum;
    ChainServices& services = ChainServices::Get();
    services.ShowEffect(EffectType::SpecialBall_Teng, Position() + Vec3{0, 0, -0.5f}, 1.0f);
    services.AddScore(ScoreType::TengBall, Position(), 1);
    RefreshTengLayer();
    return true;
}

bool Ball::ClearMask()
{
    if (_ballData.MaskNum <= 0)
        return false;
    --_ballData.MaskNum;
    ChainServices& services = ChainServices::Get();
    services.ShowEffect(EffectType::SpecialBall_Mask, Position() + Vec3{0, 0, -0.5f}, 0.5f);
    services.AddScore(ScoreType::MaskBall, Position(), 1);
    RefreshMaskLayer();
    return true;
}

bool Ball::ClearLightBug()
{
    if (_ballData.LightBugNum <= 0)
        return false;
    --_ballData.LightBugNum;
    RefreshLightBugLayer();
    return true;
}

void Ball::SetQuestionBallType(int ballType, bool isPre)
{
    auto colour = [ballType](Ball& b) {
        b._ballData.SetTypeId(ballType);
        b._ballData.IsNormal = true;
        if (platform::GameObject* q = b.gameObject().find("Question"))
            if (auto* sprite = q->getComponent<platform::SpriteRenderer>())
                sprite->setSprite(static_cast<const platform::Sprite*>(nullptr));
        if (b._ballRender != nullptr)
            b.applyBallMesh();
        ChainServices& services = ChainServices::Get();
        Vec3 at = b.Position() + Vec3{0, 0, -0.5f};
        services.ShowEffect(EffectType::SpecialBall_Question, at, 0.5f);
        services.AddScore(ScoreType::QuestionBall, at, 1);
        services.PlaySound(SoundType::ExploreSoul);
    };
    colour(*this);
    Ball* cur = this;
    // The colour runs in one direction through question balls that touch, each measured against
    // the one coloured before it. Three in a row all change; the first ball of another type or the
    // first gap ends the run.
    Ball* n = isPre ? Preball : Nextball;
    while (n != nullptr && n->TypeId() == BallTypeIds::Question &&
           Vec3::distance(n->Position(), cur->Position()) <= BallNeiborMinDistance) {
        colour(*n);
        cur = n;
        n = isPre ? n->Preball : n->Nextball;
    }
}

void Ball::ReleaseLightBug(Vec3 bornPos)
{
    if (BallController* controller = GetBallController())
        controller->ReleaseLightBug(TypeId(), bornPos);
}

namespace {

void setLayerSprite(platform::SpriteRenderer* render, const char* base, int count)
{
    if (render == nullptr)
        return;
    if (count <= 0) {
        render->setSprite(static_cast<const platform::Sprite*>(nullptr));
        return;
    }
    SpriteAtlasComponent* atlas = GameEntry::SpriteAtlas();
    if (atlas == nullptr)
        return;
    // "specialball_ice2": formatted in place, a show builds no string.
    char name[48];
    const int n = std::snprintf(name, sizeof name, "%s%d", base, count);
    // snprintf returns the length it wanted to write, so 48 or more means the name was cut. The
    // picture is then left as it was, as it also is for a name the atlas does not know.
    if (n <= 0 || n >= static_cast<int>(sizeof name))
        return;
    if (const platform::Sprite* sprite =
            atlas->GetBallBoard(std::string_view(name, static_cast<std::size_t>(n))))
        render->setSprite(sprite);
}

} // namespace

void Ball::RefreshIceLayer()
{
    setLayerSprite(_iceRender, "specialball_ice", IceNum());
}

void Ball::RefreshTengLayer()
{
    setLayerSprite(_tengmanRender, "specialball_teng", TengNum());
}

void Ball::RefreshMaskLayer()
{
    if (_maskRender == nullptr)
        return;
    // The mask has a single picture whatever the count, so two masks look like one, and its object
    // is switched on and off along with the sprite.
    if (MaskNum() > 0) {
        SpriteAtlasComponent* atlas = GameEntry::SpriteAtlas();
        const platform::Sprite* sprite = atlas != nullptr ? atlas->GetBallBoard("specialball_mask") : nullptr;
        if (sprite == nullptr)
            return;
        _maskRender->gameObject().setActive(true);
        _maskRender->setSprite(sprite);
    } else {
        _maskRender->gameObject().setActive(false);
        _maskRender->setSprite(static_cast<const platform::Sprite*>(nullptr));
    }
}

void Ball::RefreshLightBugLayer()
{
    if (_lightBugRoot == nullptr)
        return;
    if (LightBugNum() > 0) {
        SpriteAtlasComponent* atlas = GameEntry::SpriteAtlas();
        // One bug stands for any count above zero. The child test keeps repeated refreshes from
        // adding more, so going from 3 to 2 changes nothing on screen; at zero the bug is
        // released.
        if (atlas != nullptr && _lightBugRoot->childCount() == 0)
            if (platform::GameObject* bug = atlas->GetLightBug()) {
                bug->setParent(_lightBugRoot);
                bug->transform().setLocalPosition({});
                LightBugGlow::Tint(*bug, "lightbug_ball/Glow", TypeId());
            }
        return;
    }
    releaseMarkers(*_lightBugRoot);
}

// ---- rule marker ----

void Ball::GeneralRule(EffectRuleType ruleType)
{
    // The rule goes to the first ball from here on that is normal, has no layer or light bug and
    // carries no rule yet. If there is none, nothing happens.
    Ball* carrier = nullptr;
    for (Ball* b = this; b != nullptr; b = b->Nextball) {
        if (b->IsNormal() && b->IceNum() <= 0 && b->TengNum() <= 0 && b->MaskNum() <= 0 &&
            b->LightBugNum() <= 0 && b->_curEffectRuleType == EffectRuleType::None) {
            carrier = b;
            break;
        }
    }
    if (carrier == nullptr)
        return;
    // The requested rule holds only for this very ball. When a later one has to carry it, the
    // request is dropped and the current rule is asked for instead.
    if (carrier != this)
        ruleType = EffectRuleType::None;
    if (ruleType == EffectRuleType::None)
        ruleType = ChainServices::Get().GetCurRule();
    if (ruleType == EffectRuleType::None || carrier->_ruleRoot == nullptr)
        return;
    carrier->_curEffectRuleType = ruleType;
    carrier->_ruleExitTime = 0;
    carrier->clearRuleMarker();
    SpriteAtlasComponent* atlas = GameEntry::SpriteAtlas();
    // SkillPause gets no marker, yet its type and timer are set, so it expires in OnUpdate() like
    // the others.
    if (atlas != nullptr && ruleType != EffectRuleType::SkillPause) {
        if (platform::GameObject* marker = atlas->GetRuleEffect(ruleType)) {
            marker->setParent(carrier->_ruleRoot);
            marker->transform().setLocalPosition({});
            carrier->_ruleMarker = platform::ObjectRef::of(marker);
            carrier->_ruleAnimator = marker->getComponent<platform::Animator>();
            if (carrier->_ruleAnimator != nullptr)
                carrier->_ruleAnimator->play("start");
        }
    }
    carrier->_hasPlayReleaseAnimation = false;
}

void Ball::StartRule()
{
    if (_curEffectRuleType == EffectRuleType::None)
        return;
    BallController* controller = GetBallController();
    // While the controller's current rule is SkillPause, no other rule is started.
    if (controller == nullptr || controller->CurEffectRuleType() == EffectRuleType::SkillPause)
        return;
    controller->StartRule(_curEffectRuleType, static_cast<float>(RuleExitTime));
}

void Ball::clearRuleMarker()
{
    // The marker is looked up through the scene, so one destroyed in the meantime gives null. The
    // animator is part of the marker, so its pointer has to be dropped together with it.
    if (platform::GameObject* marker = _ruleMarker.get(gameObject().scene()))
        releaseMarker(*marker);
    _ruleMarker = {};
    _ruleAnimator = nullptr;
}
