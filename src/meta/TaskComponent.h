#pragma once
// The daily tasks and the activity boxes above them: each counts one kind of achievement toward
// its target and, once complete, can be claimed once for its rewards. Progress and the activity
// points return to zero at local midnight, while the game runs and at the first start of a day.
// A day is reset only once: a clock moved forward and back again does not reset it a second time.
#include "meta/TaskAchieveType.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/FrameworkComponent.h"
#include "shell/SharedTypes.h"
#include "shell/UserData.h"

#include <map>
#include <string>
#include <vector>

class DRTask;

class TaskComponent : public platform::FrameworkComponent
{
public:
    static constexpr int DailyTaskType = 1;
    static constexpr int ActivityBoxType = 2;
    // The local data entry that remembers the latest day whose tasks were reset.
    static constexpr const char* TaskDayEntry = "TaskDay";

    // Start-up, after the areas: the table, the saved progress (or a reset on a new day), one
    // login, then the per-second and midnight events.
    void InitTaskData();
    void Shutdown() override;

    // Reports an achievement: every unclaimed task of that kind advances by num.
    void AchieveTarget(TaskAchieveType taskAchieveType, int num);
    ItemState GetTaskItemState(int taskId) const;
    int GetTaskAchieveCount(int taskId) const;
    bool HasItemCanGetAward() const;
    int MaxActive() const { return _maxActive; }
    int CurActive() const;
    // Claims a complete task: its rewards through the reward screen. False (and nothing granted)
    // for a task that is not complete or already claimed.
    bool TaskItemGetAward(int taskId);
    // The activity boxes, in file order.
    std::vector<const DRTask*> GetAllTopTasks() const;
    // The daily list: list tasks but the advert one, in file order, with the advert task second.
    std::vector<const DRTask*> GetAllScrollTasks() const;
    const DRTask* GetTask(int taskId) const;
    // Time left until the daily reset, "hh:mm:ss", as last announced.
    const std::string& LastTime() const { return _lastTime; }

private:
    void resetAllTaskSaveData();
    void initTaskItemState();
    void writeBack();
    bool resetIfNewDay();
    double readTaskDay() const;
    void writeTaskDay(double midnightSeconds);
    void refreshPerSecond(void* sender, platform::GameEventArgs& e);
    void onCrossDay(void* sender, platform::GameEventArgs& e);
    void fire(platform::GameEventArgs* e);

    int _maxActive = 0;
    std::vector<const DRTask*> _order;
    std::map<int, const DRTask*> _tasks;
    std::map<int, TaskSaveData> _progress;
    std::map<int, ItemState> _states;
    std::map<TaskAchieveType, std::vector<int>> _tasksByKind;
    std::string _lastTime;
    bool _listening = false;
};
