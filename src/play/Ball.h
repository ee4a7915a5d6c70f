#pragma once
// The marble: one entity for every ball on the board, a chain ball rolling on the rail and a ball
// held or fired by the shooter alike. It carries its record and a machine of four states (box, move,
// bullet, be-cleared). The path and speed constants every ball shares are its static fields
// (BallPathValues), which the level loading writes too.
#include "levels/BallData.h"
#include "levels/BallPathValues.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/Fsm.h"
#include "shell/Entity.h"
#include "shell/SharedTypes.h"

#include <memory>
#include <vector>

namespace platform {
class Animator;
class CircleCollider2D;
class MeshRenderer;
class Rigidbody2D;
class Scene;
class SpriteRenderer;
} // namespace platform

class Ball;
class BallController;
class BallStateBase;
class BallMoveState;

enum class BallMoveSubState : int
{
    InTail = 0,       // rolling as part of a chain part
    OutTail = 1,      // front part of a broken chain, waiting
    Combine = 2,      // front part closing backwards onto a same-colour ball behind the gap
    BulletToTail = 3, // a fired ball sliding into its slot
    FairyMove = 4,    // a fairy ball running to the hole
};

enum class BallBulletSubState : int
{
    OnShooter = 0,
    Fly = 1,
    Hide = 2,
};

// A ball held across frames. Resolves to nullptr once the ball's object is gone or the object has
// been shown again as another ball (pooling), and when the ball has been hidden.
struct BallRef
{
    platform::ObjectRef object;
    int id = 0;
    const platform::Scene* scene = nullptr;

    static BallRef of(const Ball* ball);
    Ball* get() const;
    bool refersTo(const Ball* ball) const;
    explicit operator bool() const { return object.id != 0; }

private:
    Ball* ball_ = nullptr; // used only while the object is alive and still shows this ball
};

class Ball : public Entity, public BallPathValues
{
public:
    // Setting that adds a distinct symbol to each colour ball.
    static constexpr const char* ColorBlindSetting = "Setting.ColorBlind";
    Ball();
    ~Ball() override;

    // ---- entity lifecycle ----
    void OnPrebuild() override;
    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, void* userData) override;
    // A fired ball's first contact, as a collision or (trigger colliders) a trigger.
    void onCollisionEnter2D(const platform::Collision2D& collision) override;
    void onTriggerEnter2D(platform::Collider2D& other) override;
    void onDestroy() override;

    // ---- record ----
    // The entity id (the record's id: EntityExtension gives both the same serial).
    int BallId() const { return _ballData.Id(); }
    int TypeId() const { return _ballData.TypeId(); }
    bool IsNormal() const { return _ballData.IsNormal; }
    int IceNum() const { return _ballData.IceNum; }
    void SetIceNum(int n) { _ballData.IceNum = n; }
    int TengNum() const { return _ballData.TengNum; }
    void SetTengNum(int n) { _ballData.TengNum = n; }
    int MaskNum() const { return _ballData.MaskNum; }
    void SetMaskNum(int n) { _ballData.MaskNum = n; }
    int LightBugNum() const { return _ballData.LightBugNum; }
    void SetLightBugNum(int n) { _ballData.LightBugNum = n; }
    const BallData& GetBallData() const { return _ballData; }
    bool IsShown() const { return _isShown; }

    BallController* GetBallController() const;
    void SetBallController(BallController* controller);

    // ---- state changes ----
    // Joins the chain behind the tail standing at tailBallIndex (-1: no chain yet).
    void ChangeBoxStateToTrailMove(int tailBallIndex);
    // The shooter takes the ball.
    void ChangeStateToBullet();
    void Shoot(platform::Vec3 shootDir);
    void PlayShowBulletAnimation(platform::Vec3 shootDir);
    void ShowOrHideBallRenderer(bool show);
    // Turns the ball into a normal ball of that colour.
    void ChangType(int typeId);
    // A fired ball that the controller inserted: it slides into its slot.
    void ChangeStateToTrailMove();
    // A fired ball used up on a special ball.
    void ChangeBulletToClear();
    void SetCurMoveState(BallMoveSubState subState);
    BallMoveSubState GetCurMoveSubState() const;
    bool InBoxState() const;
    bool InMoveState() const;
    bool InBulletState() const;
    bool InBeClearedState() const;
    BallBulletSubState GetBulletSubState() const;
    // The move state (its working values and flags), or nullptr outside it.
    const BallMoveState* GetMoveState() const;

    // ---- fixed-step walks: each visits this ball and then every ball ahead through Nextball ----
    void RefreshBallState();
    // stopAt (when given) ends the walk before that ball.
    void BallFixedUpdate(float elapseSeconds, int speed, float rotate, const Ball* stopAt = nullptr);
    void CheckInsertClear();
    // Ends at the first ball that actually leaves: at most one marked ball per walk.
    void ClearAllMarkAsClear();

    // Exactly BallRadiusIndex ahead of Preball, moved there at once, InTail.
    void ResetPosition();
    // Knock-back of the touching group this ball belongs to.
    void SetCurBallInertiaIndex(int gobackIndex, int gobackSpeed);
    Ball* GetGoBackWaitBall();
    bool CheckBallClear();
    bool CheckCanSameColorClear(int ballTypeId) const;
    void RemoveCanClearBall();
    void HideBullet();
    void GeneralEnergy();
    // A fairy ball at the hole: it leaves and the controller drops it.
    void FairyBallToEnd();

    // ---- clears (covers and special balls) ----
    ClearType CanClear() const { return _canClear; }
    void SetCanClear(ClearType clearType) { _canClear = clearType; }
    // Leaves the chain when marked; true when it left.
    bool CheckClearBall();
    void ClearThreeBall();
    bool SingleNormalClear();
    bool SingleTotalClear();
    void VictoryBallClear();
    void CheckClearLava();
    bool ClearIce();
    bool ClearTeng();
    bool ClearMask();
    bool ClearLightBug();
    void SetQuestionBallType(int ballType, bool isPre);
    void ReleaseLightBug(platform::Vec3 bornPos);
    void RefreshIceLayer();
    void RefreshTengLayer();
    void RefreshMaskLayer();
    void RefreshLightBugLayer();

    // ---- chain rule marker ----
    void GeneralRule(EffectRuleType ruleType);
    void StartRule();
    EffectRuleType CurEffectRuleType() const { return _curEffectRuleType; }

    // ---- drawing and physics helpers used by the states ----
    void SetColliderEnabled(bool on);
    bool ColliderEnabled() const;
    // Rolls the visible sphere about -axis by degrees.
    void RollSphere(platform::Vec3 axis, float degrees);
    platform::Vec3 Position() const;
    void SetPosition(platform::Vec3 position);
    platform::Rigidbody2D* BallRigidbody() const { return _ballRigidbody2D; }

    // The ball a fired ball hit (nullptr once it has left the chain).
    Ball* RotateAroundBall() const;
    void SetRotateAroundBall(Ball* ball);

    // ---- chain fields ----
    Ball* Preball = nullptr;  // neighbour behind (toward the rail start)
    Ball* Nextball = nullptr; // neighbour ahead (toward the hole)
    bool IsTail = false;
    int BallIndex = 0; // position in the chain list, 0 = rear-most
    int CurPosSpeed = 0;
    int CurPosIndex = 0;
    float CurRotateSpeed = 0;
    float CurLerpMoveSpeed = 0;
    platform::Vec3 BallMoveDirection{};
    platform::Vec3 RotateAroundStartPoint{};
    float RotateAroundLerpCount = 0;
    int InertiaIndex = 0;
    int InertiaSpeed = 0;
    bool IsLightBugAim = false;

private:
    friend class BallStateBase;
    friend class BallBoxState;
    friend class BallMoveState;
    friend class BallBulletState;
    friend class BallBeClearedState;

    BallStateBase* currentState() const;
    void findChildren();
    void hitCollider(platform::Collider2D& other);
    void applyBallMesh();
    void applyColourSymbol();
    void destroyBulletTail();
    // The atlas's markers (trail, light bug, rule) go back to it.
    void releaseMarker(platform::GameObject& marker);
    void releaseMarkers(platform::GameObject& root);
    void resetChainFields();
    void makeMachine();
    void neighborBeCleared(Ball* preball, Ball* nextball, int clearedTypeId, ClearType clearType);
    void clearRuleMarker();

    std::unique_ptr<platform::Fsm<Ball>> _ballFSM;
    platform::CircleCollider2D* _ballCollider = nullptr;
    platform::Rigidbody2D* _ballRigidbody2D = nullptr;
    int _ballControllerSerial = 0;
    BallData _ballData;
    bool _hasCollider = false;
    bool _isShown = false;
    platform::Transform* _ballTransform = nullptr;
    platform::MeshRenderer* _ballRender = nullptr;
    platform::SpriteRenderer* _symbolRender = nullptr; // the colour's symbol for colour-blind players
    platform::SpriteRenderer* _iceRender = nullptr;
    platform::SpriteRenderer* _tengmanRender = nullptr;
    platform::SpriteRenderer* _maskRender = nullptr;
    platform::GameObject* _lightBugRoot = nullptr;
    platform::GameObject* _bulletTailRoot = nullptr;
    platform::GameObject* _ruleRoot = nullptr;
    platform::Animator* _ballAnimator = nullptr;
    BallRef _rotateAroundBall;
    ClearType _canClear = ClearType::None;
    EffectRuleType _curEffectRuleType = EffectRuleType::None;
    float _ruleExitTime = 0;
    platform::Animator* _ruleAnimator = nullptr;
    platform::ObjectRef _ruleMarker;
    bool _hasPlayReleaseAnimation = false;
};
