#include "screens/GameForm.h"

#include "levels/LevelComponent.h"
#include "levels/SoundExtension.h"
#include "levels/UIExtension.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "play/ScoreComponent.h"
#include "play/SurvivalGame.h"
#include "play/TargetComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <algorithm>
#include <string>
#include <vector>

using platform::Vec2;
using platform::Vec3;

namespace {
void playSound(SoundType sound)
{
    if (auto* s = GameEntry::Sound())
        SoundExtension::PlaySound(*s, static_cast<int>(sound));
}

std::string localized(const char* key)
{
    auto* loc = GameEntry::Localization();
    return loc != nullptr ? loc->GetString(key) : std::string(key);
}

platform::RectTransform* rectOf(platform::GameObject* obj)
{
    return obj != nullptr ? obj->getComponent<platform::RectTransform>() : nullptr;
}

const std::string kEmpty;
} // namespace

void GameForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    platform::GameObject& root = gameObject();
    _levelText = componentAt<platform::UIText>("Top/LevelText");
    scoreText = componentAt<platform::UIText>("Top/ScoreText");
    _starSlider = componentAt<platform::UIImage>("Top/StarBar/Fill");
    _targetText = componentAt<platform::UIText>("Top/TargetText");
    _progressSlider = componentAt<platform::UIImage>("Bottom/Progress/Fill");
    _progressText = componentAt<platform::UIText>("Bottom/Progress/Text");
    for (int i = 0; i < 3; ++i) {
        const std::string path = "Top/StarBar/Star" + std::to_string(i + 1);
        platform::GameObject* star = root.find(path);
        _starMarkers[static_cast<std::size_t>(i)] = rectOf(star);
        _starLights[static_cast<std::size_t>(i)] = star != nullptr ? star->find("Light") : nullptr;
    }
    _titleRect = root.find("Top");
    _bottomRect = root.find("Bottom");
    _banner = root.find("Banner");
    _bannerText = componentAt<platform::UIText>("Banner/Text");
    _bannerMark = componentAt<platform::UIImage>("Banner/Mark");
    _flyRoot = root.find("FlyRoot");
    _fairyTarget = root.find("Top/FairyTarget");
    _birdTarget = root.find("Top/BirdTarget");
    _dangerOverlay = componentAt<platform::UIImage>("Danger");
    if (auto* r = rectOf(_titleRect)) {
        _topRectNormal = r->anchoredPosition();
        _topRectInit = _topRectNormal + Vec2{0, 400};
    }
    if (auto* r = rectOf(_bottomRect)) {
        _bottomRectNormal = r->anchoredPosition();
        _bottomRectInit = _bottomRectNormal - Vec2{0, 400};
    }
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
    _endPregame = true;
    _hasShowedVictoryHint = false;
    _hasFinishVictoryAnimation = false;
    _hasFinishDefeatAnimation = false;
    _hint = Hint::None;
    _flying = 0;
    if (_levelText != nullptr)
        _levelText->setText(
            GameEntry::Localization()->GetString("Common.Level", GameEntry::Level()->CurLevelId));
    if (scoreText != nullptr)
        scoreText->setText("0");
    if (_progressSlider != nullptr)
        _progressSlider->setFillAmount(0);
    if (_progressText != nullptr)
        _progressText->setText(std::string());
    subscribe(true);
    _curStar = 0;
    for (int i = 1; i <= 3; ++i)
        setStarLight(i, false);
    hideBanner();
    PlayGameAnimation(GameHintState::Normal);
}

void GameForm::OnClose(bool isShutdown, void* userData)
{
    subscribe(false);
    auto& tweens = platform::Engine::instance().tweens();
    tweens.killAll(gameObject().id());
    for (platform::GameObject* obj : {_titleRect, _bottomRect, _banner})
        if (obj != nullptr)
            tweens.killAll(obj->id());
    if (_dangerOverlay != nullptr)
        tweens.killAll(_dangerOverlay->gameObject().id());
    if (_flyRoot != nullptr) {
        const std::vector<platform::GameObject*> icons = _flyRoot->children();
        for (platform::GameObject* icon : icons)
            icon->scene().destroy(*icon);
    }
    _curGame = nullptr;
    UGuiForm::OnClose(isShutdown, userData);
}

void GameForm::subscribe(bool on)
{
    if (on == _subscribed)
        return;
    _subscribed = on;
    auto* ev = GameEntry::Event();
    if (on) {
        ev->Subscribe(ScoreUpdateEventArgs::EventId, this, &GameForm::gameScoreUpdate);
        ev->Subscribe(BallCountRefreshEventArgs::EventId, this, &GameForm::ballCountRefresh);
        ev->Subscribe(BeCollectedEventArgs::EventId, this, &GameForm::beCollected);
    } else {
        ev->Unsubscribe(ScoreUpdateEventArgs::EventId, this, &GameForm::gameScoreUpdate);
        ev->Unsubscribe(BallCountRefreshEventArgs::EventId, this, &GameForm::ballCountRefresh);
        ev->Unsubscribe(BeCollectedEventArgs::EventId, this, &GameForm::beCollected);
    }
}

bool GameForm::OnUIAction(const std::string& action, const std::string& argument,
                          platform::GameObject& sender)
{
    if (action == "OnPauseButtonClick") {
        PlayUISound(static_cast<int>(SoundType::Click));
        OnPauseButtonClick();
        return true;
    }
    return UGuiForm::OnUIAction(action, argument, sender);
}

void GameForm::OnPauseButtonClick()
{
    // Not while the chain rolls in, and not once the level is over.
    if (_curGame == nullptr || _curGame->GameOver || _curGame->CurGameState() == GameState::PreGame)
        return;
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PauseForm, _curGame);
}

// ---------------------------------------------------------------------------------------------
// Per frame: the opening sequence and the end hints (game time, so they stand still while paused)

void GameForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!_endPregame) {
        _timeCount += elapseSeconds;
        if (!_hasShowTarget && _timeCount >= TargetTime) {
            hideBanner();
            _timeCount = 0;
            _hasShowTarget = true;
            PlayGameAnimation(GameHintState::Normal);
            if (_curGame == nullptr || _curGame->PreGameSkill().empty())
                endPregame();
        } else if (_hasShowTarget && _timeCount >= SkillStarFlyTime) {
            _timeCount = 0;
            endPregame();
        }
    }
    if (_hint != Hint::None) {
        _hintCount += elapseSeconds;
        if (_hintCount >= HintTime)
            finishHint();
    }
    if (_curGame != nullptr && _curGame->CurGameState() == GameState::PreVictory)
        checkCollectFinished();
}

void GameForm::StartPregame()
{
    _timeCount = 0;
    _hasShowTarget = false;
    _endPregame = false;
    showBanner(targetText(), 0);
    playSound(SoundType::TargetEnter);
    auto& tweens = platform::Engine::instance().tweens();
    auto slide = [&tweens, this](platform::GameObject* obj, Vec2 from, Vec2 to) {
        platform::RectTransform* r = rectOf(obj);
        if (r == nullptr)
            return;
        r->setAnchoredPosition(from);
        auto seq = tweens.sequence(gameObject().id());
        seq.appendInterval(1.5f);
        seq.append(tweens
                       .floatTo(
                           0, 1, 0.8f,
                           [r, from, to](float t) { r->setAnchoredPosition(from + (to - from) * t); },
                           obj->id())
                       .setEase(platform::Ease::OutQuad));
    };
    slide(_titleRect, _topRectInit, _topRectNormal);
    slide(_bottomRect, _bottomRectInit, _bottomRectNormal);
}

void GameForm::endPregame()
{
    hideBanner();
    _endPregame = true;
}

void GameForm::ShowVictoryHint()
{
    showBanner(localized("GameForm.TargetComplete"), 1);
    _hasShowedVictoryHint = false;
    _hint = Hint::Victory;
    _hintCount = 0;
    playSound(SoundType::TargetComplete);
}

void GameForm::ShowDefeatHint()
{
    showBanner(localized("GameForm.TargetFailed"), 2);
    _hasFinishDefeatAnimation = false;
    _hint = Hint::Defeat;
    _hintCount = 0;
    playSound(SoundType::TargetFailed);
}

void GameForm::finishHint()
{
    hideBanner();
    if (_hint == Hint::Victory)
        _hasShowedVictoryHint = true;
    else if (_hint == Hint::Defeat)
        _hasFinishDefeatAnimation = true;
    _hint = Hint::None;
    PlayGameAnimation(GameHintState::Normal);
}

void GameForm::showBanner(const std::string& text, int mark)
{
    if (_banner == nullptr)
        return;
    _banner->setActive(true);
    if (_bannerText != nullptr)
        _bannerText->setText(text);
    if (_bannerMark != nullptr) {
        _bannerMark->gameObject().setActive(mark != 0);
        if (mark != 0)
            _bannerMark->setSprite(mark == 1 ? "check" : "fail_mark");
    }
    _banner->transform().setLocalScale({0.6f, 0.6f, 1});
    auto& tweens = platform::Engine::instance().tweens();
    tweens.scale(*_banner, 1.0f, 0.25f).setEase(platform::Ease::OutBack);
}

void GameForm::hideBanner()
{
    if (_banner != nullptr)
        _banner->setActive(false);
}

// ---------------------------------------------------------------------------------------------
// Score, stars, progress

void GameForm::RefreshMaxScores(int maxScore)
{
    _maxScore = maxScore;
    if (_starSlider != nullptr) {
        const int score = GameEntry::Score()->CurGameScore();
        _starSlider->setFillAmount(_maxScore > 0 ? std::min(1.0f, static_cast<float>(score) / _maxScore) : 0);
    }
}

void GameForm::InitStarPos(int star1, int star2, int star3)
{
    const int stars[3] = {star1, star2, star3};
    for (int i = 0; i < 3; ++i) {
        platform::RectTransform* marker = _starMarkers[static_cast<std::size_t>(i)];
        if (marker == nullptr)
            continue;
        // The third marker keeps its place at the bar's end.
        const float x = i == 2 || star3 <= 0
                            ? StarBarLength
                            : StarBarLength / static_cast<float>(star3) * static_cast<float>(stars[i]);
        marker->setAnchoredPosition({x, 0});
    }
    for (int i = 1; i <= 3; ++i)
        setStarLight(i, false);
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
    if (star < 1 || star > 3)
        return;
    if (platform::GameObject* light = _starLights[static_cast<std::size_t>(star - 1)])
        light->setActive(on);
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
    if (_progressSlider != nullptr)
        _progressSlider->setFillAmount(ne.MaxValue > 0 ? static_cast<float>(ne.CurValue) / ne.MaxValue : 0);
    if (_progressText != nullptr)
        _progressText->setText(std::to_string(ne.CurValue) + "/" + std::to_string(ne.MaxValue));
}

void GameForm::TimeSliderUpdate()
{
    auto* target = GameEntry::Target();
    const int total = target->TotalTime();
    const int remaining = target->LastTime();
    if (_progressSlider != nullptr)
        _progressSlider->setFillAmount(total > 0 ? static_cast<float>(total - remaining) / total : 0);
    if (_progressText != nullptr)
        _progressText->setText(std::to_string(std::max(0, remaining)) + localized("Common.Second"));
    refreshTargetLabel();
}

float GameForm::ProgressValue() const
{
    return _progressSlider != nullptr ? _progressSlider->fillAmount() : 0;
}

const std::string& GameForm::ScoreLabel() const
{
    return scoreText != nullptr ? scoreText->text() : kEmpty;
}

const std::string& GameForm::TargetLabel() const
{
    return _targetText != nullptr ? _targetText->text() : kEmpty;
}

const std::string& GameForm::BannerLabel() const
{
    return _bannerText != nullptr ? _bannerText->text() : kEmpty;
}

bool GameForm::BannerShown() const
{
    return _banner != nullptr && _banner->activeSelf();
}

// ---------------------------------------------------------------------------------------------
// Target

void GameForm::InitTopTarget()
{
    auto* target = GameEntry::Target();
    _fairyNum = target->CurFairyNum();
    _birdNum = target->CurBirdNum();
    refreshTargetLabel();
}

std::string GameForm::targetText() const
{
    auto* target = GameEntry::Target();
    auto* loc = GameEntry::Localization();
    switch (target->CurTargetType()) {
    case TargetType::TimeOut:
        return loc->GetString("GameForm.SurviveTarget", target->LastTime());
    case TargetType::Collections: {
        std::string text = localized("Common.Collect");
        if (target->CurFairyNum() > 0)
            text += " " + loc->GetString("GameForm.Fairies", target->CurFairyNum());
        if (target->CurBirdNum() > 0)
            text += " " + loc->GetString("GameForm.Birds", target->CurBirdNum());
        return text;
    }
    case TargetType::ClearAll:
        break;
    }
    return localized("GameForm.ClearAllTarget");
}

void GameForm::refreshTargetLabel()
{
    if (_targetText == nullptr)
        return;
    auto* target = GameEntry::Target();
    auto* loc = GameEntry::Localization();
    switch (target->CurTargetType()) {
    case TargetType::TimeOut:
        _targetText->setText(target->LastTime() > 0
                                 ? std::to_string(target->LastTime()) + localized("Common.Second")
                                 : std::string());
        break;
    case TargetType::Collections: {
        std::string text;
        if (_fairyNum > 0)
            text += loc->GetString("GameForm.Fairies", _fairyNum);
        if (_birdNum > 0)
            text += (text.empty() ? "" : " ") + loc->GetString("GameForm.Birds", _birdNum);
        _targetText->setText(text.empty() ? localized("Common.Done") : text);
        break;
    }
    case TargetType::ClearAll:
        _targetText->setText(localized("Common.ClearAll"));
        break;
    }
}

void GameForm::PlayGameAnimation(GameHintState gameHintState)
{
    _curHint = gameHintState;
    if (_dangerOverlay == nullptr)
        return;
    auto& tweens = platform::Engine::instance().tweens();
    tweens.killAll(_dangerOverlay->gameObject().id());
    platform::Color c = _dangerOverlay->color();
    switch (gameHintState) {
    case GameHintState::DeathHint:
        c = {1.0f, 0.19f, 0.19f, 0.0f};
        _dangerOverlay->setColor(c);
        tweens.fade(*_dangerOverlay, 0.22f, 0.5f).setLoops(-1, platform::LoopType::Yoyo);
        break;
    case GameHintState::FreezeHint:
        _dangerOverlay->setColor({0.48f, 0.83f, 1.0f, 0.18f});
        break;
    case GameHintState::Normal:
        c.a = 0;
        _dangerOverlay->setColor(c);
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Collectables

void GameForm::beCollected(void*, platform::GameEventArgs& e)
{
    auto& ne = static_cast<BeCollectedEventArgs&>(e);
    const CollectionType type = ne.CollectionType;
    platform::GameObject* target = type == CollectionType::Fairy ? _fairyTarget : _birdTarget;
    if (_flyRoot == nullptr || target == nullptr) {
        collectArrived(type);
        return;
    }
    platform::GameObject& icon = gameObject().scene().create("Collect", _flyRoot);
    auto& r = icon.addComponent<platform::RectTransform>();
    r.setAnchors({0, 0}, {0, 0});
    r.setSizeDelta({110, 110});
    auto& img = icon.addComponent<platform::UIImage>();
    img.setSprite(type == CollectionType::Fairy ? "ball_fairy" : "ball_bird");
    img.setRaycastTarget(false);
    // UI world space is screen space.
    icon.transform().setPosition(Vec3{ne.ScreenPos.x, ne.ScreenPos.y, 0});
    ++_flying;
    auto& tweens = platform::Engine::instance().tweens();
    const Vec3 to = target->transform().position();
    const platform::ObjectId iconId = icon.id();
    tweens.move(icon, to, CollectFlyTime).setEase(platform::Ease::InOutQuad).onComplete([this, type, iconId] {
        if (platform::GameObject* obj = gameObject().scene().get(iconId))
            obj->scene().destroy(*obj);
        --_flying;
        collectArrived(type);
    });
}

void GameForm::collectArrived(CollectionType type)
{
    playSound(SoundType::GetCollects);
    if (type == CollectionType::Fairy)
        --_fairyNum;
    else
        --_birdNum;
    refreshTargetLabel();
    checkCollectFinished();
}

void GameForm::checkCollectFinished()
{
    // The last icon to land finishes the collect animation; a target met without any icon in flight
    // (none was ever sent) finishes it too, so the flow cannot wait forever.
    if (_hasFinishVictoryAnimation || _flying > 0)
        return;
    if (GameEntry::Target()->CheckTargetVictory())
        _hasFinishVictoryAnimation = true;
}
