#include "screens/MenuTaskPage.h"

#include "levels/DRTask.h"
#include "meta/KelvoraUtility.h"
#include "meta/TaskComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "screens/TaskDisplayItem.h"
#include "screens/TaskTopboxItem.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <algorithm>

void MenuTaskPage::onEnable()
{
    if (_events.Empty() && GameEntry::Task() != nullptr)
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
    placeBoxes();
    refreshActive();
    buildRows();
    auto* ev = GameEntry::Event();
    _events.Add(ev, TaskActiceUpdateEventArgs::EventId, this, &MenuTaskPage::activeUpdate);
    _events.Add(ev, TaskItemsUpdateEventArgs::EventId, this, &MenuTaskPage::itemsUpdate);
}

void MenuTaskPage::Release()
{
    // A shrink cut short must not rebuild a page that is no longer there.
    _shrink.kill();
    _events.Clear();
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

void MenuTaskPage::placeBoxes()
{
    // Each chest stands where the bar's fill reaches when its points are made.
    platform::GameObject* bar = gameObject().find("Active/Slider");
    auto* barRect = bar != nullptr ? bar->getComponent<platform::RectTransform>() : nullptr;
    const int maxActive = GameEntry::Task()->MaxActive();
    if (barRect == nullptr || maxActive <= 0)
        return;
    const float width = barRect->sizeDelta().x;
    const float left = barRect->anchoredPosition().x - width * barRect->pivot().x;
    for (TaskTopboxItem* box : _boxes)
        if (box != nullptr)
            if (auto* rt = box->gameObject().getComponent<platform::RectTransform>()) {
                const float share =
                    std::clamp(static_cast<float>(box->TargetActive()) / maxActive, 0.0f, 1.0f);
                rt->setAnchoredPosition({left + width * share, rt->anchoredPosition().y});
            }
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

void MenuTaskPage::itemsUpdate(void*, platform::GameEventArgs& e)
{
    refreshActive();
    const int claimed = static_cast<TaskItemsUpdateEventArgs&>(e).ClaimTaskId;
    TaskDisplayItem* row = nullptr;
    for (TaskDisplayItem* r : _TaskDisplayItems)
        if (claimed >= 0 && r->TaskId() == claimed)
            row = r;
    // While a claim waits for its reward screen, or its row shrinks, the rows stay where they are:
    // the claimed one leaves its place only through the shrink.
    const bool waiting = std::any_of(_TaskDisplayItems.begin(), _TaskDisplayItems.end(),
                                     [](TaskDisplayItem* r) { return r->Claiming(); });
    if (row == nullptr && (waiting || _shrink.isActive())) {
        for (TaskDisplayItem* r : _TaskDisplayItems)
            r->Refresh();
        return;
    }
    if (row == nullptr) {
        buildRows();
        return;
    }
    _shrink.complete(); // an earlier shrink ends now, its rebuild done
    // The rebuild may have replaced the rows: find the claimed one again.
    row = nullptr;
    for (TaskDisplayItem* r : _TaskDisplayItems) {
        r->Refresh();
        if (r->TaskId() == claimed)
            row = r;
    }
    if (row != nullptr)
        shrinkAway(*row);
}

void MenuTaskPage::shrinkAway(TaskDisplayItem& row)
{
    // The tween dies with the row; the rebuild gives every row its full size again.
    _shrink = platform::Engine::instance()
                  .tweens()
                  .scale(row.gameObject(), platform::Vec3{1, 0, 1}, ShrinkSeconds)
                  .onComplete([this] {
                      _shrink = {};
                      buildRows();
                  });
}
