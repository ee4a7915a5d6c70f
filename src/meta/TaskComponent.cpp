/*
 * Counts achievements toward the tasks of the Task table and pays out finished ones. InitTaskData
 * must run first: it indexes the rows by id and by kind, then loads or resets the day's progress.
 * AchieveTarget raises the counts, initTaskItemState derives a state from them, and
 * TaskItemGetAward turns a Complete state into a claim with rewards. Progress is what gets saved,
 * while states live in memory only and are rebuilt at start-up and after a midnight reset.
 */
#include "meta/TaskComponent.h"

#include "platform/framework/NumberText.h"

#include "levels/DRTask.h"
#include "meta/AwardComponent.h"
#include "meta/ItemsComponent.h"
#include "meta/KelvoraUtility.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ReferencePool.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/LocalDataComponent.h"
#include "shell/TimeUtility.h"
#include "shell/TimerComponent.h"
#include "shell/UserDataComponent.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

void TaskComponent::InitTaskData()
{
    _maxActive = 0;
    _order.clear();
    _tasks.clear();
    _tasksByKind.clear();
    if (auto* table = GameEntry::DataTable()->GetDataTable<DRTask>())
        for (const DRTask* row : table->GetAllDataRows()) {
            _order.push_back(row);
            _tasks[row->Taskid()] = row;
            // Ends as the largest target among the activity boxes: targets of 20, 60 and 100 give
            // 100.
            if (row->Type() == ActivityBoxType && row->N1() > _maxActive)
                _maxActive = row->N1();
            _tasksByKind[static_cast<TaskAchieveType>(row->Tasktype())].push_back(row->Taskid());
        }

    // The entry has to be loaded before resetIfNewDay reads the stored day from it.
    if (auto* localData = GameEntry::LocalData())
        localData->LoadLocaldata(TaskDayEntry, "");
    // A reset has already filled _progress with zeros, so the saved progress is read only when the
    // day has not changed.
    if (!resetIfNewDay()) {
        _progress.clear();
        if (auto* userData = GameEntry::UserData())
            for (const TaskSaveData& saved : userData->GetAllTaskSaveDatas())
                if (_tasks.count(saved.TaskId) > 0)
                    _progress[saved.TaskId] = saved;
        // A task added to the table since the day's progress was saved starts from nothing.
        for (auto& [id, row] : _tasks)
            if (_progress.count(id) == 0)
                _progress[id] = TaskSaveData{id, 0, false};
        for (auto& [id, p] : _progress)
            p.Count = std::max(0, p.Count);
    }
    // The login is counted before the states are built, so a task it completes shows as Complete
    // straight away.
    AchieveTarget(TaskAchieveType::LoginGame, 1);
    initTaskItemState();

    auto* events = GameEntry::Event();
    if (!_listening && events != nullptr) {
        events->Subscribe(UpdatePerSecondEventArgs::EventId, this, &TaskComponent::refreshPerSecond);
        events->Subscribe(CrossDayEventArgs::EventId, this, &TaskComponent::onCrossDay);
        _listening = true;
    }
}

void TaskComponent::Shutdown()
{
    if (auto* events = GameEntry::Event(); _listening && events != nullptr) {
        events->Unsubscribe(UpdatePerSecondEventArgs::EventId, this, &TaskComponent::refreshPerSecond);
        events->Unsubscribe(CrossDayEventArgs::EventId, this, &TaskComponent::onCrossDay);
    }
    _listening = false;
}

// Returns the midnight, in seconds, of the last day that was reset. With nothing to go by it
// returns 0 or -1, which lies before any present day and so leads to a reset.
double TaskComponent::readTaskDay() const
{
    auto* localData = GameEntry::LocalData();
    if (localData == nullptr)
        return 0;
    std::string text = localData->GetString(TaskDayEntry);
    // A stored infinity would block every later reset and a NaN would cause one at each check, so
    // both are treated as no entry.
    if (const auto v = platform::ParseDoubleText(text); v && std::isfinite(*v))
        return *v;
    // No entry yet (an older record): the day of the last time the game ran.
    auto* userData = GameEntry::UserData();
    if (userData == nullptr || userData->Data().LastInGameTime <= 0)
        return -1;
    return TimeUtility::GetTotalSeconds(TimeUtility::LocalMidnight(userData->GetLastInGameTime()));
}

void TaskComponent::writeTaskDay(double midnightSeconds)
{
    auto* localData = GameEntry::LocalData();
    if (localData == nullptr)
        return;
    char buf[64];
    // Seventeen significant digits bring a double back exactly, so the same day compares equal
    // when it is read again.
    std::snprintf(buf, sizeof buf, "%.17g", midnightSeconds);
    localData->SetString(TaskDayEntry, buf);
    localData->Save(TaskDayEntry);
}

bool TaskComponent::resetIfNewDay()
{
    const double today = TimeUtility::GetTotalSeconds(TimeUtility::TodayMidnight());
    const double resetDay = readTaskDay();
    // Only a day later than every day already reset: a clock set back to an earlier day keeps
    // that progress (and its claims) instead of starting the day afresh.
    if (today <= resetDay + 1)
        return false;
    // The progress is cleared before the day is noted: a stop in between repeats the reset at the
    // next start, whereas the other order would carry yesterday's claims into today.
    resetAllTaskSaveData();
    writeTaskDay(today);
    return true;
}

void TaskComponent::resetAllTaskSaveData()
{
    _progress.clear();
    for (auto& [id, row] : _tasks)
        _progress[id] = TaskSaveData{id, 0, false};
    // The activity points belong to the day like the counts, so they go back together.
    if (auto* items = GameEntry::Items())
        items->ResetItemData(ItemType::Active);
    writeBack();
}

void TaskComponent::writeBack()
{
    auto* userData = GameEntry::UserData();
    if (userData == nullptr)
        return;
    std::vector<TaskSaveData> list;
    list.reserve(_progress.size());
    // Walks the rows rather than the map, so the list is saved in table order.
    for (const DRTask* row : _order)
        if (auto it = _progress.find(row->Taskid()); it != _progress.end())
            list.push_back(it->second);
    userData->SetTaskSaveDatas(std::move(list));
    userData->SaveUserData();
}

void TaskComponent::initTaskItemState()
{
    _states.clear();
    for (auto& [id, p] : _progress) {
        // The claim is tested first, because a claimed task has usually reached its target and
        // would otherwise show as Complete again. With a target of 3, a count of 2 is NotComplete
        // and 3 is Complete.
        if (p.HasGetAward)
            _states[id] = ItemState::Claimed;
        else if (p.Count < _tasks.at(id)->N1())
            _states[id] = ItemState::NotComplete;
        else
            _states[id] = ItemState::Complete;
    }
}

// Unclaimed tasks of the kind all advance together, then one save and one event follow. A num of 0
// or a kind without tasks does neither.
void TaskComponent::AchieveTarget(TaskAchieveType taskAchieveType, int num)
{
    auto kind = _tasksByKind.find(taskAchieveType);
    if (num == 0 || kind == _tasksByKind.end())
        return;
    bool changed = false;
    for (int id : kind->second) {
        auto p = _progress.find(id);
        if (p == _progress.end() || p->second.HasGetAward)
            continue;
        // Added in 64 bits so that a large num cannot overflow, then held between 0 and MaxCount;
        // a negative num lowers the count to 0 at most.
        const std::int64_t count = std::clamp<std::int64_t>(static_cast<std::int64_t>(p->second.Count) + num,
                                                            0, ItemsComponent::MaxCount);
        p->second.Count = static_cast<int>(count);
        // The count may pass the target: 4 plus 2 with a target of 5 is stored as 6 and is
        // Complete.
        if (p->second.Count >= _tasks.at(id)->N1())
            _states[id] = ItemState::Complete;
        else if (_states[id] == ItemState::None)
            _states[id] = ItemState::NotComplete;
        changed = true;
    }
    if (!changed)
        return;
    writeBack();
    // -1 names no single task; a claim sends its own task id instead.
    fire(TaskItemsUpdateEventArgs::Create(-1));
}

// An unknown id gives None, which is why TaskItemGetAward refuses it.
ItemState TaskComponent::GetTaskItemState(int taskId) const
{
    auto it = _states.find(taskId);
    return it == _states.end() ? ItemState::None : it->second;
}

int TaskComponent::GetTaskAchieveCount(int taskId) const
{
    auto it = _progress.find(taskId);
    return it == _progress.end() ? 0 : it->second.Count;
}

bool TaskComponent::HasItemCanGetAward() const
{
    return std::any_of(_states.begin(), _states.end(),
                       [](const auto& s) { return s.second == ItemState::Complete; });
}

int TaskComponent::CurActive() const
{
    auto* items = GameEntry::Items();
    return items != nullptr ? items->GetItemNum(ItemType::Active) : 0;
}

const DRTask* TaskComponent::GetTask(int taskId) const
{
    auto it = _tasks.find(taskId);
    return it == _tasks.end() ? nullptr : it->second;
}

bool TaskComponent::TaskItemGetAward(int taskId)
{
    const DRTask* row = GetTask(taskId);
    if (row == nullptr || GetTaskItemState(taskId) != ItemState::Complete)
        return false;
    auto* userData = GameEntry::UserData();
    // The claim and its rewards reach the file in one write: a stop in between neither loses
    // the rewards nor lets the task be claimed again.
    if (userData != nullptr)
        userData->BeginSaveBatch();
    // Marked as claimed before the rewards are given, so a second claim or an AchieveTarget call
    // made meanwhile passes this task by.
    _states[taskId] = ItemState::Claimed;
    _progress[taskId].HasGetAward = true;
    writeBack();
    // Ids 1201 to 1204 map to box values 1 to 4, so 1201 opens Task0 and 1204 opens Task3; other
    // ids open no box.
    const TreasureBoxType box =
        taskId > 1200 && taskId <= 1204 ? static_cast<TreasureBoxType>(taskId - 1200) : TreasureBoxType::None;
    if (auto* award = GameEntry::Award())
        award->GetAward(
            KelvoraUtility::ConvertTaskToAwardData(*row),
            [this, taskId] { fire(TaskItemsUpdateEventArgs::Create(taskId)); }, box, "");
    if (userData != nullptr) {
        userData->SetInGameTime();
        userData->SaveUserData();
        userData->EndSaveBatch();
    }
    return true;
}

std::vector<const DRTask*> TaskComponent::GetAllTopTasks() const
{
    std::vector<const DRTask*> list;
    for (const DRTask* row : _order)
        if (row->Type() == ActivityBoxType)
            list.push_back(row);
    return list;
}

std::vector<const DRTask*> TaskComponent::GetAllScrollTasks() const
{
    std::vector<const DRTask*> list;
    const DRTask* advert = nullptr;
    for (const DRTask* row : _order) {
        // Tested before Type, so the advert task is picked out whatever its Type is; of several
        // such rows the last one is used.
        if (static_cast<TaskAchieveType>(row->Tasktype()) == TaskAchieveType::WatchAds)
            advert = row;
        else if (row->Type() == DailyTaskType)
            list.push_back(row);
    }
    if (advert != nullptr)
        list.insert(list.begin() + std::min<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(list.size())),
                    advert);
    return list;
}

void TaskComponent::refreshPerSecond(void*, platform::GameEventArgs&)
{
    // Without the timer component, the countdown runs to the next local midnight.
    DateTime next = GameEntry::Timer() != nullptr ? GameEntry::Timer()->GetDayRefreshTime()
                                                  : TimeUtility::NextLocalMidnight(TimeUtility::Now());
    _lastTime = TimeUtility::FormatHhMmSs(std::chrono::duration<double>(next - TimeUtility::Now()).count());
    fire(TaskLastTimeUpdateEventArgs::Create(_lastTime));
}

void TaskComponent::onCrossDay(void*, platform::GameEventArgs&)
{
    if (!resetIfNewDay())
        return;
    AchieveTarget(TaskAchieveType::LoginGame, 1);
    // Replaces yesterday's states, Claimed ones included, before the update events below go out.
    initTaskItemState();
    fire(TaskActiceUpdateEventArgs::Create());
    fire(TaskItemsUpdateEventArgs::Create(-1));
}

// Takes over the event: without an event component to pass it to, it goes back to the pool here
// instead of leaking.
void TaskComponent::fire(platform::GameEventArgs* e)
{
    if (auto* events = GameEntry::Event())
        events->Fire(this, e);
    else
        platform::ReferencePool::Release(e);
}
