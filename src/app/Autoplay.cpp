/*
 * Plays the game unattended through a planned number of attempts, reading the game's state and
 * answering mostly with touch events. Each frame, update advances the clock, runs the watchdog and
 * hands the frame to the in-game side (guides, result screens, boosters, then shots) or to the
 * menu side. The two sides share a clock, _now, against which _formSeen and _nextAction space out
 * the presses and _lastProgress shows that the run still moves. An attempt leaves one entry in
 * _results, and the run ends when enough are held, a level is refused or the watchdog fires.
 */
#include "app/Autoplay.h"

#include "app/ProcedureMain.h"
#include "app/ProcedureMenu.h"
#include "levels/LevelComponent.h"
#include "levels/LevelConfig.h"
#include "meta/ItemsComponent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/TypeName.h"
#include "platform/framework/UIComponent.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "play/Ball.h"
#include "play/BallController.h"
#include "play/EnergyComponent.h"
#include "play/ScoreComponent.h"
#include "play/Shooter.h"
#include "play/SkillComponent.h"
#include "play/SurvivalGame.h"
#include "play/TargetComponent.h"
#include "screens/FirstGuideForm.h"
#include "screens/GameResurrectionForm.h"
#include "screens/MenuForm.h"
#include "screens/MenuHomePage.h"
#include "screens/PlayGameForm.h"
#include "shell/ColliderTag.h"
#include "shell/GameCameraComponent.h"
#include "shell/GameEntry.h"
#include "shell/InputComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

using platform::Vec2;
using platform::Vec3;

namespace {
// The sum of two ball radii: a bullet whose centre passes closer than this to a ball's centre hits.
constexpr float kHitDistance = 0.96f;
// Seconds a screen stands before the bot presses one of its buttons.
constexpr double kFormDelay = 0.6;

float lengthXY(Vec3 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Gives the zero vector for lengths up to 1e-6, so a caller has to test for it before using the
// result as a direction; PlanShot skips such a ball.
Vec3 normalXY(Vec3 v)
{
    const float len = lengthXY(v);
    return len > 1e-6f ? Vec3{v.x / len, v.y / len, 0} : Vec3{};
}

float dotXY(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y;
}

const char* stateName(GameState s)
{
    // Indexed by the numeric value of GameState, so the names must keep the enum's order. A new
    // state needs its name here and a higher bound than 19 below.
    static const char* names[] = {"None",      "InitGame",  "ReleaseData", "LoadLevel",   "LoadTrail",
                                  "LoadBalls", "Focus",     "ShooterFly",  "PreGame",     "Play",
                                  "PreSkill",  "InSkill",   "Pause",       "PreVictory",  "Victory",
                                  "Defeat",    "NextLevel", "Retry",       "Resurrection"};
    const int i = static_cast<int>(s);
    return i >= 0 && i < 19 ? names[i] : "?";
}

// PlanShot scores these types by a rule of their own, before any colour is compared.
bool isSpecialTarget(int type)
{
    return type == 11 || type == 12 || type == 13;
}
} // namespace

// Hands out one shared, changeable instance: a change made through the reference is seen by later
// callers.
AutoplayConfig& Autoplay::DefaultConfig()
{
    static AutoplayConfig config;
    return config;
}

// The generator is seeded from _config and not from the parameter, which has been moved from by
// then. This needs _config to be declared before _aimError in the class, since members are
// initialised in that order.
Autoplay::Autoplay(AutoplayConfig config) : _config(std::move(config)), _aimError(_config.AimSeed)
{
    wantsUpdate_ = true;
    _plan.Reserve(512);
}

std::string Autoplay::FormatResult(const AutoplayResult& r)
{
    // snprintf cuts the line to the buffer instead of running past it. The guides are added only
    // when some were answered, so other lines keep the same shape.
    char line[160];
    std::snprintf(line, sizeof line, "level %d: %s score %d stars %d shots %d time %.1f boosters %d", r.Level,
                  r.Victory ? "victory" : "defeat", r.Score, r.Stars, r.Shots, static_cast<double>(r.Time),
                  r.Boosters);
    std::string out = line;
    if (r.Guides > 0)
        out += " guides " + std::to_string(r.Guides);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Frame

void Autoplay::update(float)
{
    if (_done || !platform::Engine::exists())
        return;
    // Simulated time, which in a headless run is one 1/60 s step a frame whatever the game speed.
    _now += platform::Engine::instance().time().unscaledDeltaTime;
    // The clock has already moved, so time spent waiting for the procedures counts towards the
    // stall limit at the first watchdog check.
    auto* procedures = GameEntry::Procedure();
    if (procedures == nullptr)
        return;
    platform::ProcedureBase* current = procedures->CurrentProcedure();
    SurvivalGame* game = nullptr;
    // Both casts give null for another procedure or another kind of game, and the frame is then
    // treated as being outside a level.
    if (auto* main = dynamic_cast<ProcedureMain*>(current))
        game = dynamic_cast<SurvivalGame*>(main->CurrentGame());
    // Runs before the bot acts, so it judges the progress noted up to the last frame. It may set
    // _done, hence the second test.
    checkWatchdog(game);
    if (_done)
        return;
    // A game that is over counts as gone. That clears _inGame below, so the first frame of the
    // next live game calls resetLevel again, once per attempt.
    if (game != nullptr && !game->GameOver) {
        if (!_inGame) {
            _inGame = true;
            resetLevel();
        }
        updateGame(*game);
        return;
    }
    _inGame = false;
    if (dynamic_cast<ProcedureMenu*>(current) != nullptr)
        updateMenu();
}

// Clears what belongs to one attempt and restarts both watchdog limits. The results, the planned
// level and the measured bullet speed stay, because they carry over from level to level.
void Autoplay::resetLevel()
{
    _levelStart = _now;
    _lastProgress = _now;
    _shots = 0;
    _furthestHead = 0;
    _revives = 0;
    _boostersUsed = 0;
    _guidesAnswered = 0;
    _preBoostersCounted = false;
    _skillInUse = SkillType::None;
    _skillTapped = false;
    _nextBooster = 0;
    _levelRecorded = false;
    _phase = Phase::Idle;
    _formName.clear();
    ++_levelsStarted;
}

// Serves one screen a frame: a reward first, then the level-start screen, then the menu itself.
// The first sight of a screen stores its name and time, and a button is pressed only after the
// screen has stood for a while and _nextAction has passed.
void Autoplay::updateMenu()
{
    // A top-up, not a gift: asked twice it adds nothing more.
    if (!_stocked && _config.BoosterStock > 0)
        if (ItemsComponent* items = GameEntry::Items()) {
            // Set only once the items component exists, so a frame without it leaves the top-up
            // for a later one.
            _stocked = true;
            // With a stock of 5 and 2 held, 3 are added; a count already at 5 or more is left
            // alone.
            for (ItemType item : {ItemType::TimeBomb, ItemType::EnergyDash, ItemType::LandMine,
                                  ItemType::Freeze, ItemType::Missile, ItemType::Hammer})
                if (const int have = items->GetItemNum(item); have < _config.BoosterStock)
                    items->AddItemData(item, _config.BoosterStock - have);
        }
    platform::UIFormLogic* menu = findForm("MenuForm");
    if (menu == nullptr) {
        _formName.clear();
        return;
    }
    // A reward screen over the menu (the area's box, a new booster's gift) is read, then closed.
    if (platform::UIFormLogic* award = findForm("GetAwardForm")) {
        if (_formName != "GetAwardForm") {
            _formName = "GetAwardForm";
            _formSeen = _now;
        }
        // A standing reward screen counts as progress, so the time it is shown does not add to the
        // stall limit.
        _lastProgress = _now;
        if (_now - _formSeen >= 1.5 && _now >= _nextAction && clickButton(*award, "Content/CloseButton"))
            _nextAction = _now + 0.5;
        return;
    }
    // The level-start screen: its start button, once it has come up.
    if (platform::UIFormLogic* start = findForm("PlayGameForm")) {
        if (_formName != "PlayGameForm") {
            _formName = "PlayGameForm";
            _formSeen = _now;
        }
        _lastProgress = _now;
        // Tested ahead of the button's delay, so a refusal ends the run at once instead of leading
        // to another press of start.
        if (auto* playForm = dynamic_cast<PlayGameForm*>(start);
            playForm != nullptr && playForm->LevelRefusedNoticeShown()) {
            levelRefused(playForm->CurSelectLevel());
            return;
        }
        if (_now - _formSeen >= 1.0 && _now >= _nextAction && clickButton(*start, "Content/StartButton"))
            _nextAction = _now + 1.0;
        return;
    }
    if (_formName != "MenuForm") {
        _formName = "MenuForm";
        _formSeen = _now;
        _lastProgress = _now;
    }
    // A won level plays its unlock sequence, which ends on the next level's start; the menu may
    // also start a level by itself (--level, a victory's "next"). Give either its time.
    auto* menuForm = dynamic_cast<MenuForm*>(menu);
    // Moving _formSeen along as well makes the one-second wait below begin when the sequence ends,
    // not when the menu first appeared.
    if (menuForm != nullptr && menuForm->HomePage() != nullptr && menuForm->HomePage()->InUnlockSequence()) {
        _lastProgress = _now;
        _formSeen = _now;
        return;
    }
    if (_now - _formSeen < 1.0 || _now < _nextAction)
        return;
    // After a lost level the next one gets every pre-level booster held, as its start screen offers.
    if (_config.UseBoosters && !_results.empty() && !_results.back().Victory)
        if (SkillComponent* skills = GameEntry::Skill(); skills != nullptr && GameEntry::Items() != nullptr)
            for (SkillType type : {SkillType::TimeBomb, SkillType::EnergyDash, SkillType::LandMine})
                if (GameEntry::Items()->GetItemNum(skills->GetItemType(type)) > 0)
                    skills->SelectSkill(type);
    // The play button offers the newest unlocked level; another planned level goes through the
    // start the level-start screen makes.
    const int offered = GameEntry::Level()->PassedLevelId();
    // Zero means that nothing is planned yet, as before the first result, and the offered level is
    // taken. With 4 planned and 3 offered, the play button would lead to 3, so the start screen is
    // opened for 4 directly.
    if (_plannedLevel > 0 && _plannedLevel != offered) {
        MenuForm::OpenPlayGame(_plannedLevel);
        _nextAction = _now + 1.0;
        return;
    }
    // The delay is set only when the press was made. A missing button is tried again next frame
    // without counting as progress, so the watchdog can still end the wait.
    if (clickButton(*menu, "Content/Pages/HomePage/Play"))
        _nextAction = _now + 1.0;
}

// Notes first what has changed since the last frame, since a new state, score or ball count is
// progress for the watchdog. Guides, result screens and boosters then get the frame in that order,
// and a true result from one of them keeps the later ones, and the shooting, from acting in it.
void Autoplay::updateGame(SurvivalGame& game)
{
    const int state = static_cast<int>(game.CurGameState());
    if (state != _lastState) {
        _lastState = state;
        _lastProgress = _now;
    }
    if (auto* score = GameEntry::Score(); score != nullptr && score->CurGameScore() != _lastScore) {
        _lastScore = score->CurGameScore();
        _lastProgress = _now;
    }
    if (game.CurBallCount() != _lastBallCount) {
        _lastBallCount = game.CurBallCount();
        _lastProgress = _now;
    }
    // Keeps the highest path index reached in this attempt, which levelEnded turns into the
    // margin. Being a maximum, it does not fall when the chain retreats.
    if (const BallController* controller = game.Controller(); controller != nullptr)
        for (const Ball* ball : controller->AllBalls().Balls())
            _furthestHead = std::max(_furthestHead, ball->CurPosIndex);
    if (handleGuide(game))
        return;
    if (handleForms(game))
        return;
    if (useBoosters(game))
        return;
    // Leaving Play drops a wait for a shot or a swap, so aiming starts anew when Play returns.
    if (game.CurGameState() != GameState::Play) {
        _phase = Phase::Idle;
        return;
    }
    if (Shooter* shooter = game.GetShooter(); shooter != nullptr && _config.Fire)
        play(game, *shooter);
}

// ---------------------------------------------------------------------------------------------
// Screens

bool Autoplay::handleGuide(SurvivalGame&)
{
    auto* guide = dynamic_cast<FirstGuideForm*>(findForm("FirstGuideForm"));
    if (guide == nullptr || guide->HasClosed()) {
        // Forgetting the form makes a later one count as new even if it lands at the same address.
        _guideForm = nullptr;
        return false;
    }
    const int type = static_cast<int>(guide->ShownType());
    // One form can show several guides in turn, so the type is compared as well as the pointer;
    // either change restarts the reading time.
    if (guide != _guideForm || type != _guideType) {
        // A new guide: read it for a moment, as a player would.
        _guideForm = guide;
        _guideType = type;
        _guideStep = 0;
        _guideNext = _now + kFormDelay;
        _lastProgress = _now;
        return true;
    }
    // Returns true while waiting too, so no shot or booster tap falls on the guide meanwhile.
    if (_now < _guideNext)
        return true;
    _guideNext = _now + kFormDelay;
    _lastProgress = _now;
    using G = FirstGuideType;
    const G shown = guide->ShownType();
    // A point of exactly (0, 0) is taken to mean that the guide points nowhere, and a named part
    // of the form is pressed instead.
    Vec2 point = guide->ScreenPos();
    switch (shown) {
    case G::TargetAndEndGuide:
        clickButton(*guide, "TargetAndEndGuide/Tap");
        break;
    case G::TimeModeGuide:
    case G::CollectModeGuide:
        // Closes by itself.
        break;
    case G::EndBombGuide:
        clickButton(*guide, "EndBombHint");
        break;
    case G::FreezeGuide:
        // Needs two rounds: the skill's spot first and, once the form reports its play step, the
        // play area. InPlayStep is asked again each round, so a press that did not take is simply
        // repeated.
        if (!guide->FreezeItem().InPlayStep())
            clickButton(*guide, "FreezeGuide/ClickSkill/Spot");
        else
            clickButton(*guide, "FreezeGuide/ClickPlay");
        break;
    case G::MissileGuide:
    case G::HammerGuide: {
        const char* panel = shown == G::MissileGuide ? "MissileGuide" : "HammerGuide";
        // Follows the same two steps as the freeze guide, except that in the play step the touch
        // goes to the ball pointed at when there is one.
        const bool inPlay =
            shown == G::MissileGuide ? guide->MissileItem().InPlayStep() : guide->HammerItem().InPlayStep();
        if (!inPlay)
            clickButton(*guide, (std::string(panel) + "/ClickSkill/Spot").c_str());
        else if (point.x != 0 || point.y != 0)
            tap(point);
        else
            clickButton(*guide, (std::string(panel) + "/ClickPlay").c_str());
        break;
    }
    case G::ShootUselessGuide:
    case G::ShootUselessGuide_1:
        // clickButton gives false for a missing or inactive part, which moves the press on to the
        // general touch area.
        if (!clickButton(*guide, "ShootEmptyPoint"))
            clickButton(*guide, "TouchArea");
        break;
    default:
        // The finger guides: a touch where the finger points (the shot goes there).
        if (point.x != 0 || point.y != 0)
            tap(point);
        else
            clickButton(*guide, "TouchArea");
        break;
    }
    // Counts a guide once however many presses it takes, as only the first round brings the step
    // to 1. The guides that close by themselves are counted as well, after they have stood for the
    // delay.
    if (++_guideStep == 1)
        ++_guidesAnswered;
    return true;
}

bool Autoplay::handleForms(SurvivalGame& game)
{
    // The order is a priority: with more than one screen up, victory comes before the revive offer
    // and the offer before defeat. The method returns true as long as one of them stands, whether
    // or not it is ready to be pressed.
    const char* names[] = {"GameVictoryForm", "GameResurrectionForm", "GameDefeatForm"};
    platform::UIFormLogic* form = nullptr;
    const char* name = nullptr;
    for (const char* n : names)
        if ((form = findForm(n)) != nullptr) {
            name = n;
            break;
        }
    if (form == nullptr) {
        // Forgetting the name makes a screen that comes back in the same level, such as a second
        // revive offer, wait its full delay again.
        if (!_formName.empty() && _formName != "MenuForm")
            _formName.clear();
        return false;
    }
    if (_formName != name) {
        _formName = name;
        _formSeen = _now;
        _lastProgress = _now;
    }
    // Both conditions are needed: the screen has stood for kFormDelay, and the pause after the
    // last press is over.
    const bool settled = _now - _formSeen >= kFormDelay && _now >= _nextAction;
    const std::string which = name;
    if (which == "GameVictoryForm") {
        // Has to come before _results.back() is read below, since this is what adds the entry for
        // the attempt.
        levelEnded(game, true);
        platform::GameObject* buttons = form->gameObject().find("Content/Buttons");
        // Waits until the button group has reached nearly its full size, because clickButton aims
        // at the rectangle as it is now. A form without such a group is not held up.
        const bool shown = buttons == nullptr || buttons->transform().localScale().x >= 0.99f;
        if (!settled || !shown)
            return true;
        // Compares attempts, not wins: defeats are in _results too.
        if (static_cast<int>(_results.size()) >= _config.Levels) {
            finish();
            return true;
        }
        // Stops at the last level, and at 1 should MaxLevel be 0: after level 12 of 12 the plan
        // stays at 12.
        const int next = std::min(_results.back().Level + 1, std::max(1, GameEntry::Level()->MaxLevel));
        _plannedLevel = next;
        // The next button is used only when the game already stands on the planned level.
        // Otherwise the bot goes home, and updateMenu starts the planned level from there.
        if (GameEntry::Level()->CurLevelId == next)
            clickButton(*form, "Content/Buttons/NextButton");
        else
            clickButton(*form, "Content/Buttons/HomeButton");
        _nextAction = _now + 1.0;
        return true;
    }
    if (which == "GameResurrectionForm") {
        if (!settled)
            return true;
        // A revive the coins cannot pay would open the shop: the bot gives up instead.
        auto* offer = dynamic_cast<GameResurrectionForm*>(form);
        // A form that is not a GameResurrectionForm cannot be asked about the price, so the revive
        // is tried. The count goes up with the press, which bounds the revives even if the press
        // has no effect.
        if (_revives < _config.RevivesPerLevel && (offer == nullptr || offer->CanPurchase())) {
            ++_revives;
            clickButton(*form, "Content/Buttons/ReviveButton");
        } else
            clickButton(*form, "Content/Buttons/GiveUpButton");
        _nextAction = _now + 1.0;
        return true;
    }
    // Defeat.
    levelEnded(game, false);
    if (!settled)
        return true;
    if (static_cast<int>(_results.size()) >= _config.Levels) {
        finish();
        return true;
    }
    // A lost level is not played again: the plan moves to the following number, which updateMenu
    // opens even when the menu offers another.
    _plannedLevel = std::min(_results.back().Level + 1, std::max(1, GameEntry::Level()->MaxLevel));
    clickButton(*form, "Content/Buttons/HomeButton");
    _nextAction = _now + 1.0;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Boosters

bool Autoplay::screenPointOf(const Ball& ball, Vec2& out)
{
    auto* cameras = GameEntry::GameCamera();
    if (cameras == nullptr || cameras->GameCamera() == nullptr)
        return false;
    const platform::Camera& camera = *cameras->GameCamera();
    const platform::Rect view = camera.pixelRect();
    const Vec3 s = camera.worldToScreenPoint(ball.Position());
    // Keeps 4 pixels away from the edges of the view. The output is written only on success, so a
    // search over many balls ends with the point of the ball it chose.
    if (s.x < view.x + 4 || s.x > view.x + view.w - 4 || s.y < view.y + 4 || s.y > view.y + view.h - 4)
        return false;
    // A touch here would go to the interface and not to the ball.
    if (platform::UISystem::get().IsPointerOverUI({s.x, s.y}))
        return false;
    out = {s.x, s.y};
    return true;
}

bool Autoplay::startBooster(SurvivalGame& game, SkillType type)
{
    SkillComponent* skills = GameEntry::Skill();
    ItemsComponent* items = GameEntry::Items();
    // Without stock nothing is pressed, and the false result lets useBoosters try its next choice.
    if (skills == nullptr || items == nullptr || items->GetItemNum(skills->GetItemType(type)) <= 0)
        return false;
    // A booster the island has not unlocked yet stays locked on its button.
    if (const DRSkills* row = skills->GetSkillConfig(type);
        row != nullptr && GameEntry::Level()->PassedLevelId() < row->Condition())
        return false;
    // Any type other than Freeze and Missile ends up at the hammer's button, so callers must pass
    // one of these three.
    const char* button = type == SkillType::Freeze    ? "Bottom/Skills/Freeze"
                         : type == SkillType::Missile ? "Bottom/Skills/Missile"
                                                      : "Bottom/Skills/Hammer";
    // The player's way: the booster's button on the in-game screen; without the screen, its call.
    platform::UIFormLogic* form = findForm("GameForm");
    // When the screen exists, its button alone decides; PreSkill is called only when there is no
    // screen. On failure _skillInUse stays None, so another booster may still be tried in this
    // frame.
    if (form != nullptr ? !clickButton(*form, button) : !game.PreSkill(type))
        return false;
    // Only the press is noted here. _skillStarted turns true later, when useBoosters sees the game
    // enter a skill state.
    _skillInUse = type;
    _skillSince = _now;
    _skillStarted = false;
    _skillConfirmed = false;
    _skillTapped = false;
    _lastProgress = _now;
    return true;
}

bool Autoplay::useBoosters(SurvivalGame& game)
{
    if (!_config.UseBoosters)
        return false;
    const GameState state = game.CurGameState();
    // The boosters chosen before the level are added once, on the first frame of play.
    if (!_preBoostersCounted && state == GameState::Play) {
        _preBoostersCounted = true;
        _boostersUsed += static_cast<int>(game.PreGameSkill().size());
    }
    BallController* controller = game.Controller();
    if (controller == nullptr)
        return false;
    // While a booster is in use, this branch decides the frame, and returning true holds back the
    // shots until the booster has ended.
    if (_skillInUse != SkillType::None) {
        // The queued state is looked at as well as the current one, so a change still on its way
        // already counts as running.
        const bool running = state == GameState::PreSkill || state == GameState::InSkill ||
                             game.NextGameState() == GameState::PreSkill ||
                             game.NextGameState() == GameState::InSkill ||
                             game.CurInGameSkill() != SkillType::None;
        if (running)
            _skillStarted = true;
        else if (!_skillStarted && _now - _skillSince < 0.5)
            return true; // the press is on its way
        // A hammer or missile counts as used only if it started and a target was tapped; freeze
        // needs no target. The cancel path below clears _skillTapped, so a cancelled booster ends
        // here uncounted.
        if (!running) {
            // Done (EndSkill spent it), cancelled, or the press was refused.
            if (_skillStarted && (_skillTapped || _skillInUse == SkillType::Freeze))
                ++_boostersUsed;
            _skillInUse = SkillType::None;
            // The pause follows refused and cancelled boosters too, which keeps the bot from
            // pressing the same button frame after frame.
            _nextBooster = _now + 3.0;
            return false;
        }
        if (_now - _skillSince < 0.25)
            return true;
        if (_skillInUse == SkillType::Freeze) {
            // The flag allows one confirmation per booster, though the state may stay at PreSkill
            // for some frames after it.
            if (state == GameState::PreSkill && !_skillConfirmed) {
                platform::UIFormLogic* form = findForm("GameForm");
                if (form == nullptr || !clickButton(*form, "SkillPop/UseButton"))
                    game.DoInSkill();
                _skillConfirmed = true;
            }
            return true;
        }
        if (!_skillTapped && game.IsWaitingSkillTarget() && GameEntry::Input() != nullptr &&
            GameEntry::Input()->SkillEnabled()) {
            // The hammer on the head; the missile on a ball of the colour the chain has most of.
            const Ball* target = nullptr;
            Vec2 screen;
            if (_skillInUse == SkillType::Hammer) {
                // Walks back from the head until a ball can be tapped, as the foremost ones may be
                // out of view or covered by the interface.
                for (const Ball* b = controller->CurHeadBall; b != nullptr && target == nullptr;
                     b = b->Preball)
                    if (screenPointOf(*b, screen))
                        target = b;
            } else {
                // Seven slots let types 1 to 6 serve as indices, with slot 0 unused. Only normal
                // balls without a mask count.
                int counts[7] = {};
                for (const Ball* b : controller->AllBalls().Balls())
                    if (b->IsNormal() && b->TypeId() >= 1 && b->TypeId() <= 6 && b->MaskNum() == 0)
                        ++counts[b->TypeId()];
                // Ties go to the lower type: with four balls each of types 2 and 5 and fewer of
                // the rest, 2 stays the choice.
                int best = 1;
                for (int t = 2; t <= 6; ++t)
                    if (counts[t] > counts[best])
                        best = t;
                // Takes the first ball of that colour that can be tapped. If there is none, target
                // stays null and the next frames try again until the time limit below.
                for (const Ball* b : controller->AllBalls().Balls())
                    if (b->TypeId() == best && b->IsNormal() && b->MaskNum() == 0 &&
                        screenPointOf(*b, screen)) {
                        target = b;
                        break;
                    }
            }
            if (target != nullptr) {
                tap(screen);
                _skillTapped = true;
                // Restarts the three seconds, so the tap gets its full time to take effect before
                // the booster is given up.
                _skillSince = _now;
                return true;
            }
        }
        // A target that never comes (nothing on screen, a tap that missed): give the booster back.
        if (_now - _skillSince > 3.0 && game.CanCancelSkill()) {
            platform::UIFormLogic* form = findForm("GameForm");
            if (form == nullptr || !clickButton(*form, "SkillPop/CancelButton"))
                game.CancelSkill();
            // Besides keeping the booster out of the count, this allows another tap if the game is
            // still waiting for a target after the cancel.
            _skillTapped = false;
            _skillSince = _now;
        }
        return true;
    }
    // EndIndex is the divisor for the head's position below, so the method leaves while it is not
    // positive.
    if (state != GameState::Play || controller->CurHeadBall == nullptr || Ball::EndIndex <= 0)
        return false;
    // The energy shot through the in-game screen's button, as a player fires it (so a replay of the
    // bot's input fires it too).
    if (EnergyComponent* energy = GameEntry::Energy();
        energy != nullptr && energy->IsFull() && _now >= _nextAction)
        if (Shooter* shooter = game.GetShooter(); shooter != nullptr && !shooter->InEnergySkill()) {
            platform::UIFormLogic* hud = findForm("GameForm");
            if (hud == nullptr || !clickButton(*hud, "Bottom/Energy/Button"))
                game.EnergyShoot();
            // Counted at the press, without waiting to see the effect. The new _nextAction also
            // keeps play from aiming a normal shot in this same frame.
            ++_boostersUsed;
            _nextAction = _now + 0.25; // the tap is read on the next frame
        }
    if (_now < _nextBooster || !game.CanShowSkillPop())
        return false;
    // The share of the path that the head has covered: index 900 of 1200 gives 0.75. From there
    // freeze is tried first, then the hammer from 0.7, then the missile from 0.5 or with 24 balls
    // or more. A booster that cannot start passes the chance on to the next.
    const float head =
        static_cast<float>(controller->CurHeadBall->CurPosIndex) / static_cast<float>(Ball::EndIndex);
    if (head >= 0.75f && startBooster(game, SkillType::Freeze))
        return true;
    if (head >= 0.7f && startBooster(game, SkillType::Hammer))
        return true;
    if ((head >= 0.5f || controller->CurBallCount() >= 24) && startBooster(game, SkillType::Missile))
        return true;
    return false;
}

void Autoplay::levelEnded(SurvivalGame& game, bool victory)
{
    // The result screens call this on every frame they stand, and the flag lets only the first
    // call through.
    if (_levelRecorded)
        return;
    _levelRecorded = true;
    AutoplayResult r;
    r.Level = GameEntry::Level()->CurLevelId;
    // The played level's own data is preferred, because CurLevelId may already name the next level
    // after a victory, as handleForms allows for.
    if (game.CurLevelData() != nullptr)
        r.Level = game.CurLevelData()->Id;
    r.Victory = victory;
    r.Score = GameEntry::Score()->CurGameScore();
    r.Stars = victory ? GameEntry::Score()->GetStar() : 0;
    r.Shots = _shots;
    r.Time = game.GameTime();
    r.Boosters = _boostersUsed;
    r.Guides = _guidesAnswered;
    // Tells how far the chain stayed from the end at its closest: a furthest index of 900 on a
    // path of 1200 gives 0.25. The clamp covers balls that ran past the end, which give 0.
    if (Ball::EndIndex > 0)
        r.Margin = std::clamp(1.0f - static_cast<float>(_furthestHead) / static_cast<float>(Ball::EndIndex),
                              0.0f, 1.0f);
    _results.push_back(r);
    if (_config.PrintLines) {
        std::fputs((FormatResult(r) + "\n").c_str(), stdout);
        if (_config.PrintMargin)
            std::fprintf(stdout, "level %d: margin %.3f\n", r.Level, static_cast<double>(r.Margin));
        // Flushed at once, so a program reading the output through a pipe sees each level as it
        // ends.
        std::fflush(stdout);
    }
    if (_config.OnLevelEnd)
        _config.OnLevelEnd(r);
}

void Autoplay::levelRefused(int level)
{
    // No attempt of a later level can make up for it: the run ends here, and says why.
    _refusedLevel = level;
    _done = true;
    const std::string why = GameEntry::Level()->Catalog().WhyLevelRefused(level);
    if (_config.PrintLines) {
        std::fprintf(stdout, "level %d: refused %s\n", level, why.c_str());
        std::fflush(stdout);
    }
    // Ends with a status constant of its own, whereas finish passes 0 and the watchdog 3.
    if (_config.QuitWhenDone && platform::Engine::exists())
        platform::Engine::instance().quit(RefusedLevelStatus);
}

void Autoplay::finish()
{
    // With QuitWhenDone off the engine runs on and only the bot stops, since update returns early
    // once this is set.
    _done = true;
    if (_config.QuitWhenDone && platform::Engine::exists())
        platform::Engine::instance().quit(0);
}

void Autoplay::checkWatchdog(SurvivalGame* game)
{
    // Two limits work side by side. The first asks for some progress anywhere in the run; the
    // second holds only within a level and catches one that keeps changing but never ends.
    const bool stalled = _now - _lastProgress > _config.WatchdogSeconds;
    const bool tooLong = _inGame && game != nullptr && _now - _levelStart > _config.LevelTimeLimit;
    if (!stalled && !tooLong)
        return;
    _stuck = true;
    _done = true;
    char head[160];
    // When both limits are passed, the stall is the one named, together with its own time.
    std::snprintf(head, sizeof head, "watchdog: %s after %.1f s", stalled ? "no progress" : "level too long",
                  stalled ? _now - _lastProgress : _now - _levelStart);
    // Written and flushed before the quit, so the dump is out whatever happens during shutdown.
    std::fputs((std::string(head) + "\n" + StateDump()).c_str(), stderr);
    std::fflush(stderr);
    // Quits whether or not QuitWhenDone is set.
    if (platform::Engine::exists())
        platform::Engine::instance().quit(3);
}

std::string Autoplay::StateDump() const
{
    std::ostringstream out;
    out << "  time " << _now << " s, frame " << platform::Engine::instance().time().frameCount << "\n";
    // Components that may be absent are tested one by one, so a dump can be made from almost any
    // point at which the run got stuck. The engine itself must exist.
    auto* procedures = GameEntry::Procedure();
    platform::ProcedureBase* current = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
    // typeid on the object, not on the pointer, gives the procedure's actual class.
    out << "  procedure " << (current != nullptr ? platform::TypeName(typeid(*current)) : std::string("none"))
        << "\n";
    if (auto* main = dynamic_cast<ProcedureMain*>(current))
        if (auto* game = dynamic_cast<SurvivalGame*>(main->CurrentGame())) {
            out << "  game state " << stateName(game->CurGameState()) << " -> "
                << stateName(game->NextGameState()) << ", over " << game->GameOver << ", loading closed "
                << game->HasCloseLoadingFlag() << ", level " << GameEntry::Level()->CurLevelId
                << ", play time " << game->GameTime() << "\n";
            out << "  chain balls " << game->CurBallCount() << ", queued " << game->NeedShowBallsCount()
                << ", shown " << game->HasShowBallsCount << "/" << game->MaxShowBallsCount
                << ", ready bullets " << game->ReadyBulletCount() << ", scripted bullets "
                << game->PrepareBullets().size() << ", defeat confirmed " << game->ConfirmedDefeat() << "\n";
            if (auto* target = GameEntry::Target())
                out << "  target " << static_cast<int>(target->CurTargetType()) << ", fairies left "
                    << target->CurFairyNum() << ", birds left " << target->CurBirdNum() << ", seconds left "
                    << target->LastTime() << ", met " << target->CheckTargetVictory() << "\n";
            if (BallController* c = game->Controller())
                out << "  tail state " << static_cast<int>(c->CurTailBallState()) << " -> "
                    << static_cast<int>(c->NextTailBallState()) << ", speed " << c->CurBallSpeed()
                    << ", head index " << c->HeadBallIndex << "/" << Ball::EndIndex << ", fairies "
                    << c->FairyBallCount() << "\n";
            if (Shooter* s = game->GetShooter())
                out << "  shooter can shoot " << s->CanShoot() << ", swapping " << s->InExchangeBullet()
                    << ", energy " << s->InEnergySkill() << ", bullets " << s->GetCurBulletType() << "/"
                    << s->GetNextBulletType() << "\n";
            else
                out << "  no shooter\n";
        }
    if (auto* ui = GameEntry::UI()) {
        out << "  forms:";
        for (platform::UIFormLogic* f : ui->GetAllLoadedUIForms())
            out << " " << f->gameObject().name();
        out << "\n";
    }
    out << "  shots " << _shots << ", revives " << _revives << ", results " << _results.size() << "\n";
    return out.str();
}

// ---------------------------------------------------------------------------------------------
// Play

void Autoplay::play(SurvivalGame& game, Shooter& shooter)
{
    BallController* controller = game.Controller();
    if (controller == nullptr)
        return;
    // Learn the bullet's real speed from the last shot in flight.
    if (_trackedBullet != 0)
        if (platform::GameObject* obj = gameObject().scene().get(_trackedBullet))
            if (auto* ball = obj->getComponent<Ball>(); ball != nullptr && ball->InBulletState())
                if (platform::Rigidbody2D* body = ball->BallRigidbody(); body != nullptr && body->hasBody()) {
                    // The body's own velocity replaces the speed assumed so far: (12, 16) gives
                    // 20. A reading of 1 or less is not taken as flight, and the bullet stays
                    // tracked until a faster one comes.
                    const Vec2 v = body->linearVelocity();
                    const float speed = std::sqrt(v.x * v.x + v.y * v.y);
                    if (speed > 1) {
                        _bulletSpeed = speed;
                        _trackedBullet = 0;
                    }
                }
    // One tap is followed up at a time: after a shot or a swap, the method waits here until the
    // game shows the outcome, so no plan is made for a bullet that is just leaving.
    switch (_phase) {
    case Phase::WaitShot:
        // A shooter that cannot shoot, or has no current bullet, is the sign that the tap fired.
        // Only then is the shot counted.
        if (!shooter.CanShoot() || shooter.CurBullet() == nullptr) {
            ++_shots;
            _lastProgress = _now;
            _phase = Phase::Idle;
        } else if (_now - _phaseSince > 0.25)
            _phase = Phase::Idle; // the tap did not fire (it landed on something else)
        return;
    case Phase::WaitSwap:
        // Waits at least 0.1 s, because the queued tap has not been read yet when this phase
        // begins and the shooter would look idle.
        if (_now - _phaseSince > 0.1 && !shooter.InExchangeBullet())
            _phase = Phase::Idle;
        return;
    case Phase::Idle:
        break;
    }
    if (_now < _nextAction || !shooter.CanShoot() || shooter.InExchangeBullet() ||
        shooter.CurBullet() == nullptr)
        return;
    const Vec3 center = shooter.CachedTransform().position();
    // The second plan reuses the work arrays in _plan, but this result is a value of its own and
    // stays good for the comparison.
    const Aim cur = PlanShot(*controller, center, shooter.GetCurBulletType(), _bulletSpeed, _plan);
    if (_config.Swap && shooter.NextBullet() != nullptr && !shooter.InEnergySkill() &&
        shooter.GetNextBulletType() != shooter.GetCurBulletType()) {
        const Aim next = PlanShot(*controller, center, shooter.GetNextBulletType(), _bulletSpeed, _plan);
        // A swap must gain more than 150 points. With the head far from the end, completing a run
        // of two scores about 1120 and joining a single ball about 200, so the swap is made; a
        // somewhat longer run alone (60 points a ball) does not justify it.
        if (next.Valid && (!cur.Valid || next.Score > cur.Score + 150)) {
            if (auto* cameras = GameEntry::GameCamera();
                cameras != nullptr && cameras->GameCamera() != nullptr) {
                const Vec3 s = cameras->GetScreePos(center);
                // Touching the shooter itself is what exchanges the two bullets.
                tap({s.x, s.y});
                _phase = Phase::WaitSwap;
                _phaseSince = _now;
                _nextAction = _now + 0.05;
                return;
            }
        }
    }
    if (!cur.Valid)
        return;
    Vec3 target = cur.Target;
    // Turns the target about the shooter by a random angle within the set limit, keeping its
    // distance. A positive angle turns counter-clockwise: by 90 degrees, an offset of (1, 0)
    // becomes (0, 1).
    if (_config.AimErrorDegrees > 0) {
        std::uniform_real_distribution<float> error(-_config.AimErrorDegrees, _config.AimErrorDegrees);
        const float radians = error(_aimError) * 3.14159265f / 180.0f;
        const float dx = target.x - center.x, dy = target.y - center.y;
        target.x = center.x + dx * std::cos(radians) - dy * std::sin(radians);
        target.y = center.y + dx * std::sin(radians) + dy * std::cos(radians);
    }
    Vec2 screen;
    // Nothing has changed yet at this point, so the next frame simply plans again.
    if (!aimPoint(center, target, screen))
        return;
    tap(screen);
    // Keeps the id and not the pointer, because the bullet may be gone by the time its speed is
    // read.
    if (Ball* bullet = shooter.CurBullet())
        _trackedBullet = bullet->gameObject().id();
    _phase = Phase::WaitShot;
    _phaseSince = _now;
    // Even a zero interval leaves 0.05 s between shots.
    _nextAction = _now + std::max(0.05f, _config.ShotInterval);
}

// Marks the runs of one colour, predicts where each ball will be when a bullet gets there, finds
// for each line of fire the ball struck first, and scores that hit. The best score wins. With no
// balls, no path or no bullet speed, the returned Aim is not valid. The caller's scratch arrays
// are refilled on each call, so they keep their capacity between frames.
Autoplay::Aim Autoplay::PlanShot(const BallController& controller, Vec3 center, int colour, float bulletSpeed,
                                 PlanScratch& scratch)
{
    Aim best;
    const std::vector<Ball*>& balls = controller.AllBalls().Balls();
    const int n = static_cast<int>(balls.size());
    if (n == 0 || Ball::BallPath.empty() || bulletSpeed <= 0)
        return best;
    // Runs of one colour that would match: touching, normal, uncovered.
    std::vector<int>& runStart = scratch.RunStart;
    std::vector<int>& runEnd = scratch.RunEnd;
    runStart.assign(static_cast<std::size_t>(n), 0);
    runEnd.assign(static_cast<std::size_t>(n), 0);
    auto matchable = [](const Ball* b) { return b->IsNormal() && b->IceNum() == 0 && b->MaskNum() == 0; };
    // Compares positions along the path, not in space. A gap of more than BallRadiusIndex + 8 ends
    // a run even between equal colours.
    auto touching = [](const Ball* a, const Ball* b) {
        return std::abs(b->CurPosIndex - a->CurPosIndex) <= Ball::BallRadiusIndex + 8;
    };
    // Gives each ball the index at which its run starts, and the loop after it the index at which
    // the run ends. Touching colours 2 2 5 5 5 get starts 0 0 2 2 2 and ends 1 1 4 4 4. A ball
    // that cannot match is a run of its own.
    for (int i = 0; i < n; ++i) {
        const Ball* b = balls[static_cast<std::size_t>(i)];
        const Ball* p = i > 0 ? balls[static_cast<std::size_t>(i - 1)] : nullptr;
        const bool joins =
            p != nullptr && matchable(b) && matchable(p) && p->TypeId() == b->TypeId() && touching(p, b);
        runStart[static_cast<std::size_t>(i)] = joins ? runStart[static_cast<std::size_t>(i - 1)] : i;
    }
    for (int i = n - 1; i >= 0; --i) {
        const bool joins =
            i + 1 < n && runStart[static_cast<std::size_t>(i + 1)] == runStart[static_cast<std::size_t>(i)];
        runEnd[static_cast<std::size_t>(i)] = joins ? runEnd[static_cast<std::size_t>(i + 1)] : i;
    }
    // The screen's extent: only balls in view are aimed at.
    const platform::Camera* camera =
        GameEntry::GameCamera() != nullptr ? GameEntry::GameCamera()->GameCamera() : nullptr;
    auto inView = [camera](Vec3 p) {
        // With no camera to ask, every ball passes, and planning goes on without the view test.
        if (camera == nullptr)
            return true;
        const Vec3 s = camera->worldToScreenPoint(p);
        const platform::Rect r = camera->pixelRect();
        return s.x > r.x + 8 && s.x < r.x + r.w - 8 && s.y > r.y + 8 && s.y < r.y + r.h - 8;
    };
    std::vector<Vec3>& predicted = scratch.Predicted;
    std::vector<char>& hittable = scratch.Hittable;
    predicted.assign(static_cast<std::size_t>(n), Vec3{});
    hittable.assign(static_cast<std::size_t>(n), 0);
    auto predict = [&](int i, float t) {
        const Ball* b = balls[static_cast<std::size_t>(i)];
        // CurPosSpeed is taken as path steps per frame at 60 frames a second: a speed of 2 over
        // half a second moves the ball 60 steps on. The clamp below keeps the index on the path.
        const int index = b->CurPosIndex + static_cast<int>(static_cast<float>(b->CurPosSpeed) * 60.0f * t);
        return Ball::PathPoint(std::clamp(index, 0, Ball::LastPathIndex())).Point;
    };
    for (int i = 0; i < n; ++i) {
        const Ball* b = balls[static_cast<std::size_t>(i)];
        Vec3 p = b->Position();
        // A ball that fails here is neither aimed at nor seen as an obstacle further down, as both
        // loops read this flag.
        hittable[static_cast<std::size_t>(i)] =
            b->ColliderEnabled() && b->InMoveState() && b->CurPosIndex > Ball::BallRadiusIndex && inView(p);
        // The flight time depends on where the ball will be, and that on the flight time. The
        // first round uses the distance to the ball's present place, the second the distance to
        // the place just predicted.
        for (int k = 0; k < 2; ++k)
            p = predict(i, lengthXY(p - center) / bulletSpeed);
        predicted[static_cast<std::size_t>(i)] = p;
    }
    const float end = static_cast<float>(std::max(1, Ball::EndIndex));
    // Rates a bullet of this colour striking one ball. For danger between 0 and 1, a special
    // target gives 700 to 1100, a completed match at least 1120, joining a single ball 200 to 350,
    // and no match 0 down to -350.
    auto score = [&](int hit, Vec3 hitPoint) {
        const Ball* h = balls[static_cast<std::size_t>(hit)];
        const float danger = static_cast<float>(h->CurPosIndex) / end;
        if (isSpecialTarget(h->TypeId()))
            return 700.0f + 400.0f * danger;
        // Tells on which side the ball is struck by comparing the contact point with its direction
        // of movement. Struck in front, the bullet is taken to go in next to the ball at hit + 1,
        // otherwise next to the one at hit - 1.
        const bool front =
            dotXY(hitPoint - predicted[static_cast<std::size_t>(hit)], h->BallMoveDirection) >= 0;
        const int nb = front ? hit + 1 : hit - 1;
        const Ball* neighbour = nb >= 0 && nb < n ? balls[static_cast<std::size_t>(nb)] : nullptr;
        int join = -1;
        if (matchable(h) && h->TypeId() == colour)
            join = hit;
        else if (neighbour != nullptr && matchable(neighbour) && neighbour->TypeId() == colour &&
                 touching(h, neighbour))
            join = nb;
        if (join < 0) {
            // A ball that matches nothing: best far from the hole, and not inside a run.
            const bool splits = neighbour != nullptr && runStart[static_cast<std::size_t>(nb)] ==
                                                            runStart[static_cast<std::size_t>(hit)];
            return -200.0f * danger - (splits ? 150.0f : 0.0f);
        }
        const int a = runStart[static_cast<std::size_t>(join)];
        const int z = runEnd[static_cast<std::size_t>(join)];
        const int len = z - a + 1;
        // The bullet adds one ball: a run of one only becomes two, which is short of a match but
        // prepares one.
        if (len + 1 < 3)
            return 200.0f + 150.0f * danger;
        // Three balls halfway along the path give 1000 + 180 + 125 = 1305, and a combo raises that
        // to 1605. Squaring the danger makes it weigh little until the run is close to the end.
        float s = 1000.0f + 60.0f * static_cast<float>(len) + 500.0f * danger * danger;
        // Balls that would meet once the run is gone: a combo.
        if (a > 0 && z + 1 < n) {
            const Ball* before = balls[static_cast<std::size_t>(a - 1)];
            const Ball* after = balls[static_cast<std::size_t>(z + 1)];
            if (matchable(before) && matchable(after) && before->TypeId() == after->TypeId())
                s += 300.0f;
        }
        return s;
    };
    // Each ball that can be hit offers one line of fire, and each line is checked against all of
    // them, so the work grows with the square of their number.
    for (int c = 0; c < n; ++c) {
        if (!hittable[static_cast<std::size_t>(c)])
            continue;
        const Vec3 aim = predicted[static_cast<std::size_t>(c)];
        const Vec3 dir = normalXY(aim - center);
        if (dir.x == 0 && dir.y == 0)
            continue;
        // The first ball along the line of fire is the one really hit.
        int hit = -1;
        float bestAlong = 1e9f;
        for (int j = 0; j < n; ++j) {
            if (!hittable[static_cast<std::size_t>(j)])
                continue;
            const Vec3 q = predicted[static_cast<std::size_t>(j)] - center;
            const float along = dotXY(q, dir);
            if (along <= 0)
                continue;
            // What remains of q once its part along the shot is taken away is the ball's offset
            // from the line of fire.
            const float px = q.x - dir.x * along, py = q.y - dir.y * along;
            const float perp2 = px * px + py * py;
            if (perp2 >= kHitDistance * kHitDistance)
                continue;
            // Steps back from the closest approach to the point where the two balls first touch.
            // With along 10 and an offset of 0.576 the step is sqrt(0.9216 - 0.3318) = 0.768, so
            // contact comes at 9.232.
            const float entry = along - std::sqrt(kHitDistance * kHitDistance - perp2);
            if (entry < bestAlong) {
                bestAlong = entry;
                hit = j;
            }
        }
        if (hit < 0)
            continue;
        // The score is that of the ball really struck, which need not be the one aimed at, while
        // Target keeps the aimed point. The small cost for distance favours the nearer of two
        // otherwise equal shots.
        const float s = score(hit, center + dir * bestAlong) - 0.01f * bestAlong;
        if (s > best.Score) {
            best.Valid = true;
            best.Score = s;
            best.Target = aim;
            best.HitIndex = hit;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------------------
// Input

void Autoplay::tap(Vec2 screen)
{
    auto& engine = platform::Engine::instance();
    const Vec2 size = engine.backend().screenSize();
    platform::PlatformEvent e;
    e.pointerId = 1;
    e.isTouch = true;
    // The event's y is measured from the other edge of the screen than the y used here: on a
    // screen 960 high, 100 becomes 860.
    e.position = {screen.x, size.y - screen.y};
    // Press and release are queued together, in this order and with the same pointer, so they form
    // one short touch.
    e.type = platform::PlatformEventType::PointerDown;
    engine.backend().pushEvent(e);
    e.type = platform::PlatformEventType::PointerUp;
    engine.backend().pushEvent(e);
}

// Taps the middle of the part's rectangle instead of calling its handler, so the press takes the
// way of a player's touch. True means that the tap was queued, not that the button reacted; a
// missing or inactive part gives false and queues nothing.
bool Autoplay::clickButton(platform::UIFormLogic& form, const char* path)
{
    platform::GameObject* button = form.gameObject().find(path);
    if (button == nullptr || !button->activeInHierarchy())
        return false;
    auto* rect = button->getComponent<platform::RectTransform>();
    if (rect == nullptr)
        return false;
    const platform::Rect r = rect->worldRect();
    tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    _lastProgress = _now;
    return true;
}

// Gives the first loaded form whose object has this name. One that is loaded but not Available is
// passed over, so callers see it as absent. The list is static and refilled on each call, which
// rules out calls from several threads.
platform::UIFormLogic* Autoplay::findForm(const char* name)
{
    auto* ui = GameEntry::UI();
    if (ui == nullptr)
        return nullptr;
    // Looked up every frame: one list kept for it.
    static std::vector<platform::UIFormLogic*> forms;
    ui->GetAllLoadedUIForms(forms);
    for (platform::UIFormLogic* f : forms)
        if (f->gameObject().name() == name && f->Available())
            return f;
    return nullptr;
}

// Finds a point to touch for a shot towards the target. Only the direction matters, so the search
// starts at the target and comes back along the line in steps of 0.35 until a point is in view and
// free. It stays at least 1.8 from the shooter, whose centre is what play taps for a swap, so a
// target nearer than that gives false at once.
bool Autoplay::aimPoint(Vec3 center, Vec3 target, Vec2& out)
{
    auto* cameras = GameEntry::GameCamera();
    if (cameras == nullptr || cameras->GameCamera() == nullptr)
        return false;
    const platform::Camera& camera = *cameras->GameCamera();
    const platform::Rect view = camera.pixelRect();
    const Vec3 dir = normalXY(target - center);
    const float dist = lengthXY(target - center);
    auto& physics = platform::Engine::instance().physics();
    std::vector<platform::Collider2D*>& found = _found;
    for (float k = dist; k >= 1.8f; k -= 0.35f) {
        const Vec3 p{center.x + dir.x * k, center.y + dir.y * k, center.z};
        const Vec3 s = camera.worldToScreenPoint(p);
        if (s.x < view.x + 4 || s.x > view.x + view.w - 4 || s.y < view.y + 4 || s.y > view.y + view.h - 4)
            continue;
        if (platform::UISystem::get().IsPointerOverUI({s.x, s.y}))
            continue;
        // The list is a member, emptied for each step, so its capacity is reused.
        found.clear();
        physics.overlapPointAll({p.x, p.y}, found, {}, true);
        bool clear = true;
        // Balls under the point do not matter, but any other collider makes the search move on to
        // a nearer point.
        for (platform::Collider2D* c : found)
            if (!c->compareTag(ColliderTag::BallCollider))
                clear = false;
        if (!clear)
            continue;
        out = {s.x, s.y};
        return true;
    }
    return false;
}
