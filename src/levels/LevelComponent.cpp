/*
 * Loads the level and rail configurations through the resource module and turns a level's ball
 * list into shown entities. LoadBalls starts a routine that waits until no entity is left, builds
 * the list and shows the first ball; each show event then brings on the next, so one ball is under
 * way at a time. GetBalls waits for that preparation, or replaces it when another level is wanted,
 * and hands the entity ids over as a stack. For a timed level it then starts a reserve batch,
 * which GetTimeBalls hands out and refills. Two load states tell the waiting routines when a chain
 * or a batch is ready.
 */
#include "levels/LevelComponent.h"

#include "levels/BallData.h"
#include "levels/ILevelPassRecorder.h"

#include "levels/AreaComponent.h"
#include "levels/BallPathValues.h"
#include "levels/PassLevelRules.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ResourceComponent.h"
#include "shell/AssetUtility.h"
#include "shell/Entity.h"
#include "shell/EntityExtension.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/PooledRecordAllocator.h"
#include "shell/UserDataComponent.h"

namespace {

constexpr int kTimeLevelMode = 2;

// The balls' logic name: the preparation takes only entities made with it.
constexpr std::string_view kBallLogic = "Ball";

// One static source serves all callers, so a later call continues the sequence instead of
// repeating it, while the fixed seed gives each run of the program the same sequence.
IBallRandomSource& fallbackRandom()
{
    static SeededBallRandomSource source(0x5eed0003u);
    return source;
}

// Analytics hears of a passed level through the recorder the composition root installs; tasks once
// their component publishes the operation.
struct PassLevelProgress
{
    // With no recorder installed, a passed level is simply not recorded.
    ILevelPassRecorder* recorder = nullptr;
    void AddTaskProgress(int, int) {}
    void RecordPassLevel(int lvId)
    {
        if (recorder != nullptr)
            recorder->RecordPassLevel(lvId);
    }
};

} // namespace

int LevelComponent::PassedLevelId() const
{
    return GameEntry::UserData() ? GameEntry::UserData()->GetCurPassexMaxId() : 1;
}

// MaxLevel and CurLevelId keep their present values when the area or user data component is
// absent.
void LevelComponent::InitLevelData()
{
    if (GameEntry::Area())
        MaxLevel = GameEntry::Area()->GetGameMaxLevel();
    if (GameEntry::UserData())
        CurLevelId = GameEntry::UserData()->GetCurLevel();
    _loadComplete = false;
    // The expected counts must be set before the first request, so that an answer arriving early
    // is counted against this load.
    _catalog.BeginLoad(MaxLevel, MaxRail);
    platform::ResourceComponent* resources = GameEntry::Resource();
    if (!resources) {
        platform::logLine("LevelComponent: no resource module, no level can load");
        // Leaves _loadComplete false, so no completion event is fired in this case.
        return;
    }
    auto request = [&](const std::string& asset, int n, bool level) {
        platform::LoadAssetCallbacks callbacks;
        // The number and the kind are captured by value because the callback outlives the loop
        // turn that made it; this component must still exist when the answer comes.
        callbacks.success = [this, n, level](const std::string&, const std::string& data, float, void*) {
            if (level)
                _catalog.OnLevelLoaded(n, data, LevelCatalog::LevelFileName(n));
            else
                _catalog.OnRailLoaded(n, data, LevelCatalog::RailFileName(n));
            onLoaded();
        };
        // A failure is passed on as an answer too, otherwise one lost file would hold up
        // completion. The asset name stands in when the error text is empty.
        callbacks.failure = [this, n, level](const std::string& name, platform::LoadResourceStatus,
                                             const std::string& error, void*) {
            if (level)
                _catalog.OnLevelLoadFailed(n, error.empty() ? name : error, LevelCatalog::LevelFileName(n));
            else
                _catalog.OnRailLoadFailed(n, error.empty() ? name : error, LevelCatalog::RailFileName(n));
            onLoaded();
        };
        resources->LoadAsset(asset, 100, std::move(callbacks), this);
    };
    for (int n = 1; n <= MaxLevel; ++n)
        request(AssetUtility::GetLevelConfig(n), n, true);
    for (int n = 1; n <= MaxRail; ++n)
        request(AssetUtility::GetRailConfig(n), n, false);
    onLoaded(); // nothing to wait for when there are no levels and no rails
}

// Runs after each answer and does its work only once per load, when the last one is in.
void LevelComponent::onLoaded()
{
    if (_loadComplete || !_catalog.IsLoadComplete())
        return;
    _catalog.FinishLoad();
    for (const ContentProblem& p : _catalog.Problems())
        platform::logLine("level data: " + p.Text());
    // Set before the event fires, so a handler that leads back here stops at the check above.
    _loadComplete = true;
    if (GameEntry::Event())
        GameEntry::Event()->Fire(this, LoadLevelCompleteArgs::Create());
}

const LevelConfig* LevelComponent::LoadLevelData(int level) const
{
    return _catalog.FindLevel(level);
}

// The rules work on values read before Apply is given the user data. The decision then sets the
// next current level; without user data nothing changes, the last decision included.
void LevelComponent::PassLevel(int star)
{
    UserDataComponent* user = GameEntry::UserData();
    if (!user)
        return;
    PassLevelState state{CurLevelId, user->GetCurPassexMaxId(), MaxLevel, IsDifficult(CurLevelId)};
    PassLevelProgress progress{_passLevelRecorder};
    const PassLevelDecision d = PassLevelRules::Apply(state, star, *user, progress);
    _lastPassDecision = d;
    IsOpenCurLevel = d.UnlocksNext;
    CurLevelId = d.NextCurLevelId;
}

// Finishes the load in one call and fires no LoadLevelCompleteArgs, so callers must not wait for
// that event.
void LevelComponent::LoadConfigFolder(const std::string& folder, int maxLevel, int maxRail)
{
    MaxLevel = maxLevel;
    MaxRail = maxRail;
    _catalog.LoadFolder(folder, maxLevel, maxRail);
    _loadComplete = true;
}

// Only the pointers are kept, so the sources must stay alive while balls are being prepared. A
// null one is replaced by levelBallDatas each time a list is asked for.
void LevelComponent::SetBallRandomSources(IBallRandomSource* engine, IBallRandomSource* shared)
{
    _engineRandom = engine;
    _sharedRandom = shared;
}

// ---- ball preparation ----

platform::RoutineId LevelComponent::startRoutine(platform::Routine routine)
{
    platform::BaseComponent* base = GameEntry::Base();
    // 0 stands for no routine, and stopRoutine skips it.
    if (base == nullptr)
        return 0;
    return base->StartRoutine(std::move(routine), gameObject().id());
}

// Clears the caller's id as well, so stopping twice does nothing. The routines here clear their
// own id once their waiting is over.
void LevelComponent::stopRoutine(platform::RoutineId& id)
{
    if (id != 0)
        if (platform::BaseComponent* base = GameEntry::Base())
            base->StopRoutine(id);
    id = 0;
}

// Entities still loading count as well, since they would otherwise turn up after the ids have
// started again. A missing entity manager counts as empty.
bool LevelComponent::entityManagerEmpty() const
{
    const platform::EntityComponent* entities = GameEntry::Entity();
    return entities == nullptr || (entities->EntityCount() == 0 && entities->LoadingEntityCount() == 0);
}

void LevelComponent::LoadBalls(int lv)
{
    // A level already in preparation, or ready and not yet handed out, is kept. _loadLvId is set
    // only in beginPreparation, so a repeated call before that restarts the wait.
    if (lv == _loadLvId)
        return;
    dropPreparation(true);
    startPreparation(lv);
}

void LevelComponent::startPreparation(int lv)
{
    stopRoutine(_prepareRoutineId);
    if (GameEntry::Base() == nullptr || GameEntry::Entity() == nullptr) {
        platform::logf("LevelComponent: no entity manager or scheduler; level %d's balls are not prepared",
                       lv);
        return;
    }
    _prepareRoutineId = startRoutine(prepareRoutine(this, lv));
}

platform::Routine LevelComponent::prepareRoutine(LevelComponent* self, int lv)
{
    // beginPreparation restarts the entity ids, which must not happen while an old entity still
    // holds one.
    co_await platform::WaitUntil([self] { return self->entityManagerEmpty(); });
    self->beginPreparation(lv);
    // Building the list and showing the first ball fall into different frames.
    co_await platform::WaitFrame();
    self->_prepareRoutineId = 0;
    // Subscribed before the first show, because the chain advances only through show events. If
    // the level had no config, the pending list is empty and showNextBall reports Loaded at once.
    self->listenForBalls(true);
    self->showNextBall();
}

void LevelComponent::beginPreparation(int lv)
{
    // No entity is left: ids start again, so whatever the last level kept is stale from here on.
    EntityExtension::ResetSerialId(*GameEntry::Entity());
    // The wait before this left no entity to hide, so what matters here is clearing the reserve's
    // records and ending a hand-over still waiting for them.
    dropTimeReserve();
    // State and level number are set before the config lookup, so that an unknown level still ends
    // as Loaded with no balls and GetBalls does not wait on it forever.
    _loadBallState = LoadLvState::Loading;
    _loadLvId = lv;
    _pendingBalls.clear();
    const LevelConfig* config = LoadLevelData(lv);
    if (config == nullptr) {
        platform::logf("LevelComponent: level %d is not loaded; it has no balls", lv);
        return;
    }
    BallPathValues::InitBallSpeed(config->generalBalls.BallSpeed);
    // The path has to be generated before levelBallDatas runs, which takes the bombs' starting
    // point from its first sample.
    if (const RailConfig* rail = GetRailConfig(config->RailId))
        BallPathValues::GenerateBallPath(rail->Rail1);
    for (BallData& ball : levelBallDatas(*config, lv))
        _pendingBalls.push_back(std::make_shared<BallData>(std::move(ball)));
}

// Each source is replaced on its own: an installed engine source stays in use when only the shared
// one is null. Replacements come from the platform's random generator, or from the fixed-seed
// source when no engine exists.
std::vector<BallData> LevelComponent::levelBallDatas(const LevelConfig& config, int lv)
{
    IBallRandomSource* engine = _engineRandom;
    IBallRandomSource* shared = _sharedRandom;
    // Lives only until this method returns, so GetBallDatas must not keep the reference it
    // receives.
    std::unique_ptr<PlatformBallRandomSource> platformRandom;
    if ((engine == nullptr || shared == nullptr) && platform::Engine::exists())
        platformRandom = std::make_unique<PlatformBallRandomSource>(platform::Engine::instance().random());
    IBallRandomSource& fallback = platformRandom ? *platformRandom : fallbackRandom();
    const platform::Vec3 bornPos =
        BallPathValues::BallPath.empty() ? platform::Vec3{} : BallPathValues::BallPath.front().Point;
    return _ballLists.GetBallDatas(config, lv, config.LevelMode == kTimeLevelMode, PassedLevelId(),
                                   engine ? *engine : fallback, shared ? *shared : fallback, bornPos);
}

// Shows the next pending ball and returns, leaving the rest to its show event. A ball that gets id
// 0 is skipped in the same call: with A shown, B refused and C pending, A's success leads straight
// to C. When none is left, the preparation becomes Loaded.
void LevelComponent::showNextBall()
{
    platform::EntityComponent* entities = GameEntry::Entity();
    while (!_pendingBalls.empty() && entities != nullptr) {
        PreparedBall next{0, std::move(_pendingBalls.front())};
        _pendingBalls.pop_front();
        next.Id = EntityExtension::ShowEntity(*entities, next.Data);
        if (next.Id != 0) {
            _showingBall = std::move(next);
            return;
        }
    }
    listenForBalls(false);
    _loadBallState = LoadLvState::Loaded;
}

void LevelComponent::onShowBallSuccess(void*, platform::GameEventArgs& e)
{
    auto& ne = static_cast<platform::ShowEntitySuccessEventArgs&>(e);
    // The event arrives for other entities as well, so it counts only when both the id and the
    // data object belong to the ball under way.
    if (_showingBall.Id == 0 || ne.EntityId != _showingBall.Id || !isOwnShownBall(_showingBall))
        return;
    PreparedBall shown = std::move(_showingBall);
    // Must be empty before showNextBall runs, which may find nothing more to show; a leftover id
    // would look like a ball still under way.
    _showingBall = {};
    (shown.Data->TypeId() == BallTypeIds::TrailBomb ? _loadedBombs : _loadedBalls)
        .push_back(std::move(shown));
    showNextBall();
}

// Serves the chain and the timed reserve alike, each with its own slot. A ball that fails is
// dropped and the next one shown, since no success event would come to move things on.
void LevelComponent::onShowBallFailure(void*, platform::GameEventArgs& e)
{
    auto& ne = static_cast<platform::ShowEntityFailureEventArgs&>(e);
    if (_listeningBalls && _showingBall.Id != 0 && ne.EntityId == _showingBall.Id) {
        platform::logf("LevelComponent: a ball of level %d cannot be shown: %s", _loadLvId,
                       ne.ErrorMessage.c_str());
        _showingBall = {};
        showNextBall();
    }
    if (_listeningTimeBalls && _showingTimeBall.Id != 0 && ne.EntityId == _showingTimeBall.Id) {
        platform::logf("LevelComponent: a timed ball cannot be shown: %s", ne.ErrorMessage.c_str());
        _showingTimeBall = {};
        showNextTimeBall();
    }
}

void LevelComponent::listenForBalls(bool on)
{
    platform::EventComponent* events = GameEntry::Event();
    // Asking for the present state again does nothing, so callers need not check it and handlers
    // are not subscribed twice by this method.
    if (events == nullptr || on == _listeningBalls)
        return;
    _listeningBalls = on;
    if (on) {
        events->Subscribe(platform::ShowEntitySuccessEventArgs::EventId, this,
                          &LevelComponent::onShowBallSuccess);
        events->Subscribe(platform::ShowEntityFailureEventArgs::EventId, this,
                          &LevelComponent::onShowBallFailure);
    } else {
        events->Unsubscribe(platform::ShowEntitySuccessEventArgs::EventId, this,
                            &LevelComponent::onShowBallSuccess);
        // The failure handler is shared with the timed reserve and has to stay while that is still
        // listening.
        if (!_listeningTimeBalls)
            events->Unsubscribe(platform::ShowEntityFailureEventArgs::EventId, this,
                                &LevelComponent::onShowBallFailure);
    }
}

// Ids start again with each preparation, so an old id may name a different entity. Only an entity
// holding the very same data object is taken as ours, which is why BallData is shared by pointer
// and not copied.
bool LevelComponent::isOwnShownBall(const PreparedBall& ball) const
{
    const platform::EntityComponent* entities = GameEntry::Entity();
    if (entities == nullptr || ball.Id == 0 || !ball.Data)
        return false;
    const Entity* entity = EntityExtension::GetGameEntity(*entities, ball.Id);
    return entity != nullptr && entity->LogicTypeName() == kBallLogic &&
           entity->GetEntityData() == ball.Data.get();
}

void LevelComponent::hideOwn(const PreparedBall& ball) const
{
    platform::EntityComponent* entities = GameEntry::Entity();
    if (entities == nullptr || ball.Id == 0)
        return;
    // An entity still loading is checked through its registered data and hidden by id; a shown one
    // goes through HideBall after the ownership check.
    if (entities->IsLoadingEntity(ball.Id)) {
        if (EntityExtension::FindEntityData(ball.Id, ball.Data.get()) != nullptr)
            entities->HideEntity(ball.Id);
        return;
    }
    if (isOwnShownBall(ball))
        EntityExtension::HideBall(*entities, EntityExtension::GetGameEntity(*entities, ball.Id));
}

// Forgets the current preparation. Pass true to hide its balls too, and false when they have been
// hidden already or now belong to the caller, as after getResult.
void LevelComponent::dropPreparation(bool hideOwn)
{
    stopRoutine(_prepareRoutineId);
    // Stopped before hiding, so no late show event can restart the chain of shows.
    listenForBalls(false);
    if (hideOwn) {
        this->hideOwn(_showingBall);
        for (const PreparedBall& ball : _loadedBalls)
            this->hideOwn(ball);
        for (const PreparedBall& ball : _loadedBombs)
            this->hideOwn(ball);
    }
    // Back to 0 so that LoadBalls for the same level starts a new preparation.
    _loadLvId = 0;
    _pendingBalls.clear();
    _showingBall = {};
    _loadedBalls.clear();
    _loadedBombs.clear();
    _loadBallState = LoadLvState::None;
}

void LevelComponent::GetBalls(int lv, bool useSkill, LoadBallsCallback loadFinishCallback)
{
    // A new request replaces one that is still waiting.
    stopRoutine(_getBallsRoutineId);
    _getBallsRoutineId = startRoutine(getBallsRoutine(this, lv, useSkill, std::move(loadFinishCallback)));
}

platform::Routine LevelComponent::getBallsRoutine(LevelComponent* self, int lv, bool useSkill,
                                                  LoadBallsCallback callback)
{
    // loadTimeModeballs starts a batch only from None, so the state is reset before the old
    // reserve is dropped.
    self->_loadTimeBallsState = LoadLvState::None;
    self->dropTimeReserve();
    // After LoadBalls(5), GetBalls for level 5 only waits for the rest, while GetBalls for level 6
    // clears the scene and prepares level 6 from the start.
    if (lv == self->_loadLvId) {
        co_await platform::WaitUntil([self] { return self->_loadBallState == LoadLvState::Loaded; });
    } else {
        // Stop listening first, so no show of the dropped preparation is counted.
        self->listenForBalls(false);
        if (self->_loadBallState != LoadLvState::None) {
            if (platform::EntityComponent* entities = GameEntry::Entity()) {
                // Hides everything and not just this component's balls, because the new
                // preparation cannot begin until the entity manager is empty.
                entities->HideAllLoadingEntities();
                entities->HideAllLoadedEntities();
            }
            self->dropPreparation(false);
            co_await platform::WaitUntil([self] { return self->entityManagerEmpty(); });
        }
        self->startPreparation(lv);
        co_await platform::WaitUntil(
            [self, lv] { return self->_loadBallState == LoadLvState::Loaded && self->_loadLvId == lv; });
    }
    // Cleared before the callback, so a callback that calls GetBalls again does not stop the
    // routine it is running in.
    self->_getBallsRoutineId = 0;
    BallStack balls = self->getResult(useSkill);
    if (callback)
        callback(balls);
    // The chain is handed over first; the reserve is made afterwards.
    self->prepareTimedBatches();
    self->loadTimeModeballs();
}

BallStack LevelComponent::getResult(bool useSkill)
{
    // Balls hidden since they were shown (a level released meanwhile) are not handed out.
    std::erase_if(_loadedBalls, [this](const PreparedBall& b) { return !isOwnShownBall(b); });
    // Filtering comes before mixing because the bomb positions are worked out from the number of
    // balls really left.
    std::erase_if(_loadedBombs, [this](const PreparedBall& b) { return !isOwnShownBall(b); });
    // With 60 balls a is 10, so the bombs go in at 10, 21, 32, 43 and 54, each insertion counting
    // the bombs placed before it.
    if (useSkill)
        LevelBallLists::MixTrailBombs(_loadedBalls, _loadedBombs);
    // Without the skill this hides all the bombs; with it, just those that were not mixed in.
    for (const PreparedBall& bomb : _loadedBombs)
        hideOwn(bomb);
    _loadedBombs.clear();
    BallStack balls;
    // Pushed from last to first, so the first ball of the chain ends up on top of the stack.
    for (auto it = _loadedBalls.rbegin(); it != _loadedBalls.rend(); ++it)
        balls.push(it->Id);
    // The entities now belong to the caller, so the records are forgotten without hiding anything.
    dropPreparation(false);
    return balls;
}

// ---- timed-mode reserve ----

void LevelComponent::prepareTimedBatches()
{
    // Made at the level's load, what every batch of a timed level then uses again: the stack it
    // hands over, and a frame for its routine (made and dropped unstarted, it waits for the first).
    const std::size_t batch = _ballLists.TimedTemplate().size();
    if (batch == 0)
        return;
    std::vector<int> room;
    room.reserve(batch);
    _timeBallStack = BallStack(std::move(room));
    platform::Routine unstarted = getTimeBallsRoutine(this, {});
}

void LevelComponent::loadTimeModeballs()
{
    if (_ballLists.TimedTemplate().empty() || _loadTimeBallsState != LoadLvState::None) {
        // A level without a timed template is marked Loaded at once, so GetTimeBalls gets an empty
        // stack instead of waiting for a batch that never starts.
        _loadTimeBallsState = LoadLvState::Loaded;
        return;
    }
    _pendingTimeBalls.clear();
    _pendingTimeBalls.reserve(_ballLists.TimedTemplate().size());
    _timeBallsResult.reserve(_ballLists.TimedTemplate().size());
    // Pooled records: a reserve is made every few seconds of a timed level.
    for (const BallData& ball : _ballLists.TimedTemplate())
        _pendingTimeBalls.push_back(MakeRecord<BallData>(LevelBallLists::TimedCopy(ball)));
    // The reserve starts with the next ball any show brings, to keep the level's start light.
    listenForTimeBalls(true);
}

// With no reserve ball under way, the show of any ball sets off the first one. After that, only
// the reserve's own ball moves the batch forward.
void LevelComponent::onShowTimeBallSuccess(void*, platform::GameEventArgs& e)
{
    auto& ne = static_cast<platform::ShowEntitySuccessEventArgs&>(e);
    auto* logic = dynamic_cast<platform::EntityLogic*>(ne.EntityLogic);
    if (logic == nullptr || logic->LogicTypeName() != kBallLogic)
        return;
    if (_showingTimeBall.Id != 0) {
        // One of ours is under way: only its own show counts.
        if (ne.EntityId != _showingTimeBall.Id || !isOwnShownBall(_showingTimeBall))
            return;
        // The mark made by TimedCopy is needed only while the ball is being shown; it is taken off
        // before the ball joins the batch.
        _showingTimeBall.Data->IsTimeMode = false;
        platform::logf("Loaded Time Ball %d", _showingTimeBall.Id);
        _timeBallsResult.push_back(std::move(_showingTimeBall));
        _showingTimeBall = {};
    }
    showNextTimeBall();
}

// Takes balls from the back of the list, so a template of 1, 2, 3 is shown as 3, 2, 1. The
// hand-over pushes them in that order and ball 1 comes out on top, as in getResult.
void LevelComponent::showNextTimeBall()
{
    platform::EntityComponent* entities = GameEntry::Entity();
    while (!_pendingTimeBalls.empty() && entities != nullptr) {
        PreparedBall next{0, std::move(_pendingTimeBalls.back())};
        _pendingTimeBalls.pop_back();
        next.Id = EntityExtension::ShowEntity(*entities, next.Data);
        if (next.Id != 0) {
            _showingTimeBall = std::move(next);
            return;
        }
    }
    listenForTimeBalls(false);
    _loadTimeBallsState = LoadLvState::Loaded;
    platform::logf(" --- Loaded Time Ball Complete ---"); // into logf's kept line, not a new string
}

void LevelComponent::listenForTimeBalls(bool on)
{
    platform::EventComponent* events = GameEntry::Event();
    if (events == nullptr || on == _listeningTimeBalls)
        return;
    _listeningTimeBalls = on;
    if (on) {
        events->Subscribe(platform::ShowEntitySuccessEventArgs::EventId, this,
                          &LevelComponent::onShowTimeBallSuccess);
        events->Subscribe(platform::ShowEntityFailureEventArgs::EventId, this,
                          &LevelComponent::onShowBallFailure);
    } else {
        events->Unsubscribe(platform::ShowEntitySuccessEventArgs::EventId, this,
                            &LevelComponent::onShowTimeBallSuccess);
        // The mirror of the check in listenForBalls: the chain may still need the shared failure
        // handler.
        if (!_listeningBalls)
            events->Unsubscribe(platform::ShowEntityFailureEventArgs::EventId, this,
                                &LevelComponent::onShowBallFailure);
    }
}

// Leaves _loadTimeBallsState alone; getBallsRoutine resets it itself before a new reserve is made.
// Balls already handed out are no longer in these lists and stay visible.
void LevelComponent::dropTimeReserve()
{
    stopRoutine(_getTimeBallsRoutineId);
    listenForTimeBalls(false);
    hideOwn(_showingTimeBall);
    for (const PreparedBall& ball : _timeBallsResult)
        hideOwn(ball);
    _pendingTimeBalls.clear();
    _showingTimeBall = {};
    _timeBallsResult.clear();
}

void LevelComponent::GetTimeBalls(LoadBallsCallback loadFinishCallBack)
{
    stopRoutine(_getTimeBallsRoutineId);
    _getTimeBallsRoutineId = startRoutine(getTimeBallsRoutine(this, std::move(loadFinishCallBack)));
}

platform::Routine LevelComponent::getTimeBallsRoutine(LevelComponent* self, LoadBallsCallback callback)
{
    co_await platform::WaitUntil([self] { return self->_loadTimeBallsState == LoadLvState::Loaded; });
    // Cleared before the callback for the same reason as in getBallsRoutine: asking for the next
    // batch from inside it must not stop this routine.
    self->_getTimeBallsRoutineId = 0;
    std::erase_if(self->_timeBallsResult, [self](const PreparedBall& b) { return !self->isOwnShownBall(b); });
    BallStack& balls = self->_timeBallStack;
    // Emptied by popping instead of being replaced, which keeps the room reserved by
    // prepareTimedBatches. The next batch reuses this stack, so a callback should not hold a
    // reference to it.
    while (!balls.empty())
        balls.pop();
    for (const PreparedBall& ball : self->_timeBallsResult)
        balls.push(ball.Id);
    // From here the batch belongs to the caller, and dropTimeReserve will not hide it.
    self->_timeBallsResult.clear();
    // None lets the call at the end start the next batch, so each hand-over prepares the following
    // one.
    self->_loadTimeBallsState = LoadLvState::None;
    if (callback)
        callback(balls);
    self->loadTimeModeballs();
}

// The routines and event handlers hold a plain pointer to this component, so they must be stopped
// before it goes away. Shown entities are not hidden here.
void LevelComponent::Shutdown()
{
    stopRoutine(_getBallsRoutineId);
    stopRoutine(_getTimeBallsRoutineId);
    stopRoutine(_prepareRoutineId);
    listenForBalls(false);
    listenForTimeBalls(false);
}
