#pragma once
// The menu's task page: the activity bar with its four chests, and a row per daily task, claimed
// ones last. Rows are rebuilt from scratch (the old ones released first) and refreshed on every
// task change.
#include "platform/engine/GameObject.h"
#include "platform/framework/EventBus.h"

#include <array>
#include <vector>

class MenuForm;
class TaskDisplayItem;
class TaskTopboxItem;

class MenuTaskPage final : public platform::Component
{
public:
    static constexpr const char* RowAsset = "Assets/GameMain/UI/UIItems/TaskDisplayItem.json";

    // Children: "Active/Slider", "Active/Box0..3", "List/Viewport/Rows".
    void InitTaskPage(MenuForm* menu);
    void Release();
    void onEnable() override;
    void onDisable() override { Release(); }
    void onDestroy() override { Release(); }
    const std::vector<TaskDisplayItem*>& Rows() const { return _TaskDisplayItems; }
    TaskDisplayItem* Row(int taskId) const;
    TaskTopboxItem* Box(int i) const { return _boxes[static_cast<std::size_t>(i)]; }

private:
    void buildRows();
    void refreshActive();
    void activeUpdate(void* sender, platform::GameEventArgs& e);
    void itemsUpdate(void* sender, platform::GameEventArgs& e);

    platform::GameObject* _taskItemRoot = nullptr;
    std::array<TaskTopboxItem*, 4> _boxes{};
    std::vector<TaskDisplayItem*> _TaskDisplayItems;
    MenuForm* _parent = nullptr;
    bool _subscribed = false;
};
