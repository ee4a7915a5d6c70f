#pragma once
// The moving chain of one level: phases (forward, supply, stop, back), feeding balls in behind the
// tail, the fixed-step walks, where a fired ball goes in, same-colour runs and combos, knock-backs,
// the warning line, victory and defeat, the revive push-back and the chain side of the boosters.
// A reference-pool record: the game takes one per level and releases it when the level is left.
#include "platform/engine/Math.h"
#include "platform/framework/ReferencePool.h"
#include "play/Ball.h"
#include "play/BallDoubleLink.h"
#include "shell/SharedTypes.h"

#include <array>
#include <queue>
#include <utility>
#include <vector>

class IChainGame;

class BallController final : public platform::IReference
{
public:
    // The uniform scale every ball entity is shown at.
    static inline float NormalBallScale = 0.47f;

    BallController();
    ~BallController() override;
    BallController(const BallController&) = delete;
    BallController& operator=(const BallController&) = delete;

    // The live controller with that serial, or nullptr (a ball keeps the serial, not the pointer).
    static BallController* FromSerial(int serial);
    int Serial() const { return _serial; }

    // ---- game flow ----
    void Clear() override;
    void InitLvClearBall();
    void Initialize(IChainGame* game);
    void StartBallMove();
    void SetBallSpeed(int speed, float rotate);
    void SetState(TailBallState state);
    void ControllerUpdate(float elapseSeconds);
    void CheckFairyBallUpdate();
    void GamePlayRuleUpdate(float elapseSeconds);
    void GeneralRuleBall();
    void GeneralRule(EffectRuleType ruleType);
    void ControllerFixedUpdate(float elapseSeconds);
    void FairyBallFixedUpdate(float elapseSeconds);
    bool CheckGameDefeat() const;
    void DefeatFixedUpdate(float elapseSeconds);
    void CheckHideEndBalls();
    bool CheckAllBallsBeEnd() const { return _allBalls.Empty(); }
    void BallPause();
    void PreResurrection();
    bool CheckResurrectionOver() const;
    void ResurrectionToPlay();

    // ---- boosters ----
    void SkillFreeze();
    void StartMissileSkill();
    void StartHammerSkill();
    void ClearColor(int ballTypeId);
    void SelectHammerPos(platform::Vec3 screenPos);
    void StartLanMine(platform::Vec3 position);
    bool CheckClearColorOver() const { return _hasSelectColor && _hasFinishColor; }
    bool CheckHammorOver() const { return _hasSelectHammerPos && _hasFinishHammer; }
    bool HasSelectColor() const { return _hasSelectColor; }
    bool HasSelectHammerPos() const { return _hasSelectHammerPos; }
    void ClearARoundAreaBalls(platform::Vec3 center, float radius, const Ball* selfBall);

    // ---- queries ----
    // Every chain ball from the tail forward.
    std::vector<BallRef> GetVictoryAwardBalls() const;
    int GetBlueBallClearCount() const { return _ballClearDatas[1]; }
    int GetBallClearCount(int ballTypeId) const;
    platform::Vec3 GetBallPosByIndex(int index) const;
    platform::Vec3 GetPreHeadBallPos() const { return GetBallPosByIndex(1); }
    platform::Vec3 GetBallPosByType(int typeId) const;
    platform::Vec3 GetCanClearBallColorPos(int typeId) const;
    bool IsGameVictory() const;
    // GameVictory has been called for this level.
    bool HasReportedVictory() const { return _hasReportedVictory; }
    int CurBallCount() const { return _allBalls.Size(); }
    bool IsGameOver() const;
    TailBallState CurTailBallState() const { return _curTailBallState; }
    TailBallState NextTailBallState() const { return _nextTailBallState; }
    bool IsInSupplyState() const { return _curTailBallState == TailBallState::Supply; }
    bool InFreezeSkill() const { return _curEffectRuleType == EffectRuleType::SkillPause; }
    GameState CurGameState() const;
    GameHintState CurGameHint() const { return _gameHint; }
    EffectRuleType CurEffectRuleType() const { return _curEffectRuleType; }
    int CurBallSpeed() const { return _curBallSpeed; }
    float CurBallRotate() const { return _curBallRotate; }
    const BallDoubleLink& AllBalls() const { return _allBalls; }
    IChainGame* Game() const { return _surviveGame; }
    int FairyBallCount() const;
    Ball* CurGoBackBall() const { return _curGoBackBall.get(); }

    // ---- balls and shooter ----
    void HitBall(Ball& hitBall, Ball& insertBall);
    bool ClearThreeBalls(Ball& ball);
    void AddCanClearBall(int id, int combox);
    void RemoveCanClearBall(int id);
    bool IsCanClearBall(int id) const;
    // The combo number the ball carries, or -1 when it is not on the list.
    int CanClearCombox(int id) const;
    void ReleaseBallLink(int index);
    void AddBallClear(int ballTypeId);
    Ball* GetBullet();
    void RefreshBulletColor();
    void ReleaseLightBug(int ballTypeId, platform::Vec3 bornPos);
    void InitFindBugTime() { findBugTimes = 0; }
    Ball* FindBugAimBall();
    // The same pick with the caller's own search count (each light bug in flight keeps its own).
    Ball* FindBugAimBall(int& searchTimes);
    void ClearLightBugBall(Ball* ball);
    void DeleteFairyBall(Ball& ball);
    // A rule starts acting on the chain for ruleExitTime seconds.
    void StartRule(EffectRuleType ruleType, float ruleExitTime);
    // A ball of this chain is being hidden: every hold on it is let go.
    void OnBallHidden(Ball& ball);

    // ---- chain ends (kept up to date by every relink) ----
    Ball* CurTailBall = nullptr;
    Ball* CurHeadBall = nullptr;
    int HeadBallIndex = 0;

private:
    friend class BallDoubleLink;
    friend class BallControllerTestAccess;

    void AddBall();
    void deleteTailBall();
    void refreshAllBall();
    bool checkChangeToSupply();
    void checkAddFairyBall();
    void appendBall(int index, Ball& hitBall, Ball& insertBall);
    void clearIceOrMask(Ball* neighbour, Ball& insertBall);
    void findAllSameColor(Ball& ball);
    bool matchesRun(const Ball& candidate, int typeId) const;
    int needShowBalls() const;
    bool supplyFinished() const;
    void setGameHint(GameHintState hint);
    void compactFairies();
    void startRule();
    void endRule();
    void refreshGameHint();
    void hideChainBall(Ball& ball);
    void missileShoot();
    void hammerExplore();

    static constexpr int MaxBallType = 13;

    BallDoubleLink _allBalls;
    IChainGame* _surviveGame = nullptr;
    float _ruleExitTimeCount = 0;
    float _ruleExitTime = 0;
    TailBallState _curTailBallState = TailBallState::Forward;
    TailBallState _nextTailBallState = TailBallState::Forward;
    int _curBallSpeed = 0;
    float _curBallRotate = 0;
    GameHintState _gameHint = GameHintState::Normal;
    EffectRuleType _curEffectRuleType = EffectRuleType::None;
    BallRef _curGoBackBall;
    std::array<int, 7> _ballClearDatas{}; // cleared balls per colour type id 1 ... 6
    // Entity id of a ball allowed to start a match check -> the combo number it carries.
    std::vector<std::pair<int, int>> _canClearBalls;
    std::vector<Ball*> checkClearBalls;
    std::vector<Ball*> _areaBalls; // scratch of an area clear
    int findBugTimes = 0;
    std::queue<BallRef> _colorBalls;
    bool _hasSelectColor = false;
    bool _hasFinishColor = false;
    bool _hasSelectHammerPos = false;
    bool _hasFinishHammer = false;
    platform::Vec3 _hammerPos{};
    std::vector<BallRef> _fairyBalls;
    bool _walkingFairies = false;
    // The head has been past SupplyBallIndex since the last refill: a refill now is the player's.
    bool _headPastSupplyIndex = false;
    bool _hasReportedVictory = false;
    int _serial = 0;
    BallController* _nextLive = nullptr;
    static inline BallController* s_liveHead = nullptr;
};
