#pragma once
// The one game: runs one level at a time as a state machine over GameState (load the level, the
// chain and the rail, focus the camera, bring the shooter in, roll the chain in, play, boosters,
// victory and defeat with their award sequences, retry and revive). It owns the bullet pipeline
// (balls created ahead for the shooter) and the queue of chain balls still waiting to enter the
// rail, and drives the level's chain controller.
#include "platform/engine/Math.h"
#include "platform/engine/RingQueue.h"
#include "platform/framework/EventBus.h"
#include "play/Ball.h"
#include "play/IChainGame.h"
#include "shell/GameBase.h"
#include "shell/SharedTypes.h"

#include <deque>
#include <memory>
#include <optional>
#include <stack>
#include <string_view>
#include <vector>

class BallController;
class BallData;
class DRResurrection;
struct FirstGuideParams;
class GameOverParams;
class IGameFormView;
class Shooter;
struct LevelConfig;

class SurvivalGame final : public GameBase, public IChainGame
{
public:
    // Victory trail: one award every VictoryAwardInterval seconds, the screen VictoryFormDelay
    // seconds after the last one.
    static constexpr float VictoryAwardInterval = 0.05f;
    static constexpr float VictoryFormDelay = 0.8f;
    static constexpr int InitBulletCount = 5;
    // Survive mode asks for more chain balls once this many or fewer are queued.
    static constexpr int TimeBallsReserve = 15;
    // Entity priority of everything the flow shows.
    static constexpr int ShowPriority = 80;

    SurvivalGame();
    ~SurvivalGame() override;
    SurvivalGame(const SurvivalGame&) = delete;
    SurvivalGame& operator=(const SurvivalGame&) = delete;

    // ---- the main procedure ----
    GameMode GetGameMode() const override { return GameMode::Survival; }
    void Initialize() override;
    void Shutdown() override;
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void FixedUpdate(float elapseSeconds) override;

    // ---- screens, the chain and other parts ----
    void SetState(GameState state);
    void NextLevel();
    // A new attempt of the same level (the defeat screen restarts the target and spends a life).
    void Retry();
    // Pushes the chain back and plays on. Only once per lost chain: false (nothing changes) outside
    // a defeat, after the defeat was confirmed, or when a revive is already on its way.
    bool Resurrection();
    // The player declined to revive: the chain runs into the hole.
    void ConfirmDefeat();
    // The level's goal is met. Acts once per level, and only while the level is being played.
    void GameVictory() override;
    // Game speed 0, unless a first-time guide is active.
    // Pause holds the game still under the caller's name (PauseOwners); only the last holder to
    // let go resumes it. The unnamed forms hold under the game's own name.
    void Pause();
    void EndPause(bool isClickUI);
    void Pause(std::string_view owner);
    void EndPause(std::string_view owner);
    // A quoted name is a name, not the click flag of EndPause(bool).
    void Pause(const char* owner) { Pause(std::string_view(owner)); }
    void EndPause(const char* owner) { EndPause(std::string_view(owner)); }
    static constexpr std::string_view PauseOwnerGame = "SurvivalGame";
    void RetrunToMenu(bool showStar, bool showAds, int gameStars);
    // The loading screen has closed: the level may start.
    void HasCloseLoading();
    void EnableInput();
    void DisableInput();

    // ---- chain ball supply and bullet pipeline ----
    Ball* GetMoveBall() override;
    void BackMoveBall(const BallData& ballData) override;
    bool HasBallsComingBack() const override { return !_pendingBackBalls.empty(); }
    Ball* GetBullet(const std::vector<int>& colors) override;
    void CheckRefreshBullets(const std::vector<int>& colors) override;
    void AddHasShowBallsCount() override { ++HasShowBallsCount; }

    // ---- boosters ----
    // A booster's pop-up may open now: in play, no booster running, the tail not supplying and the
    // chain not frozen.
    bool CanShowSkillPop() const;
    // Freeze, missile or hammer: false (and nothing changes) when CanShowSkillPop is false.
    bool PreSkill(SkillType skillType);
    // The freeze pop-up's confirm button.
    void DoInSkill();
    // Refused during a guide and once a hammer or missile has its target.
    bool CanCancelSkill() const;
    bool CancelSkill();
    // The booster has done its work: one of its item is spent.
    void EndSkill();
    // A hammer or missile waits for the player to tap its target.
    bool IsWaitingSkillTarget() const;
    void onSkillClick(platform::Vec2 screenPoint);
    // The chain ball under a screen point, or nullptr.
    Ball* PickSkillBall(platform::Vec2 screenPoint) const;
    void EnterMineSkill(platform::Vec3 position);
    void EnergyShoot();
    void ShowBomb();
    void UseSkill(SkillType skillType);

    // ---- first-time guides ----
    static constexpr std::string_view PauseOwnerGuide = "FirstGuideForm";
    // Real seconds the bird guide waits for a bird a touch can reach before it shows without one.
    static constexpr float BirdGuideLongestWait = 20;
    // Each frame of play: shows the waiting guide when its moment has come.
    void checkFirstGuide(float elapseSeconds, float realElapseSeconds);
    // The guide screen has closed: the taught action, and the follow-up guide if any.
    void EndFirstGuide(FirstGuideType type);
    // Fires the shooter toward the first touch (the mouse without one).
    void shootTouchPoint();
    platform::Vec2 getBallScreenPos(int index) const;
    platform::Vec2 getScreenPreHeadBall() const { return getBallScreenPos(1); }
    // The booster running now was pressed by a walkthrough: it costs nothing.
    bool IsGuideSkill() const { return _guideSkillFree; }

    // ---- forwarded to the in-game screen when it is open ----
    void PlayGameAnimation(GameHintState gameHintState) override;
    void LightGameTarget(bool isLight);
    void LightPlaySkill(bool isLight);

    // ---- read-only ----
    GameState CurGameState() const override { return _curGameState; }
    GameState NextGameState() const { return _nextGameState; }
    const std::vector<SkillType>& PreGameSkill() const { return _preGameSkill; }
    SkillType CurInGameSkill() const { return _curInGameSkill; }
    // The revive price row for the current revive count, or nullptr without the table.
    const DRResurrection* ResurrectionData() const;
    int ResurrectionTimes() const { return _resurrectionTimes; }
    int PopNum() const override;
    bool IsInFreezeSkill() const;
    float GameTime() const { return _gamePlayTime; }
    bool IsTimeOut() const { return _gamePlayTime >= _timeOutValue; }
    TailBallState CurTailBallState() const;
    int CurBallCount() const;
    int NeedShowBallsCount() const override { return static_cast<int>(_needShowBalls.size()); }
    // A guide is on screen. A guide still waiting for its moment blocks nothing.
    bool IsInGuide() const;
    FirstGuideType WaitingGuideType() const { return _firstGuideType; }
    FirstGuideType NextGuideType() const { return _nextGuideType; }
    ::TargetType CurTargetType() const override { return TargetType; }
    bool IsGameOver() const override { return GameOver; }
    bool HasCloseLoadingFlag() const { return _hasCloseLoading; }
    bool ConfirmedDefeat() const { return _confirmDefeat; }
    bool HasShowVictoryForm() const { return _hasShowVictoryForm; }
    bool HasShowDefeatForm() const { return _hasShowDefeatForm; }
    const std::vector<int>& BallColors() const { return _ballColors; }
    const std::deque<int>& PrepareBullets() const { return _prepareBullets; }
    int ReadyBulletCount() const { return static_cast<int>(_bulletBalls.size()); }
    int VictoryAwardStepsLeft() const;
    const LevelConfig* CurLevelData() const { return _curLevelData; }

    BallController* Controller() const { return _ballController; }
    // The shooter entity of the level, or nullptr.
    Shooter* GetShooter() const;
    // The screen rectangle the shooter and both its bullets cover, whichever way it aims (empty
    // without a shooter).
    platform::Rect ShooterScreenRect() const;
    // The open in-game screen, or nullptr.
    IGameFormView* GameForm() const;

    // ---- public fields ----
    int PopIndex = 0;
    ::TargetType TargetType = ::TargetType::ClearAll;
    int HasShowBallsCount = 0;
    int MaxShowBallsCount = 0;

    // Parses a level's customShootballs text: the integers between the vertical bars, in order.
    static std::deque<int> ParsePrepareBullets(const std::string& customShootballs);

private:
    // ---- states ----
    void requestState(GameState state);
    void enterState(GameState state, GameState previous);
    void updateState(GameState state, float elapseSeconds);
    void enterReleaseData();
    void enterLoadLevel();
    void enterLoadBalls();
    void enterLoadTrail();
    void enterVictory();
    void leaveLevel(bool closeGameForm);
    void updateVictory(float elapseSeconds);
    void updateDefeat();
    void updatePlay(float elapseSeconds);
    void stopSkillInput();
    void takePreGameSkills();
    void preloadPools();
    // The drawn path readied for play once the pools and camera stand: the floating scores' fonts
    // and digits, the bursts' sprites, and the pictures the level draws held until it ends.
    void prepareDrawing();
    void openVictoryForm();
    void clearLevelData();
    void releaseController();
    void checkReleaseDone();

    // ---- entities ----
    // A ball entity; covers (when given) copies its cover counts. Returns the entity id or 0.
    int showBall(int typeId, bool isTrailBall, float speed, platform::Vec3 bornPos, const BallData* covers);
    void initBullets();
    // Chain balls handed over by the level component (entity ids, the first ball on top).
    void queueBalls(std::stack<int, std::vector<int>>& stack); // a level's BallStack

    // ---- event handlers ----
    void onOpenGameForm(void* sender, platform::GameEventArgs& e);
    void onHideEntityComplete(void* sender, platform::GameEventArgs& e);
    void onTrailEntityShown(void* sender, platform::GameEventArgs& e);
    void onBulletShown(void* sender, platform::GameEventArgs& e);
    void listen(int eventId, bool on, bool& flag,
                void (SurvivalGame::*handler)(void*, platform::GameEventArgs&));

    // ---- input handlers ----
    void shoot(platform::Vec2 screenPos);
    void rotate(platform::Vec2 screenPos);
    void changeBullet();
    void changeSeat(platform::Vec2 seatPos);

    int drawColor(const std::vector<int>& colors) const;

    // ---- first-time guides ----
    void chooseFirstGuide();
    void showFirstGuide();
    void dropFirstGuide();
    void closeGuideForm();
    platform::Vec2 touchPoint() const;
    platform::Vec2 worldToScreen(platform::Vec3 world) const;
    // A ball of `typeId` (0: any) first, then the one `index` places behind the head.
    platform::Vec2 guideBallScreenPos(int index, bool missileTarget, EffectRuleType rule, int typeId) const;
    // Whether the guide can point at that ball: on screen, clear of the interface, hit by a touch
    // there (and for the missile one it may take); `out` is its screen point.
    bool guideCanReach(const Ball* ball, bool missileTarget, platform::Vec2& out) const;
    // The ball of that type nearest the hole that a guide can point at.
    bool reachableGuideBall(int typeId, platform::Vec2& out) const;

    BallController* _ballController = nullptr;
    GameState _curGameState = GameState::None;
    GameState _nextGameState = GameState::None;
    std::optional<int> _gameFormSerialId;
    std::optional<int> _shooterId;
    int _needLoadEntityCount = 0;
    platform::RingQueue<BallRef> _needShowBalls; // refilled by every timed batch
    const LevelConfig* _curLevelData = nullptr;
    int _curLevelId = 0;
    bool _hasInitGame = false;
    bool _hasReleaseData = false;
    bool _hasLoadLevel = false;
    bool _hasLoadTrail = false;
    bool _hasLoadBalls = false;
    bool _hasCloseLoading = false;
    std::deque<int> _victoryAwardPointIndex;
    std::deque<BallRef> _victoryAwardBalls;
    bool _hasShowVictoryForm = false;
    float _victoryAwardCount = 0;
    bool _confirmDefeat = false;
    bool _hasShowDefeatForm = false;
    float _generalRuleCount = 0;
    float _generalRuleTime = 12;
    std::vector<SkillType> _preGameSkill;
    SkillType _curInGameSkill = SkillType::None;
    int _resurrectionTimes = 1;
    float _targetCameraOrtho = 9.5f;
    std::vector<int> _ballColors;
    float _gamePlayTime = 0;
    float _timeOutValue = 0;
    float _secondCount = 0;
    std::optional<int> _stoneRollId;
    platform::RingQueue<BallRef> _bulletBalls;
    std::deque<int> _prepareBullets;
    std::optional<int> _skillLandMineId;
    FirstGuideType _firstGuideType = FirstGuideType::None;
    FirstGuideType _nextGuideType = FirstGuideType::None;
    bool _isBombGuide = false;
    bool _isCollectGuide = false;
    float _guideDelayCount = 0;
    bool _hasEnoughEnergy = false;
    bool _hasGeneralRule = false;
    float _nextGuideCount = 0;
    float _nextGuideDelay = 0;
    bool _guideSkillFree = false;
    float _realElapseSeconds = 0;
    std::optional<int> _guideFormSerialId;
    std::unique_ptr<FirstGuideParams> _guideParams;

    // Once per level: the victory has been taken.
    bool _hasGameVictory = false;
    // Chain balls pushed back off the rail start, being shown again (entity ids, oldest first).
    std::vector<int> _pendingBackBalls;
    // Survive mode: a request for more chain balls is outstanding.
    bool _waitingTimeBalls = false;
    // The level's pending GetBalls/GetTimeBalls callbacks carry this; a stale one is ignored.
    int _levelSerial = 0;
    GameOverParams* _gameOverParams = nullptr;
    bool _inputEnabled = false;
    bool _listenFormOpen = false;
    bool _listenHide = false;
    bool _listenTrail = false;
    bool _listenBullet = false;
};
