#pragma once
// One activity chest along the task page's bar: closed, waiting with a red dot once its points
// are reached, open once claimed; a tap claims it, or previews its rewards before then.
#include "meta/AwardItemData.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/EventSubscriptions.h"
#include "screens/CommonAwardParams.h"
#include "shell/SharedTypes.h"

#include <vector>

class TaskTopboxItem final : public platform::Component
{
public:
    // Children: "num", "click", "redpoint", "icon", "iconopen".
    void SetTaskTreasureBox(int taskId, int targetActive, std::vector<AwardItemData> awards);
    void Refresh();
    void ClickTopBox();
    void Release();
    void onDestroy() override { Release(); }
    ItemState CurState() const { return _curState; }
    int TaskId() const { return _taskId; }
    int TargetActive() const { return _targetActive; }

private:
    void activeUpdate(void* sender, platform::GameEventArgs& e);

    platform::GameObject* _redPoint = nullptr;
    platform::GameObject* _normalBox = nullptr;
    platform::GameObject* _openBox = nullptr;
    int _taskId = 0;
    std::vector<AwardItemData> _awardItemDatas;
    int _targetActive = 0;
    ItemState _curState = ItemState::None;
    CommonAwardParams _preview;
    platform::EventSubscriptions _events;
};
