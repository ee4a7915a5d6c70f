/*
 * Runs the in-game screen: the opening banner and sliding bars, score and target displays,
 * boosters, the energy meter and the icons that fly between the field and the bars. Game events
 * update the widgets or launch icons, while OnUpdate advances the opening, the end hints and the
 * timed routines. An icon goes through spawnIcon, fly and landed, and landing is what lowers the
 * shown target counts, so the end of a collect level waits for icons in the air. Callers start a
 * phase and then watch its finished flag. OnOpen resets this state, and OnClose stops events,
 * flights and tweens before letting go of the game.
 */
#include "screens/GameForm.h"

#include "levels/BallPathValues.h"
#include "levels/LevelComponent.h"
#include "levels/SoundExtension.h"
#include "levels/UIExtension.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "play/EnergyComponent.h"
#include "play/ScoreComponent.h"
#include "play/SurvivalGame.h"
#include "play/TargetComponent.h"
#include "shell/GameCameraComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <algorithm>
#include <cmath>
#include <string>

using platform::Vec2;
using platform::Vec3;

namespace {
void playSound(SoundType sound)
{
    if (auto* s = GameEntry::Sound())
        SoundExtension::PlaySound(*s, static_cast<int>(sound));
}

// Falls back to the key itself, so a label still shows some text when there is no localization
// component.
std::string localized(const char* key)
{
    auto* loc = GameEntry::Localization();
    return loc != nullptr ? loc->GetString(key) : std::string(key);
}

platform::RectTransform* rectOf(platform::GameObject* obj)
{
    return obj != nullptr ? obj->getComponent<platform::RectTransform>() : nullptr;
}

// A missing component reads as an empty meter. Elsewhere in this code a value of 1 or more counts
// as full.
float energyValue()
{
    auto* energy = GameEntry::Energy();
    return energy != nullptr ? energy->EnergyValue() : 0.0f;
}

// One point of a cubic Bezier curve.
Vec3 bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t)
{
    // The four weights add up to 1, so t = 0 gives exactly p0 and t = 1 exactly p3. At t = 0.5
    // they are 1/8, 3/8, 3/8 and 1/8, which means the curve is pulled towards p1 and p2 without
    // passing through them.
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// ScoreLabel returns a reference, so its fallback needs a string that outlives the call.
const std::string kEmpty;
// Slot order shared with kSkillTypes and the SkillClick argument. suggestSkill also relies on it:
// walking from 2 down to 0 is what puts the hammer first.
const char* const kSkillPaths[3] = {"Bottom/Skills/Freeze", "Bottom/Skills/Missile", "Bottom/Skills/Hammer"};
const SkillType kSkillTypes[3] = {SkillType::Freeze, SkillType::Missile, SkillType::Hammer};
} // namespace

// ---------------------------------------------------------------------------------------------
// Life of the screen

void GameForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    platform::GameObject& root = gameObject();
    for (int i = 0; i < 3; ++i)
        _skillItems[static_cast<std::size_t>(i)].Bind(root.find(kSkillPaths[i]));
    _levelText = componentAt<platform::UIText>("Top/LevelText");
    scoreText = componentAt<platform::UIText>("Top/ScoreText");
    _starSlider = componentAt<platform::UIImage>("Top/StarBar/Fill");
    _progressSlider = componentAt<platform::UIImage>("Bottom/Progress/Fill");
    _lastTime = componentAt<platform::UIText>("Bottom/Progress/Text");
    _topTargetItem.Bind(root.find("Top/Target"));
    _preGameTargetItem.Bind(root.find("Banner"));
    _flyRootRect = root.find("FlyRoot");
    _fairy = root.find("Templates/Fairy");
    _bird = root.find("Templates/Bird");
    // The templates lend their looks to the icons spawnIcon makes and do not fly themselves. Both
    // collect effects come from one template, so a parked effect icon can serve a fairy or a bird.
    _getEnergyEffect = root.find("Templates/Spark");
    _pregameTailBomb = root.find("Templates/TailBomb");
    _fairyCollectEffect = root.find("Templates/CollectEffect");
    _birdCollectEffect = root.find("Templates/CollectEffect");
    _fairyTarge = root.find("Top/Target/Targets/Collect/Fairy");
    _birdTarget = root.find("Top/Target/Targets/Collect/Bird");
    _fairyEffectRoot = _fairyTarge;
    _birdEffectRoot = _birdTarget;
    for (int i = 0; i < 3; ++i) {
        platform::GameObject* star = root.find("Top/StarBar/Star" + std::to_string(i + 1));
        _starMarkers[static_cast<std::size_t>(i)] = rectOf(star);
        _starLights[static_cast<std::size_t>(i)] = star != nullptr ? star->find("Light") : nullptr;
    }
    _freezeTansparent = componentAt<platform::UIImage>("Freeze");
    _deathTansparent = componentAt<platform::UIImage>("Danger");
    _titleRect = root.find("Top");
    _bottomRect = root.find("Bottom");
    _energyTarget = root.find("Bottom/Energy/Tube");
    _energyValue = componentAt<platform::UIImage>("Bottom/Energy/Tube/Liquid");
    _fullEffect = root.find("Bottom/Energy/Glow");
    _fullEnergyHint = root.find("Bottom/Energy/Hint");
    _useSkillPop.Bind(root.find("SkillPop"), this);
    _targetCanvas = componentAt<platform::Canvas>("Top/Target");
    _skillStartCanvas = componentAt<platform::Canvas>("Bottom/Skills");
    _hasClickEnergyDask = false;
    const bool large = GameEntry::GameCamera() != nullptr && GameEntry::GameCamera()->IsLargeScreen;
    // Where the top bar waits before the opening and where it stands in play. Both pairs are 400
    // apart in y, so the slide covers the same distance on either kind of screen.
    _topRectInit = large ? Vec2{0, 200} : Vec2{0, 260};
    _topRectNormal = large ? Vec2{0, -200} : Vec2{0, -140};
    // Has to follow the lookups of the fly root and the spark template, because spawnIcon returns
    // null without them and nothing would be prepared.
    prewarmSparks();
}

void GameForm::prewarmSparks()
{
    // A clear sends a spark per ball to the meter: the icons and the lists of their flights are
    // made now, so a big clear in play builds nothing.
    constexpr int kSparks = 24;
    // Room for 32 entries: the 24 prepared sparks and 8 more for bombs, collectables and effects
    // that share these lists.
    _icons.reserve(kSparks + 8);
    _flights.reserve(kSparks + 8);
    _flightPath.reserve(8);
    // Spawn them all first and park them afterwards. If a spark were parked straight away, the
    // next spawnIcon would find it and reuse it, and the loop would end with one icon instead of
    // 24.
    std::vector<platform::GameObject*> made;
    for (int i = 0; i < kSparks; ++i)
        if (platform::GameObject* spark = spawnIcon(_getEnergyEffect, Vec3{}))
            made.push_back(spark);
    for (platform::GameObject* spark : made)
        parkIcon(*spark);
}

void GameForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    _curGame = static_cast<SurvivalGame*>(userData);
    if (auto* r = rectOf(_titleRect))
        r->setAnchoredPosition(_topRectInit);
    if (auto* r = rectOf(_bottomRect))
        r->setAnchoredPosition(_bottomRectInit);
    _timeCount = 0;
    _hasShowTarget = false;
    // Keeps the opening sequence in OnUpdate idle until StartPregame lowers the flag.
    _endPregame = true;
    _hasShowedVictoryHint = false;
    _hint = Hint::None;
    for (int i = 0; i < 3; ++i)
        _skillItems[static_cast<std::size_t>(i)].InitSkillItem(kSkillTypes[i], true, _curGame, false, this);
    if (_levelText != nullptr)
        _levelText->setText(
            GameEntry::Localization()->GetString("Common.Level", GameEntry::Level()->CurLevelId));
    if (scoreText != nullptr)
        scoreText->setText("0");
    subscribe();
    if (_progressSlider != nullptr)
        _progressSlider->setFillAmount(0);
    if (_lastTime != nullptr)
        _lastTime->setText(std::string());
    _hasFinishVictoryAnimation = false;
    _hasFinishDefeatAnimation = false;
    // The lights grow with a taller screen so they read the same on every phone.
    const Vec2 screen = platform::Engine::instance().backend().screenSize();
    const float lightScale = screen.y > 0 ? 1020.0f * screen.x / (1080.0f * screen.y) : 1.0f;
    for (platform::GameObject* light : _starLights)
        if (light != nullptr)
            light->transform().setLocalScale({lightScale, lightScale, 1});
    _curStar = 0;
    for (int i = 1; i <= 3; ++i)
        setStarLight(i, false);
    // The meter is put straight on the current energy, so a new game does not begin with a slide
    // from the level the last one left.
    _energyShown = energyValue();
    if (_energyValue != nullptr)
        _energyValue->setFillAmount(_energyShown);
    moveEnergy();
    _hasEnergyDash = false;
    _hasClickEnergyDask = false;
    if (_fullEffect != nullptr)
        _fullEffect->setActive(false);
    PlayGameAnimation(GameHintState::Normal);
    // The skills count as not raised from here. The call below puts back their saved order and
    // lets the backing catch taps again, in case the last game closed in the middle of a guide.
    _targetLit = _skillLit = false;
    LightSkillPlay(false);
    const int level = GameEntry::Level()->CurLevelId;
    // The first level is included and the end level is not.
    if (_fullEnergyHint != nullptr)
        _fullEnergyHint->setActive(level >= EnergyHintFirstLevel && level < EnergyHintEndLevel);
    hideSkillHints();
    _useSkillPop.Hide();
    _preGameTargetItem.SetActive(false);
}

void GameForm::OnClose(bool isShutdown, void* userData)
{
    // Events stop first, so no handler can launch another icon or queue another fill once the
    // flights and routines are cleared.
    _events.Clear();
    killFlights();
    _routines.clear();
    // Tweens are killed by object id. The bar slides, the banner's scale, the danger pulse and the
    // meter run under the ids of their own objects, so each of those is named here; a survivor
    // would go on writing to its widget after the form has closed.
    auto& tweens = platform::Engine::instance().tweens();
    tweens.killAll(gameObject().id());
    for (platform::GameObject* obj : {_titleRect, _bottomRect, _preGameTargetItem.Root()})
        if (obj != nullptr)
            tweens.killAll(obj->id());
    if (_deathTansparent != nullptr)
        tweens.killAll(_deathTansparent->gameObject().id());
    if (_energyValue != nullptr)
        tweens.killAll(_energyValue->gameObject().id());
    for (SkillItem& item : _skillItems)
        item.Release();
    _hint = Hint::None;
    _curGame = nullptr;
    UGuiForm::OnClose(isShutdown, userData);
}

void GameForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup)
{
    // The base goes first because it gives the canvases their new orders, which are read right
    // after. A canvas that a guide holds raised is skipped and keeps the order saved when it was
    // raised.
    UGuiForm::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // The orders a guide restores are the ones the form's depth gave, not the layout's.
    if (_targetCanvas != nullptr && !_targetLit)
        _initTargetCanvas = _targetCanvas->sortingOrder();
    if (_skillStartCanvas != nullptr && !_skillLit)
        _initPlayCanvas = _skillStartCanvas->sortingOrder();
}

void GameForm::subscribe()
{
    auto* ev = GameEntry::Event();
    _events.Add(ev, SkillNumUpdateEventArgs::EventId, this, &GameForm::skillNumUpdate);
    _events.Add(ev, ScoreUpdateEventArgs::EventId, this, &GameForm::gameScoreUpdate);
    _events.Add(ev, BallCountRefreshEventArgs::EventId, this, &GameForm::ballCountRefresh);
    _events.Add(ev, BeCollectedEventArgs::EventId, this, &GameForm::beCollected);
    _events.Add(ev, GeneralEnergyEventArgs::EventId, this, &GameForm::generalEnergy);
    _events.Add(ev, StartDoSkillEventArgs::EventId, this, &GameForm::startDoSkill);
    _events.Add(ev, RefreshEnergyEventArgs::EventId, this, &GameForm::refreshEnergy);
}

bool GameForm::OnUIAction(const std::string& action, const std::string& argument,
                          platform::GameObject& sender)
{
    if (action == "OnPauseButtonClick") {
        PlayUISound(static_cast<int>(SoundType::Click));
        OnPauseButtonClick();
    } else if (action == "OnEnergyShoot")
        OnEnergyShoot();
    else if (action == "SkillClick") {
        const int index = argument.empty() ? -1 : std::atoi(argument.c_str());
        if (index >= 0 && index < 3) {
            PlayUISound(static_cast<int>(SoundType::Click));
            _skillItems[static_cast<std::size_t>(index)].SkillClick();
        }
    } else if (action == "DoSkill")
        _useSkillPop.DoSkill();
    else if (action == "CancelSkill")
        _useSkillPop.CancelSkill();
    else
        return UGuiForm::OnUIAction(action, argument, sender);
    // Reached for each action named above, even when nothing came of it, such as a pause tap while
    // the chain rolls in or a booster index of 3. Other names go to the base form.
    return true;
}

void GameForm::OnPauseButtonClick()
{
    // Not while the chain rolls in, and not once the level is over.
    if (_curGame == nullptr || _curGame->GameOver || _curGame->CurGameState() == GameState::PreGame)
        return;
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PauseForm, _curGame);
}

// ---------------------------------------------------------------------------------------------
// Per frame: the opening sequence, the end hints and the routines (game time, so a pause waits)

void GameForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // One timer serves two waits. The banner stands for TargetTime; then the opening ends at once
    // if no booster was chosen, or runs on for SkillStarFlyTime while the boosters play. The timer
    // goes back to 0 in between, so the second wait counts from the moment the banner left.
    if (!_endPregame) {
        _timeCount += elapseSeconds;
        if (!_hasShowTarget && _timeCount >= TargetTime) {
            _preGameTargetItem.SetActive(false);
            _timeCount = 0;
            _hasShowTarget = true;
            PlayGameAnimation(GameHintState::Normal);
            if (_curGame == nullptr || _curGame->PreGameSkill().empty())
                endPregame();
            else {
                platform::logLine("Do Pre Skill.");
                for (SkillType skill : _curGame->PreGameSkill()) {
                    if (skill == SkillType::TimeBomb)
                        startTailBombFlight();
                    else if (skill == SkillType::EnergyDash) {
                        // Stays set until the next OnOpen, which is why refreshEnergy can refill
                        // the meter for the rest of the game and not just during the opening.
                        _hasEnergyDash = true;
                        startEnergyFill(GameEntry::Energy()->EnengyDashBallCount());
                    } else if (skill == SkillType::LandMine)
                        _curGame->ShowBomb();
                }
            }
        } else if (_hasShowTarget && _timeCount >= SkillStarFlyTime) {
            _timeCount = 0;
            endPregame();
        }
    }
    // The count starts at 0 in ShowVictoryHint or ShowDefeatHint, and finishHint resets _hint, so
    // this block runs to its end once per hint.
    if (_hint != Hint::None) {
        _hintCount += elapseSeconds;
        if (_hintCount >= HintTime)
            finishHint();
    }
    // Not tied to the play state: boosters chosen before the level already queue their routines
    // during the opening.
    updateRoutines(elapseSeconds);
    // collectArrived makes the same check, but just when an icon lands. With nothing left to land,
    // this frame-by-frame check is what notices that the target is met.
    if (_curGame != nullptr && _curGame->CurGameState() == GameState::PreVictory)
        checkCollectFinished();
}

void GameForm::StartPregame()
{
    _timeCount = 0;
    _hasShowTarget = false;
    _endPregame = false;
    _preGameTargetItem.Init();
    _preGameTargetItem.SetActive(true);
    if (platform::GameObject* banner = _preGameTargetItem.Root()) {
        // The banner pops in: it starts at 0.6 and grows to 1 in a quarter of a second, with the
        // overshoot that OutBack gives.
        banner->transform().setLocalScale({0.6f, 0.6f, 1});
        platform::Engine::instance().tweens().scale(*banner, 1.0f, 0.25f).setEase(platform::Ease::OutBack);
    }
    playSound(SoundType::TargetEnter);
    auto& tweens = platform::Engine::instance().tweens();
    // Places the bar at its start at once, so it is not seen in its play position during the 1.5
    // second wait, then moves it over 0.8 seconds. With the large-screen top bar going from 200 to
    // -200, a tween value of 0.5 puts it at 0. The tweens carry the bar's id so that OnClose can
    // kill them before r goes stale.
    auto slide = [&tweens](platform::GameObject* obj, Vec2 from, Vec2 to) {
        platform::RectTransform* r = rectOf(obj);
        if (r == nullptr)
            return;
        r->setAnchoredPosition(from);
        auto seq = tweens.sequence(obj->id());
        seq.appendInterval(1.5f);
        seq.append(tweens.floatTo(
            0, 1, 0.8f, [r, from, to](float t) { r->setAnchoredPosition(from + (to - from) * t); },
            obj->id()));
    };
    slide(_titleRect, _topRectInit, _topRectNormal);
    slide(_bottomRect, _bottomRectInit, _bottomRectNormal);
}

void GameForm::endPregame()
{
    _preGameTargetItem.SetActive(false);
    _endPregame = true;
}

void GameForm::ShowVictoryHint()
{
    _topTargetItem.ShowVictoryHint(true);
    _preGameTargetItem.Init();
    _preGameTargetItem.ShowVictoryHint(true);
    _preGameTargetItem.SetActive(true);
    // Lowered here and raised by finishHint after HintTime, so the flag tells when the hint has
    // had its time on screen. _hasFinishDefeatAnimation works the same way for a defeat.
    _hasShowedVictoryHint = false;
    _hint = Hint::Victory;
    _hintCount = 0;
    playSound(SoundType::TargetComplete);
}

void GameForm::ShowDefeatHint()
{
    _preGameTargetItem.Init();
    _preGameTargetItem.ShowVictoryHint(false);
    _preGameTargetItem.SetActive(true);
    _hasFinishDefeatAnimation = false;
    _hint = Hint::Defeat;
    _hintCount = 0;
    playSound(SoundType::TargetFailed);
}

void GameForm::finishHint()
{
    // Clears the hint on the banner alone. The one ShowVictoryHint put on the top target is left
    // standing.
    _preGameTargetItem.HideVictoryHint();
    _preGameTargetItem.SetActive(false);
    if (_hint == Hint::Victory)
        _hasShowedVictoryHint = true;
    else if (_hint == Hint::Defeat)
        _hasFinishDefeatAnimation = true;
    _hint = Hint::None;
    // Also ends a danger pulse or freeze tint that was still showing when the level was decided.
    // It comes after the hint is reset, so the next frame does not finish it twice.
    PlayGameAnimation(GameHintState::Normal);
}

bool GameForm::MidTargetShown() const
{
    return _preGameTargetItem.Root() != nullptr && _preGameTargetItem.Root()->activeSelf();
}

// ---------------------------------------------------------------------------------------------
// Score, stars, progress

void GameForm::RefreshMaxScores(int maxScore)
{
    // The bar's scale changes with the maximum, so it is refilled at once: a score of 500 fills
    // half the bar at a maximum of 1000 and a quarter at 2000. Scores past the maximum stop at 1,
    // and a maximum of 0 gives an empty bar without dividing.
    _maxScore = maxScore;
    if (_starSlider != nullptr) {
        const int score = GameEntry::Score()->CurGameScore();
        _starSlider->setFillAmount(_maxScore > 0 ? std::min(1.0f, static_cast<float>(score) / _maxScore) : 0);
    }
}

void GameForm::InitStarPos(int star1, int star2, int star3)
{
    // The third threshold stands for the full bar, so its marker keeps its layout position and the
    // other two are placed in proportion. Thresholds of 100, 200 and 400 put them at a quarter and
    // a half of StarBarLength. A star3 of 0 or less puts both at 0 and avoids the division.
    const int stars[2] = {star1, star2};
    for (int i = 0; i < 2; ++i)
        if (platform::RectTransform* marker = _starMarkers[static_cast<std::size_t>(i)]; marker != nullptr)
            marker->setAnchoredPosition(
                {star3 > 0 ? StarBarLength / static_cast<float>(star3) * static_cast<float>(stars[i]) : 0,
                 0});
    for (int i = 1; i <= 3; ++i)
        setStarLight(i, false);
    // Must go back to 0 together with the lights. gameScoreUpdate lights the stars above _curStar,
    // so an old value here would leave the lower ones dark.
    _curStar = 0;
}

float GameForm::StarMarkerX(int star) const
{
    if (star < 1 || star > 3 || _starMarkers[static_cast<std::size_t>(star - 1)] == nullptr)
        return 0;
    return _starMarkers[static_cast<std::size_t>(star - 1)]->anchoredPosition().x;
}

void GameForm::setStarLight(int star, bool on)
{
    // Stars are numbered from 1 and the array from 0. Numbers outside 1 to 3 are ignored, so the
    // loop in gameScoreUpdate needs no limit of its own.
    if (star < 1 || star > 3)
        return;
    if (platform::GameObject* light = _starLights[static_cast<std::size_t>(star - 1)])
        light->setActive(on);
}

bool GameForm::StarLit(int star) const
{
    platform::GameObject* light =
        star >= 1 && star <= 3 ? _starLights[static_cast<std::size_t>(star - 1)] : nullptr;
    return light != nullptr && light->activeSelf();
}

void GameForm::gameScoreUpdate(void*, platform::GameEventArgs&)
{
    auto* score = GameEntry::Score();
    const int value = score->CurGameScore();
    if (scoreText != nullptr)
        scoreText->setText(std::to_string(value));
    if (_starSlider != nullptr)
        _starSlider->setFillAmount(_maxScore > 0 ? std::min(1.0f, static_cast<float>(value) / _maxScore) : 0);
    const int stars = score->GetStar();
    // Going up from 0 to 2 lights stars 1 and 2 and plays one sound. A star count that drops
    // changes nothing, so a star once lit stays lit until InitStarPos or the next opening.
    if (stars > _curStar) {
        // A score that passes two thresholds at once lights both stars, not only the last.
        for (int i = _curStar + 1; i <= stars; ++i)
            setStarLight(i, true);
        _curStar = stars;
        playSound(SoundType::GetStar);
    }
}

void GameForm::ballCountRefresh(void*, platform::GameEventArgs& e)
{
    auto& ne = static_cast<BallCountRefreshEventArgs&>(e);
    // Writes the same bar and text as TimeSliderUpdate, so a level that drove both would have them
    // overwrite each other. 30 of 120 balls fills a quarter and reads "30/120".
    if (_progressSlider != nullptr)
        _progressSlider->setFillAmount(ne.MaxValue > 0 ? static_cast<float>(ne.CurValue) / ne.MaxValue : 0);
    if (_lastTime != nullptr)
        _lastTime->setText(std::to_string(ne.CurValue) + "/" + std::to_string(ne.MaxValue));
}

void GameForm::TimeSliderUpdate()
{
    auto* target = GameEntry::Target();
    const int total = target->TotalTime();
    const int remaining = target->LastTime();
    // The bar shows time gone by while the text shows time left: with 45 of 60 seconds remaining
    // the bar is a quarter full and the text counts 45.
    if (_progressSlider != nullptr)
        _progressSlider->setFillAmount(total > 0 ? static_cast<float>(total - remaining) / total : 0);
    if (_lastTime != nullptr)
        _lastTime->setText(std::to_string(std::max(0, remaining)) + localized("Common.Second"));
    _topTargetItem.UpdateTargetItem(_fairyNum, _birdNum);
}

float GameForm::ProgressValue() const
{
    return _progressSlider != nullptr ? _progressSlider->fillAmount() : 0;
}

const std::string& GameForm::ScoreLabel() const
{
    return scoreText != nullptr ? scoreText->text() : kEmpty;
}

// ---------------------------------------------------------------------------------------------
// Target, hints, guides

void GameForm::InitTopTarget()
{
    auto* target = GameEntry::Target();
    _topTargetItem.Init();
    // Taken as a local copy because these counts fall when an icon reaches the target, in
    // collectArrived, which keeps the display in step with what the player sees.
    _fairyNum = target->CurFairyNum();
    _birdNum = target->CurBirdNum();
}

void GameForm::PlayGameAnimation(GameHintState gameHintState)
{
    _curHint = gameHintState;
    auto& tweens = platform::Engine::instance().tweens();
    auto setAlpha = [](platform::UIImage* img, float a) {
        if (img == nullptr)
            return;
        platform::Color c = img->color();
        c.a = a;
        img->setColor(c);
    };
    // The danger pulse loops without end, so it must be killed before any alpha is set below;
    // otherwise its next step would overwrite the new value. This also keeps a repeated DeathHint
    // from stacking two pulses.
    if (_deathTansparent != nullptr)
        tweens.killAll(_deathTansparent->gameObject().id());
    switch (gameHintState) {
    case GameHintState::Normal:
        setAlpha(_deathTansparent, 0);
        setAlpha(_freezeTansparent, 0);
        // suggestSkill gives hints below the same level limit, so from that level on it has left
        // none to hide.
        if (GameEntry::Level()->PassedLevelId() < ShowSkillGuideLv)
            hideSkillHints();
        break;
    case GameHintState::FreezeHint:
        setAlpha(_freezeTansparent, 0.35f);
        break;
    case GameHintState::DeathHint:
        // The alpha starts from 0 so that the pulse swings between clear and 0.3, half a second
        // each way. Starting from what the last pulse left would narrow the swing.
        setAlpha(_deathTansparent, 0);
        if (_deathTansparent != nullptr)
            tweens.fade(*_deathTansparent, 0.3f, 0.5f).setLoops(-1, platform::LoopType::Yoyo);
        suggestSkill();
        break;
    }
}

void GameForm::suggestSkill()
{
    // No hint once the player has passed the guide level, nor while the full-energy glow is
    // already calling for a tap.
    if (GameEntry::Level()->PassedLevelId() >= ShowSkillGuideLv || FullEffectShown())
        return;
    // Hammer, missile, freeze: first one in stock, else first one to buy.
    for (SkillItem::SkillState state : {SkillItem::SkillState::Normal, SkillItem::SkillState::Add})
        for (int i = 2; i >= 0; --i) {
            // The state is the outer loop, so stock outweighs position: a freeze in stock is
            // suggested before a hammer that has to be bought. Returning at the first match keeps
            // it to one hint.
            SkillItem& item = _skillItems[static_cast<std::size_t>(i)];
            if (item.CurState() == state) {
                item.ShowSkillHint();
                return;
            }
        }
}

void GameForm::hideSkillHints()
{
    for (SkillItem& item : _skillItems)
        item.HideSkillHint();
}

void GameForm::LightTarget(bool isLight)
{
    if (_targetCanvas == nullptr)
        return;
    // The order is saved on the first raise alone. A second LightTarget(true) would otherwise save
    // LightSortingOrder itself, and lowering the canvas later would leave it on top.
    if (isLight && !_targetLit)
        _initTargetCanvas = _targetCanvas->sortingOrder();
    _targetLit = isLight;
    _targetCanvas->setSortingOrder(isLight ? LightSortingOrder : _initTargetCanvas);
}

void GameForm::LightSkillPlay(bool isLight)
{
    if (_skillStartCanvas == nullptr)
        return;
    // The same rule as for the target canvas: a repeated raise must not overwrite the order to
    // return to.
    if (isLight && !_skillLit)
        _initPlayCanvas = _skillStartCanvas->sortingOrder();
    _skillLit = isLight;
    _skillStartCanvas->setSortingOrder(isLight ? LightSortingOrder : _initPlayCanvas);
    // The backing of the raised buttons lets the guide's taps through to them.
    platform::GameObject& skills = _skillStartCanvas->gameObject();
    for (const char* path : {"Bg", "Bg/sub"})
        if (platform::GameObject* obj = skills.find(path))
            if (auto* img = obj->getComponent<platform::UIImage>())
                img->setRaycastTarget(!isLight);
    if (platform::GameObject* obj = skills.find("Price"))
        if (auto* t = obj->getComponent<platform::UIText>())
            t->setRaycastTarget(!isLight);
}

int GameForm::TargetCanvasOrder() const
{
    return _targetCanvas != nullptr ? _targetCanvas->sortingOrder() : 0;
}

int GameForm::SkillCanvasOrder() const
{
    return _skillStartCanvas != nullptr ? _skillStartCanvas->sortingOrder() : 0;
}

// ---------------------------------------------------------------------------------------------
// Boosters

void GameForm::RefreshSkillItems()
{
    for (SkillItem& item : _skillItems)
        item.Refresh();
}

void GameForm::skillNumUpdate(void*, platform::GameEventArgs&)
{
    RefreshSkillItems();
}

void GameForm::OnUseInGameSkill(SkillType skillType)
{
    // Goes through SkillClick, so a skill used from code takes the same path as a tap on its
    // button. A type that is in none of the three slots does nothing.
    for (SkillItem& item : _skillItems)
        if (item.Type() == skillType) {
            item.SkillClick();
            return;
        }
}

void GameForm::ShowUseSkillPop(SkillType skillType, ItemType itemType)
{
    if (_curGame == nullptr || !_curGame->CanShowSkillPop())
        return;
    // PreSkill runs after the pop has been allowed, and a refusal keeps the pop closed, so it does
    // not open for a skill the game has turned down.
    if (!_curGame->PreSkill(skillType))
        return;
    _useSkillPop.InitPop(skillType, itemType);
}

void GameForm::UseSkill()
{
    // The pop is not hidden here; startDoSkill does that when the StartDoSkill event arrives.
    if (_curGame != nullptr)
        _curGame->DoInSkill();
}

void GameForm::CancelSkill()
{
    // During a guide the skill cannot be backed out of. Otherwise the pop closes if the game
    // agrees to cancel, so a refusal leaves it open with the skill still pending.
    if (_curGame == nullptr || _curGame->IsInGuide())
        return;
    if (_curGame->CancelSkill())
        _useSkillPop.Hide();
}

void GameForm::startDoSkill(void*, platform::GameEventArgs&)
{
    _useSkillPop.Hide();
}

// ---------------------------------------------------------------------------------------------
// Energy

void GameForm::moveEnergy()
{
    if (_energyValue == nullptr)
        return;
    auto& tweens = platform::Engine::instance().tweens();
    const platform::ObjectId id = _energyValue->gameObject().id();
    // The running slide is killed and the new one starts from what the meter shows now. If it is
    // caught at 0.4 on its way to 0.5 when the energy becomes 0.7, it goes on from 0.4 without a
    // jump, and no two tweens write the fill at once.
    tweens.killAll(id);
    platform::UIImage* meter = _energyValue;
    tweens.floatTo(
        meter->fillAmount(), energyValue(), EnergyMoveTime, [meter](float v) { meter->setFillAmount(v); },
        id);
}

float GameForm::EnergyMeterValue() const
{
    return _energyValue != nullptr ? _energyValue->fillAmount() : 0;
}

bool GameForm::FullEffectShown() const
{
    return _fullEffect != nullptr && _fullEffect->activeSelf();
}

bool GameForm::EnergyHintShown() const
{
    return _fullEnergyHint != nullptr && _fullEnergyHint->activeSelf();
}

void GameForm::HideFullEnergy()
{
    if (_fullEffect != nullptr)
        _fullEffect->setActive(false);
}

void GameForm::refreshFullEffect()
{
    // _hasClickEnergyDask works as a latch: OnEnergyShoot sets it, and an energy below 1 releases
    // it here. In between, the energy may still read full, and the latch keeps the glow hidden and
    // a second shot blocked.
    const float value = energyValue();
    if (_hasClickEnergyDask && value < 1)
        _hasClickEnergyDask = false;
    const bool show = value >= 1 && !_hasClickEnergyDask;
    if (_fullEffect != nullptr && _fullEffect->activeSelf() != show)
        _fullEffect->setActive(show);
}

void GameForm::generalEnergy(void*, platform::GameEventArgs& e)
{
    auto& ne = static_cast<GeneralEnergyEventArgs&>(e);
    // The spark is for show: no energy is added here. The ball's position is used as it stands,
    // since spawnIcon places icons in screen space. The scale time of 0 passed to fly means no
    // scale tween is started.
    platform::GameObject* spark = spawnIcon(_getEnergyEffect, Vec3{ne.BallPos.x, ne.BallPos.y, 0});
    if (spark != nullptr)
        fly(*spark, FlightKind::Spark, {spark->transform().position(), flightPoint(_energyTarget)},
            EnergyFlyTime, 1, 0);
    refreshFullEffect();
}

void GameForm::refreshEnergy(void*, platform::GameEventArgs&)
{
    moveEnergy();
    refreshFullEffect();
    // The energy dash fills the meter again each time it runs dry.
    if (energyValue() <= 0 && _hasEnergyDash)
        startEnergyFill(GameEntry::Energy()->EnengyDashBallCount());
}

void GameForm::EnoughEnergy()
{
    startEnergyFill(GameEntry::Energy()->TotalDashBallCount());
}

void GameForm::OnEnergyShoot()
{
    if (_curGame != nullptr && _curGame->CurGameState() != GameState::Play)
        return;
    // Needs a full meter that has not been fired yet; without the latch, quick taps could shoot
    // again before the energy drops.
    if (_hasClickEnergyDask || energyValue() < 1)
        return;
    if (_curGame != nullptr)
        _curGame->EnergyShoot();
    _hasClickEnergyDask = true;
    HideFullEnergy();
    playSound(SoundType::SkillEnergy);
}

void GameForm::startEnergyFill(int count)
{
    if (BallPathValues::BallPath.empty() || count <= 0)
        return;
    // One fill at a time: a second empty meter reported during a fill does not double it.
    for (const Routine& r : _routines)
        if (r.kind == FlightKind::Spark)
            return;
    // Spreads the balls over 1.5 seconds, so 30 of them come 0.05 seconds apart. The wait of 0
    // lets the first go at the next update. The test for a count of 0 or less above also protects
    // this division.
    _routines.push_back({FlightKind::Spark, count, 1.5f / static_cast<float>(count), 0});
}

void GameForm::startTailBombFlight()
{
    // Five bombs 0.3 seconds apart, the first at the next update, so the last leaves about 1.2
    // seconds after it.
    _routines.push_back({FlightKind::TailBomb, 5, 0.3f, 0});
}

void GameForm::updateRoutines(float elapseSeconds)
{
    for (std::size_t i = 0; i < _routines.size();) {
        Routine& r = _routines[i];
        // The wait carries its debt over, so the rate does not depend on the frame rate. With an
        // interval of 0.05 and a wait of 0, a frame of 0.12 seconds takes it to -0.12; three balls
        // go out at -0.12, -0.07 and -0.02, and 0.03 is left to wait.
        r.wait -= elapseSeconds;
        while (r.left > 0 && r.wait <= 0) {
            --r.left;
            r.wait += r.interval;
            // r refers into _routines, which must not grow in this loop. If AddEnergy leads back
            // to refreshEnergy, startEnergyFill finds this spark routine still listed and adds
            // nothing. That is one reason why a finished routine is erased after the loop and not
            // inside it.
            if (r.kind == FlightKind::Spark) {
                if (!BallPathValues::BallPath.empty())
                    GameEntry::Energy()->AddEnergy(pathStartOnScreen().xy());
            } else if (platform::GameObject* bomb = spawnIcon(_pregameTailBomb, flightPoint(_bottomRect))) {
                fly(*bomb, FlightKind::TailBomb, {bomb->transform().position(), pathStartOnScreen()}, 1.0f, 1,
                    0);
            }
        }
        // After an erase the next routine has moved into slot i, so the index stays where it is.
        if (r.left <= 0)
            _routines.erase(_routines.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// ---------------------------------------------------------------------------------------------
// Collectables

void GameForm::beCollected(void*, platform::GameEventArgs& e)
{
    auto& ne = static_cast<BeCollectedEventArgs&>(e);
    const CollectionType type = ne.CollectionType;
    const bool fairy = type == CollectionType::Fairy;
    platform::GameObject* icon = spawnIcon(fairy ? _fairy : _bird, Vec3{ne.ScreenPos.x, ne.ScreenPos.y, 0});
    platform::GameObject* target = fairy ? _fairyTarge : _birdTarget;
    // With no icon or no target to fly to, the pickup is counted at once, so the shown number
    // still falls. An icon that did spawn is parked by hand: it is in no flight, so landed would
    // not put it away.
    if (icon == nullptr || target == nullptr) {
        if (icon != nullptr)
            parkIcon(*icon);
        collectArrived(type);
        return;
    }
    const Vec3 p0 = icon->transform().position();
    const Vec3 t = flightPoint(target);
    // The bends of the curve are measured in world units turned into screen length, so its shape
    // keeps its proportion to the field when the camera shows more or less of it.
    const float unit = worldUnitOnScreen();
    Vec3 p1, p2;
    if (fairy) {
        // Out along the rail's last stretch first, then up into the target from below.
        Vec3 d{};
        // The direction runs from the fifth point from the end to the last one; five points, the
        // fewest allowed, use indices 0 and 4. A shorter path or no camera leaves d at zero, so p1
        // falls on p0 and the first leg has no push.
        const auto& path = BallPathValues::BallPath;
        if (auto* cam = GameEntry::GameCamera() != nullptr ? GameEntry::GameCamera()->GameCamera() : nullptr;
            cam != nullptr && path.size() > 4) {
            const Vec3 a = cam->worldToScreenPoint(path[path.size() - 5].Point);
            const Vec3 b = cam->worldToScreenPoint(path.back().Point);
            d = Vec3{b.x - a.x, b.y - a.y, 0}.normalized();
        }
        p1 = p0 + d * (4 * unit);
        p2 = t - Vec3{0, 3 * unit, 0};
    } else {
        icon->transform().setLocalScale({0.5f, 0.5f, 1});
        // Both control points lie at one height, below the icon by half the sideways distance: a
        // target 200 to the side of an icon at y = 900 gives 800. The bird therefore dips first
        // and then climbs, more deeply the further it has to go.
        const float m = p0.y - std::fabs(t.x - p0.x) * 0.5f;
        p1 = {p0.x, m, p0.z};
        p2 = {t.x, m, p0.z};
    }
    // Dividing by CollectPathPoints - 1 makes the last sample t = 1, so the path ends exactly on
    // the target. The fairy then shrinks to 0.8 over the whole flight, while the bird grows from
    // 0.5 to full size in 0.6 seconds.
    std::vector<Vec3> points;
    points.reserve(CollectPathPoints);
    for (int i = 0; i < CollectPathPoints; ++i)
        points.push_back(bezier(p0, p1, p2, t, static_cast<float>(i) / (CollectPathPoints - 1)));
    fly(*icon, fairy ? FlightKind::Fairy : FlightKind::Bird, std::move(points), CollectFlyTime,
        fairy ? 0.8f : 1.0f, fairy ? CollectFlyTime : 0.6f);
}

void GameForm::collectArrived(CollectionType type)
{
    // The effect is sent along a path whose two points are equal: it stays in place for a second
    // while growing to 1.6, and landed parks it like any other icon. An effect that cannot be
    // spawned does not stop the counting below.
    platform::GameObject* root = type == CollectionType::Fairy ? _fairyEffectRoot : _birdEffectRoot;
    if (root != nullptr)
        if (platform::GameObject* effect = spawnIcon(
                type == CollectionType::Fairy ? _fairyCollectEffect : _birdCollectEffect, flightPoint(root)))
            fly(*effect, FlightKind::Effect, {effect->transform().position(), effect->transform().position()},
                1.0f, 1.6f, 1.0f);
    playSound(SoundType::GetCollects);
    if (type == CollectionType::Fairy)
        --_fairyNum;
    else
        --_birdNum;
    // The display stops at 0, while the counts themselves may go below it when more is collected
    // than the target asks for.
    _topTargetItem.UpdateTargetItem(std::max(0, _fairyNum), std::max(0, _birdNum));
    checkCollectFinished();
}

int GameForm::FlyingCollectables() const
{
    // Sparks, tail bombs and effects are left out, so they do not hold back the end of a collect
    // level.
    return static_cast<int>(std::count_if(_flights.begin(), _flights.end(), [](const Flight& f) {
        return f.kind == FlightKind::Fairy || f.kind == FlightKind::Bird;
    }));
}

void GameForm::checkCollectFinished()
{
    // The last icon to land finishes the collect animation; a target met without any icon in flight
    // (none was ever sent) finishes it too, so the flow cannot wait forever.
    if (_hasFinishVictoryAnimation || FlyingCollectables() > 0)
        return;
    if (GameEntry::Target()->CheckTargetVictory())
        _hasFinishVictoryAnimation = true;
}

// ---------------------------------------------------------------------------------------------
// Flights

platform::GameObject* GameForm::spawnIcon(platform::GameObject* source, Vec3 at)
{
    if (_flyRootRect == nullptr || source == nullptr)
        return nullptr;
    platform::Scene& scene = gameObject().scene();
    platform::GameObject* icon = nullptr;
    // A parked icon is reused for the source it was made from. It is looked up by id in the scene,
    // so one that has been destroyed meanwhile gives null and the search goes on.
    for (FlightIcon& made : _icons)
        if (made.parked && made.source == source->id())
            if ((icon = scene.get(made.icon)) != nullptr) {
                made.parked = false;
                icon->setActive(true);
                // The last flight may have left another scale, such as 0.8 on a fairy or 1.6 on an
                // effect. Size, sprite and colour are set again below for new and reused icons
                // alike.
                icon->transform().setLocalScale(Vec3::one());
                break;
            }
    if (icon == nullptr) {
        // Entries whose object is gone are dropped just before a new one is added, so dead ids do
        // not pile up in the list.
        std::erase_if(_icons, [&scene](const FlightIcon& m) { return scene.get(m.icon) == nullptr; });
        icon = &scene.create(source->name(), _flyRootRect);
        _icons.push_back({icon->id(), source->id(), false});
        icon->addComponent<platform::RectTransform>().setAnchors({0, 0}, {0, 0});
        auto& img = icon->addComponent<platform::UIImage>();
        img.setPreserveAspect(true);
        // An icon passing over a button must not catch the tap meant for it.
        img.setRaycastTarget(false);
    }
    // Looks as its source does now.
    if (platform::RectTransform* sr = rectOf(source))
        icon->getComponent<platform::RectTransform>()->setSizeDelta(sr->sizeDelta());
    if (auto* si = source->getComponent<platform::UIImage>()) {
        auto* img = icon->getComponent<platform::UIImage>();
        img->setSprite(si->spriteName());
        img->setColor(si->color());
    }
    // UI world space is screen space.
    icon->transform().setPosition(at);
    return icon;
}

void GameForm::parkIcon(platform::GameObject& icon)
{
    // Tweens end before the icon is put away. One still running would go on moving it after its
    // reuse and could report a landing for the wrong flight.
    platform::Engine::instance().tweens().killAll(icon.id());
    for (FlightIcon& made : _icons)
        if (made.icon == icon.id()) {
            made.parked = true;
            icon.setActive(false);
            return;
        }
    // An icon that is not in the list cannot be found again for reuse, so it is destroyed instead
    // of hidden.
    icon.scene().destroy(icon);
}

void GameForm::fly(platform::GameObject& icon, FlightKind kind, std::initializer_list<Vec3> path,
                   float seconds, float endScale, float scaleSeconds)
{
    // Short paths go through a member vector with room reserved in prewarmSparks, so the many
    // two-point spark flights need no vector of their own.
    _flightPath.assign(path);
    fly(icon, kind, _flightPath, seconds, endScale, scaleSeconds);
}

void GameForm::fly(platform::GameObject& icon, FlightKind kind, const std::vector<Vec3>& path, float seconds,
                   float endScale, float scaleSeconds)
{
    auto& tweens = platform::Engine::instance().tweens();
    const platform::ObjectId id = icon.id();
    // Listed before the tween is started, so landed can find the flight whenever it completes. The
    // callback keeps the id and not a pointer, and landed looks the icon up again in case it is
    // gone.
    _flights.push_back({id, kind});
    if (scaleSeconds > 0)
        tweens.scale(icon, endScale, scaleSeconds);
    tweens.path(icon, path, seconds).onComplete([this, id] { landed(id); });
}

void GameForm::landed(platform::ObjectId icon)
{
    auto it =
        std::find_if(_flights.begin(), _flights.end(), [icon](const Flight& f) { return f.icon == icon; });
    if (it == _flights.end())
        return;
    const FlightKind kind = it->kind;
    // The flight leaves the list before its landing is handled. collectArrived ends in
    // checkCollectFinished, which counts the flights, and an icon still listed would hold back its
    // own victory. The kind is copied first because erase ends the iterator.
    _flights.erase(it);
    auto& scene = gameObject().scene();
    if (platform::GameObject* obj = scene.get(icon))
        parkIcon(*obj);
    switch (kind) {
    case FlightKind::Fairy:
        collectArrived(CollectionType::Fairy);
        break;
    case FlightKind::Bird:
        collectArrived(CollectionType::Bird);
        break;
    case FlightKind::Spark:
        // The meter sets off again when a spark arrives, towards the energy of that moment, so
        // sparks landing close together just renew the same slide.
        moveEnergy();
        refreshFullEffect();
        break;
    case FlightKind::TailBomb:
    case FlightKind::Effect:
        break;
    }
}

void GameForm::killFlights()
{
    // Parking kills a flight's tweens without completing them, so none lands while this runs; the
    // list keeps its room.
    auto& scene = gameObject().scene();
    for (const Flight& f : _flights)
        if (platform::GameObject* obj = scene.get(f.icon))
            parkIcon(*obj);
    _flights.clear();
}

Vec3 GameForm::flightPoint(platform::GameObject* target) const
{
    return target != nullptr ? target->transform().position() : Vec3{};
}

Vec3 GameForm::pathStartOnScreen() const
{
    // Without a camera or a path the result is the screen origin. The depth from the projection is
    // dropped, as icons lie flat at z = 0.
    auto* cameras = GameEntry::GameCamera();
    platform::Camera* cam = cameras != nullptr ? cameras->GameCamera() : nullptr;
    if (cam == nullptr || BallPathValues::BallPath.empty())
        return {};
    const Vec3 p = cam->worldToScreenPoint(BallPathValues::BallPath.front().Point);
    return {p.x, p.y, 0};
}

float GameForm::worldUnitOnScreen() const
{
    // Projects two points one world unit apart and measures the distance between them on screen.
    // The fixed fallback keeps the collect curves bent when there is no camera to ask.
    auto* cameras = GameEntry::GameCamera();
    platform::Camera* cam = cameras != nullptr ? cameras->GameCamera() : nullptr;
    if (cam == nullptr)
        return 48;
    return (cam->worldToScreenPoint({0, 1, 0}) - cam->worldToScreenPoint({0, 0, 0})).length();
}
