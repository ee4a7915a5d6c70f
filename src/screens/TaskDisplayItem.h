#pragma once
// One task row of the menu's task page: the task, its rewards and progress, and one of go (to
// the level or the shop), claim, or claimed with the time to the daily refresh. A claim hides its
// button at once and claims once, however often it is tapped.
#include "platform/engine/GameObject.h"
#include "platform/framework/EventSubscriptions.h"
#include "shell/SharedTypes.h"

#include <array>

class DRTask;
class MenuForm;

enum class TaskGotoType : int
{
    None = 0,
    PlayGame = 1,
    Charge = 2,
    Ad = 3,
};

class TaskDisplayItem final : public platform::Component
{
public:
    // Children: "Awards", "Progress" (slider), "Title", "ProgressText", "Buttons/Go|Claim|Claimed|GoAd",
    // "Buttons/Claimed/Time", "GreenTitleBg", "RedTitleBg".
    void InitData(const DRTask& task, MenuForm* menu);
    void Refresh();
    void Release();
    void onDestroy() override { Release(); }

    void GoTo();
    // False when nothing was claimed (not complete, or claimed already).
    bool GetAward();

    int TaskId() const { return _taskId; }
    ItemState CurState() const { return _curState; }
    // Claimed here, its reward screen not yet closed.
    bool Claiming() const { return _claiming; }
    // The button shown: 0 go, 1 claim, 2 claimed, 3 go for an advert task, -1 none.
    int ShownButton() const;
    bool HasJump = true;

private:
    void lastTimeUpdate(void* sender, platform::GameEventArgs& e);
    platform::GameObject* find(const char* path) const { return gameObject().find(path); }

    std::array<platform::GameObject*, 4> _btns{};
    int _taskId = 0;
    ItemState _curState = ItemState::None;
    int _maxValue = 0;
    TaskGotoType _taskGotoType = TaskGotoType::None;
    MenuForm* _menuForm = nullptr;
    bool _isCharge = false;
    bool _isAd = false;
    bool _claiming = false;
    platform::EventSubscriptions _events;
    bool _listening = false;
};
