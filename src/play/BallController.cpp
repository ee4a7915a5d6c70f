/*
 * Runs the chain of balls on the rail for a game reached through IChainGame: it feeds the chain,
 * moves it, matches colours and judges when play is won or lost. ControllerUpdate settles the tail
 * state (Forward, Supply, Stop, Back) and adds or takes back balls at the rear;
 * ControllerFixedUpdate turns that state into a speed and walks the balls from the tail. A fired
 * ball enters through HitBall, and ClearThreeBalls marks its run, with combo levels kept by ball
 * id. Changes to the list are followed by a refresh of head, tail and links, so read those
 * pointers again afterwards. Delayed callbacks carry a serial that Clear renews.
 */
#include "play/BallController.h"

#include "levels/BallData.h"
#include "play/ChainServices.h"
#include "play/IChainGame.h"
#include "shell/GameConst.h"

#include <algorithm>
#include <cmath>

using platform::Vec3;

namespace {

// Serials are handed out by pre-increment, so the first is 1 and 0 stays free to mean "no
// controller" in FromSerial.
int s_nextSerial = 0;

// Distance in the board plane; z is ignored, so balls and effects drawn at different depths still
// compare correctly.
float distanceXY(Vec3 a, Vec3 b)
{
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// What a combo level pays: the knock-back distance in ball spacings, its speed, and the score type
// and count to report.
struct ComboRow
{
    int distanceBalls;
    int speed;
    ScoreType score;
    int count;
};

// The knock-back stops growing at level 3 and the score type at level 5, while the count goes on
// to 7. Level 6 gives {3, Combox3BackSpeed, Combox5, 6}, and level 9 falls to the default row with
// count 7. Callers pass levels above 0, since 0 would also land in the default row.
ComboRow comboRow(int c)
{
    switch (c) {
    case 1:
        return {1, Ball::Combox1BackSpeed, ScoreType::Combox1, 1};
    case 2:
        return {2, Ball::Combox2BackSpeed, ScoreType::Combox2, 2};
    case 3:
        return {3, Ball::Combox3BackSpeed, ScoreType::Combox3, 3};
    case 4:
        return {3, Ball::Combox3BackSpeed, ScoreType::Combox4, 4};
    case 5:
        return {3, Ball::Combox3BackSpeed, ScoreType::Combox5, 5};
    case 6:
        return {3, Ball::Combox3BackSpeed, ScoreType::Combox5, 6};
    default:
        return {3, Ball::Combox3BackSpeed, ScoreType::Combox5, 7};
    }
}

} // namespace

BallController::BallController()
{
    _curBallSpeed = Ball::BaseMoveSpeed;
    _curBallRotate = Ball::BaseLerpRotateSpeed;
    _canClearBalls.reserve(64);
    checkClearBalls.reserve(64);
    _areaBalls.reserve(64);
    _fairyBalls.reserve(32);
    _serial = ++s_nextSerial;
    // An intrusive list: it needs no storage of its own, so pooled records freed at exit still find it.
    _nextLive = s_liveHead;
    s_liveHead = this;
}

BallController::~BallController()
{
    // The loop holds the address of the link rather than the node, so unlinking the head of the
    // list needs no special case.
    for (BallController** p = &s_liveHead; *p != nullptr; p = &(*p)->_nextLive) {
        if (*p == this) {
            *p = _nextLive;
            break;
        }
    }
}

// Looks the serial up among live controllers, so a holder of an old serial gets nullptr instead of
// a dangling pointer. That covers a destroyed controller as well as one that Clear has given a new
// serial.
BallController* BallController::FromSerial(int serial)
{
    if (serial == 0)
        return nullptr;
    for (BallController* c = s_liveHead; c != nullptr; c = c->_nextLive)
        if (c->_serial == serial)
            return c;
    return nullptr;
}

// ---- game flow ----

void BallController::Clear()
{
    _allBalls.ReleaseBallDatas();
    CurTailBall = nullptr;
    CurHeadBall = nullptr;
    HeadBallIndex = 0;
    _fairyBalls.clear();
    _canClearBalls.clear();
    _curEffectRuleType = EffectRuleType::None;
    _ruleExitTimeCount = 0;
    _surviveGame = nullptr;
    _curGoBackBall = {};
    _colorBalls = {};
    _hasSelectColor = _hasFinishColor = false;
    _hasSelectHammerPos = _hasFinishHammer = false;
    _headPastSupplyIndex = false;
    _hasReportedVictory = false;
    // Balls and timers of the level just left no longer reach this record.
    _serial = ++s_nextSerial;
}

void BallController::InitLvClearBall()
{
    _ballClearDatas.fill(0);
}

// Binds the controller to a game and resets chain, speeds, rule and hint. Unlike Clear it keeps
// the serial and leaves the missile and hammer flags as they are.
void BallController::Initialize(IChainGame* game)
{
    _surviveGame = game;
    _allBalls.ReleaseBallDatas();
    CurTailBall = nullptr;
    CurHeadBall = nullptr;
    _curEffectRuleType = EffectRuleType::None;
    _ruleExitTimeCount = 0;
    _ballClearDatas.fill(0);
    _curTailBallState = TailBallState::Forward;
    _nextTailBallState = TailBallState::Forward;
    _curBallSpeed = Ball::BaseMoveSpeed;
    _curBallRotate = Ball::BaseLerpRotateSpeed;
    _gameHint = GameHintState::Normal;
    _canClearBalls.clear();
    _fairyBalls.clear();
    _curGoBackBall = {};
    _headPastSupplyIndex = false;
    _hasReportedVictory = false;
}

void BallController::StartBallMove()
{
    AddBall();
}

void BallController::SetBallSpeed(int speed, float rotate)
{
    _curBallSpeed = speed;
    _curBallRotate = rotate;
}

// The state is only requested here; the next ControllerUpdate that gets past its victory check
// copies it to _curTailBallState. A fixed step in between still moves the chain by the old state.
void BallController::SetState(TailBallState state)
{
    _nextTailBallState = state;
}

int BallController::needShowBalls() const
{
    return _surviveGame != nullptr ? _surviveGame->NeedShowBallsCount() : 0;
}

void BallController::ControllerUpdate(float /*elapseSeconds*/)
{
    if (IsGameVictory()) {
        // The victory condition stays true on later frames, so this flag makes the game hear of it
        // once per level.
        if (!_hasReportedVictory) {
            _hasReportedVictory = true;
            if (_surviveGame != nullptr)
                _surviveGame->GameVictory();
        }
        return;
    }
    refreshGameHint();
    // Copied once per update: a state chosen further down waits for the next frame, and the fixed
    // steps in between see a single settled state.
    _curTailBallState = _nextTailBallState;

    switch (_curTailBallState) {
    case TailBallState::Forward:
        if (CurTailBall == nullptr && needShowBalls() > 0) {
            AddBall();
            return;
        }
        // When checkChangeToSupply returns true it has already requested Supply, so nothing more
        // is fed at normal pace this frame.
        if (CurHeadBall == nullptr || checkChangeToSupply())
            return;
        // A negative index means the tail has been pushed back past the rail start, so it returns
        // to the supply.
        if (CurTailBall != nullptr && CurTailBall->CurPosIndex < 0)
            deleteTailBall();
        break;
    case TailBallState::Supply:
        if (needShowBalls() <= 0 || supplyFinished()) {
            _nextTailBallState = TailBallState::Forward;
            return;
        }
        // The refill does not run alongside a rule. endRule requests Forward, so Supply is left
        // for a frame and checkChangeToSupply selects it again if the head is still short of the
        // refill line.
        if (_curEffectRuleType != EffectRuleType::None) {
            endRule();
            return;
        }
        if (CurTailBall != nullptr && CurTailBall->CurPosIndex < 0)
            deleteTailBall();
        if (CurTailBall == nullptr) {
            AddBall();
            return;
        }
        break;
    case TailBallState::Stop:
        checkChangeToSupply();
        return;
    case TailBallState::Back:
        if (_allBalls.Empty()) {
            // Back is also used without a rule, after PreResurrection, and endRule returns at once
            // when there is none. The block below therefore restores state and speed by hand, or
            // an emptied chain would stay in Back with a negative speed.
            if (_curEffectRuleType != EffectRuleType::None)
                endRule();
            if (_curEffectRuleType == EffectRuleType::None) {
                _nextTailBallState = TailBallState::Forward;
                _curBallSpeed = Ball::BaseMoveSpeed;
                _curBallRotate = Ball::BaseLerpRotateSpeed;
            }
        }
        if (!checkChangeToSupply() && CurTailBall != nullptr && CurTailBall->CurPosIndex < 0)
            deleteTailBall();
        return;
    }

    // Forward and Supply both end here. A new ball enters once the tail has cleared a full ball
    // spacing from the rail start, one ball per update at most.
    if (needShowBalls() > 0 && CurTailBall != nullptr && CurTailBall->CurPosIndex >= Ball::BallRadiusIndex)
        AddBall();
}

bool BallController::supplyFinished() const
{
    // The supply runs until the head is past the refill line as well as at the pop index; ending it
    // at a pop index below the line would switch it on again on the next frame.
    return CurHeadBall != nullptr && CurHeadBall->CurPosIndex >= Ball::SupplyEndIndex &&
           CurHeadBall->CurPosIndex > Ball::SupplyBallIndex;
}

void BallController::refreshGameHint()
{
    if (CurHeadBall == nullptr)
        return;
    // The index grows toward the hole, so a larger value means more danger.
    const int head = CurHeadBall->CurPosIndex;
    if (head > Ball::SupplyBallIndex)
        _headPastSupplyIndex = true;
    // The branches below start from Normal or DeathHint alone, so a FreezeHint stays up until
    // endRule takes it down, even if the head crosses the line meanwhile.
    GameHintState hint = _gameHint;
    if (_gameHint == GameHintState::DeathHint && head < Ball::DeathHintIndex)
        hint = GameHintState::Normal;
    else if (_gameHint == GameHintState::Normal && head >= Ball::DeathHintIndex)
        hint = GameHintState::DeathHint;
    setGameHint(hint);
}

void BallController::setGameHint(GameHintState hint)
{
    // Acting on changes alone keeps the hint animation from restarting every frame.
    if (hint == _gameHint)
        return;
    _gameHint = hint;
    if (_surviveGame != nullptr)
        _surviveGame->PlayGameAnimation(hint);
}

// Requests a refill when the head is at or below SupplyBallIndex and balls are left to show, and
// returns true if it did. A skill freeze blocks it, while any other rule is cut short.
bool BallController::checkChangeToSupply()
{
    if (CurGameState() != GameState::Play || _curEffectRuleType == EffectRuleType::SkillPause)
        return false;
    if (needShowBalls() <= 0 || CurHeadBall == nullptr || CurHeadBall->CurPosIndex > Ball::SupplyBallIndex)
        return false;
    // endRule requests Forward, so it has to run before the assignment of Supply below; in the
    // other order the refill would be lost.
    if (_curEffectRuleType != EffectRuleType::None)
        endRule();
    _nextTailBallState = TailBallState::Supply;
    // Only a refill the player caused earns the Ace: the chain must have been past the line since
    // the last one (never the roll-in at the level's start).
    if (_headPastSupplyIndex) {
        _headPastSupplyIndex = false;
        ChainServices::Get().AddScore(ScoreType::Ace, {0, 1.5f, 0}, 1);
    }
    return true;
}

void BallController::CheckFairyBallUpdate()
{
    checkAddFairyBall();
}

void BallController::GamePlayRuleUpdate(float elapseSeconds)
{
    if (_curEffectRuleType == EffectRuleType::None)
        return;
    // Time adds up only while a rule is active. StartRule and SkillFreeze reset the count, so a
    // rule ended early leaves no elapsed time to the next one.
    _ruleExitTimeCount += elapseSeconds;
    if (_ruleExitTimeCount >= _ruleExitTime) {
        _ruleExitTimeCount = 0;
        endRule();
    }
}

// Picks a random chain ball for a rule marker. Chains of ten balls or fewer, a rule already
// running and a refill in progress are all left alone.
void BallController::GeneralRuleBall()
{
    if (_allBalls.Size() <= 10 || _curEffectRuleType != EffectRuleType::None)
        return;
    Ball* ball = _allBalls.Get(ChainServices::Get().RandomRange(0, _allBalls.Size()));
    if (ball != nullptr && !IsInSupplyState())
        ball->GeneralRule(EffectRuleType::None);
}

void BallController::GeneralRule(EffectRuleType ruleType)
{
    // The marker goes to the second ball from the front, so a chain of one ball gets none.
    if (CurHeadBall != nullptr && CurHeadBall->Preball != nullptr)
        CurHeadBall->Preball->GeneralRule(ruleType);
}

// Replaces a running rule without ending it first. That leaves no wrong speed behind, because
// endRule restores the base speed whichever rule is ending.
void BallController::StartRule(EffectRuleType ruleType, float ruleExitTime)
{
    _ruleExitTimeCount = 0;
    _ruleExitTime = ruleExitTime;
    _curEffectRuleType = ruleType;
    startRule();
}

void BallController::startRule()
{
    ChainServices& services = ChainServices::Get();
    switch (_curEffectRuleType) {
    case EffectRuleType::Slow:
        _nextTailBallState = TailBallState::Forward;
        SetBallSpeed(Ball::SlowSpeed, Ball::SlowRotateSpeed);
        services.ShowRuleEffect(EffectRuleType::Slow, 1.0f);
        break;
    case EffectRuleType::Pause:
        // The speed fields are left untouched: the fixed step uses 0 in Stop, and endRule sets the
        // base values afterwards.
        _nextTailBallState = TailBallState::Stop;
        services.ShowRuleEffect(EffectRuleType::Pause, 1.0f);
        break;
    case EffectRuleType::Back:
        _nextTailBallState = TailBallState::Back;
        // The negative speed moves the chain toward the rail start, which is what brings tail
        // indices below 0 for deleteTailBall.
        SetBallSpeed(-Ball::BaseMoveSpeed, -Ball::BaseLerpRotateSpeed);
        services.ShowRuleEffect(EffectRuleType::Back, 1.0f);
        break;
    case EffectRuleType::SkillPause:
        _nextTailBallState = TailBallState::Stop;
        setGameHint(GameHintState::FreezeHint);
        break;
    case EffectRuleType::None:
        break;
    }
}

// Returns to base speed and Forward from any rule. The guard matters: without a rule, a call must
// not disturb a Back state set by PreResurrection.
void BallController::endRule()
{
    if (_curEffectRuleType == EffectRuleType::None)
        return;
    if (_curEffectRuleType == EffectRuleType::SkillPause)
        setGameHint(GameHintState::Normal);
    _nextTailBallState = TailBallState::Forward;
    SetBallSpeed(Ball::BaseMoveSpeed, Ball::BaseLerpRotateSpeed);
    _curEffectRuleType = EffectRuleType::None;
}

// ---- adding and removing balls ----

void BallController::AddBall()
{
    // Takes the next ball from the game and joins it behind the tail. The game's shown count goes
    // up only after the ball has really joined, so a failed attempt uses up nothing in that count.
    if (_surviveGame == nullptr)
        return;
    Ball* ball = _surviveGame->GetMoveBall();
    if (ball == nullptr)
        return;
    ball->SetBallController(this);
    // Passes the old tail's index, or -1 for an empty chain, and must run before InsertFirst makes
    // the new ball the tail.
    ball->ChangeBoxStateToTrailMove(CurTailBall != nullptr ? CurTailBall->CurPosIndex : -1);
    if (!ball->InMoveState())
        return; // not a fresh ball: it cannot join
    _allBalls.InsertFirst(ball);
    refreshAllBall();
    // Read again after the refresh, since the tail has changed and may be null if the refresh took
    // the ball out as a fairy.
    if (CurTailBall != nullptr)
        CurTailBall->SetCurMoveState(BallMoveSubState::InTail);
    _surviveGame->AddHasShowBallsCount();
}

// Returns the tail to the supply when it has been pushed off the rail start.
void BallController::deleteTailBall()
{
    Ball* tail = CurTailBall;
    if (tail == nullptr)
        return;
    // The record is copied out before the ball is hidden, so the supply does not depend on an
    // entity that is about to go.
    if (_surviveGame != nullptr)
        _surviveGame->BackMoveBall(tail->GetBallData().Copy());
    // A knock-back still running on the tail is handed to the ball ahead; otherwise the push would
    // stop as soon as its carrier left.
    if (tail->InertiaIndex > 0 && tail->Nextball != nullptr) {
        tail->Nextball->InertiaIndex = tail->InertiaIndex;
        tail->Nextball->InertiaSpeed = tail->InertiaSpeed;
        tail->InertiaIndex = 0;
        tail->InertiaSpeed = 0;
    }
    hideChainBall(*tail);
}

// Takes a ball out of list and links, then hides it. The list entry goes first, while BallIndex is
// still current; each neighbour's link is cut only if it still points at this ball.
void BallController::hideChainBall(Ball& ball)
{
    ball.SetPosition({-100, -100, -100});
    _allBalls.Delete(ball.BallIndex);
    if (ball.Nextball != nullptr && ball.Nextball->Preball == &ball)
        ball.Nextball->Preball = nullptr;
    if (ball.Preball != nullptr && ball.Preball->Nextball == &ball)
        ball.Preball->Nextball = nullptr;
    ball.Preball = ball.Nextball = nullptr;
    ChainServices::Get().HideBall(ball);
    refreshAllBall();
}

// Rebuilds everything derived from the list. Head and tail are nulled first so that an empty list
// leaves no stale pointer. checkAddFairyBall may remove the head and call back here; each such
// round takes one ball out, so several fairies in a row at the front end the recursion by
// themselves.
void BallController::refreshAllBall()
{
    CurTailBall = nullptr;
    CurHeadBall = nullptr;
    _allBalls.RefreshAllBall(*this);
    RefreshBulletColor();
    checkAddFairyBall();
}

void BallController::ReleaseBallLink(int index)
{
    _allBalls.Delete(index);
    refreshAllBall();
}

void BallController::RefreshBulletColor()
{
    if (_surviveGame != nullptr)
        _surviveGame->CheckRefreshBullets(_allBalls.Colors());
}

void BallController::OnBallHidden(Ball& ball)
{
    const int index = _allBalls.IndexOf(&ball);
    if (index >= 0) {
        _allBalls.Delete(index);
        ball.Preball = ball.Nextball = nullptr;
        // Links only: a ball hidden from outside the chain's own steps is no game event.
        CurTailBall = nullptr;
        CurHeadBall = nullptr;
        _allBalls.RefreshAllBall(*this);
    }
    // Entries are blanked rather than erased because this can happen inside FairyBallFixedUpdate,
    // which is walking the vector by index. The id is compared too, for a reference that no longer
    // resolves to the ball.
    for (BallRef& f : _fairyBalls)
        if (f.refersTo(&ball) || f.id == ball.BallId())
            f = {};
    if (!_walkingFairies)
        compactFairies();
    // Drops any combo entry, so the hidden ball's id cannot start a match later.
    RemoveCanClearBall(ball.BallId());
}

// ---- fixed step ----

void BallController::ControllerFixedUpdate(float elapseSeconds)
{
    if (_allBalls.Empty() || CurTailBall == nullptr)
        return;
    // States are refreshed before movement so that the walk below acts on current sub-states.
    // CurTailBall is then tested again after each stage, since a stage can remove balls and empty
    // the chain.
    CurTailBall->RefreshBallState();

    Ball* driver = CurTailBall;
    int speed = 0;
    float rotate = 0;
    switch (_curTailBallState) {
    case TailBallState::Forward:
        speed = _curBallSpeed;
        rotate = _curBallRotate;
        break;
    case TailBallState::Supply:
        speed = Ball::ResurrectionSpeed;
        rotate = Ball::ResurrectionRotate;
        break;
    case TailBallState::Stop:
        break;
    case TailBallState::Back: {
        // Only the part that GetGoBackWaitBall picks is driven backwards; the balls behind it
        // stand still.
        Ball* b = CurHeadBall != nullptr ? CurHeadBall->GetGoBackWaitBall() : CurTailBall;
        _curGoBackBall = BallRef::of(b);
        if (b != CurTailBall) {
            // The parts behind hold still; the walk stops short of b so that the balls from b on
            // advance once, with b's own speed.
            CurTailBall->BallFixedUpdate(elapseSeconds, 0, 0, b);
        }
        driver = b;
        speed = _curBallSpeed;
        rotate = _curBallRotate;
        break;
    }
    }
    driver->BallFixedUpdate(elapseSeconds, speed, rotate);
    // Matches are looked for after the movement, on this step's positions, and marked balls leave
    // last.
    if (CurTailBall != nullptr)
        CurTailBall->CheckInsertClear();
    if (CurTailBall != nullptr)
        CurTailBall->ClearAllMarkAsClear();
}

void BallController::FairyBallFixedUpdate(float elapseSeconds)
{
    _walkingFairies = true;
    // The size is taken once, so a fairy added during the walk first moves on the next step. While
    // _walkingFairies is set, removals blank entries and the erase waits until the loop is done.
    for (std::size_t i = 0, n = _fairyBalls.size(); i < n; ++i) {
        Ball* fairy = _fairyBalls[i].get();
        // Passing Nextball as the stop keeps the walk to this one ball.
        if (fairy != nullptr)
            fairy->BallFixedUpdate(elapseSeconds, Ball::ResurrectionSpeed, Ball::ResurrectionRotate,
                                   fairy->Nextball);
    }
    _walkingFairies = false;
    compactFairies();
}

// Drops references that no longer resolve. It shifts the entries, so it must not run while the
// fairies are being walked.
void BallController::compactFairies()
{
    _fairyBalls.erase(std::remove_if(_fairyBalls.begin(), _fairyBalls.end(),
                                     [](const BallRef& r) { return r.get() == nullptr; }),
                      _fairyBalls.end());
}

void BallController::DeleteFairyBall(Ball& ball)
{
    for (BallRef& f : _fairyBalls)
        if (f.refersTo(&ball))
            f = {};
    if (!_walkingFairies)
        compactFairies();
}

int BallController::FairyBallCount() const
{
    int n = 0;
    for (const BallRef& f : _fairyBalls)
        if (f.get() != nullptr)
            ++n;
    return n;
}

// Lets an ice-free fairy at the front of the chain leave and run to the hole alone. It is counted
// as collected here, on leaving the chain, not on arrival. Nothing leaves during Defeat, which is
// why ResurrectionToPlay calls this again.
void BallController::checkAddFairyBall()
{
    if (CurGameState() == GameState::Defeat || CurHeadBall == nullptr || _allBalls.Empty())
        return;
    Ball* fairy = CurHeadBall;
    if (fairy->TypeId() != BallTypeIds::Fairy || fairy->IceNum() > 0)
        return;
    // With its collider off, a running fairy no longer stops fired balls.
    fairy->SetColliderEnabled(false);
    fairy->SetCurMoveState(BallMoveSubState::FairyMove);
    _fairyBalls.push_back(BallRef::of(fairy));
    ChainServices::Get().CollectFairy();
    // The fairy is unlinked on both sides before the refresh, so chain walks from the tail end at
    // the ball behind it.
    _allBalls.Delete(fairy->BallIndex);
    if (fairy->Preball != nullptr)
        fairy->Preball->Nextball = nullptr;
    fairy->Preball = nullptr;
    fairy->Nextball = nullptr;
    refreshAllBall();
}

// ---- winning and losing ----

bool BallController::IsGameVictory() const
{
    // Collection and time targets are judged by the target check alone. Otherwise the board must
    // be finished: no chain, nothing left to show, no ball coming back and no fairy still running.
    if (_surviveGame == nullptr)
        return false;
    TargetType target = _surviveGame->CurTargetType();
    if (target == TargetType::Collections || target == TargetType::TimeOut)
        return ChainServices::Get().CheckTargetVictory();
    return _allBalls.Empty() && _surviveGame->NeedShowBallsCount() == 0 &&
           !_surviveGame->HasBallsComingBack() && FairyBallCount() == 0;
}

bool BallController::IsGameOver() const
{
    return _surviveGame == nullptr || _surviveGame->IsGameOver();
}

GameState BallController::CurGameState() const
{
    return _surviveGame != nullptr ? _surviveGame->CurGameState() : GameState::None;
}

// A fairy still on its way to the hole holds the defeat back, even with the head already at
// EndIndex.
bool BallController::CheckGameDefeat() const
{
    return CurHeadBall != nullptr && CurHeadBall->CurPosIndex >= Ball::EndIndex && FairyBallCount() == 0;
}

// Keeps the chain rolling after a defeat. Matches are still checked, but marked balls are not
// taken out here as in ControllerFixedUpdate.
void BallController::DefeatFixedUpdate(float elapseSeconds)
{
    if (_allBalls.Empty() || CurTailBall == nullptr)
        return;
    CurTailBall->RefreshBallState();
    CurTailBall->BallFixedUpdate(elapseSeconds, _curBallSpeed, _curBallRotate);
    CurTailBall->CheckInsertClear();
}

void BallController::CheckHideEndBalls()
{
    if (CurHeadBall == nullptr)
        return;
    // The size is cast to int before the subtraction, so an empty path gives -2 instead of
    // wrapping round to a huge unsigned value. With 1000 points, the head goes at index 998. One
    // ball leaves per call.
    if (CurHeadBall->CurPosIndex >= static_cast<int>(Ball::BallPath.size()) - 2) {
        hideChainBall(*CurHeadBall);
        ChainServices::Get().PlaySound(SoundType::BallUptohole);
    }
}

void BallController::BallPause()
{
    for (Ball* b = CurTailBall; b != nullptr; b = b->Nextball)
        b->CurRotateSpeed = 0;
}

// Puts the chain into Back at refill speed with no rule active, so no rule timer ends it;
// CheckResurrectionOver tells when the head is back at HalfPath.
void BallController::PreResurrection()
{
    _allBalls.ResetAllBallPos();
    _nextTailBallState = TailBallState::Back;
    SetBallSpeed(-Ball::ResurrectionSpeed, -static_cast<float>(Ball::ResurrectionSpeed));
    // The push-back is no refill of the player's.
    _headPastSupplyIndex = false;
}

bool BallController::CheckResurrectionOver() const
{
    return CurHeadBall == nullptr || CurHeadBall->CurPosIndex <= Ball::HalfPath;
}

void BallController::ResurrectionToPlay()
{
    checkAddFairyBall();
}

// ---- a hit ----

void BallController::HitBall(Ball& hitBall, Ball& insertBall)
{
    // A shot may touch several balls. The first contact takes it out of the bullet state, so later
    // contacts are ignored, as are hits on a ball that has left the chain.
    if (!_allBalls.Contains(&hitBall) || !insertBall.InBulletState())
        return;
    // These three types react to a shot instead of taking it into the chain. The neighbours are
    // tested as well as the ball hit, from the rear forward, and the first one in reach uses up
    // the shot.
    Ball* candidates[3] = {hitBall.Preball, &hitBall, hitBall.Nextball};
    for (Ball* c : candidates) {
        if (c == nullptr)
            continue;
        const int t = c->TypeId();
        if ((t == 11 || t == 12 || t == 13) &&
            distanceXY(c->Position(), insertBall.Position()) <= Ball::BallHitMaxDistance) {
            insertBall.ChangeBulletToClear();
            c->SingleNormalClear();
            return;
        }
    }
    // Compares the direction from shot to ball with the ball's travel. For a ball at (0,0) with
    // index 4 moving along (1,0), a shot at (1,0) gives d = (-1,0) and a dot of -1, so it goes
    // ahead at index 5; a shot at (-1,0) gives +1 and takes index 4. A dot of 0 counts as ahead.
    Vec3 d = hitBall.Position() - insertBall.Position();
    d = Vec3{d.x, d.y, 0}.normalized();
    const int index =
        Vec3::dot(d, hitBall.BallMoveDirection) <= 0 ? hitBall.BallIndex + 1 : hitBall.BallIndex;
    appendBall(index, hitBall, insertBall);
    // Must follow appendBall, because the shot has no chain neighbours until the links are
    // refreshed.
    clearIceOrMask(insertBall.Preball, insertBall);
    clearIceOrMask(insertBall.Nextball, insertBall);
}

void BallController::appendBall(int index, Ball& hitBall, Ball& insertBall)
{
    ChainServices::Get().PlaySound(SoundType::HitBall);
    insertBall.SetBallController(this);
    if (index != 0) {
        _allBalls.Insert(index, &insertBall);
    } else {
        // At the rear there is no ball behind to measure from, so the shot takes over the old
        // tail's path index. It must be read before InsertFirst changes what Get(0) returns.
        insertBall.CurPosIndex = _allBalls.Get(0) != nullptr ? _allBalls.Get(0)->CurPosIndex : 0;
        _allBalls.InsertFirst(&insertBall);
    }
    refreshAllBall();
    insertBall.SetRotateAroundBall(&hitBall);
    const Vec3 hitPos = hitBall.Position();
    // The slide starts on a circle of BallRadius around the ball hit, in the direction of contact,
    // so the shot starts at the same distance however deep it had overlapped.
    const Vec3 start = hitPos + (insertBall.Position() - hitPos).normalized() * Ball::BallRadius;
    insertBall.SetPosition(start);
    insertBall.RotateAroundStartPoint = start;
    insertBall.RotateAroundLerpCount = 0;
    // BulletToTail is a sub-state of the move state, so the machine has to enter that state first.
    insertBall.ChangeStateToTrailMove();
    insertBall.SetCurMoveState(BallMoveSubState::BulletToTail);
}

void BallController::clearIceOrMask(Ball* neighbour, Ball& insertBall)
{
    if (neighbour == nullptr)
        return;
    if (Vec3::distance(neighbour->Position(), insertBall.Position()) > Ball::BallHitMaxDistance)
        return;
    if (neighbour->IceNum() <= 0 && neighbour->MaskNum() <= 0)
        return;
    // Ice gives way to a shot of the same colour, and on birds and fairies to any colour. A mask
    // needs no matching colour, and one shot can affect both covers on the same ball.
    const int t = neighbour->TypeId();
    if (neighbour->IceNum() > 0 &&
        (t == BallTypeIds::Bird || t == BallTypeIds::Fairy || t == insertBall.TypeId()))
        neighbour->ClearIce();
    if (neighbour->MaskNum() > 0)
        neighbour->ClearMask();
}

// ---- matching ----

bool BallController::matchesRun(const Ball& candidate, int typeId) const
{
    // A ball already marked is on its way out: a second run never counts it again.
    return candidate.TypeId() == typeId && candidate.IceNum() <= 0 && candidate.MaskNum() <= 0 &&
           candidate.IsNormal() && candidate.CanClear() == ClearType::None && candidate.InMoveState();
}

// Fills checkClearBalls with the ball and its run on both sides. Each distance is measured from
// the previous ball in the run, so a gap in the chain ends it even when the links go on. The
// starting ball itself is not tested.
void BallController::findAllSameColor(Ball& ball)
{
    checkClearBalls.clear();
    checkClearBalls.push_back(&ball);
    const int typeId = ball.TypeId();
    Ball* previous = &ball;
    for (Ball* n = ball.Nextball;
         n != nullptr && matchesRun(*n, typeId) &&
         Vec3::distance(n->Position(), previous->Position()) <= Ball::CheckBallRadius;
         n = n->Nextball) {
        checkClearBalls.push_back(n);
        previous = n;
    }
    previous = &ball;
    for (Ball* n = ball.Preball; n != nullptr && matchesRun(*n, typeId) &&
                                 Vec3::distance(n->Position(), previous->Position()) <= Ball::CheckBallRadius;
         n = n->Preball) {
        checkClearBalls.push_back(n);
        previous = n;
    }
}

bool BallController::ClearThreeBalls(Ball& ball)
{
    // Only a registered ball may start a match. Level 0 is a plain match, 1 and up a combo, -1 not
    // registered. If the run turns out too short, the entry stays.
    const int c = CanClearCombox(ball.BallId());
    if (c < 0 || ball.CanClear() != ClearType::None)
        return false;
    findAllSameColor(ball);
    if (checkClearBalls.size() <= 2)
        return false;
    // Sorted with the ball nearest the hole first, so front and back of the vector are the two
    // ends of the run.
    std::sort(checkClearBalls.begin(), checkClearBalls.end(),
              [](const Ball* a, const Ball* b) { return a->CurPosIndex > b->CurPosIndex; });
    ChainServices& services = ChainServices::Get();
    services.PlaySound(SoundType::ExploreBall);
    const int n = static_cast<int>(checkClearBalls.size());
    // The score appears at the middle ball, index 2 of 5, moved one unit toward the world origin.
    // A ball at (3,4) has u = (0.6,0.8), so the score goes to (2.4,3.2) and a combo score to
    // (1.8,2.4), which keeps the two apart.
    const Vec3 p = checkClearBalls[static_cast<std::size_t>(n / 2)]->Position();
    const Vec3 u = Vec3{p.x, p.y, 0}.normalized();
    services.AddScore(ScoreType::NormalBall, p - u, n);

    Ball* front = checkClearBalls.front();
    Ball* rear = checkClearBalls.back();
    if (c > 0 && rear->Preball != nullptr) {
        const ComboRow row = comboRow(c);
        services.AddScore(row.score, p - u * 2, row.count);
        // The combo is paid whenever a ball follows behind, but the knock-back needs that ball
        // close to the run; a part farther back is not pushed.
        if (rear->CurPosIndex - rear->Preball->CurPosIndex <= Ball::InertiaRadiusIndex)
            rear->Preball->SetCurBallInertiaIndex(row.distanceBalls * Ball::BallRadiusIndex, row.speed);
    }
    // If the balls on both sides of the new gap share a type, the one ahead is registered one
    // level higher, so a match when they meet counts as a combo: a plain match at 0 leads to 1,
    // then 2. This reads the chain links and therefore comes before the run is cleared.
    if (front->Nextball != nullptr && rear->Preball != nullptr &&
        front->Nextball->TypeId() == rear->Preball->TypeId())
        AddCanClearBall(front->Nextball->BallId(), c + 1);
    RemoveCanClearBall(ball.BallId());
    for (Ball* b : checkClearBalls)
        b->ClearThreeBall();
    return true;
}

// Keeps one entry per id: registering a ball again replaces its combo level, so lookups and
// removal can stop at the first hit.
void BallController::AddCanClearBall(int id, int combox)
{
    for (auto& entry : _canClearBalls) {
        if (entry.first == id) {
            entry.second = combox;
            return;
        }
    }
    _canClearBalls.emplace_back(id, combox);
}

void BallController::RemoveCanClearBall(int id)
{
    for (std::size_t i = 0; i < _canClearBalls.size(); ++i) {
        if (_canClearBalls[i].first == id) {
            // The last entry fills the hole. Order carries no meaning here, since entries are
            // found by id.
            _canClearBalls[i] = _canClearBalls.back();
            _canClearBalls.pop_back();
            return;
        }
    }
}

bool BallController::IsCanClearBall(int id) const
{
    return CanClearCombox(id) >= 0;
}

// Returns -1 for an unregistered ball, because 0 is a valid level; test the result with >= 0, not
// for truth.
int BallController::CanClearCombox(int id) const
{
    for (const auto& entry : _canClearBalls)
        if (entry.first == id)
            return entry.second;
    return -1;
}

void BallController::AddBallClear(int ballTypeId)
{
    // Types outside 1 to 6 are not counted, which also keeps the index within the range the getter
    // reads.
    if (ballTypeId >= 1 && ballTypeId <= 6)
        ++_ballClearDatas[static_cast<std::size_t>(ballTypeId)];
}

int BallController::GetBallClearCount(int ballTypeId) const
{
    if (ballTypeId < 1 || ballTypeId > 6)
        return 0;
    return _ballClearDatas[static_cast<std::size_t>(ballTypeId)];
}

Ball* BallController::GetBullet()
{
    if (_surviveGame == nullptr)
        return nullptr;
    const std::vector<int>& colors = _allBalls.Colors();
    Ball* bullet = _surviveGame->GetBullet(colors);
    // Once the supply is used up, a colour missing from the chain could no longer be matched, so
    // the bullet takes the first colour still there. While balls are still to come, it keeps its
    // own.
    if (bullet != nullptr && _surviveGame->NeedShowBallsCount() == 0 && !colors.empty() &&
        std::find(colors.begin(), colors.end(), bullet->TypeId()) == colors.end())
        bullet->ChangType(colors.front());
    return bullet;
}

// ---- lightbugs ----

void BallController::ReleaseLightBug(int ballTypeId, Vec3 bornPos)
{
    ChainServices::Get().ShowLightBug(ballTypeId, bornPos, this);
}

Ball* BallController::FindBugAimBall()
{
    // Uses the member counter, so the tries carry over from one call to the next until the counter
    // is set back.
    return FindBugAimBall(findBugTimes);
}

// Draws random balls until one fits, and marks it so that two bugs do not choose the same target.
// A counter starting at 0 allows ten draws; one already above 9 allows a single draw. Returns
// nullptr when the chain is empty or the tries run out.
Ball* BallController::FindBugAimBall(int& searchTimes)
{
    while (true) {
        ++searchTimes;
        if (_allBalls.Empty())
            return nullptr;
        Ball* b = _allBalls.Get(ChainServices::Get().RandomRange(0, _allBalls.Size()));
        if (b != nullptr && b->TypeId() != BallTypeIds::Fairy && !b->IsLightBugAim) {
            b->IsLightBugAim = true;
            return b;
        }
        if (searchTimes > 9)
            return nullptr;
    }
}

void BallController::ClearLightBugBall(Ball* ball)
{
    // A null target is accepted, and a ball that SingleNormalClear refuses brings neither score
    // nor sound.
    if (ball != nullptr && ball->SingleNormalClear()) {
        ChainServices::Get().AddScore(ScoreType::NormalBall, ball->Position(), 1);
        ChainServices::Get().PlaySound(SoundType::ExploreBall);
    }
}

// ---- boosters ----

void BallController::ClearARoundAreaBalls(Vec3 center, float radius, const Ball* selfBall)
{
    if (CurTailBall == nullptr)
        return;
    // The targets are collected before any is cleared, so the walk along Nextball does not depend
    // on what a clear does to the chain.
    _areaBalls.clear();
    for (Ball* b = CurTailBall; b != nullptr; b = b->Nextball) {
        if (selfBall != nullptr && b->BallId() == selfBall->BallId())
            continue;
        if (distanceXY(b->Position(), center) <= radius)
            _areaBalls.push_back(b);
    }
    for (Ball* b : _areaBalls)
        if (b->SingleNormalClear())
            ChainServices::Get().AddScore(ScoreType::NormalBall, b->Position(), 1);
    _areaBalls.clear();
}

void BallController::SkillFreeze()
{
    // A second freeze during the first is ignored and does not extend it. Any other rule is
    // replaced, and endRule later restores the base speed.
    if (_curEffectRuleType == EffectRuleType::SkillPause)
        return;
    _ruleExitTimeCount = 0;
    _curEffectRuleType = EffectRuleType::SkillPause;
    _ruleExitTime = GameConfig::FreezeTime;
    startRule();
}

void BallController::StartLanMine(Vec3 position)
{
    ChainServices& services = ChainServices::Get();
    ClearARoundAreaBalls(position, 4 * Ball::BallRadius, nullptr);
    services.ShowEffect(EffectType::Skill_EndBomb, position, 2.0f);
    services.AddScore(ScoreType::EndBombSkill, position, 1);
    services.PlaySound(SoundType::SkillEndBomb);
    services.CameraShake(0.8f, 0.3f);
}

// Must run before each use: ClearColor does nothing while _hasSelectColor is still set from the
// last one.
void BallController::StartMissileSkill()
{
    _hasSelectColor = false;
    _hasFinishColor = false;
}

void BallController::ClearColor(int ballTypeId)
{
    if (_hasSelectColor)
        return;
    ChainServices& services = ChainServices::Get();
    services.AddScore(ScoreType::MissileSkill, Vec3::zero(), 1);
    _colorBalls = {};
    _allBalls.FindAllSameColorBalls(_colorBalls, ballTypeId);
    const std::size_t count = _colorBalls.size();
    const int serial = _serial;
    // One timer per ball found; each callback takes one ball from the queue. The serial is checked
    // through the static FromSerial before any member is touched, so a callback outliving the
    // level or the controller does nothing.
    for (std::size_t i = 0; i < count; ++i)
        services.AddTimer(0.1f, [this, serial]() {
            if (FromSerial(serial) == this)
                missileShoot();
        });
    // A colour with no ball to strike has nothing to wait for.
    if (count == 0)
        _hasFinishColor = true;
    _hasSelectColor = true;
    services.FireStartDoSkill();
}

void BallController::missileShoot()
{
    if (_colorBalls.empty())
        return;
    // Held as a BallRef because the ball may leave the chain, or its object may be shown again as
    // another ball, while the missile waits or flies.
    BallRef ref = _colorBalls.front();
    _colorBalls.pop();
    Ball* ball = ref.get();
    if (ball == nullptr) {
        // The ball left before its missile went: nothing to aim at.
        if (_colorBalls.empty())
            _hasFinishColor = true;
        return;
    }
    const Vec3 target{ball->Position().x, ball->Position().y, -6};
    const int serial = _serial;
    ChainServices& services = ChainServices::Get();
    // The target point is fixed at launch, so effect and score stay there even if the ball rolls
    // on. On arrival the reference is resolved again, and the finish flag is set if the queue is
    // empty, whether or not a ball was struck.
    services.ShowMissile(target, [this, serial, ref, target]() {
        if (FromSerial(serial) != this)
            return;
        Ball* struck = ref.get();
        if (struck != nullptr && struck->SingleNormalClear()) {
            ChainServices& s = ChainServices::Get();
            s.AddScore(ScoreType::NormalBall, target, 1);
            s.PlaySound(SoundType::SkillMissileExplore);
            s.CameraShake(0.4f, 0.2f);
        }
        if (_colorBalls.empty())
            _hasFinishColor = true;
    });
    services.PlaySound(SoundType::SkillMissileShoot);
}

void BallController::StartHammerSkill()
{
    _hasSelectHammerPos = false;
    _hasFinishHammer = false;
}

// Only fixes the place and starts the swing; the balls are cleared by hammerExplore 0.9 later, if
// the same level is still running by then.
void BallController::SelectHammerPos(Vec3 screenPos)
{
    ChainServices& services = ChainServices::Get();
    services.AddScore(ScoreType::HammorSkill, Vec3::zero(), 1);
    _hasSelectHammerPos = true;
    _hammerPos = services.ScreenToWorld({screenPos.x, screenPos.y, 0});
    services.ShowEffect(EffectType::Skill_Hammer, _hammerPos, 1.1f);
    const int serial = _serial;
    services.AddTimer(0.9f, [this, serial]() {
        if (FromSerial(serial) == this)
            hammerExplore();
    });
}

void BallController::hammerExplore()
{
    ChainServices& services = ChainServices::Get();
    services.ShowEffect(EffectType::Skill_Hammer_Explore, _hammerPos, 1.0f);
    // An empty path gives depth 0. The depth has no influence on which balls are hit, since the
    // area test compares x and y alone.
    const float z = Ball::BallPath.empty() ? 0.0f : Ball::BallPath.front().Point.z;
    ClearARoundAreaBalls({_hammerPos.x, _hammerPos.y, z}, 2.5f * Ball::BallRadius, nullptr);
    services.PlaySound(SoundType::SkillHammer);
    services.CameraShake(0.8f, 0.4f);
    _hasFinishHammer = true;
}

// ---- queries ----

std::vector<BallRef> BallController::GetVictoryAwardBalls() const
{
    // Gives out references instead of pointers, as the balls may be hidden one by one while the
    // caller works through the list.
    std::vector<BallRef> balls;
    balls.reserve(static_cast<std::size_t>(_allBalls.Size()));
    for (Ball* b : _allBalls.Balls())
        balls.push_back(BallRef::of(b));
    return balls;
}

// Counts from the head, opposite to the list order: with 10 balls, index 0 reads slot 9 and index
// 3 reads slot 6. An index with no ball gives zero.
Vec3 BallController::GetBallPosByIndex(int index) const
{
    Ball* b = _allBalls.Get(_allBalls.Size() - 1 - index);
    return b != nullptr && index >= 0 ? b->Position() : Vec3::zero();
}

Vec3 BallController::GetBallPosByType(int typeId) const
{
    if (CurHeadBall == nullptr)
        return Vec3::zero();
    // The search starts behind the head, so the head itself is not reported even if its type fits.
    // Zero stands for "not found".
    for (Ball* b = CurHeadBall->Preball; b != nullptr; b = b->Preball)
        if (b->TypeId() == typeId)
            return b->Position();
    return Vec3::zero();
}

Vec3 BallController::GetCanClearBallColorPos(int typeId) const
{
    // Finds the pair of linked neighbours of this type nearest the hole and returns the rear one's
    // position. Links alone decide, so the two may have a gap between them.
    for (Ball* b = CurHeadBall; b != nullptr && b->Preball != nullptr; b = b->Preball)
        if (b->TypeId() == typeId && b->Preball->TypeId() == typeId)
            return b->Preball->Position();
    return Vec3::zero();
}
