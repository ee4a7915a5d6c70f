#pragma once
// The in-game screen laid over the board: level number, score with a three-star bar, a progress bar
// (balls entered, or time survived), the target, the opening banner and the end hints, and the
// flight of collected fairies and birds to the target. The game flow drives it through
// IGameFormView and waits on its completion flags.
#include "platform/engine/Math.h"
#include "platform/framework/EventBus.h"
#include "play/IGameFormView.h"
#include "screens/UGuiForm.h"

#include <array>

namespace platform {
class RectTransform;
class UIImage;
class UIText;
} // namespace platform

class SurvivalGame;

class GameForm final : public UGuiForm, public IGameFormView
{
public:
    // Seconds the opening banner stands, and the pre-game boosters act after it.
    static constexpr float TargetTime = 2.0f;
    static constexpr float SkillStarFlyTime = 2.0f;
    // Seconds an end hint stands before the flow may go on.
    static constexpr float HintTime = 2.1f;
    // Seconds a collected fairy or bird flies to the target.
    static constexpr float CollectFlyTime = 1.5f;
    // Length of the star bar: the star markers are placed along it.
    static constexpr float StarBarLength = 350.0f;

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    void OnPauseButtonClick();

    // ---- IGameFormView ----
    void RefreshMaxScores(int maxScore) override;
    void InitStarPos(int star1, int star2, int star3) override;
    void InitTopTarget() override;
    void StartPregame() override;
    bool CheckEndPregame() const override { return _endPregame; }
    void PlayGameAnimation(GameHintState gameHintState) override;
    void TimeSliderUpdate() override;
    void HideFullEnergy() override {}
    void ShowVictoryHint() override;
    void ShowDefeatHint() override;
    void ResetDefeatHint() override { _hasFinishDefeatAnimation = false; }
    bool HasShowedVictoryHint() const override { return _hasShowedVictoryHint; }
    bool HasFinishVictoryAnimation() const override { return _hasFinishVictoryAnimation; }
    bool HasFinishDefeatAnimation() const override { return _hasFinishDefeatAnimation; }
    void LightTarget(bool) override {}
    void LightSkillPlay(bool) override {}
    void OnUseInGameSkill(SkillType) override {}
    void RefreshSkillItems() override {}

    // ---- read by tests and the bot ----
    int CurStar() const { return _curStar; }
    float StarMarkerX(int star) const;
    const std::string& ScoreLabel() const;
    const std::string& TargetLabel() const;
    const std::string& BannerLabel() const;
    bool BannerShown() const;
    float ProgressValue() const;
    GameHintState CurHint() const { return _curHint; }
    int FlyingCollectables() const { return _flying; }

private:
    enum class Hint
    {
        None,
        Victory,
        Defeat,
    };

    void gameScoreUpdate(void* sender, platform::GameEventArgs& e);
    void ballCountRefresh(void* sender, platform::GameEventArgs& e);
    void beCollected(void* sender, platform::GameEventArgs& e);
    void subscribe(bool on);
    void refreshTargetLabel();
    void showBanner(const std::string& text, int mark);
    void hideBanner();
    void endPregame();
    void finishHint();
    void collectArrived(CollectionType type);
    void checkCollectFinished();
    void setStarLight(int star, bool on);
    std::string targetText() const;

    SurvivalGame* _curGame = nullptr;
    platform::UIText* _levelText = nullptr;
    platform::UIText* scoreText = nullptr;
    platform::UIImage* _starSlider = nullptr;
    platform::UIImage* _progressSlider = nullptr;
    platform::UIText* _targetText = nullptr;
    platform::UIText* _progressText = nullptr;
    std::array<platform::RectTransform*, 3> _starMarkers{};
    std::array<platform::GameObject*, 3> _starLights{};
    platform::GameObject* _titleRect = nullptr;
    platform::GameObject* _bottomRect = nullptr;
    platform::GameObject* _banner = nullptr;
    platform::UIText* _bannerText = nullptr;
    platform::UIImage* _bannerMark = nullptr;
    platform::GameObject* _flyRoot = nullptr;
    platform::GameObject* _fairyTarget = nullptr;
    platform::GameObject* _birdTarget = nullptr;
    platform::UIImage* _dangerOverlay = nullptr;
    platform::Vec2 _topRectNormal{};
    platform::Vec2 _topRectInit{};
    platform::Vec2 _bottomRectNormal{};
    platform::Vec2 _bottomRectInit{};

    int _maxScore = 0;
    float _timeCount = 0;
    bool _hasShowTarget = false;
    bool _endPregame = true;
    bool _hasShowedVictoryHint = false;
    bool _hasFinishVictoryAnimation = false;
    bool _hasFinishDefeatAnimation = false;
    Hint _hint = Hint::None;
    float _hintCount = 0;
    int _curStar = -1;
    int _fairyNum = 0;
    int _birdNum = 0;
    int _flying = 0;
    GameHintState _curHint = GameHintState::Normal;
    bool _subscribed = false;
};
