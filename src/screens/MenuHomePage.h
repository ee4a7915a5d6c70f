#pragma once
// The menu's home page over the island map: lives and their countdown, the current area's level
// progress, star counter and treasure box, the background gradient of the island shown, and the
// play button. After a won level that opened a new one it runs the unlock sequence: the earned
// stars fly into the counter, the bar fills, a finished area spends its stars into its box, the
// map marks it complete and unlocks the next island, a newly unlocked booster is presented, and the
// level-start screen opens for the next level.
#include "meta/AwardItemData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/framework/EventSubscriptions.h"
#include "platform/framework/RoutineScheduler.h"
#include "shell/TimeUtility.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Animator;
class InputField;
class RawImage;
class Slider;
class TemplateProps;
class UIImage;
class UIText;
} // namespace platform

class AreaTreasureBoxItem;
class MenuForm;
struct MenuGameResultParams;

class MenuHomePage final : public platform::Component
{
public:
    // The gradient behind the map: "_Top" and "_Bottom".
    struct GradientMaterial
    {
        platform::Color Top = platform::Color::white();
        platform::Color Bottom = platform::Color::white();
    };

    // "openDebug": the developer panel may show.
    void LoadProps(const platform::TemplateProps& props);

    void InitHomePage(MenuForm* menuForm, const MenuGameResultParams* result);
    void Release();
    void onDestroy() override { Release(); }

    // Layout buttons.
    void OpenPurchaseLife();
    void OpenCurLevel();
    void OpenSettingForm();
    void OpenAreaForm();
    void ChangeCurLevel();
    void ChangeCoins();
    void CloseDebug();

    // The "mm\mss\s" / "hh\hmm\mss\s" countdown of unlimited lives, total hours shown.
    static std::string FormatLimitTime(double seconds);

    // State, for the menu and tests.
    bool InUnlockSequence() const { return _inUnlockSequence; }
    // The steps of the unlock sequence, in the order they ran (tests, the bot).
    const std::vector<std::string>& SequenceSteps() const { return _steps; }
    int CurShowStar() const { return _curShowStar; }
    int CurPassedLv() const { return _curPassedLv; }
    int CurTotalLv() const { return _curTotalLv; }
    float ProgressValue() const { return _progressValue; }
    const GradientMaterial& AreaBgMat() const { return _areaBgMat; }
    AreaTreasureBoxItem* AreaBox() const { return _areaBox; }
    bool HasClaimTreasureBox() const { return _hasClaimTreasureBox; }
    // The text shown on the star counter now.
    std::string StarText() const;

private:
    static platform::Routine unlockSequence(MenuHomePage* self, int star, std::vector<AwardItemData> awards);
    static platform::RoutineWait waitForReward(std::function<bool()> finished);
    static platform::Routine fadeColor(MenuHomePage* self, bool top, platform::Color from);
    void findWidgets();
    void step(const std::string& name);
    void refreshPlaybtn(int lv);
    void refreshLifeDisplay();
    void setProgress(float value);
    void setProgressText(int passed, int total);
    void setTreasureBox(const std::vector<AwardItemData>& awards);
    void setStarText(int value);
    void applyGradient();
    void doStarMove(platform::GameObject& star);
    void doUseStarMove(platform::GameObject& star, bool isLast);
    platform::GameObject* spawnStar(const platform::GameObject& templ, float scale);
    void sweepHighlight(float duration);
    void openLevelStart();
    void lifeUpdate(void* sender, platform::GameEventArgs& e);
    void updatePerSecond(void* sender, platform::GameEventArgs& e);
    void areaChange(void* sender, platform::GameEventArgs& e);
    void setMask(bool on);

    MenuForm* _menuForm = nullptr;
    platform::UIText* _heart = nullptr;
    platform::UIText* _showTime = nullptr;
    platform::GameObject* _addButton = nullptr;
    platform::UIText* _curLvProgressTxt = nullptr;
    platform::Slider* _curLvProgress = nullptr;
    AreaTreasureBoxItem* _areaBox = nullptr;
    platform::GameObject* _inLimit = nullptr;
    platform::UIText* _curStarNum = nullptr;
    platform::UIImage* _areaBgImg = nullptr;    // the bottom colour
    platform::UIImage* _areaBgTopImg = nullptr; // the top colour fading down into it
    platform::RawImage* _islandsImg = nullptr;
    platform::UIImage* _playBtn = nullptr;
    std::string _normalBtn = "button_green";
    std::string _difficultBtn = "button_red";
    platform::UIText* _curLevel = nullptr;
    platform::UIText* _areaName = nullptr;
    platform::GameObject* _topStar = nullptr;
    platform::GameObject* _starAnimationRoot = nullptr;
    platform::GameObject* _star1 = nullptr;
    platform::GameObject* _star2_1 = nullptr;
    platform::GameObject* _star2_2 = nullptr;
    platform::GameObject* _star3_1 = nullptr;
    platform::GameObject* _star3_2 = nullptr;
    platform::GameObject* _star3_3 = nullptr;
    platform::Animator* _unlockPropAni = nullptr;
    platform::UIImage* _unlockPropIcon[2] = {nullptr, nullptr};
    DateTime _limitEndTime{};
    platform::Color _areaBgTopColor = platform::Color::white();
    platform::Color _areaBgBottomColor = platform::Color::white();
    int _curShowStar = 0;
    int _curPassedLv = 0;
    platform::GameObject* _playBtnHightlight = nullptr;
    int _curTotalLv = 0;
    bool _hasClaimTreasureBox = false;
    GradientMaterial _areaBgMat;
    int _useStarTimes = 0;
    int _useStarDelta = 0;
    bool _openDebug = false;
    platform::GameObject* _debugGo = nullptr;
    platform::InputField* _lvInput = nullptr;
    platform::InputField* _coinsInput = nullptr;

    float _progressValue = 0;
    int _areaId = 0;
    platform::EventSubscriptions _events;
    bool _inUnlockSequence = false;
    platform::RoutineId _sequence = 0;
    std::vector<platform::RoutineId> _fades;
    std::vector<std::string> _steps;
};
