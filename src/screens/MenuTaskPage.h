#pragma once
// The menu's task page: the activity bar with its four chests, and a row per daily task, claimed
// ones last. Rows are rebuilt from scratch (the old ones released first) on a task change; a row
// just claimed first shrinks away in place, and the list is rebuilt once it has.
#include "platform/engine/GameObject.h"
#include "platform/framework/EventSubscriptions.h"
#include "platform/tween/Tween.h"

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
    // The shrink of a claimed row while it runs.
    bool IsShrinking() const { return _shrink.isActive(); }
    static constexpr float ShrinkSeconds = 0.3f;

private:
    void buildRows();
    void placeBoxes();
    void refreshActive();
    void activeUpdate(void* sender, platform::GameEventArgs& e);
    void itemsUpdate(void* sender, platform::GameEventArgs& e);
    void shrinkAway(TaskDisplayItem& row);

    platform::GameObject* _taskItemRoot = nullptr;
    std::array<TaskTopboxItem*, 4> _boxes{};
    std::vector<TaskDisplayItem*> _TaskDisplayItems;
    MenuForm* _parent = nullptr;
    platform::Tween _shrink;
    platform::EventSubscriptions _events;
};
