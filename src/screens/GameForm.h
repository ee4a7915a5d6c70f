#pragma once
// The in-game screen laid over the board: level number, score with a three-star bar, a progress bar
// (balls entered, or time survived), the target, the energy meter and its shot button, the three
// in-play boosters with their confirmation pop-up, the pause button, the opening banner and the end
// hints, and the icons that fly across it (collected fairies and birds on their curves, energy
// sparks, the pre-level trail bombs). The game flow drives it through IGameFormView and waits on its
// completion flags. Every flight, tween and routine belongs to the screen and ends when it closes.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/framework/EventSubscriptions.h"
#include "play/IGameFormView.h"
#include "screens/GameFormUseSkillPop.h"
#include "screens/SkillItem.h"
#include "screens/TargetItem.h"
#include "screens/UGuiForm.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace platform {
class Canvas;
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
    // Seconds an end hint stands before the flow may go on (game time: a pause waits).
    static constexpr float HintTime = 2.1f;
    // Seconds a collected fairy or bird flies to the target, sampled at this many points.
    static constexpr float CollectFlyTime = 1.5f;
    static constexpr int CollectPathPoints = 21;
    static constexpr float EnergyFlyTime = 1.0f;
    static constexpr float EnergyMoveTime = 0.5f;
    // Length of the star bar: the star markers are placed along it.
    static constexpr float StarBarLength = 350.0f;
    // A raised canvas stands above every form and guide mask.
    static constexpr int LightSortingOrder = 30100;
    // While the player's furthest level is below this, the screen points at usable boosters.
    static constexpr int ShowSkillGuideLv = 50;
    // The energy-shot hint shows on these levels (from, to not included).
    static constexpr int EnergyHintFirstLevel = 6;
    static constexpr int EnergyHintEndLevel = 36;

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    void OnPauseButtonClick();
    void OnEnergyShoot() override;
    // Fills the energy meter in a visible burst (the energy guide).
    void EnoughEnergy() override;
    void UseSkill();
    void CancelSkill();
    void ShowUseSkillPop(SkillType skillType, ItemType itemType);

    // ---- IGameFormView ----
    void RefreshMaxScores(int maxScore) override;
    void InitStarPos(int star1, int star2, int star3) override;
    void InitTopTarget() override;
    void StartPregame() override;
    bool CheckEndPregame() const override { return _endPregame; }
    void PlayGameAnimation(GameHintState gameHintState) override;
    void TimeSliderUpdate() override;
    void HideFullEnergy() override;
    void ShowVictoryHint() override;
    void ShowDefeatHint() override;
    void ResetDefeatHint() override { _hasFinishDefeatAnimation = false; }
    bool HasShowedVictoryHint() const override { return _hasShowedVictoryHint; }
    bool HasFinishVictoryAnimation() const override { return _hasFinishVictoryAnimation; }
    bool HasFinishDefeatAnimation() const override { return _hasFinishDefeatAnimation; }
    void LightTarget(bool isLight) override;
    void LightSkillPlay(bool isLight) override;
    void OnUseInGameSkill(SkillType skillType) override;
    void RefreshSkillItems() override;

    // ---- read by tests and the bot ----
    int CurStar() const { return _curStar; }
    bool StarLit(int star) const;
    float StarMarkerX(int star) const;
    const std::string& ScoreLabel() const;
    float ProgressValue() const;
    GameHintState CurHint() const { return _curHint; }
    int FlyingIcons() const { return static_cast<int>(_flights.size()); }
    int FlyingCollectables() const;
    const TargetItem& TopTarget() const { return _topTargetItem; }
    const TargetItem& MidTarget() const { return _preGameTargetItem; }
    bool MidTargetShown() const;
    SkillItem& Skill(int index) { return _skillItems[static_cast<std::size_t>(index)]; }
    const GameFormUseSkillPop& SkillPop() const { return _useSkillPop; }
    float EnergyMeterValue() const;
    bool FullEffectShown() const;
    bool EnergyHintShown() const;
    int TargetCanvasOrder() const;
    int SkillCanvasOrder() const;

private:
    enum class Hint
    {
        None,
        Victory,
        Defeat,
    };
    enum class FlightKind
    {
        Fairy,
        Bird,
        Spark,
        TailBomb,
        Effect,
    };
    struct Flight
    {
        platform::ObjectId icon = 0;
        FlightKind kind = FlightKind::Spark;
    };
    // A step routine of the screen: `count` steps, one every `interval` seconds of game time.
    struct Routine
    {
        FlightKind kind = FlightKind::Spark;
        int left = 0;
        float interval = 0;
        float wait = 0;
    };

    void gameScoreUpdate(void* sender, platform::GameEventArgs& e);
    void ballCountRefresh(void* sender, platform::GameEventArgs& e);
    void beCollected(void* sender, platform::GameEventArgs& e);
    void generalEnergy(void* sender, platform::GameEventArgs& e);
    void refreshEnergy(void* sender, platform::GameEventArgs& e);
    void skillNumUpdate(void* sender, platform::GameEventArgs& e);
    void startDoSkill(void* sender, platform::GameEventArgs& e);
    void subscribe();

    void endPregame();
    void finishHint();
    void collectArrived(CollectionType type);
    void checkCollectFinished();
    void setStarLight(int star, bool on);
    void moveEnergy();
    void refreshFullEffect();
    void startEnergyFill(int count);
    void startTailBombFlight();
    void updateRoutines(float elapseSeconds);
    void suggestSkill();
    void hideSkillHints();

    // Flights: an icon copied from a template of the layout under the fly root.
    platform::GameObject* spawnIcon(platform::GameObject* source, platform::Vec3 at);
    // A flown icon is parked for the next one of its source (hidden, its tweens gone).
    void parkIcon(platform::GameObject& icon);
    void fly(platform::GameObject& icon, FlightKind kind, const std::vector<platform::Vec3>& path,
             float seconds, float endScale, float scaleSeconds);
    // The same through a list kept for it (a flight allocates no path).
    void fly(platform::GameObject& icon, FlightKind kind, std::initializer_list<platform::Vec3> path,
             float seconds, float endScale, float scaleSeconds);
    void landed(platform::ObjectId icon);
    void killFlights();
    platform::Vec3 pathStartOnScreen() const;
    float worldUnitOnScreen() const;
    platform::Vec3 flightPoint(platform::GameObject* target) const;

    SurvivalGame* _curGame = nullptr;
    std::array<SkillItem, 3> _skillItems;
    platform::UIText* _levelText = nullptr;
    platform::UIText* scoreText = nullptr;
    platform::UIImage* _starSlider = nullptr;
    platform::UIImage* _progressSlider = nullptr;
    platform::UIText* _lastTime = nullptr;
    TargetItem _topTargetItem;
    TargetItem _preGameTargetItem;
    platform::GameObject* _flyRootRect = nullptr;
    platform::GameObject* _fairy = nullptr;
    platform::GameObject* _bird = nullptr;
    platform::GameObject* _fairyTarge = nullptr;
    platform::GameObject* _birdTarget = nullptr;
    std::array<platform::RectTransform*, 3> _starMarkers{};
    std::array<platform::GameObject*, 3> _starLights{};
    platform::UIImage* _freezeTansparent = nullptr;
    platform::UIImage* _deathTansparent = nullptr;
    platform::GameObject* _titleRect = nullptr;
    platform::GameObject* _bottomRect = nullptr;
    platform::GameObject* _getEnergyEffect = nullptr;
    platform::GameObject* _energyTarget = nullptr;
    platform::UIImage* _energyValue = nullptr;
    GameFormUseSkillPop _useSkillPop;
    platform::GameObject* _pregameTailBomb = nullptr;
    platform::GameObject* _fullEffect = nullptr;
    platform::GameObject* _fairyEffectRoot = nullptr;
    platform::GameObject* _birdEffectRoot = nullptr;
    platform::GameObject* _fairyCollectEffect = nullptr;
    platform::GameObject* _birdCollectEffect = nullptr;
    platform::Canvas* _targetCanvas = nullptr;
    platform::Canvas* _skillStartCanvas = nullptr;
    platform::GameObject* _fullEnergyHint = nullptr;

    float _timeCount = 0;
    bool _hasShowTarget = false;
    bool _endPregame = true;
    bool _hasShowedVictoryHint = false;
    bool _hasFinishVictoryAnimation = false;
    bool _hasFinishDefeatAnimation = false;
    int _curStar = -1;
    bool _hasEnergyDash = false;
    bool _hasClickEnergyDask = false;
    float _energyMinValue = -166;
    float _energyMaxValue = -12;
    float _energyAllValues = 154;
    platform::Vec2 _topRectInit{};
    platform::Vec2 _topRectNormal{};
    platform::Vec2 _bottomRectInit{0, -371};
    platform::Vec2 _bottomRectNormal{0, 29};
    int _birdNum = 0;
    int _fairyNum = 0;
    int _initTargetCanvas = 0;
    int _initPlayCanvas = 0;
    bool _targetLit = false;
    bool _skillLit = false;

    int _maxScore = 0;
    Hint _hint = Hint::None;
    float _hintCount = 0;
    GameHintState _curHint = GameHintState::Normal;
    platform::EventSubscriptions _events;
    float _energyShown = 0;
    std::vector<Flight> _flights;
    // Every icon made for a flight, by the object it copies; parked ones serve the next flight.
    struct FlightIcon
    {
        platform::ObjectId icon = 0;
        platform::ObjectId source = 0;
        bool parked = false;
    };
    std::vector<FlightIcon> _icons;
    void prewarmSparks();
    std::vector<platform::Vec3> _flightPath;
    std::vector<Routine> _routines;
};
