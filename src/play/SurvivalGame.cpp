/*
 * Runs one level play as a state machine: a request sets _nextGameState, and the next Update
 * enters it through enterState and polls it through updateState. Loading leads step by step to
 * Play, with side paths for boosters, defeat, revival and victory; NextLevel and Retry go back to
 * ReleaseData. Much of the loading ends in events and callbacks, which set flags the states wait
 * on. The pooled ball controller lives from enterLoadBalls to releaseController. The chain is fed
 * from _needShowBalls and the shooter from _bulletBalls, while guides and boosters steer play
 * through the same state requests.
 */
#include "play/SurvivalGame.h"

#include "levels/AreaComponent.h"
#include "levels/BallData.h"
#include "levels/BoardExtents.h"
#include "levels/DRResurrection.h"
#include "levels/GrassEntityData.h"
#include "levels/GuideElements.h"
#include "levels/LevelComponent.h"
#include "levels/LevelConfig.h"
#include "levels/RenderLineData.h"
#include "levels/SoundExtension.h"
#include "levels/UIExtension.h"
#include "meta/AdsComponent.h"
#include "meta/FirstGuideComponent.h"
#include "meta/ItemsComponent.h"
#include "meta/LifeComponent.h"
#include "meta/ResurrectionComponent.h"
#include "meta/TaskComponent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Sprite.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/ObjectPoolComponent.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/SoundComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/UISystem.h"
#include "play/BallController.h"
#include "play/EnergyComponent.h"
#include "play/FirstGuideParams.h"
#include "play/GameOverParams.h"
#include "play/IGameFormView.h"
#include "play/RuleComponent.h"
#include "play/ScoreComponent.h"
#include "play/Shooter.h"
#include "play/SkillComponent.h"
#include "play/TargetComponent.h"
#include "shell/ColliderTag.h"
#include "shell/EntityExtension.h"
#include "shell/GameCameraComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/InputComponent.h"
#include "shell/PauseOwners.h"
#include "shell/PooledRecordAllocator.h"
#include "shell/SpriteAtlasComponent.h"
#include "shell/TimerComponent.h"
#include "shell/UserDataComponent.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <tuple>

using platform::Vec3;

namespace {
// Hidden and parked objects wait here.
constexpr Vec3 kParked{-100, -100, -100};
// Float sums of frame times land a hair below the sum of the same steps written out.
constexpr float kTimeEpsilon = 1e-5f;
// Identity of the one-shot timer that switches skill input on after a hammer or missile pop-up.
constexpr std::size_t kSkillInputTimerKey = 1;

// The tolerance counts as arrived: 0.999995 against a period of 1 becomes 1.000005 and is reached,
// while 0.9999 becomes 0.99991 and is not.
bool reached(float count, float period)
{
    return count + kTimeEpsilon >= period;
}

void playSound(SoundType sound)
{
    if (auto* s = GameEntry::Sound())
        SoundExtension::PlaySound(*s, static_cast<int>(sound));
}

// One booster use leaves the inventory.
void spendItem(ItemType item)
{
    // None stands for no item. EndSkill passes it when there is no skill component to ask, and
    // then nothing is charged.
    if (item == ItemType::None)
        return;
    if (ItemsComponent* items = GameEntry::Items())
        items->AddItemData(item, -1);
}

// A time-limited twin still running makes the pre-level booster free.
bool inFreeTime(ItemType item)
{
    // Without an inventory, or for None, the answer is false; takePreGameSkills then goes on to
    // spendItem, which does nothing in the same two cases.
    ItemsComponent* items = GameEntry::Items();
    return items != nullptr && item != ItemType::None && items->IsInTimeLimit(item);
}

// Null while there is no camera component. worldToScreen, PickSkillBall and guideCanReach test for
// that; the input calls are handed the pointer as it is.
platform::Camera* gameCamera()
{
    auto* cam = GameEntry::GameCamera();
    return cam != nullptr ? cam->GameCamera() : nullptr;
}
} // namespace

SurvivalGame::SurvivalGame() = default;

SurvivalGame::~SurvivalGame()
{
    // Both objects belong to the reference pool, so they are handed back instead of deleted.
    // releaseController also takes the controller away from a shooter that can still be found.
    releaseController();
    if (_gameOverParams != nullptr)
        platform::ReferencePool::Release(_gameOverParams);
}

// ---------------------------------------------------------------------------------------------
// Main procedure

void SurvivalGame::Initialize()
{
    // With the current state None and the next one InitGame, the first Update sees a difference
    // and enters InitGame. _hasCloseLoading starts false, so LoadTrail holds the level back until
    // HasCloseLoading is called.
    _hasCloseLoading = false;
    _gamePlayTime = 0;
    _curGameState = GameState::None;
    _nextGameState = GameState::InitGame;
    GameOver = false;
    m_IsShowStarAnimation = false;
    m_ShowInterstitialAd = false;
    CurGameStars = 0;
}

// Leaves the level from whatever state it is in: input, guide, controller and entities go, and the
// event subscriptions are switched off through listen, which does nothing for one that is not
// active. Current and next state both end as None, so later Updates stay idle until another state
// is set.
void SurvivalGame::Shutdown()
{
    if (EnergyComponent* energy = GameEntry::Energy())
        energy->InitCurGameEnergy();
    stopSkillInput();
    _curInGameSkill = SkillType::None;
    if (auto* sound = GameEntry::Sound())
        sound->StopAllLoadedSounds();
    _stoneRollId.reset();
    DisableInput();
    closeGuideForm();
    _firstGuideType = _nextGuideType = FirstGuideType::None;
    clearLevelData();
    // Ball deliveries still under way belong to the level being left.
    ++_levelSerial;
    releaseController();
    if (auto* entity = GameEntry::Entity()) {
        entity->HideAllLoadedEntities();
        entity->HideAllLoadingEntities();
    }
    // The main procedure opens the menu screen through the menu procedure; opening it here as well
    // would make a second request for a single-instance form.
    listen(platform::ShowEntitySuccessEventArgs::EventId, false, _listenBullet, &SurvivalGame::onBulletShown);
    listen(platform::ShowEntitySuccessEventArgs::EventId, false, _listenTrail,
           &SurvivalGame::onTrailEntityShown);
    listen(platform::HideEntityCompleteEventArgs::EventId, false, _listenHide,
           &SurvivalGame::onHideEntityComplete);
    listen(platform::OpenUIFormSuccessEventArgs::EventId, false, _listenFormOpen,
           &SurvivalGame::onOpenGameForm);
    _gameFormSerialId.reset();
    _curGameState = GameState::None;
    _nextGameState = GameState::None;
    if (_gameOverParams != nullptr) {
        platform::ReferencePool::Release(_gameOverParams);
        _gameOverParams = nullptr;
    }
    // Holds and game speed live outside this object; left as they are, a pause taken in the level
    // would carry over to the menu.
    PauseOwners::Reset();
    if (auto* base = GameEntry::Base())
        base->SetGameSpeed(1);
}

// A transition runs enterState once and then polls the new state in the same frame. While
// enterState runs, _curGameState still names the old state. The target is copied first, so a
// request made during entry is not lost: it leaves the next state different from the current one
// and is entered on the following Update.
void SurvivalGame::Update(float elapseSeconds, float realElapseSeconds)
{
    _realElapseSeconds = realElapseSeconds;
    if (_nextGameState != _curGameState) {
        const GameState previous = _curGameState;
        const GameState next = _nextGameState;
        enterState(next, previous);
        _curGameState = next;
    }
    updateState(_curGameState, elapseSeconds);
}

// The part of the controller's work that goes with the physics step; Update does the timing and
// the transitions. GameOver stops it at once, even though the state itself does not change.
void SurvivalGame::FixedUpdate(float elapseSeconds)
{
    if (GameOver || _ballController == nullptr)
        return;
    // From the request for a booster strike until its entry in Update, nothing moves. The InSkill
    // case in the switch below is therefore reached in the opposite situation: the strike is over
    // and another state has been asked for but not yet entered.
    if (_nextGameState == GameState::InSkill) {
        if (_curGameState == GameState::InSkill)
            _ballController->FairyBallFixedUpdate(elapseSeconds);
        return;
    }
    switch (_curGameState) {
    case GameState::PreGame:
    case GameState::Resurrection:
        _ballController->ControllerFixedUpdate(elapseSeconds);
        break;
    case GameState::Play:
        // Defeat is tested before the chain moves, so the step that detects it leaves the balls
        // where they are.
        if (_ballController->CheckGameDefeat())
            requestState(GameState::Defeat);
        else {
            _ballController->ControllerFixedUpdate(elapseSeconds);
            _ballController->FairyBallFixedUpdate(elapseSeconds);
        }
        break;
    case GameState::InSkill:
    case GameState::PreVictory:
        _ballController->FairyBallFixedUpdate(elapseSeconds);
        break;
    case GameState::Defeat:
        // The lost chain stands still until ConfirmDefeat is called, and is stepped from then on
        // until the defeat form has been asked for.
        if (_confirmDefeat && !_hasShowDefeatForm) {
            _ballController->DefeatFixedUpdate(elapseSeconds);
            _ballController->CheckHideEndBalls();
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Operations

void SurvivalGame::requestState(GameState state)
{
    // A victory asked for in this frame stands: nothing later in the same frame replaces it.
    if (_nextGameState == GameState::PreVictory && _curGameState != GameState::PreVictory)
        return;
    // Otherwise the last request wins, because Update reads the value once. If GameVictory asks
    // for PreVictory from Play and a later check asks for Defeat, the Defeat is dropped. Once
    // PreVictory has been entered the guard lets go, so that Victory can follow.
    _nextGameState = state;
}

void SurvivalGame::SetState(GameState state)
{
    requestState(state);
}

void SurvivalGame::NextLevel()
{
    requestState(GameState::NextLevel);
}

void SurvivalGame::Retry()
{
    if (auto* user = GameEntry::UserData())
        user->AddLevelAttemptNum(GameEntry::Level()->CurLevelId);
    requestState(GameState::Retry);
}

bool SurvivalGame::Resurrection()
{
    // Accepted while a defeat has been entered and not yet confirmed. A second call before the
    // next Update finds the next state already changed and returns false, so one revival is not
    // counted twice.
    if (_curGameState != GameState::Defeat || _nextGameState != GameState::Defeat || _confirmDefeat ||
        GameOver)
        return false;
    requestState(GameState::Resurrection);
    // ResurrectionData looks its offer up by this number. enterLoadBalls sets it to 1, so after
    // one revival the next defeat asks for offer 2.
    ++_resurrectionTimes;
    return true;
}

// Two places wait for the flag: FixedUpdate then steps the lost chain, and updateDefeat opens the
// defeat form once the controller reports the balls at the end. From here on Resurrection refuses.
void SurvivalGame::ConfirmDefeat()
{
    if (_ballController != nullptr)
        _ballController->SetBallSpeed(Ball::ResurrectionSpeed, Ball::ResurrectionRotate);
    _confirmDefeat = true;
}

void SurvivalGame::GameVictory()
{
    // One victory per level, and none once the level is being lost.
    if (_hasGameVictory || GameOver)
        return;
    switch (_curGameState) {
    case GameState::PreGame:
    case GameState::Play:
    case GameState::PreSkill:
    case GameState::InSkill:
        break;
    default:
        return;
    }
    // A defeat already asked for but not yet entered takes precedence over a later victory.
    if (_nextGameState == GameState::Defeat)
        return;
    // Set before the life is given, so a repeated call returns at the top and gives no second
    // life.
    _hasGameVictory = true;
    if (auto* life = GameEntry::Life())
        life->AddALife();
    requestState(GameState::PreVictory);
}

void SurvivalGame::Pause()
{
    Pause(PauseOwnerGame);
}

// The argument is not read: the game's own hold is released either way.
void SurvivalGame::EndPause(bool)
{
    EndPause(PauseOwnerGame);
}

void SurvivalGame::Pause(std::string_view owner)
{
    // A guide on screen keeps the game as it is; a holder that was refused holds nothing to release.
    if (IsInGuide())
        return;
    PauseOwners::Hold(owner);
}

void SurvivalGame::EndPause(std::string_view owner)
{
    // Unlike Pause this is not refused during a guide, so a hold taken before the guide opened can
    // still be given back while it is on screen.
    PauseOwners::Release(owner);
}

// Requests no state: GameOver stops FixedUpdate and blocks victory, revival and new boosters,
// while Update goes on with the current state. clearLevelData sets GameOver back to false.
void SurvivalGame::RetrunToMenu(bool showStar, bool showAds, int gameStars)
{
    m_ShowInterstitialAd = showAds;
    m_IsShowStarAnimation = showStar;
    CurGameStars = gameStars;
    GameOver = true;
}

void SurvivalGame::HasCloseLoading()
{
    _hasCloseLoading = true;
}

void SurvivalGame::EnableInput()
{
    auto* input = GameEntry::Input();
    if (input == nullptr)
        return;
    input->EnableGamePlayInput(gameCamera());
    // A repeated call still passes the current camera on, but must not add the handlers again, or
    // one tap would shoot twice. The states turn play input off and on directly on the component
    // and leave these handlers attached.
    if (_inputEnabled)
        return;
    _inputEnabled = true;
    input->onShoot.Add(this, &SurvivalGame::shoot);
    input->onShootRotate.Add(this, &SurvivalGame::rotate);
    input->onChangeBullet.Add(this, &SurvivalGame::changeBullet);
    input->onChangeSeat.Add(this, &SurvivalGame::changeSeat);
    input->onSkillClick.Add(this, &SurvivalGame::onSkillClick);
}

void SurvivalGame::DisableInput()
{
    auto* input = GameEntry::Input();
    if (input == nullptr)
        return;
    input->DisableGamePlayInput();
    _inputEnabled = false;
    input->onShoot.Remove(this, &SurvivalGame::shoot);
    input->onShootRotate.Remove(this, &SurvivalGame::rotate);
    input->onChangeBullet.Remove(this, &SurvivalGame::changeBullet);
    input->onChangeSeat.Remove(this, &SurvivalGame::changeSeat);
    input->onSkillClick.Remove(this, &SurvivalGame::onSkillClick);
}

// ---------------------------------------------------------------------------------------------
// Read-only

const DRResurrection* SurvivalGame::ResurrectionData() const
{
    auto* offers = GameEntry::Resurrection();
    return offers != nullptr ? offers->GetResurrection(_resurrectionTimes) : nullptr;
}

int SurvivalGame::PopNum() const
{
    return _curLevelData != nullptr ? _curLevelData->generalBalls.PopNum : 0;
}

bool SurvivalGame::IsInFreezeSkill() const
{
    return _ballController != nullptr && _ballController->InFreezeSkill();
}

TailBallState SurvivalGame::CurTailBallState() const
{
    return _ballController != nullptr ? _ballController->CurTailBallState() : TailBallState::Forward;
}

int SurvivalGame::CurBallCount() const
{
    return _ballController != nullptr ? _ballController->CurBallCount() : 0;
}

// The target decides which queue counts: free rail points for ClearAll, leftover balls otherwise.
// enterVictory fills that queue and updateVictory empties it.
int SurvivalGame::VictoryAwardStepsLeft() const
{
    return TargetType == ::TargetType::ClearAll ? static_cast<int>(_victoryAwardPointIndex.size())
                                                : static_cast<int>(_victoryAwardBalls.size());
}

Shooter* SurvivalGame::GetShooter() const
{
    // Resolved by id on each call instead of being kept as a pointer. Callers must be ready for
    // null: before enterLoadTrail has asked for the shooter, after clearLevelData, and when the id
    // does not lead to a Shooter.
    if (!_shooterId)
        return nullptr;
    auto* entity = GameEntry::Entity();
    return entity != nullptr ? dynamic_cast<Shooter*>(entity->GetEntity(*_shooterId)) : nullptr;
}

platform::Rect SurvivalGame::ShooterScreenRect() const
{
    Shooter* shooter = GetShooter();
    if (shooter == nullptr || gameCamera() == nullptr)
        return {};
    // The current bullet sits 1.15 out along the aim and reaches half a unit round its centre.
    constexpr float reach = 1.15f + 0.5f;
    const Vec3 c = shooter->gameObject().transform().position();
    // Two opposite corners of a square are projected: for a shooter at (0, -10) they are (-1.65,
    // -11.65) and (1.65, -8.35). The minimum and the absolute difference give a rectangle with
    // positive sides even if an axis runs the other way on screen.
    const platform::Vec2 a = worldToScreen({c.x - reach, c.y - reach, c.z});
    const platform::Vec2 b = worldToScreen({c.x + reach, c.y + reach, c.z});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

IGameFormView* SurvivalGame::GameForm() const
{
    // No id exists until the in-game screen has been found or has reported open, and
    // enterReleaseData clears it again, which is why LoadLevel waits for a form.
    if (!_gameFormSerialId)
        return nullptr;
    auto* ui = GameEntry::UI();
    return ui != nullptr ? dynamic_cast<IGameFormView*>(ui->GetUIForm(*_gameFormSerialId)) : nullptr;
}

// Cuts the text at the bars, trims spaces and keeps the pieces that are whole integers. The text
// 3| 5|x||7a|2 gives 3, 5, 2: x and the empty piece do not parse, and 7a leaves a letter unread. A
// number too large for int is dropped as well, and an empty text yields an empty queue.
std::deque<int> SurvivalGame::ParsePrepareBullets(const std::string& customShootballs)
{
    std::deque<int> out;
    std::size_t start = 0;
    // The end position is included so that the piece after the last bar is read too. That piece
    // moves start to size + 1, which ends the loop.
    while (start <= customShootballs.size()) {
        std::size_t bar = customShootballs.find('|', start);
        if (bar == std::string::npos)
            bar = customShootballs.size();
        std::string_view part(customShootballs.data() + start, bar - start);
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (!part.empty() && ec == std::errc() && end == part.data() + part.size())
            out.push_back(value);
        start = bar + 1;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// States

void SurvivalGame::enterState(GameState state, GameState previous)
{
    auto* input = GameEntry::Input();
    IGameFormView* form = GameForm();
    switch (state) {
    case GameState::None:
        break;
    case GameState::InitGame:
        if (GameEntry::Area() != nullptr)
            GameEntry::Area()->ShowCurrentGameBg();
        // A new game starts running, whoever held the last one.
        PauseOwners::Reset();
        GameEntry::Base()->SetGameSpeed(1);
        GameOver = false;
        _curInGameSkill = SkillType::None;
        SoundExtension::PlayMusic(*GameEntry::Sound(), 2);
        // Read by updateState later in the same Update, which then asks for ReleaseData.
        _hasInitGame = true;
        break;
    case GameState::ReleaseData:
        enterReleaseData();
        break;
    case GameState::LoadLevel:
        enterLoadLevel();
        break;
    case GameState::LoadBalls:
        enterLoadBalls();
        break;
    case GameState::LoadTrail:
        enterLoadTrail();
        break;
    case GameState::Focus:
        GameEntry::GameCamera()->StartFocus();
        break;
    case GameState::ShooterFly:
        if (form != nullptr)
            form->StartPregame();
        // Balls reach _bulletBalls through this handler, so it has to be in place before
        // initBullets asks for the first ones. It stays subscribed through play, for GetBullet and
        // BackMoveBall, until leaveLevel or Shutdown.
        listen(platform::ShowEntitySuccessEventArgs::EventId, true, _listenBullet,
               &SurvivalGame::onBulletShown);
        initBullets();
        break;
    case GameState::PreGame:
        prepareDrawing();
        // A ball count turned into path points, with BallRadiusIndex as the step from one ball to
        // the next: 20 balls at a step of 10 would give 200.
        PopIndex = PopNum() * Ball::BallRadiusIndex;
        _ballController->StartBallMove();
        _ballController->SetBallSpeed(Ball::ResurrectionSpeed, Ball::ResurrectionRotate);
        // The id is kept so that the end of the roll-in can stop this one sound.
        _stoneRollId = SoundExtension::PlaySound(*GameEntry::Sound(), static_cast<int>(SoundType::StoneRoll));
        // The opening sequence shows the mine; should a screen not have done so, it must still act.
        ShowBomb();
        break;
    case GameState::Play:
        // Play is also entered when a booster ends or is cancelled and after a revival, and
        // PreSkill and Defeat have switched the input off.
        if (input != nullptr)
            input->EnableGamePlayInput(gameCamera());
        if (previous == GameState::Resurrection)
            _ballController->ResurrectionToPlay();
        break;
    case GameState::PreSkill:
        if (form != nullptr)
            form->OnSkillStateChanged(_curInGameSkill, GameState::PreSkill);
        if (input != nullptr)
            input->DisableGamePlayInput();
        _ballController->BallPause();
        if (_curInGameSkill == SkillType::Hammer || _curInGameSkill == SkillType::Missile) {
            // Hammer and missile need a tap on the board, so their input comes on after a delay of
            // 0.1. The booster may be cancelled within that delay: stopSkillInput then removes the
            // timer by the same owner and key, otherwise skill input would come on after the
            // return to Play. Freeze has no target and gets no timer.
            auto call = TimerCallback::make(this, kSkillInputTimerKey, [] {
                if (auto* in = GameEntry::Input())
                    in->EnableSkillInput(gameCamera());
            });
            GameEntry::Timer()->AddTimer(0.1f, std::move(call), true, true);
            if (_curInGameSkill == SkillType::Hammer)
                _ballController->StartHammerSkill();
            else
                _ballController->StartMissileSkill();
        }
        break;
    case GameState::InSkill:
        if (form != nullptr)
            form->OnSkillStateChanged(_curInGameSkill, GameState::InSkill);
        // Freeze does its work on entry. updateState calls EndSkill later in the same Update, so
        // the state itself is brief, while the controller reports through InFreezeSkill whether
        // the freeze is still on.
        if (_curInGameSkill == SkillType::Freeze) {
            _ballController->SkillFreeze();
            GameEntry::Score()->AddScore(ScoreType::FreezeSkill, Vec3{}, 1);
            EntityExtension::ShowEffect(*GameEntry::Entity(), EffectType::Skill_FreezeExplore,
                                        Vec3{0, -35, -6}, 10.0f);
            GameEntry::Event()->Fire(this, StartDoSkillEventArgs::Create());
            playSound(SoundType::SkillFreeze);
        }
        break;
    case GameState::Pause:
        // updateState does nothing in Pause, so the state lasts until another one is requested
        // from elsewhere.
        if (input != nullptr)
            input->DisableGamePlayInput();
        _ballController->BallPause();
        break;
    case GameState::PreVictory:
        PlayGameAnimation(GameHintState::Normal);
        if (input != nullptr)
            input->DisableGamePlayInput();
        _ballController->BallPause();
        // Credited on entry and not in updateState, so waiting in PreVictory for the form's
        // animation does not count the same balls again.
        if (auto* tasks = GameEntry::Task())
            tasks->AchieveTarget(TaskAchieveType::ClearBlueBall, _ballController->GetBlueBallClearCount());
        if (form != nullptr)
            form->HideFullEnergy();
        break;
    case GameState::Victory:
        enterVictory();
        break;
    case GameState::Defeat:
        _ballController->BallPause();
        if (input != nullptr)
            input->DisableGamePlayInput();
        // Reset on entry: a _confirmDefeat left from an earlier loss would make Resurrection
        // refuse and start the final roll before the player has answered.
        _confirmDefeat = false;
        _hasShowDefeatForm = false;
        if (form != nullptr)
            form->ShowDefeatHint();
        break;
    case GameState::NextLevel:
        // The in-game screen stays open when moving on, and enterLoadLevel finds it again among
        // the loaded forms. A retry passes true and has it closed.
        leaveLevel(false);
        break;
    case GameState::Retry:
        leaveLevel(true);
        break;
    case GameState::Resurrection:
        _ballController->PreResurrection();
        // The Back state with a negative speed rolls the chain backwards. updateState restores
        // Forward and the base speed once CheckResurrectionOver answers true.
        _ballController->SetState(TailBallState::Back);
        _ballController->SetBallSpeed(-Ball::ResurrectionSpeed, -static_cast<float>(Ball::ResurrectionSpeed));
        break;
    }
}

// Waits are polled: a loading state asks for the next one when its flag is set, so it does not
// matter in which frame a callback or event arrives. A request made here is entered at the start
// of the next Update, before this method runs again, so the branch that made it is not repeated.
void SurvivalGame::updateState(GameState state, float elapseSeconds)
{
    switch (state) {
    case GameState::InitGame:
        if (_hasInitGame)
            requestState(GameState::ReleaseData);
        break;
    case GameState::ReleaseData:
        if (_hasReleaseData)
            requestState(GameState::LoadLevel);
        break;
    case GameState::LoadLevel:
        // The form is needed as well, because enterLoadBalls and enterLoadTrail write the target
        // and the star marks into it. If the level has no configuration the flag stays false and
        // the state goes no further.
        if (_hasLoadLevel && GameForm() != nullptr)
            requestState(GameState::LoadBalls);
        break;
    case GameState::LoadBalls:
        if (_hasLoadBalls) {
            // The controller was acquired in enterLoadBalls but is set up here, when the callback
            // has queued the chain's balls.
            HasShowBallsCount = 0;
            _ballController->Initialize(this);
            requestState(GameState::LoadTrail);
        }
        break;
    case GameState::LoadTrail:
        // The loading screen must have closed too, or the camera focus would run unseen behind it.
        if (_hasLoadTrail && _hasCloseLoading)
            requestState(GameState::Focus);
        break;
    case GameState::Focus:
        if (GameEntry::GameCamera()->CheckFinishFocus())
            requestState(GameState::ShooterFly);
        break;
    case GameState::ShooterFly: {
        IGameFormView* form = GameForm();
        Shooter* shooter = GetShooter();
        // The shooter takes two bullets on its first frame of play, so two must be ready.
        if (_bulletBalls.size() >= 2 && form != nullptr && form->CheckEndPregame() && shooter != nullptr) {
            // Lends the shooter the controller; releaseController takes it back by passing null.
            shooter->InitData(_ballController);
            requestState(GameState::PreGame);
        }
        break;
    }
    case GameState::PreGame:
        // The roll-in ends when more balls have appeared than the pop number: with a pop number of
        // 20, at the 21st. A level of 15 balls ends it when its waiting queue has run empty.
        _ballController->CheckFairyBallUpdate();
        _ballController->ControllerUpdate(elapseSeconds);
        // A level with no more balls than its pop number would never get past the roll-in.
        if (HasShowBallsCount > PopNum() || (_needShowBalls.empty() && HasShowBallsCount > 0)) {
            if (_stoneRollId)
                GameEntry::Sound()->StopSound(*_stoneRollId);
            _stoneRollId.reset();
            _ballController->SetBallSpeed(Ball::BaseMoveSpeed, Ball::BaseLerpRotateSpeed);
            chooseFirstGuide();
            requestState(GameState::Play);
        }
        break;
    case GameState::Play:
        updatePlay(elapseSeconds);
        break;
    case GameState::PreSkill:
        // The boosters leave PreSkill in different ways: the missile here without waiting, the
        // hammer by the tap in onSkillClick, the freeze by DoInSkill. The missile is therefore
        // already InSkill while it still waits for a colour to be tapped.
        if (_curInGameSkill == SkillType::Missile)
            requestState(GameState::InSkill);
        break;
    case GameState::InSkill:
        if (_curInGameSkill == SkillType::Freeze)
            EndSkill();
        else if (_curInGameSkill == SkillType::Hammer && _ballController->CheckHammorOver())
            EndSkill();
        else if (_curInGameSkill == SkillType::Missile && _ballController->CheckClearColorOver()) {
            EndSkill();
            GameEntry::Input()->DisableSkillInput();
        }
        break;
    case GameState::PreVictory:
        // With a collection target the screen has to finish its animation first, and without a
        // screen the state waits. Other targets go on to Victory without a wait.
        if (TargetType == ::TargetType::Collections) {
            IGameFormView* form = GameForm();
            if (form == nullptr || !form->HasFinishVictoryAnimation())
                break;
        }
        requestState(GameState::Victory);
        break;
    case GameState::Victory:
        updateVictory(elapseSeconds);
        break;
    case GameState::Defeat:
        updateDefeat();
        break;
    case GameState::NextLevel:
    case GameState::Retry:
        requestState(GameState::ReleaseData);
        break;
    case GameState::Resurrection:
        if (!_ballController->CheckResurrectionOver())
            _ballController->ControllerUpdate(elapseSeconds);
        else {
            // A timed level gets extra time after a revival: with HalfPath 3000 and BaseMoveSpeed
            // 5, 3000 / 5 / 60 adds 10. The test on the speed keeps the division away from zero.
            if (TargetType == ::TargetType::TimeOut && Ball::BaseMoveSpeed > 0)
                GameEntry::Target()->AddSecond(Ball::HalfPath / Ball::BaseMoveSpeed / 60);
            GameEntry::Input()->EnableGamePlayInput(gameCamera());
            requestState(GameState::Play);
            _ballController->SetState(TailBallState::Forward);
            _ballController->SetBallSpeed(Ball::BaseMoveSpeed, Ball::BaseLerpRotateSpeed);
        }
        break;
    case GameState::None:
    case GameState::Pause:
        break;
    }
}

void SurvivalGame::updatePlay(float elapseSeconds)
{
    _ballController->CheckFairyBallUpdate();
    _ballController->ControllerUpdate(elapseSeconds);
    _ballController->GamePlayRuleUpdate(elapseSeconds);
    _gamePlayTime += elapseSeconds;
    _generalRuleCount += elapseSeconds;
    // The controller has already been updated for this frame, so a rule ball is made from the
    // chain as it now stands.
    if (reached(_generalRuleCount, _generalRuleTime)) {
        _ballController->GeneralRuleBall();
        _generalRuleCount = 0;
    }
    if (TargetType == ::TargetType::TimeOut) {
        _secondCount += elapseSeconds;
        // A second is taken off once a whole one has been collected. The counter restarts at zero,
        // so the last frame's surplus is not carried over: frames of 0.3 get there at 1.2.
        if (reached(_secondCount, 1.0f)) {
            GameEntry::Target()->ReduceSecond();
            if (IGameFormView* form = GameForm())
                form->TimeSliderUpdate();
            _secondCount = 0;
        }
    }
    // Placed last so that it sees a state requested by the calls above: a guide is shown only
    // while the next state is still Play. It gets both clocks, because follow-ups count game time
    // and the delays of a due guide count unscaled time.
    checkFirstGuide(elapseSeconds, _realElapseSeconds);
}

void SurvivalGame::enterReleaseData()
{
    // Clears the readiness flags first, because _hasReleaseData may be set again a few lines
    // further down.
    clearLevelData();
    // Ball deliveries asked for by the previous play carry the old number and are ignored when
    // they arrive.
    ++_levelSerial;
    // A new level play offers its advert revive again.
    if (AdsComponent* ads = GameEntry::Ads())
        ads->WatchAdsReviveTimes = 0;
    // When the level component reports its balls as loaded, entities and ball path are kept and
    // there is nothing to wait for. Otherwise the state waits until no entity is left.
    if (GameEntry::Level()->CheckHasLoadedBalls())
        _hasReleaseData = true;
    else {
        Ball::ClearBallPath();
        auto* entity = GameEntry::Entity();
        entity->HideAllLoadedEntities();
        entity->HideAllLoadingEntities();
        listen(platform::HideEntityCompleteEventArgs::EventId, true, _listenHide,
               &SurvivalGame::onHideEntityComplete);
        // Checked once directly: if nothing was shown or loading, no hide event would arrive and
        // the level would wait forever.
        checkReleaseDone();
    }
    if (EnergyComponent* energy = GameEntry::Energy())
        energy->InitCurGameEnergy();
    closeGuideForm();
    _firstGuideType = FirstGuideType::None;
    _nextGuideType = FirstGuideType::None;
    _nextGuideCount = 0;
    _guideSkillFree = false;
    if (RuleComponent* rule = GameEntry::Rule())
        rule->ReleaseLevelRule();
    GameEntry::Score()->ResetGradeScore();
    _guideDelayCount = 0;
    _gameFormSerialId.reset();
    _hasEnoughEnergy = false;
    _hasGeneralRule = false;
}

void SurvivalGame::checkReleaseDone()
{
    auto* entity = GameEntry::Entity();
    // Entities still loading count too, because they would otherwise turn up in the scene after it
    // was taken to be empty.
    if (entity->EntityCount() > 0 || entity->LoadingEntityCount() > 0)
        return;
    listen(platform::HideEntityCompleteEventArgs::EventId, false, _listenHide,
           &SurvivalGame::onHideEntityComplete);
    _hasReleaseData = true;
}

void SurvivalGame::onHideEntityComplete(void*, platform::GameEventArgs&)
{
    checkReleaseDone();
}

void SurvivalGame::enterLoadLevel()
{
    // Subscribed before the form is asked for, so that its opening cannot be missed. If the form
    // is found already open, the subscription is dropped again below.
    listen(platform::OpenUIFormSuccessEventArgs::EventId, true, _listenFormOpen,
           &SurvivalGame::onOpenGameForm);
    auto* ui = GameEntry::UI();
    _gameFormSerialId.reset();
    // The screen stays open across a retry; a second request would be refused.
    for (platform::UIFormLogic* f : ui->GetAllLoadedUIForms())
        if (dynamic_cast<IGameFormView*>(f) != nullptr)
            _gameFormSerialId = f->SerialId();
    if (_gameFormSerialId)
        listen(platform::OpenUIFormSuccessEventArgs::EventId, false, _listenFormOpen,
               &SurvivalGame::onOpenGameForm);
    else
        UIExtension::OpenUIForm(*ui, UIFormId::GameForm, this);
    // Has to run before the bomb guide test below, which reads the list filled here.
    // enterLoadBalls and enterLoadTrail look in the same list for the time bomb and the land mine.
    takePreGameSkills();
    // Leftovers of the previous level go before preloadPools fills the pools for this one.
    if (auto* pools = GameEntry::ObjectPool())
        pools->ReleaseAllUnused();
    _curLevelId = GameEntry::Level()->CurLevelId;
    _curLevelData = GameEntry::Level()->LoadCurLevelData();
    // _hasLoadLevel stays false on this way out, so LoadBalls is not entered; its entry code reads
    // the level data without testing for null.
    if (_curLevelData == nullptr) {
        platform::logf("game: level %d has no configuration; back to the menu", _curLevelId);
        RetrunToMenu(false, false, 0);
        return;
    }
    _hasLoadLevel = true;
    _isBombGuide =
        std::find(_preGameSkill.begin(), _preGameSkill.end(), SkillType::TimeBomb) != _preGameSkill.end();
    _isCollectGuide = _curLevelData->LevelMode == 1;
    _prepareBullets = ParsePrepareBullets(_curLevelData->generalBalls.customShootballs);
    Ball::SupplyEndIndex = Ball::BallRadiusIndex * _curLevelData->generalBalls.PopNum;
    preloadPools();
}

void SurvivalGame::preloadPools()
{
    // The bursts, floating scores and trails of this level are made while it loads, so play takes
    // them from their pools rather than building them on the frame they first appear. Balls and
    // more of the same are built ahead as stand-ins: a pooled ball would come on at another moment
    // than one built for its show and the level would play otherwise, a stand-in comes on at the
    // build's moment (EntityComponent::PrebuildInstances).
    platform::EntityComponent* entities = GameEntry::Entity();
    if (entities == nullptr || _curLevelData == nullptr)
        return;
    const BallsConfigData& balls = _curLevelData->generalBalls;
    auto any = [](const std::vector<int>& counts) {
        return std::any_of(counts.begin(), counts.end(), [](int n) { return n > 0; });
    };
    // The level's colours (type ids 1 ... 6; a colour's burst has the same number), its chain rules
    // and light bugs.
    std::vector<int> colours;
    // Entry i stands for type i + 1, so {1, 0, 1} gives the colours 1 and 3. Entries after the
    // sixth are not colours and are left to the table of special balls.
    for (std::size_t i = 0; i < balls.BallTypes.size() && i < 6; ++i)
        if (balls.BallTypes[i] != 0)
            colours.push_back(static_cast<int>(i) + 1);
    const bool rules = any(balls.Rule), bugs = any(balls.LightBugNum);
    // A colour's balls on the board at once: its share of the chain twice over (runs, inserted
    // shots, balls coming back), and a margin; a colour seldom has more. A timed level's chain
    // keeps coming: as many as its group keeps.
    const bool timed = _curLevelData->LevelMode == static_cast<int>(::TargetType::TimeOut);
    // For example 80 balls and a pop number of 20, shared by 4 colours: 2 * 100 / 4 + 16 = 66. The
    // max keeps a level without colours from dividing by zero.
    const int perColour =
        timed ? std::numeric_limits<int>::max()
              : 2 * (balls.TotalNum + balls.PopNum) / std::max<int>(1, static_cast<int>(colours.size())) + 16;
    for (int colour : colours) {
        EntityExtension::PrepareEffects(*entities, static_cast<EffectType>(colour), 4, 8);
        EntityExtension::PrebuildEntities(*entities, colour, perColour);
    }
    auto typed = [&balls](int typeId) {
        // Type ids start at 1, so id n is read from entry n - 1. A list with fewer than n entries
        // counts as not having the type.
        return static_cast<std::size_t>(typeId) <= balls.BallTypes.size() && balls.BallTypes[typeId - 1] != 0;
    };
    // Whether the level has them, the burst they clear with, the ball (0: a cover, no ball of its own).
    struct Special
    {
        bool used;
        EffectType effect;
        int typeId;
    };
    constexpr auto kNoBurst = static_cast<EffectType>(0);
    const Special specials[] = {
        {any(balls.IceBallNum), EffectType::SpecialBall_Ice, 0},
        {any(balls.TengBallNum), EffectType::SpecialBall_Teng, 0},
        {any(balls.MaskBallNum), EffectType::SpecialBall_Mask, 0},
        // A question ball takes the type of the ball cleared beside it, a lava ball's too.
        {any(balls.LavaBallNum) || typed(BallTypeIds::Lava) || any(balls.QuestionBallNum),
         EffectType::SpecialBall_Lava, BallTypeIds::Lava},
        {any(balls.QuestionBallNum) || typed(BallTypeIds::Question), EffectType::SpecialBall_Question,
         BallTypeIds::Question},
        {any(balls.SharpBallNum) || typed(BallTypeIds::Sharp), EffectType::SpecialBall_Sharp,
         BallTypeIds::Sharp},
        {any(balls.BubbleBallNum) || typed(BallTypeIds::Bubble), EffectType::SpecialBall_Bubble,
         BallTypeIds::Bubble},
        {!balls.BirdBallPos.empty(), EffectType::SpecialBall_Bird, BallTypeIds::Bird},
        {!balls.FairyBallPos.empty(), kNoBurst, BallTypeIds::Fairy},
        {true, kNoBurst, BallTypeIds::TrailBomb}, // a booster's
    };
    for (const Special& special : specials) {
        if (!special.used)
            continue;
        // Burst and ball are prepared independently: a cover brings a burst but no ball, while the
        // fairy ball and the trail bomb bring a ball but no burst.
        if (special.effect != kNoBurst)
            EntityExtension::PrepareEffects(*entities, special.effect, 2, 4);
        if (special.typeId != 0)
            EntityExtension::PrebuildEntities(*entities, special.typeId, 16);
    }
    constexpr EffectRuleType kRules[] = {EffectRuleType::Slow, EffectRuleType::Pause, EffectRuleType::Back};
    if (bugs)
        EntityExtension::PrebuildLightBugs(*entities, 4);
    EntityExtension::PrebuildBoosterEffects(*entities);
    if (rules)
        for (EffectRuleType rule : kRules)
            EntityExtension::PrebuildRuleEffects(*entities, rule, 1);
    // Pooled ones, and stand-ins up to the second count.
    static const std::tuple<std::string, int, int> kScores[] = {
        {"Effect/FloatChar/normalScore", 6, 16}, {"Effect/FloatChar/comboxScore2", 2, 4},
        {"Effect/FloatChar/comboxScore3", 2, 4}, {"Effect/FloatChar/comboxScore4", 2, 4},
        {"Effect/FloatChar/aceScore", 2, 4},     {"Effect/FloatChar/skillScore", 2, 2},
        {"Effect/FloatChar/trailScore", 2, 2},   {"Effect/FloatChar/Good", 2, 4},
        {"Effect/FloatChar/Great", 2, 4},        {"Effect/FloatChar/Perfect", 2, 4},
    };
    for (const auto& [score, pooled, standIns] : kScores)
        EntityExtension::PrepareScoreEffects(*entities, score, pooled, standIns);
    if (auto* sound = GameEntry::Sound())
        SoundExtension::PrepareSounds(*sound);
    // Room for 64 ids in advance, so that BackMoveBall does not have to grow the list during play
    // unless more than that wait at once.
    _pendingBackBalls.reserve(64);
    // Show records of the balls and bursts alive at once in a busy level.
    WarmRecords<BallData>(256, 0, 0);
    WarmRecords<ClearBoomEffectData>(64, 0, 0);
    WarmRecords<VictoryFloatCharData>(32, 0, 0);
    SpriteAtlasComponent* atlas = GameEntry::SpriteAtlas();
    // The markers come last because they alone need the atlas; without one, the preparation above
    // is still done.
    if (atlas == nullptr)
        return;
    // Markers taken and handed back, so their pools hold that many: two trails of each colour (a
    // shot and the next one may fly at once), the rule marks a chain rule puts on its balls, the
    // bugs riding on balls.
    auto warm = [atlas](int count, const auto& take) {
        // The markers are held together and released afterwards. Taken and returned one by one,
        // the same marker could serve each request and the pool would end up with one instead of,
        // say, eight.
        std::vector<platform::GameObject*> taken;
        for (int n = 0; n < count; ++n)
            if (platform::GameObject* marker = take())
                taken.push_back(marker);
        for (platform::GameObject* marker : taken)
            atlas->ReleaseMarker(*marker);
    };
    for (int colour : colours)
        warm(2, [atlas, colour] { return atlas->GetBulletTail(colour); });
    if (rules)
        for (EffectRuleType rule : kRules)
            warm(8, [atlas, rule] { return atlas->GetRuleEffect(rule); });
    if (bugs)
        warm(4, [atlas] { return atlas->GetLightBug(); });
}

void SurvivalGame::prepareDrawing()
{
    // Called on entry to PreGame, when the pools have been filled and the level's balls have been
    // loaded, so there are objects to prepare from.
    platform::RenderSystem& render = platform::Engine::instance().render();
    platform::EntityComponent* entities = GameEntry::Entity();
    platform::EntityGroup* effects = entities != nullptr ? entities->GetEntityGroup("Effect") : nullptr;
    if (effects != nullptr) {
        render.prepareParticles(effects->Root());
        // The scores of every few shots and boosters; the rarer ones (ace, trail, victory) open
        // their faces when they come.
        static const std::string_view kOften[] = {"normalScore",  "comboxScore2", "comboxScore3",
                                                  "comboxScore4", "skillScore",   "Good",
                                                  "Great",        "Perfect"};
        for (const platform::GameObject* pooled : effects->Root().children())
            if (std::find(std::begin(kOften), std::end(kOften), pooled->name()) != std::end(kOften))
                render.prepareTexts(*pooled, "+x0123456789");
    }
    // A ball of each colour of the level (its shadow, highlight and symbol at the sizes a clear
    // shrinks it through); the others share their pictures.
    if (entities != nullptr && _curLevelData != nullptr) {
        const BallsConfigData& balls = _curLevelData->generalBalls;
        static const std::string_view kGroups[6] = {"BlueBall",   "GreenBall",  "RedBall",
                                                    "OrangeBall", "YellowBall", "PurpleBall"};
        // The group names follow the order of the types: entry 2 of BallTypes is type 3, RedBall.
        // The first child stands for its group, and a group without children is passed over.
        for (std::size_t i = 0; i < balls.BallTypes.size() && i < 6; ++i) {
            platform::EntityGroup* group =
                balls.BallTypes[i] != 0 ? entities->GetEntityGroup(kGroups[i]) : nullptr;
            if (group != nullptr && !group->Root().children().empty())
                render.prepareSprites(*group->Root().children().front());
        }
    }
    // Paired with setHeld(false) in clearLevelData, which ends the hold when the level's data
    // goes.
    render.sprites().setHeld(true);
}

void SurvivalGame::takePreGameSkills()
{
    _preGameSkill.clear();
    SkillComponent* skills = GameEntry::Skill();
    if (skills == nullptr)
        return;
    _preGameSkill = skills->GetPregameSkill();
    // Chosen boosters are spent now, even if the level is then lost or left; a running free period
    // of the booster's time-limited twin pays for it instead.
    for (SkillType skill : _preGameSkill) {
        const ItemType item = skills->GetItemType(skill);
        // The free period is asked for at the moment of use, so a booster chosen while it ran is
        // charged if it has ended by now.
        if (!inFreeTime(item))
            spendItem(item);
    }
    // Cleared after the copy, so the next level load does not take and charge the same choice
    // again. The level works from _preGameSkill.
    skills->ClearSelectSkills();
}

void SurvivalGame::onOpenGameForm(void*, platform::GameEventArgs& e)
{
    auto& ne = static_cast<platform::OpenUIFormSuccessEventArgs&>(e);
    // The event comes for other screens too. The user data alone does not settle it, because the
    // revive and defeat forms are opened with the same pointer, so the form's type is checked as
    // well.
    if (ne.UserData != this || dynamic_cast<IGameFormView*>(ne.UIFormLogic) == nullptr)
        return;
    _gameFormSerialId = ne.SerialId;
    listen(platform::OpenUIFormSuccessEventArgs::EventId, false, _listenFormOpen,
           &SurvivalGame::onOpenGameForm);
}

void SurvivalGame::enterLoadBalls()
{
    const BallsConfigData& balls = _curLevelData->generalBalls;
    if (RuleComponent* rule = GameEntry::Rule())
        rule->SetCurLevelRule(balls.Rule);
    _ballColors.clear();
    // These colours are the fallback in drawColor, and their number tells CheckRefreshBullets
    // whether a colour has gone from the board. {1, 0, 1} gives {1, 3}.
    for (std::size_t i = 0; i < balls.BallTypes.size(); ++i)
        if (balls.BallTypes[i] == 1)
            _ballColors.push_back(static_cast<int>(i) + 1);
    _gamePlayTime = 0;
    _secondCount = 0;
    _generalRuleCount = 0;
    _resurrectionTimes = 1;
    _timeOutValue = static_cast<float>(_curLevelData->LevelModeArgs);
    TargetType = GameEntry::Target()->CurTargetType();
    if (IGameFormView* form = GameForm())
        form->InitTopTarget();
    // Cleared before GetBalls is called: its callback sets the flag to true, and a reset after the
    // call could wipe out a delivery that came at once.
    _hasLoadBalls = false;
    _hasGameVictory = false;
    _waitingTimeBalls = false;
    _curInGameSkill = SkillType::None;
    bool timeBomb = false;
    for (SkillType s : _preGameSkill)
        timeBomb = timeBomb || s == SkillType::TimeBomb;
    // The delivery may come after the level has been left. If it was asked for at serial 4 and the
    // level was left since, the member reads at least 5 and the balls are ignored instead of
    // joining another level's queue.
    const int serial = _levelSerial;
    GameEntry::Level()->GetBalls(_curLevelId, timeBomb, [this, serial](BallStack& stack) {
        if (serial != _levelSerial)
            return;
        queueBalls(stack);
        _hasLoadBalls = true;
    });
    releaseController();
    _ballController = platform::ReferencePool::Acquire<BallController>();
    _ballController->InitLvClearBall();
    // The fixed total for the ball counter; GetMoveBall and BackMoveBall report it together with
    // the total minus the balls still waiting.
    MaxShowBallsCount = balls.TotalNum;
}

void SurvivalGame::enterLoadTrail()
{
    _hasLoadTrail = false;
    const BallsConfigData& balls = _curLevelData->generalBalls;
    const RailConfig* rail = GameEntry::Level()->GetRailConfig(_curLevelData->RailId);
    int star1 = balls.Star1Score, star2 = balls.Star2Score, star3 = balls.Star3Score;
    // A first star score of zero is taken as no scores given: all three are then worked out from
    // the level and the number of balls queued. That number is ready, because LoadTrail follows
    // the ball delivery.
    if (star1 == 0) {
        auto stars =
            GameEntry::Score()->CalculateStarScore(*_curLevelData, static_cast<int>(_needShowBalls.size()));
        star1 = stars[0];
        star2 = stars[1];
        star3 = stars[2];
    }
    // The highest score goes first here, whereas InitStarPos below takes the lowest first.
    GameEntry::Score()->InitGameScore(star3, star2, star1);
    if (IGameFormView* form = GameForm()) {
        form->RefreshMaxScores(star3);
        form->InitStarPos(star1, star2, star3);
    }
    _needLoadEntityCount = 0;
    _shooterId.reset();
    _skillLandMineId.reset();
    listen(platform::ShowEntitySuccessEventArgs::EventId, true, _listenTrail,
           &SurvivalGame::onTrailEntityShown);
    auto& entity = *GameEntry::Entity();
    // Counts the requests that got an id. An id of 0 means nothing is being shown, and counting it
    // would leave LoadTrail waiting for an event that does not come.
    auto show = [this, &entity](std::shared_ptr<EntityData> data) {
        const int id = EntityExtension::ShowEntity(entity, std::move(data));
        if (id != 0)
            ++_needLoadEntityCount;
        return id;
    };
    if (rail != nullptr) {
        show(std::make_shared<RenderLineData>(0, -1, rail->Rail1));
        for (std::size_t i = 0; i < rail->grassDatas.size(); ++i)
            show(std::make_shared<GrassEntityData>(static_cast<int>(i), -3, rail->grassDatas[i]));
        for (std::size_t i = 0; i < rail->shooterSeatPos.size(); ++i)
            show(std::make_shared<ShooterSeatData>(static_cast<int>(i), -2, rail->shooterSeatPos[i]));
        // The shooter starts on the first seat, or at the origin when the rail lists none.
        const Vec3 first = rail->shooterSeatPos.empty() ? Vec3{} : rail->shooterSeatPos.front();
        if (const int id = show(std::make_shared<ShooterData>(1, 0, first)); id != 0)
            _shooterId = id;
    }
    bool hasLandMine = false;
    for (SkillType s : _preGameSkill)
        hasLandMine = hasLandMine || s == SkillType::LandMine;
    // The mine needs a path point to lie on, so it is left out when the path is empty. It goes
    // through ShowSkill instead of the lambda above, which is why it is counted separately.
    if (hasLandMine && !Ball::BallPath.empty()) {
        const int id = EntityExtension::ShowSkill(entity, SkillType::LandMine, Ball::SkillEndBombIndex,
                                                  Ball::PathPoint(Ball::SkillEndBombIndex).Point, this);
        if (id != 0) {
            _skillLandMineId = id;
            ++_needLoadEntityCount;
        }
    }
    if (_needLoadEntityCount <= 0) {
        // Nothing to wait for (a level without a rail cannot be played, but must not hang).
        listen(platform::ShowEntitySuccessEventArgs::EventId, false, _listenTrail,
               &SurvivalGame::onTrailEntityShown);
        _hasLoadTrail = true;
        GameEntry::Event()->Fire(this, LoadGameDataCompleteEventArgs::Create(this, 1.0f));
    }
    // The camera is given the board's bounds before InitCamera runs; without a rail it gets
    // default bounds.
    GameEntry::GameCamera()->FitBoard(rail != nullptr ? BoardExtents::Bounds(*rail) : BoardBounds{});
    GameEntry::GameCamera()->InitCamera();
    PlayGameAnimation(GameHintState::Normal);
}

void SurvivalGame::onTrailEntityShown(void*, platform::GameEventArgs& e)
{
    auto& ne = static_cast<platform::ShowEntitySuccessEventArgs&>(e);
    // The mine waits hidden until the opening sequence shows it.
    if (_skillLandMineId && ne.EntityId == *_skillLandMineId)
        if (auto* mine = GameEntry::Entity()->GetEntity(ne.EntityId))
            mine->gameObject().setActive(false);
    // Counts down by one for an entity shown, whichever it is. With one rail line, two pieces of
    // grass, three seats, the shooter and a mine, the count starts at 8 and the eighth event
    // completes the loading.
    --_needLoadEntityCount;
    if (_needLoadEntityCount > 0)
        return;
    _hasLoadTrail = true;
    listen(platform::ShowEntitySuccessEventArgs::EventId, false, _listenTrail,
           &SurvivalGame::onTrailEntityShown);
    GameEntry::Event()->Fire(this, LoadGameDataCompleteEventArgs::Create(this, 1.0f));
}

void SurvivalGame::enterVictory()
{
    if (IGameFormView* form = GameForm())
        form->ShowVictoryHint();
    _hasShowVictoryForm = false;
    if (TargetType == ::TargetType::ClearAll) {
        _victoryAwardPointIndex.clear();
        // Starts full, so the first point is paid on the first frame after the victory hint
        // instead of an interval later.
        _victoryAwardCount = VictoryAwardInterval;
        // A step of zero would keep the loop below from ending. With the head at 100, the end
        // index at 130 and a step of 10, the points are 100, 110 and 120; a negative head index
        // gives none.
        const int step = Ball::BallRadiusIndex > 0 ? Ball::BallRadiusIndex : 1;
        for (int i = _ballController->HeadBallIndex; i >= 0 && i < Ball::EndIndex; i += step)
            _victoryAwardPointIndex.push_back(i);
    } else {
        _victoryAwardBalls.clear();
        // References instead of pointers: a ball may be gone before its turn, and updateVictory
        // then finds null and passes over it.
        for (const BallRef& b : _ballController->GetVictoryAwardBalls())
            _victoryAwardBalls.push_back(b);
    }
}

void SurvivalGame::updateVictory(float elapseSeconds)
{
    if (_hasShowVictoryForm)
        return;
    IGameFormView* form = GameForm();
    if (form == nullptr || !form->HasShowedVictoryHint())
        return;
    if (TargetType == ::TargetType::ClearAll) {
        _victoryAwardCount += elapseSeconds;
        if (!_victoryAwardPointIndex.empty()) {
            if (reached(_victoryAwardCount, VictoryAwardInterval)) {
                const int index = _victoryAwardPointIndex.front();
                _victoryAwardPointIndex.pop_front();
                GameEntry::Score()->AddScore(ScoreType::VictoryTrail, Ball::PathPoint(index).Point, 1);
                playSound(SoundType::TrailScore);
                // Also starts the wait for the form: after the last point, the same counter runs
                // from zero up to VictoryFormDelay.
                _victoryAwardCount = 0;
            }
        } else if (reached(_victoryAwardCount, VictoryFormDelay))
            openVictoryForm();
        return;
    }
    if (!_victoryAwardBalls.empty()) {
        _victoryAwardCount += elapseSeconds;
        // One ball is cleared per interval, and the form opens on the next Update after the last
        // one, without the extra delay that ClearAll has.
        if (reached(_victoryAwardCount, VictoryAwardInterval)) {
            BallRef ref = _victoryAwardBalls.front();
            _victoryAwardBalls.pop_front();
            if (Ball* ball = ref.get())
                ball->VictoryBallClear();
            _victoryAwardCount = 0;
        }
        return;
    }
    openVictoryForm();
}

void SurvivalGame::openVictoryForm()
{
    // The form is handed this pointer, so the params stay alive after the call. They go back to
    // the pool when replaced here, in Shutdown or in the destructor.
    if (_gameOverParams != nullptr)
        platform::ReferencePool::Release(_gameOverParams);
    _gameOverParams = GameOverParams::Create(_curLevelId, this);
    // Must come before LastPassDecision is read, because the task credits below are taken from the
    // result of this pass.
    GameEntry::Level()->PassLevel(GameEntry::Score()->GetStar());
    if (auto* tasks = GameEntry::Task()) {
        const PassLevelDecision& pass = GameEntry::Level()->LastPassDecision();
        tasks->AchieveTarget(TaskAchieveType::PassLevel, pass.PassLevelTask);
        tasks->AchieveTarget(TaskAchieveType::GetLevelStar, pass.LevelStarTask);
        tasks->AchieveTarget(TaskAchieveType::PassDifficultLevel, pass.DifficultLevelTask);
    }
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::GameVictoryForm, _gameOverParams);
    _hasShowVictoryForm = true;
}

void SurvivalGame::updateDefeat()
{
    IGameFormView* form = GameForm();
    if (form != nullptr && form->HasFinishDefeatAnimation()) {
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::ReviveForm, this);
        // This is polled on each frame of Defeat; resetting the hint together with opening the
        // form keeps the finished animation from asking for the form again.
        form->ResetDefeatHint();
    }
    // Nothing happens here until the player has given up through ConfirmDefeat. The flag set below
    // stops both a second form and the steps in FixedUpdate.
    if (_confirmDefeat && !_hasShowDefeatForm && _ballController->CheckAllBallsBeEnd()) {
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::GameDefeatForm, this);
        _hasShowDefeatForm = true;
    }
}

void SurvivalGame::leaveLevel(bool closeGameForm)
{
    // Comes first, so that a bullet still loading does not enter the queues of a level that is
    // being left.
    listen(platform::ShowEntitySuccessEventArgs::EventId, false, _listenBullet, &SurvivalGame::onBulletShown);
    DisableInput();
    closeGuideForm();
    // Done while _shooterId is still set: releaseController finds the shooter by it to take the
    // controller away, and ReleaseData forgets the id later.
    releaseController();
    if (closeGameForm && _gameFormSerialId) {
        if (auto* ui = GameEntry::UI(); ui != nullptr && ui->GetUIForm(*_gameFormSerialId) != nullptr)
            ui->CloseUIForm(*_gameFormSerialId);
        _gameFormSerialId.reset();
    }
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::LoadingForm);
    // The loading form has just been asked for, so LoadTrail of the next play has to wait again
    // until HasCloseLoading reports it closed.
    _hasCloseLoading = false;
}

void SurvivalGame::clearLevelData()
{
    platform::Engine::instance().render().sprites().setHeld(false);
    _needLoadEntityCount = 0;
    _curLevelData = nullptr;
    _needShowBalls.clear();
    _bulletBalls.clear();
    GameOver = false;
    _shooterId.reset();
    _skillLandMineId.reset();
    // Flags left from the last level would let the loading states pass before their work is done;
    // a stale _hasLoadBalls, for instance, would start the trail with an empty queue.
    _hasLoadBalls = false;
    _hasInitGame = false;
    _hasReleaseData = false;
    _hasLoadLevel = false;
    _hasLoadTrail = false;
    _victoryAwardPointIndex.clear();
    _victoryAwardBalls.clear();
    _waitingTimeBalls = false;
    // An id left here would make GetMoveBall answer null in the next level, for a ball that no
    // longer comes.
    _pendingBackBalls.clear();
    listen(platform::ShowEntitySuccessEventArgs::EventId, false, _listenTrail,
           &SurvivalGame::onTrailEntityShown);
}

void SurvivalGame::releaseController()
{
    if (_ballController == nullptr)
        return;
    // The shooter holds the same pointer, and the pool may hand the object out again after
    // Release, so the shooter has to let go first.
    if (Shooter* shooter = GetShooter())
        shooter->InitData(nullptr);
    platform::ReferencePool::Release(_ballController);
    _ballController = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Chain ball supply

Ball* SurvivalGame::GetMoveBall()
{
    // A ball pushed back off the rail start comes in again first: wait until it exists.
    if (!_pendingBackBalls.empty())
        return nullptr;
    // Entries whose ball has gone are dropped until a live one turns up. Null means that no ball
    // can enter the rail at this moment; for a timed level more may still be on the way.
    while (!_needShowBalls.empty()) {
        BallRef ref = _needShowBalls.front();
        _needShowBalls.pop_front();
        Ball* ball = ref.get();
        if (ball == nullptr)
            continue; // hidden while it waited
        // Tells how many balls have come on so far: with a total of 80 and 60 left after this pop,
        // it reports 20 of 80.
        if (TargetType == ::TargetType::ClearAll || TargetType == ::TargetType::Collections)
            GameEntry::Event()->Fire(
                this, BallCountRefreshEventArgs::Create(
                          MaxShowBallsCount, MaxShowBallsCount - static_cast<int>(_needShowBalls.size())));
        else if (TargetType == ::TargetType::TimeOut && !_waitingTimeBalls &&
                 static_cast<int>(_needShowBalls.size()) <= TimeBallsReserve) {
            // Keeps a single request under way: the queue stays short until the delivery comes,
            // and without the flag each ball taken meanwhile would ask again.
            _waitingTimeBalls = true;
            const int serial = _levelSerial;
            GameEntry::Level()->GetTimeBalls([this, serial](BallStack& stack) {
                if (serial != _levelSerial)
                    return;
                _waitingTimeBalls = false;
                queueBalls(stack);
            });
        }
        return ball;
    }
    return nullptr;
}

// Takes ids from the top of the stack, so those pushed last enter the rail first: 1, 2, 3 pushed
// in that order are queued as 3, 2, 1. An id that does not lead to a ball is dropped. New balls go
// behind those already waiting.
void SurvivalGame::queueBalls(BallStack& stack)
{
    auto* entity = GameEntry::Entity();
    while (!stack.empty()) {
        if (auto* ball = dynamic_cast<Ball*>(entity->GetEntity(stack.top()))) {
            if (ball->InBoxState())
                ball->SetColliderEnabled(false);
            _needShowBalls.push_back(BallRef::of(ball));
        }
        stack.pop();
    }
}

void SurvivalGame::BackMoveBall(const BallData& ballData)
{
    const float speed =
        _curLevelData != nullptr ? static_cast<float>(_curLevelData->generalBalls.BallSpeed) : 0;
    // The ball comes back as a new entity at the start of the path, with the type and covers of
    // the old one, and reaches the front of the queue when onBulletShown sees it.
    const int id = showBall(ballData.TypeId(), true, speed, Ball::PathPoint(0).Point, &ballData);
    // While the id is listed, GetMoveBall gives out nothing, so no later ball slips in ahead. A
    // failed request returns 0 and must not be listed, or the supply would stay blocked.
    if (id != 0)
        _pendingBackBalls.push_back(id);
    if (TargetType == ::TargetType::ClearAll || TargetType == ::TargetType::Collections)
        GameEntry::Event()->Fire(
            this, BallCountRefreshEventArgs::Create(
                      MaxShowBallsCount, MaxShowBallsCount - static_cast<int>(_needShowBalls.size())));
}

// ---------------------------------------------------------------------------------------------
// Bullet pipeline

int SurvivalGame::drawColor(const std::vector<int>& colors) const
{
    // An empty list means no restriction and falls back to the level's colours; if there are none
    // either, type 1 is used.
    const std::vector<int>& from = colors.empty() ? _ballColors : colors;
    if (from.empty())
        return 1;
    // The result is used directly as an index, so the upper bound must be exclusive: three colours
    // need 0, 1 or 2.
    const int i = platform::Engine::instance().random().Range(0, static_cast<int>(from.size()));
    return from[static_cast<std::size_t>(i)];
}

void SurvivalGame::initBullets()
{
    _bulletBalls.clear();
    const float speed = static_cast<float>(_curLevelData->generalBalls.BallSpeed);
    // These are requests: the balls enter _bulletBalls when onBulletShown sees them, and
    // ShooterFly waits until at least two are there.
    for (int i = 0; i < InitBulletCount; ++i)
        showBall(drawColor({}), false, speed, kParked, nullptr);
}

Ball* SurvivalGame::GetBullet(const std::vector<int>& colors)
{
    // A replacement is asked for before one is taken, so the stock keeps its size: with three
    // ready, two remain until the new ball appears. The colours passed in affect that new ball;
    // the one returned was drawn earlier.
    if (_curLevelData != nullptr)
        showBall(drawColor(colors), false, static_cast<float>(_curLevelData->generalBalls.BallSpeed), kParked,
                 nullptr);
    while (!_bulletBalls.empty()) {
        Ball* ball = _bulletBalls.front().get();
        _bulletBalls.pop_front();
        if (ball == nullptr)
            continue;
        // The level's own list of first bullets overrides the drawn colour until it is used up. An
        // entry is taken once a live ball has been found, so a vanished one does not waste it.
        if (!_prepareBullets.empty()) {
            ball->ChangType(_prepareBullets.front());
            _prepareBullets.pop_front();
        }
        return ball;
    }
    return nullptr;
}

void SurvivalGame::CheckRefreshBullets(const std::vector<int>& colors)
{
    // Acts once the supply has run out and a colour has gone: with as many colours left as the
    // level has, or none at all, the bullets stay as they are.
    if (!_needShowBalls.empty() || colors.empty() || colors.size() >= _ballColors.size())
        return;
    auto has = [&colors](int type) {
        for (int c : colors)
            if (c == type)
                return true;
        return false;
    };
    // Waiting bullets of a vanished colour take the first colour left. With 1 and 3 remaining, a
    // bullet of type 2 becomes 1 and one of type 3 stays.
    for (std::size_t i = 0; i < _bulletBalls.size(); ++i)
        if (Ball* ball = _bulletBalls[i].get(); ball != nullptr && !has(ball->TypeId()))
            ball->ChangType(colors.front());
    // The bullets the shooter has already taken are no longer in _bulletBalls, so it is told
    // separately.
    if (Shooter* shooter = GetShooter())
        shooter->RefreshBullet(colors);
}

void SurvivalGame::onBulletShown(void*, platform::GameEventArgs& e)
{
    auto& ne = static_cast<platform::ShowEntitySuccessEventArgs&>(e);
    auto* ball = dynamic_cast<Ball*>(GameEntry::Entity()->GetEntity(ne.EntityId));
    // The event reports other entities too, such as effects; those are passed over.
    if (ball == nullptr)
        return;
    // A ball that waits (for the shooter, or to enter the rail) needs no collider; dozens of them
    // parked on one point would make every physics step test them all against each other.
    if (ball->InBoxState())
        ball->SetColliderEnabled(false);
    // Bullets and rail balls arrive by the same event; IsTrailBall, set in showBall, tells them
    // apart.
    if (!ball->GetBallData().IsTrailBall) {
        _bulletBalls.push_back(BallRef::of(ball));
        return;
    }
    // The last ball pushed off the start is the first to come back.
    auto it = std::find(_pendingBackBalls.begin(), _pendingBackBalls.end(), ne.EntityId);
    // A rail ball that BackMoveBall did not ask for is not this handler's: the level's own balls
    // are queued by queueBalls, and adding them here would put them in twice.
    if (it == _pendingBackBalls.end())
        return;
    _pendingBackBalls.erase(it);
    _needShowBalls.push_front(BallRef::of(ball));
}

// ---------------------------------------------------------------------------------------------
// Boosters

bool SurvivalGame::CanShowSkillPop() const
{
    // Both states must be Play, so a booster cannot start in the frame in which victory, defeat or
    // another booster has been asked for.
    if (_ballController == nullptr || GameOver || _curGameState != GameState::Play ||
        _nextGameState != GameState::Play)
        return false;
    if (_curInGameSkill != SkillType::None)
        return false;
    return _ballController->CurTailBallState() != TailBallState::Supply &&
           _ballController->NextTailBallState() != TailBallState::Supply && !_ballController->InFreezeSkill();
}

bool SurvivalGame::PreSkill(SkillType skillType)
{
    // Boosters used during play pass; the ones chosen before the level, such as the land mine, are
    // refused.
    if (skillType != SkillType::Freeze && skillType != SkillType::Missile && skillType != SkillType::Hammer)
        return false;
    if (!CanShowSkillPop())
        return false;
    requestState(GameState::PreSkill);
    // enterState reads this on the next Update to choose the booster's start. It is set after
    // CanShowSkillPop, which demands that no booster is active.
    _curInGameSkill = skillType;
    return true;
}

void SurvivalGame::DoInSkill()
{
    // The hammer leaves its pop-up by the tap on the board, the missile by itself.
    if (IsInGuide() || _curGameState != GameState::PreSkill || _curInGameSkill != SkillType::Freeze)
        return;
    requestState(GameState::InSkill);
}

bool SurvivalGame::CanCancelSkill() const
{
    // The controller test also covers a level that is being left, where the booster may still be
    // set but has nothing to act on.
    if (IsInGuide() || _curInGameSkill == SkillType::None || _ballController == nullptr)
        return false;
    if (_curGameState != GameState::PreSkill && _curGameState != GameState::InSkill)
        return false;
    // A strike on its way cannot be called back.
    return IsWaitingSkillTarget() ||
           (_curInGameSkill == SkillType::Freeze && _curGameState == GameState::PreSkill);
}

bool SurvivalGame::CancelSkill()
{
    if (!CanCancelSkill())
        return false;
    // The item has not been charged yet, since that happens in EndSkill, so a cancel gives nothing
    // back. Removing the timer matters when the cancel comes before the input was switched on.
    stopSkillInput();
    requestState(GameState::Play);
    _curInGameSkill = SkillType::None;
    _guideSkillFree = false;
    if (IGameFormView* form = GameForm())
        form->OnSkillStateChanged(SkillType::None, GameState::Play);
    return true;
}

void SurvivalGame::EndSkill()
{
    // A second call finds no booster and returns, so one use is charged once.
    if (_curInGameSkill == SkillType::None)
        return;
    ItemType item = ItemType::None;
    // The item is looked up before _curInGameSkill is cleared below.
    if (SkillComponent* skills = GameEntry::Skill())
        item = skills->GetItemType(_curInGameSkill);
    // A walkthrough's booster is the lesson's, not the player's.
    if (!_guideSkillFree)
        spendItem(item);
    _guideSkillFree = false;
    stopSkillInput();
    requestState(GameState::Play);
    _curInGameSkill = SkillType::None;
    if (IGameFormView* form = GameForm()) {
        form->RefreshSkillItems();
        form->OnSkillStateChanged(SkillType::None, GameState::Play);
    }
}

bool SurvivalGame::IsWaitingSkillTarget() const
{
    if (_ballController == nullptr)
        return false;
    // Both states are needed: the hammer is aimed in PreSkill, while the missile has usually moved
    // on to InSkill before a colour is tapped.
    if (_curGameState != GameState::PreSkill && _curGameState != GameState::InSkill)
        return false;
    if (_curInGameSkill == SkillType::Hammer)
        return !_ballController->HasSelectHammerPos();
    if (_curInGameSkill == SkillType::Missile)
        return !_ballController->HasSelectColor();
    return false;
}

void SurvivalGame::stopSkillInput()
{
    if (auto* timers = GameEntry::Timer())
        timers->RemoveTimer(TimerCallback::make(this, kSkillInputTimerKey, {}));
    if (auto* input = GameEntry::Input())
        input->DisableSkillInput();
}

void SurvivalGame::onSkillClick(platform::Vec2 screenPoint)
{
    if (_ballController == nullptr || GetShooter() == nullptr || !IsWaitingSkillTarget())
        return;
    auto* input = GameEntry::Input();
    if (_curInGameSkill == SkillType::Hammer) {
        // The hammer takes the tapped point itself, whether or not a ball lies there; the missile
        // further down needs a ball.
        _ballController->SelectHammerPos(Vec3{screenPoint.x, screenPoint.y, 0});
        input->DisableSkillInput();
        GameEntry::Event()->Fire(this, StartDoSkillEventArgs::Create());
        // During a guide the state stays as it is. EndFirstGuide ends the guide before it passes
        // its own touch on, so the strike it triggers does go ahead.
        if (!IsInGuide())
            requestState(GameState::InSkill);
        return;
    }
    Ball* ball = PickSkillBall(screenPoint);
    // The missile takes a moving, unmasked ball of colour 1 to 6. After another tap the skill
    // input stays on, and the player can try again.
    if (ball == nullptr || !ball->InMoveState() || !ball->IsNormal() || ball->TypeId() < 1 ||
        ball->TypeId() > 6 || ball->MaskNum() > 0)
        return;
    _ballController->ClearColor(ball->TypeId());
    input->DisableSkillInput();
    if (!IsInGuide())
        requestState(GameState::InSkill);
}

Ball* SurvivalGame::PickSkillBall(platform::Vec2 screenPoint) const
{
    platform::Camera* camera = gameCamera();
    if (camera == nullptr)
        return nullptr;
    const platform::Ray ray = camera->screenPointToRay(screenPoint);
    // Chain balls carry trigger colliders: the ray must see triggers.
    auto hit = platform::Engine::instance().physics().rayIntersection(
        ray.origin, ray.direction, InputComponent::kShootRayLength, ColliderTag::BallCollider, true);
    if (!hit || hit.gameObject == nullptr)
        return nullptr;
    // The collider may sit on the ball's object or on a direct child of it, so the parent is tried
    // next, one level up.
    Ball* ball = hit.gameObject->getComponent<Ball>();
    if (ball == nullptr && hit.gameObject->parent() != nullptr)
        ball = hit.gameObject->parent()->getComponent<Ball>();
    return ball;
}

void SurvivalGame::EnterMineSkill(Vec3 position)
{
    for (auto it = _preGameSkill.begin(); it != _preGameSkill.end(); ++it)
        if (*it == SkillType::LandMine) {
            if (_ballController != nullptr)
                _ballController->StartLanMine(position);
            // The mine is used up: a second touch finds no entry and does nothing. The loop must
            // end here, because erasing makes its iterator invalid.
            _preGameSkill.erase(it);
            return;
        }
}

void SurvivalGame::EnergyShoot()
{
    // A full energy bar is not enough: the shot waits for settled play, and a shooter already in
    // its energy skill is left alone.
    if (_curGameState != GameState::Play || _nextGameState != GameState::Play)
        return;
    EnergyComponent* energy = GameEntry::Energy();
    if (energy == nullptr || !energy->IsFull())
        return;
    Shooter* shooter = GetShooter();
    if (shooter == nullptr || shooter->InEnergySkill())
        return;
    shooter->ChangeEnergyBullet();
}

void SurvivalGame::ShowBomb()
{
    // Without a mine there is nothing to show. A second call changes nothing, which lets PreGame
    // repeat it after the opening sequence.
    if (!_skillLandMineId)
        return;
    if (auto* mine = GameEntry::Entity()->GetEntity(*_skillLandMineId))
        mine->gameObject().setActive(true);
}

void SurvivalGame::UseSkill(SkillType skillType)
{
    IGameFormView* form = GameForm();
    if (form == nullptr)
        return;
    // Noted before the form is called, because its handler may start the booster and set
    // _curInGameSkill. Comparing before and after tells whether this call started it, and EndSkill
    // then charges nothing.
    const bool fromGuide = IsInGuide() && _curInGameSkill == SkillType::None;
    form->OnUseInGameSkill(skillType);
    if (fromGuide && _curInGameSkill == skillType)
        _guideSkillFree = true;
}

// ---------------------------------------------------------------------------------------------
// First-time guides

namespace {
bool brought(const std::vector<SkillType>& skills, SkillType type)
{
    return std::find(skills.begin(), skills.end(), type) != skills.end();
}

bool ownsItem(ItemType item)
{
    ItemsComponent* items = GameEntry::Items();
    return items != nullptr && items->GetItemNum(item) > 0;
}

// The guides of this kind show the moment they are due (all follow-ups are of this kind).
bool showsAtOnce(FirstGuideType t)
{
    // Compared as numbers: whatever lies between the two ends of a range counts as well, so the
    // order of the enumerators matters here.
    const int v = static_cast<int>(t);
    return t == FirstGuideType::TargetAndEndGuide ||
           (v >= static_cast<int>(FirstGuideType::NormalGradeGuide) &&
            v <= static_cast<int>(FirstGuideType::PerfectGradeGuide)) ||
           (v >= static_cast<int>(FirstGuideType::ExchangeBullet_Shoot) &&
            v <= static_cast<int>(FirstGuideType::EnergyShoot)) ||
           t == FirstGuideType::EndBombGuide || t == FirstGuideType::TimeModeGuide ||
           t == FirstGuideType::CollectModeGuide;
}

struct GuideFollowUp
{
    FirstGuideType next;
    float delay;
};

// Gives the next lesson and the wait before it. ComboGuide leads to the normal grade after 2.5,
// then good, great and perfect after 0.8 each, and ends there, because PerfectGradeGuide falls to
// the default with no successor. The wait is counted by checkFirstGuide.
GuideFollowUp followUpOf(FirstGuideType t)
{
    using G = FirstGuideType;
    switch (t) {
    case G::ThreeClear:
        return {G::TargetAndEndGuide, 1.5f};
    case G::Energy:
        return {G::EnergyShoot, 1.5f};
    case G::ExchangeBullet:
        return {G::ExchangeBullet_Shoot, 1};
    case G::ExchangeBullet_Shoot:
        return {G::ExchangeBullet_1, 3};
    case G::ExchangeBullet_1:
        return {G::ExchangeBullet_1_Shoot, 1};
    case G::ComboGuide:
        return {G::NormalGradeGuide, 2.5f};
    case G::NormalGradeGuide:
        return {G::GoodGradeGuide, 0.8f};
    case G::GoodGradeGuide:
        return {G::GreatGradeGuide, 0.8f};
    case G::GreatGradeGuide:
        return {G::PerfectGradeGuide, 0.8f};
    case G::ShootUselessGuide:
        return {G::ShootUselessGuide_1, 1.5f};
    case G::ShootUselessGuide_1:
        return {G::ShootUselessGuide_2, 1.5f};
    case G::CollectModeGuide:
        return {G::Stone, 1.5f};
    default:
        return {G::None, 0};
    }
}

// Where a guide points: a ball so many places behind the head (-1: elsewhere), and its text.
struct GuidePoint
{
    int ballIndex;
    const char* key;
};

// With -1 showFirstGuide works out the position by guide type. The default has an empty key, which
// leaves the guide without a text.
GuidePoint pointOf(FirstGuideType t)
{
    using G = FirstGuideType;
    switch (t) {
    case G::Teng:
        return {1, "GuideForm.Teng"};
    case G::Stone:
        return {1, "GuideForm.Stone"};
    case G::Bird:
        return {-1, "GuideForm.Bird"};
    case G::Ice:
        return {1, "GuideForm.Ice"};
    case G::LightBug:
        return {1, "GuideForm.Lightbug"};
    case G::Lava:
        return {1, "GuideForm.Lava"};
    case G::Mask:
        return {1, "GuideForm.Mask"};
    case G::Question:
        return {1, "GuideForm.Question"};
    case G::Lightning:
        return {1, "GuideForm.Lightning"};
    case G::Rule_Pause:
        return {1, "GuideForm.RulePause"};
    case G::Rule_Slow:
        return {1, "GuideForm.RuleSlow"};
    case G::Rule_Reserve:
        return {1, "GuideForm.RuleReserve"};
    case G::ComboGuide:
        return {4, "GuideForm.Combo"};
    case G::NormalGradeGuide:
    case G::ExchangeBullet_Shoot:
    case G::ExchangeBullet_1_Shoot:
        return {1, "GuideForm.GuideClearCommon"};
    case G::GoodGradeGuide:
        return {1, "GuideForm.Good"};
    case G::GreatGradeGuide:
        return {1, "GuideForm.Great"};
    case G::PerfectGradeGuide:
        return {1, "GuideForm.Perfect"};
    case G::ShootUselessGuide_2:
        return {10, "GuideForm.Combo"};
    case G::EnergyShoot:
        return {6, "GuideForm.EnergyShoot"};
    case G::MissileGuide:
        return {13, "GuideForm.MissileProp"};
    case G::HammerGuide:
        return {10, "GuideForm.HammerProp"};
    case G::ThreeClear:
        return {-1, "GuideForm.NormalShoot"};
    case G::Bubble:
        return {-1, "GuideForm.Bubble"};
    case G::TailBomb:
        return {-1, "GuideForm.TrailBomb"};
    case G::ExchangeBullet:
    case G::ExchangeBullet_1:
        return {-1, "GuideForm.ExchangeBullet"};
    case G::ShootUselessGuide:
    case G::ShootUselessGuide_1:
        return {-1, "GuideForm.ShootUnuseful"};
    case G::EndBombGuide:
        return {-1, "Common.BoosterTerminnalDes"};
    case G::TimeModeGuide:
        return {-1, "GuideForm.TargetTime"};
    case G::CollectModeGuide:
        return {-1, "GuideForm.TargetCollect"};
    default:
        return {-1, ""};
    }
}

// None for guides that are not about a rule, which makes guideBallScreenPos skip its search for a
// marker.
EffectRuleType ruleOf(FirstGuideType t)
{
    switch (t) {
    case FirstGuideType::Rule_Pause:
        return EffectRuleType::Pause;
    case FirstGuideType::Rule_Slow:
        return EffectRuleType::Slow;
    case FirstGuideType::Rule_Reserve:
        return EffectRuleType::Back;
    default:
        return EffectRuleType::None;
    }
}
} // namespace

bool SurvivalGame::IsInGuide() const
{
    FirstGuideComponent* guides = GameEntry::FirstGuide();
    // Either sign is enough: the id of the form opened here, or the flag in the guide component.
    // Code that ends a guide therefore has to clear both.
    return _guideFormSerialId.has_value() || (guides != nullptr && guides->IsInGuide);
}

void SurvivalGame::chooseFirstGuide()
{
    // Runs once when the roll-in is over. The guide picked here is a candidate; checkFirstGuide
    // decides during Play when it appears.
    _firstGuideType = _nextGuideType = FirstGuideType::None;
    _guideDelayCount = 0;
    _nextGuideCount = 0;
    FirstGuideComponent* guides = GameEntry::FirstGuide();
    if (guides == nullptr || _curLevelData == nullptr || !guides->CanShowFirstGuide(_curLevelData->Id))
        return;
    guides->SetInGuide(false);
    FirstGuideType type = guides->GetFirstGuideType(_curLevelData->Id);
    switch (type) {
    // The lesson teaches filling the energy bar, so it is left out when an energy booster was
    // brought.
    case FirstGuideType::Energy:
        if (brought(_preGameSkill, SkillType::EnergyDash))
            type = FirstGuideType::None;
        break;
    case FirstGuideType::TailBomb:
        if (!_isBombGuide)
            type = FirstGuideType::None;
        break;
    case FirstGuideType::FreezeGuide:
        if (!ownsItem(ItemType::Freeze))
            type = FirstGuideType::None;
        break;
    case FirstGuideType::MissileGuide:
        if (!ownsItem(ItemType::Missile))
            type = FirstGuideType::None;
        break;
    case FirstGuideType::HammerGuide:
        if (!ownsItem(ItemType::Hammer))
            type = FirstGuideType::None;
        break;
    case FirstGuideType::EndBombGuide:
        // The list alone is not enough, because EnterMineSkill removes the mine from it once
        // touched; the id remains until the level is cleared.
        if (!brought(_preGameSkill, SkillType::LandMine) && !_skillLandMineId)
            type = FirstGuideType::None;
        break;
    default:
        break;
    }
    // A guide with nothing to point at on this level waits for nothing.
    if (type != FirstGuideType::None && !GuideElements::LevelBringsElement(*_curLevelData, type))
        type = FirstGuideType::None;
    _firstGuideType = type;
}

void SurvivalGame::dropFirstGuide()
{
    // A follow-up already waiting in _nextGuideType is kept and can still come.
    _firstGuideType = FirstGuideType::None;
    _guideDelayCount = 0;
}

void SurvivalGame::checkFirstGuide(float elapseSeconds, float realElapseSeconds)
{
    if (_firstGuideType == FirstGuideType::None) {
        // With no guide due, a follow-up waits out its delay in game time and then becomes the due
        // guide. It passes through the checks below from the next frame on.
        if (_nextGuideType != FirstGuideType::None) {
            _nextGuideCount += elapseSeconds;
            if (reached(_nextGuideCount, _nextGuideDelay)) {
                _nextGuideCount = 0;
                _firstGuideType = _nextGuideType;
                _nextGuideType = FirstGuideType::None;
            }
        }
        return;
    }
    if (IsInGuide())
        return;
    Shooter* shooter = GetShooter();
    if (_ballController == nullptr || shooter == nullptr) {
        dropFirstGuide();
        return;
    }
    float delay = 0;
    switch (_firstGuideType) {
    case FirstGuideType::ThreeClear:
        // Tried again on the next frame, until the shooter has a bullet ready.
        if (!shooter->CurBulletHasPrepared())
            return;
        break;
    case FirstGuideType::Energy:
        // The check runs on each frame while the guide waits, so the flag makes sure the energy is
        // granted once.
        if (!_hasEnoughEnergy) {
            _hasEnoughEnergy = true;
            if (IGameFormView* form = GameForm())
                form->EnoughEnergy();
        }
        delay = 3;
        break;
    case FirstGuideType::Rule:
        dropFirstGuide();
        return;
    case FirstGuideType::Stone:
        if (!_isCollectGuide) {
            dropFirstGuide();
            return;
        }
        break;
    case FirstGuideType::Bird: {
        if (!_isCollectGuide) {
            dropFirstGuide();
            return;
        }
        // It points at a bird: it waits until one has rolled where a touch can reach it, for a while.
        platform::Vec2 bird{};
        // With a bird in reach the guide goes ahead; otherwise unscaled time is collected up to
        // BirdGuideLongestWait, after which it comes without one. A negative count means this wait
        // is already over.
        if (_guideDelayCount >= 0 && !reachableGuideBall(BallTypeIds::Bird, bird)) {
            _guideDelayCount += realElapseSeconds;
            if (_guideDelayCount < BirdGuideLongestWait)
                return;
        }
        _guideDelayCount = -10000;
        break;
    }
    case FirstGuideType::Rule_Pause:
    case FirstGuideType::Rule_Slow:
    case FirstGuideType::Rule_Reserve:
        // The rule ball is made once, before the delay starts, so that there is a marked ball to
        // point at when the guide appears.
        if (!_hasGeneralRule) {
            _hasGeneralRule = true;
            const EffectRuleType rule = _firstGuideType == FirstGuideType::Rule_Pause  ? EffectRuleType::Pause
                                        : _firstGuideType == FirstGuideType::Rule_Slow ? EffectRuleType::Slow
                                                                                       : EffectRuleType::Back;
            _ballController->GeneralRule(rule);
        }
        delay = 1;
        break;
    case FirstGuideType::TailBomb:
        if (!_isBombGuide) {
            dropFirstGuide();
            return;
        }
        delay = 1;
        break;
    default:
        delay = showsAtOnce(_firstGuideType) ? 0 : 1;
        break;
    }
    // Counted in unscaled time; once reached the guide only waits for the board to be free.
    if (delay > 0 && _guideDelayCount >= 0) {
        _guideDelayCount += realElapseSeconds;
        if (_guideDelayCount < delay)
            return;
        // A negative count marks the delay as served, so it is not counted again while a pause or
        // another state holds the guide back. EndFirstGuide and dropFirstGuide return it to zero.
        _guideDelayCount = -10000;
    }
    // Another screen holds the game: the guide waits until it lets go.
    if (PauseOwners::IsHeld())
        return;
    // A ball or shooter moving under the guide would be shot at stale coordinates.
    if (_nextGameState != GameState::Play)
        return;
    showFirstGuide();
}

void SurvivalGame::showFirstGuide()
{
    const FirstGuideType type = _firstGuideType;
    // The form receives a pointer to these params, so they belong to the game and not to this
    // call. They are reused and reset for the next guide, which starts with no position and no
    // text from the last one.
    if (!_guideParams)
        _guideParams = std::make_unique<FirstGuideParams>();
    FirstGuideParams& params = *_guideParams;
    params = FirstGuideParams{};
    params.CurGame = this;
    params.FirstGuideType = type;
    const GuidePoint point = pointOf(type);
    if (point.ballIndex >= 0)
        params.ScreenPosition =
            guideBallScreenPos(point.ballIndex, type == FirstGuideType::MissileGuide, ruleOf(type), 0);
    else if (type == FirstGuideType::ThreeClear) {
        Shooter* shooter = GetShooter();
        // The finger points at a ball the loaded bullet could clear; -1 stands for no shooter.
        const int color = shooter != nullptr ? shooter->GetCurBulletType() : -1;
        params.ScreenPosition = worldToScreen(_ballController->GetCanClearBallColorPos(color));
    } else if (type == FirstGuideType::Bird) {
        // At a bird or at nothing (the text alone): another ball would teach the wrong thing.
        platform::Vec2 bird{};
        // If no bird can be reached, the position keeps its default from the fresh params.
        if (reachableGuideBall(BallTypeIds::Bird, bird))
            params.ScreenPosition = bird;
    } else if (type == FirstGuideType::Bubble)
        params.ScreenPosition = guideBallScreenPos(1, false, EffectRuleType::None, BallTypeIds::Bubble);
    else if (type == FirstGuideType::TailBomb)
        params.ScreenPosition = guideBallScreenPos(1, false, EffectRuleType::None, BallTypeIds::TrailBomb);
    else if (type == FirstGuideType::ExchangeBullet || type == FirstGuideType::ExchangeBullet_1) {
        if (Shooter* shooter = GetShooter())
            params.ScreenPosition = worldToScreen(shooter->gameObject().transform().position());
    } else if (type == FirstGuideType::TargetAndEndGuide) {
        // The end index is tested against the path because a level without a path has no point to
        // show.
        if (Ball::EndIndex >= 0 && Ball::EndIndex < static_cast<int>(Ball::BallPath.size()))
            params.ScreenPosition =
                worldToScreen(Ball::BallPath[static_cast<std::size_t>(Ball::EndIndex)].Point);
    } else if (type == FirstGuideType::EndBombGuide) {
        const int i = Ball::SkillEndBombIndex;
        if (i >= 0 && i < static_cast<int>(Ball::BallPath.size()))
            params.ScreenPosition = worldToScreen(Ball::BallPath[static_cast<std::size_t>(i)].Point);
    }
    if (point.key[0] != '\0') {
        auto* loc = GameEntry::Localization();
        // Without a localization component the key itself is shown as the text.
        params.Describe = loc != nullptr ? loc->GetString(point.key) : std::string(point.key);
    }
    if (type == FirstGuideType::TimeModeGuide || type == FirstGuideType::CollectModeGuide)
        LightGameTarget(true);
    auto* ui = GameEntry::UI();
    if (ui == nullptr)
        return;
    // Held before the form is asked for, so the board does not move on while it opens.
    PauseOwners::Hold(PauseOwnerGuide);
    std::optional<int> serial = UIExtension::OpenUIForm(*ui, UIFormId::FirstGuideForm, &params);
    if (!serial) {
        // No guide screen: the lesson is skipped rather than the game held forever.
        PauseOwners::Release(PauseOwnerGuide);
        dropFirstGuide();
        return;
    }
    // From here on IsInGuide answers true, which blocks shooting, seat changes and further guides
    // until EndFirstGuide or closeGuideForm clears the id.
    _guideFormSerialId = serial;
    if (FirstGuideComponent* guides = GameEntry::FirstGuide()) {
        guides->SetInGuide(true);
        guides->MarkShown(type);
    }
}

void SurvivalGame::closeGuideForm()
{
    if (FirstGuideComponent* guides = GameEntry::FirstGuide())
        guides->SetInGuide(false);
    if (_guideFormSerialId) {
        // The id is copied and cleared first, so code that runs while the form closes already
        // finds no guide on screen.
        const int serial = *_guideFormSerialId;
        _guideFormSerialId.reset();
        if (auto* ui = GameEntry::UI(); ui != nullptr && ui->GetUIForm(serial) != nullptr)
            ui->CloseUIForm(serial);
    }
    // Releases the hold even when no form was open; leaving a level must not keep the guide's
    // pause.
    PauseOwners::Release(PauseOwnerGuide);
}

void SurvivalGame::EndFirstGuide(FirstGuideType type)
{
    // The guide is ended before its lesson is carried out. onSkillClick and DoInSkill behave
    // differently or refuse while IsInGuide is true, and the game must run again for the shot or
    // strike.
    _firstGuideType = FirstGuideType::None;
    _guideDelayCount = 0;
    _guideFormSerialId.reset();
    if (FirstGuideComponent* guides = GameEntry::FirstGuide())
        guides->SetInGuide(false);
    PauseOwners::Release(PauseOwnerGuide);
    using G = FirstGuideType;
    switch (type) {
    case G::Energy:
        if (IGameFormView* form = GameForm())
            form->OnEnergyShoot();
        break;
    case G::ExchangeBullet:
    case G::ExchangeBullet_1:
        if (Shooter* shooter = GetShooter())
            shooter->ExchangeBullet();
        break;
    case G::CollectModeGuide:
    case G::TimeModeGuide:
        LightGameTarget(false);
        break;
    case G::FreezeGuide:
        if (_firstGuideType == G::None && _nextGuideType == G::None)
            DoInSkill();
        break;
    case G::MissileGuide:
    case G::HammerGuide:
        // The touch that closed the guide counts as the tap that aims the booster.
        onSkillClick(touchPoint());
        break;
    case G::Rule:
    case G::TargetAndEndGuide:
    case G::EndBombGuide:
    case G::None:
        break;
    default:
        // For the remaining guides the lesson is a shot, so the closing touch is passed to the
        // shooter.
        shootTouchPoint();
        break;
    }
    // Scheduled after the action. _firstGuideType is None by now, so checkFirstGuide starts
    // counting the delay on the next frame of Play.
    const GuideFollowUp follow = followUpOf(type);
    if (follow.next != G::None) {
        _nextGuideType = follow.next;
        _nextGuideDelay = follow.delay;
        _nextGuideCount = 0;
    }
}

void SurvivalGame::shootTouchPoint()
{
    Shooter* shooter = GetShooter();
    if (shooter == nullptr || _curGameState != GameState::Play)
        return;
    // Goes straight to the shooter and not through the input handler.
    shooter->Shoot(touchPoint());
}

platform::Vec2 SurvivalGame::touchPoint() const
{
    const platform::Input& input = platform::Engine::instance().input();
    // A finger on the screen takes precedence; without one the mouse position is used.
    if (input.touchCount() > 0)
        return input.getTouch(0).position;
    return input.mousePosition();
}

platform::Vec2 SurvivalGame::worldToScreen(Vec3 world) const
{
    platform::Camera* camera = gameCamera();
    // Without a camera the zero point is returned, the same value the guide code uses for no
    // position.
    if (camera == nullptr)
        return {};
    const Vec3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
}

platform::Vec2 SurvivalGame::guideBallScreenPos(int index, bool missileTarget, EffectRuleType rule,
                                                int typeId) const
{
    // The ball `index` places behind the head, or the nearest one a touch can reach (on screen,
    // above ground, not under the in-game screen's bars; for the missile one it can take): first
    // toward the tail, then toward the head. A rule guide points at the ball carrying its marker.
    // A short or hidden chain never sends the finger to a corner or onto a bar.
    if (_ballController == nullptr || gameCamera() == nullptr)
        return {};
    const BallDoubleLink& balls = _ballController->AllBalls();
    auto reachable = [&](Ball* b, platform::Vec2& out) { return guideCanReach(b, missileTarget, out); };
    const int count = balls.Size();
    platform::Vec2 s{};
    // A wanted type comes first; if no ball of it can be reached, the search goes on by place.
    if (typeId > 0 && reachableGuideBall(typeId, s))
        return s;
    if (rule != EffectRuleType::None)
        for (int i = 0; i < count; ++i) {
            // The list runs from tail to head, so places behind the head are counted from its end:
            // among 12 balls, place 1 is entry 10.
            Ball* b = balls.Get(count - 1 - i);
            if (b != nullptr && b->CurEffectRuleType() == rule) {
                if (reachable(b, s))
                    return s;
                // The first ball with the marker decides. If it cannot be reached, the search by
                // place below takes over.
                break;
            }
        }
    // For place 4 among 12 balls this tries entries 7 down to 0, toward the tail, and the loop
    // after it tries 8 up to 11, toward the head.
    for (int i = index; i < count; ++i)
        if (reachable(balls.Get(count - 1 - i), s))
            return s;
    for (int i = index - 1; i >= 0; --i)
        if (reachable(balls.Get(count - 1 - i), s))
            return s;
    return {};
}

bool SurvivalGame::guideCanReach(const Ball* b, bool missileTarget, platform::Vec2& out) const
{
    platform::Camera* camera = gameCamera();
    if (b == nullptr || camera == nullptr)
        return false;
    const platform::Rect view = camera->pixelRect();
    // The point is written before the tests, so it holds a value even when the answer is false;
    // callers use it after true.
    out = worldToScreen(b->Position());
    if (out.x < view.x || out.x > view.x + view.w || out.y < view.y || out.y > view.y + view.h)
        return false;
    // The picked ball must be this one: where another lies on top, a touch would hit that one
    // instead. An interface element over the point rules it out as well.
    if (platform::UISystem::get().IsPointerOverUI(out) || PickSkillBall(out) != b)
        return false;
    // The same limits on type, cover and normal state that onSkillClick sets, so the guide does
    // not point at a ball the missile would refuse.
    return !missileTarget || (b->IsNormal() && b->TypeId() >= 1 && b->TypeId() <= 6 && b->MaskNum() == 0);
}

bool SurvivalGame::reachableGuideBall(int typeId, platform::Vec2& out) const
{
    if (_ballController == nullptr)
        return false;
    const BallDoubleLink& balls = _ballController->AllBalls();
    const int count = balls.Size();
    // From the head back: the one nearest the hole is the one the player meets first.
    for (int i = 0; i < count; ++i) {
        const Ball* b = balls.Get(count - 1 - i);
        if (b != nullptr && b->TypeId() == typeId && guideCanReach(b, false, out))
            return true;
    }
    return false;
}

platform::Vec2 SurvivalGame::getBallScreenPos(int index) const
{
    if (_ballController == nullptr)
        return {};
    const Vec3 world = _ballController->GetBallPosByIndex(index);
    // A ball that is not there answers the zero vector, and so does its screen point.
    if (world.x == 0 && world.y == 0 && world.z == 0)
        return {};
    return worldToScreen(world);
}

// ---------------------------------------------------------------------------------------------
// Screen forwards

void SurvivalGame::PlayGameAnimation(GameHintState gameHintState)
{
    if (IGameFormView* form = GameForm())
        form->PlayGameAnimation(gameHintState);
}

void SurvivalGame::LightGameTarget(bool isLight)
{
    if (IGameFormView* form = GameForm())
        form->LightTarget(isLight);
}

void SurvivalGame::LightPlaySkill(bool isLight)
{
    if (IGameFormView* form = GameForm())
        form->LightSkillPlay(isLight);
}

// ---------------------------------------------------------------------------------------------
// Input

void SurvivalGame::rotate(platform::Vec2 screenPos)
{
    // Refused during a guide, so that a touch meant for the guide does not also turn the shooter.
    if (IsInGuide() || _curGameState != GameState::Play)
        return;
    if (Shooter* shooter = GetShooter())
        shooter->Rotate(screenPos);
}

void SurvivalGame::shoot(platform::Vec2 screenPos)
{
    // A guide's own shot does not come this way: shootTouchPoint calls the shooter directly.
    if (IsInGuide() || _curGameState != GameState::Play)
        return;
    if (Shooter* shooter = GetShooter())
        shooter->Shoot(screenPos);
}

void SurvivalGame::changeBullet()
{
    if (IsInGuide())
        return;
    if (Shooter* shooter = GetShooter())
        shooter->ExchangeBullet();
}

void SurvivalGame::changeSeat(platform::Vec2 seatPos)
{
    if (IsInGuide())
        return;
    // Seats lie at depth 0, so the 2D position is completed with that.
    if (Shooter* shooter = GetShooter())
        shooter->ExchangeSeat(Vec3{seatPos.x, seatPos.y, 0}, false);
}

// ---------------------------------------------------------------------------------------------
// Helpers

void SurvivalGame::listen(int eventId, bool on, bool& flag,
                          void (SurvivalGame::*handler)(void*, platform::GameEventArgs&))
{
    // The flag mirrors the subscription, so switching on twice does not deliver an event twice,
    // and callers can switch off without knowing whether it was on.
    if (on == flag)
        return;
    auto* ev = GameEntry::Event();
    // The flag is left as it was, so a later call tries again instead of believing a subscription
    // that was not made.
    if (ev == nullptr)
        return;
    flag = on;
    if (on)
        ev->Subscribe(eventId, this, handler);
    else
        ev->Unsubscribe(eventId, this, handler);
}

int SurvivalGame::showBall(int typeId, bool isTrailBall, float speed, Vec3 bornPos, const BallData* covers)
{
    // Used for bullets and for balls going back to the rail start. The ball is not there on
    // return: it is announced by an event, which onBulletShown handles.
    auto data = MakeRecord<BallData>(0, typeId);
    data->IsTrailBall = isTrailBall;
    data->Speed = speed;
    data->BornPos = bornPos;
    if (covers != nullptr) {
        // A ball pushed back keeps its covers and its normal flag, so leaving the rail does not
        // free it of ice or mask. For a bullet the flag follows from the type: 1 to 6 are normal,
        // 7 is not.
        data->TengNum = covers->TengNum;
        data->IceNum = covers->IceNum;
        data->MaskNum = covers->MaskNum;
        data->LightBugNum = covers->LightBugNum;
        data->IsNormal = covers->IsNormal;
    } else
        data->IsNormal = typeId >= 1 && typeId <= 6;
    // Returns the entity id, or 0 when nothing will be shown, which BackMoveBall tests.
    return EntityExtension::ShowEntity(*GameEntry::Entity(), std::move(data));
}
