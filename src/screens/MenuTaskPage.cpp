#include "screens/MenuTaskPage.h"

#include "levels/DRTask.h"
#include "meta/KelvoraUtility.h"
#include "meta/TaskComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/Template.h"
#include "platform/ui/Slider.h"
#include "screens/TaskDisplayItem.h"
#include "screens/TaskTopboxItem.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <algorithm>

void MenuTaskPage::onEnable()
{
    if (!_subscribed && GameEntry::Task() != nullptr)
        InitTaskPage(nullptr);
}

void MenuTaskPage::InitTaskPage(MenuForm* menu)
{
    Release();
    _parent = menu;
    _taskItemRoot = gameObject().find("List/Viewport/Rows");
    const auto tops = GameEntry::Task()->GetAllTopTasks();
    for (int i = 0; i < 4; ++i) {
        platform::GameObject* go = gameObject().find("Active/Box" + std::to_string(i));
        _boxes[static_cast<std::size_t>(i)] = go != nullptr ? go->getComponent<TaskTopboxItem>() : nullptr;
        if (tops.size() >= 4 && _boxes[static_cast<std::size_t>(i)] != nullptr) {
            const DRTask& t = *tops[static_cast<std::size_t>(i)];
            _boxes[static_cast<std::size_t>(i)]->SetTaskTreasureBox(
                t.Taskid(), t.N1(), KelvoraUtility::ConvertTaskToAwardData(t));
        }
    }
    refreshActive();
    buildRows();
    if (auto* ev = GameEntry::Event()) {
        ev->Subscribe(TaskActiceUpdateEventArgs::EventId, this, &MenuTaskPage::activeUpdate);
        ev->Subscribe(TaskItemsUpdateEventArgs::EventId, this, &MenuTaskPage::itemsUpdate);
        _subscribed = true;
    }
}

void MenuTaskPage::Release()
{
    if (_subscribed)
        if (auto* ev = GameEntry::Event()) {
            ev->Unsubscribe(TaskActiceUpdateEventArgs::EventId, this, &MenuTaskPage::activeUpdate);
            ev->Unsubscribe(TaskItemsUpdateEventArgs::EventId, this, &MenuTaskPage::itemsUpdate);
        }
    _subscribed = false;
    for (TaskTopboxItem* box : _boxes)
        if (box != nullptr)
            box->Release();
    for (TaskDisplayItem* row : _TaskDisplayItems)
        row->Release();
}

TaskDisplayItem* MenuTaskPage::Row(int taskId) const
{
    for (TaskDisplayItem* row : _TaskDisplayItems)
        if (row->TaskId() == taskId)
            return row;
    return nullptr;
}

void MenuTaskPage::refreshActive()
{
    if (platform::GameObject* go = gameObject().find("Active/Slider"))
        if (auto* slider = go->getComponent<platform::Slider>()) {
            slider->setRange(0, static_cast<float>(std::max(1, GameEntry::Task()->MaxActive())));
            slider->SetValueWithoutNotify(static_cast<float>(GameEntry::Task()->CurActive()));
        }
}

void MenuTaskPage::buildRows()
{
    // The old rows are released and gone before the new ones come.
    for (TaskDisplayItem* row : _TaskDisplayItems)
        row->Release();
    _TaskDisplayItems.clear();
    if (_taskItemRoot == nullptr)
        return;
    auto& scene = gameObject().scene();
    const std::vector<platform::GameObject*> old = _taskItemRoot->children();
    for (platform::GameObject* go : old)
        scene.destroy(*go);
    std::string json, error;
    if (!GameEntry::Resource()->ReadText(RowAsset, json, &error)) {
        platform::logLine("MenuTaskPage: no task row: " + error);
        return;
    }
    auto tpl = platform::TemplateCache::GetOrParse(RowAsset, json, error);
    for (const DRTask* task : GameEntry::Task()->GetAllScrollTasks()) {
        platform::GameObject* go = tpl ? tpl->Instantiate(scene, _taskItemRoot, error) : nullptr;
        TaskDisplayItem* row = go != nullptr ? go->getComponent<TaskDisplayItem>() : nullptr;
        if (row == nullptr) {
            platform::logLine("MenuTaskPage: task row not made: " + error);
            return;
        }
        row->InitData(*task, _parent);
        _TaskDisplayItems.push_back(row);
    }
    // Claimed tasks go to the end, keeping their order.
    std::stable_partition(_TaskDisplayItems.begin(), _TaskDisplayItems.end(),
                          [](TaskDisplayItem* r) { return r->CurState() != ItemState::Claimed; });
    for (TaskDisplayItem* row : _TaskDisplayItems) {
        // Taken off and put back: each goes last, so the children follow the list.
        row->gameObject().setParent(nullptr);
        row->gameObject().setParent(_taskItemRoot);
    }
}

void MenuTaskPage::activeUpdate(void*, platform::GameEventArgs&)
{
    refreshActive();
}

void MenuTaskPage::itemsUpdate(void*, platform::GameEventArgs&)
{
    buildRows();
    refreshActive();
}
