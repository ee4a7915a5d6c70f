#pragma once
// The menu: a strip of three pages (tasks, home over the island map, shop) that glides sideways
// between them, a bottom bar choosing the page, coin displays, a red dot on the task button while
// a task reward waits, the daily-reward entry, and a mask that swallows every tap while the home
// page plays its unlock sequence.
#include "platform/framework/EventSubscriptions.h"
#include "screens/MenuButton.h"
#include "screens/UGuiForm.h"

#include <array>
#include <vector>

namespace platform {
class GameEventArgs;
class RectTransform;
} // namespace platform

class ActivityDailyRewardEnter;
class CoinItme;
class MenuHomePage;

class MenuForm final : public UGuiForm
{
public:
    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    void OnClickMenuButton(MenuButtonType type);
    void OnAddCoinButtonClick();
    void SetFunctionMask(bool on);
    void EnterDailyActive();

    // The level-start screen for a level; until that screen exists, the start it would make.
    static void OpenPlayGame(int levelId);
    // Starts the offered level: what the level-start screen does when its start button is pressed.
    static void StartLevel(int levelId);
    // Strip position of a page: x = 1080 - type * 1080.
    static platform::Vec2 PagePos(MenuButtonType type);

    MenuButtonType SelectType() const { return _selectType; }
    platform::Vec2 TargetPagePos() const { return _targetPagePos; }
    platform::Vec2 PagePosNow() const;
    MenuHomePage* HomePage() const { return _homePgae; }
    ActivityDailyRewardEnter* DailyEntry() const { return _activityDailyRewardEnter; }
    bool FunctionMaskShown() const;
    bool TaskRedPointShown() const;

private:
    void taskItemsUpdate(void* sender, platform::GameEventArgs& e);
    void dictionaryLoaded(void* sender, platform::GameEventArgs& e);
    void refreshRedPoint();

    std::array<MenuButton*, 3> _bottomBtns{};
    platform::RectTransform* _pageRect = nullptr;
    platform::Vec2 _targetPagePos{0, 0};
    MenuButtonType _selectType = MenuButtonType::Home;
    MenuHomePage* _homePgae = nullptr;
    std::vector<CoinItme*> _coinItems;
    platform::GameObject* _taskRedPoint = nullptr;
    platform::GameObject* _functionMask = nullptr;
    ActivityDailyRewardEnter* _activityDailyRewardEnter = nullptr;
    platform::EventSubscriptions _events;
};
