#pragma once
// Owns the game's levels: loads every level and rail file at start-up, answers questions about a
// level, records a won level, keeps the ball lists of prepared levels and prepares a level's balls
// as entities ahead of the game (LoadBalls, GetBalls, GetTimeBalls).
//
// Preparing balls runs as step routines on the framework's scheduler: the balls are shown one per
// completed show, in chain order. A preparation takes only the entities it asked for (by entity id
// and record), and whatever a level left over (a dropped preparation, an unclaimed timed reserve) is
// dropped before the entity ids start again, so a pooled ball is never handed out twice.
#include "levels/LevelBallLists.h"
#include "levels/LevelCatalog.h"
#include "levels/PassLevelRules.h"
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/RoutineScheduler.h"
#include "shell/SharedTypes.h"

#include <deque>
#include <functional>
#include <memory>
#include <stack>
#include <string>
#include <vector>

namespace platform {
class GameEventArgs;
}

// Ball entity ids, the first chain ball on top.
// On a vector, kept by the level between timed batches: a batch handed over allocates nothing.
using BallStack = std::stack<int, std::vector<int>>;
// The stack is the level's: the callback takes what it needs (popping) during the call.
using LoadBallsCallback = std::function<void(BallStack& balls)>;

enum class LoadLvState : int
{
    None = 0,
    Loading = 1,
    Loaded = 2,
};

class ILevelPassRecorder;

class LevelComponent : public platform::FrameworkComponent
{
public:
    // Start-up: asks the resource module for levels 1..MaxLevel and rails 1..MaxRail and fires
    // LoadLevelCompleteArgs once every request has answered; files that cannot be used are logged
    // with their reason and left out.
    void InitLevelData();

    int MaxLevel = 0;
    bool IsOpenCurLevel = false;
    int MaxRail = LevelCatalog::DefaultMaxRail;
    int CurLevelId = 1;
    int PassedLevelId() const;

    // The level's configuration; none for a level that did not load.
    const LevelConfig* LoadLevelData(int level) const;
    const LevelConfig* LoadCurLevelData() const { return LoadLevelData(CurLevelId); }
    // The rail with that id, or rail 1 when there is none.
    const RailConfig* GetRailConfig(int railId) const { return _catalog.GetRailConfig(railId); }
    bool IsDifficult(int lv) const { return _catalog.IsDifficult(lv); }
    int GetLvMode(int level) const { return _catalog.GetLvMode(level); }
    TargetType GetCurLvTarget() const { return static_cast<TargetType>(GetLvMode(CurLevelId)); }
    // lv = -1 means the current level.
    int GetLvModeArgs(int lv = -1) const { return _catalog.GetLvModeArgs(lv == -1 ? CurLevelId : lv); }
    void GetCollectData(std::vector<int>& birds, std::vector<int>& fairy, int lv = -1) const
    {
        _catalog.GetCollectData(birds, fairy, lv == -1 ? CurLevelId : lv);
    }
    // Records a won level with its stars; the newest unlocked level unlocks the next one.
    // What the last won level is worth to the daily tasks (which lie above the levels).
    const PassLevelDecision& LastPassDecision() const { return _lastPassDecision; }
    void PassLevel(int star);
    // Told of each newest level passed (analytics); nullptr for none.
    void SetPassLevelRecorder(ILevelPassRecorder* recorder) { _passLevelRecorder = recorder; }
    bool IsPassedAllLevel() const { return CurLevelId >= MaxLevel; }

    // Starts preparing level lv's balls unless they are being prepared or ready already. The menu
    // calls it with PassedLevelId whenever it opens.
    void LoadBalls(int lv);
    // The prepared balls belong to CurLevelId: the game keeps them instead of hiding everything.
    bool CheckHasLoadedBalls() const
    {
        return _loadBallState != LoadLvState::None && _loadLvId == CurLevelId;
    }
    // Hands level lv's balls to the callback, preparing them first if needed; useSkill mixes the five
    // trail bombs into the chain (the time bomb booster). Then starts the timed-mode reserve.
    void GetBalls(int lv, bool useSkill, LoadBallsCallback loadFinishCallback);
    // Hands the next batch of the timed-mode reserve (its top is the first ball of the level's
    // template) once it is ready, then starts the next batch.
    void GetTimeBalls(LoadBallsCallback loadFinishCallBack);

    LoadLvState LoadBallState() const { return _loadBallState; }
    LoadLvState LoadTimeBallsState() const { return _loadTimeBallsState; }
    int LoadLvId() const { return _loadLvId; }
    // The random sources the chain generator draws from; none restores the engine's generator.
    void SetBallRandomSources(IBallRandomSource* engine, IBallRandomSource* shared);
    // Reads every level and rail file of a folder at once (tools and tests), as InitLevelData would.
    void LoadConfigFolder(const std::string& folder, int maxLevel,
                          int maxRail = LevelCatalog::DefaultMaxRail);

    // Stops the preparation's routines and listeners (the registry calls it before the components go).
    void Shutdown() override;

    const LevelCatalog& Catalog() const { return _catalog; }
    LevelBallLists& BallLists() { return _ballLists; }
    bool IsLoadComplete() const { return _loadComplete; }

private:
    ILevelPassRecorder* _passLevelRecorder = nullptr;
    // A ball this component showed: its entity id and the record it was shown with.
    struct PreparedBall
    {
        int Id = 0;
        std::shared_ptr<BallData> Data;
    };

    void onLoaded();

    static platform::Routine prepareRoutine(LevelComponent* self, int lv);
    static platform::Routine getBallsRoutine(LevelComponent* self, int lv, bool useSkill,
                                             LoadBallsCallback callback);
    static platform::Routine getTimeBallsRoutine(LevelComponent* self, LoadBallsCallback callback);
    platform::RoutineId startRoutine(platform::Routine routine);
    void stopRoutine(platform::RoutineId& id);
    bool entityManagerEmpty() const;

    void startPreparation(int lv);
    void beginPreparation(int lv);
    void showNextBall();
    // Forgets the preparation; with hideOwn its balls (shown or still loading) are hidden first.
    void dropPreparation(bool hideOwn);
    BallStack getResult(bool useSkill);
    void onShowBallSuccess(void* sender, platform::GameEventArgs& e);
    void onShowBallFailure(void* sender, platform::GameEventArgs& e);
    void listenForBalls(bool on);

    void loadTimeModeballs();
    void showNextTimeBall();
    void dropTimeReserve();
    void onShowTimeBallSuccess(void* sender, platform::GameEventArgs& e);
    void listenForTimeBalls(bool on);

    // True while `ball` still names the entity this component showed with that record.
    bool isOwnShownBall(const PreparedBall& ball) const;
    void hideOwn(const PreparedBall& ball) const;
    std::vector<BallData> levelBallDatas(const LevelConfig& config, int lv);

    LevelCatalog _catalog;
    LevelBallLists _ballLists;
    LoadLvState _loadBallState = LoadLvState::None;
    LoadLvState _loadTimeBallsState = LoadLvState::None;
    int _loadLvId = 0;
    bool _loadComplete = false;
    PassLevelDecision _lastPassDecision;

    std::deque<std::shared_ptr<BallData>> _pendingBalls;
    PreparedBall _showingBall; // the one show under way
    std::vector<PreparedBall> _loadedBalls;
    std::vector<PreparedBall> _loadedBombs;
    bool _listeningBalls = false;

    std::vector<std::shared_ptr<BallData>> _pendingTimeBalls; // a stack: the last template ball on top
    PreparedBall _showingTimeBall;
    std::vector<PreparedBall> _timeBallsResult; // a stack: the first template ball ends on top
    BallStack _timeBallStack;                   // the batch handed over
    void prepareTimedBatches();
    bool _listeningTimeBalls = false;

    platform::RoutineId _prepareRoutineId = 0;
    platform::RoutineId _getBallsRoutineId = 0;
    platform::RoutineId _getTimeBallsRoutineId = 0;
    IBallRandomSource* _engineRandom = nullptr;
    IBallRandomSource* _sharedRandom = nullptr;
};
