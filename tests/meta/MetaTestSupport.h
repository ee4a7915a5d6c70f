/*
 * Builds the economy's components without the rest of the game, so that a test can drive them
 * directly and read the saved record. The constructor parses the tables, registers the components
 * and connects GameEntry; Init() then loads the record, and pump() delivers what the components
 * have raised. The registry and GameEntry are shared by the whole process, so one MetaComponents
 * has to be destroyed before the next is made, which is also how a restart is played.
 * MetaEventCounter watches an event along the way.
 */
#pragma once
// The economy components standing alone (no scene, no screens) over the shipped tables and a save
// folder, with a clock the test moves by hand.
#include "levels/DataTableExtension.h"
#include "meta/AwardComponent.h"
#include "meta/DailyRewardsComponent.h"
#include "meta/ItemsComponent.h"
#include "meta/LifeComponent.h"
#include "meta/TaskComponent.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkComponent.h"
#include "shell/GameEntry.h"
#include "shell/LocalDataComponent.h"
#include "shell/TimeUtility.h"
#include "shell/TimerComponent.h"
#include "shell/UserDataComponent.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The bytes are taken over unchanged. A missing file gives an empty string and no error here; it
// is the caller's parse that has to notice.
inline std::string readShippedTable(const std::string& name)
{
    std::ifstream in(std::string(MARBLE_SOURCE_ASSETS) + "/GameMain/DataTables/" + name + ".txt",
                     std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One boot of the economy over a save folder; a second MetaComponents on the same folder is a
// restart. Init() runs the start-up steps in the preload's order.
class MetaComponents
{
public:
    explicit MetaComponents(const std::filesystem::path& saveFolder)
    {
        localData->SetSaveFolder(saveFolder.string());
        for (const char* name : {"Items", "Task", "Pay", "Area", "Skills", "Resurrection"}) {
            std::string error;
            EXPECT_NE(DataTableExtension::ParseDataTable(*tables, name, readShippedTable(name), &error),
                      nullptr)
                << name << ": " << error;
        }
        // GameEntry is initialised only after all components are registered and the tables are
        // filled.
        for (platform::FrameworkComponent* c : all())
            platform::ComponentRegistry::Register(c);
        GameEntry::InitBuiltinComponents();
        GameEntry::InitCustomComponents();
    }
    ~MetaComponents()
    {
        // All components shut down while the others still exist and GameEntry still reaches them.
        // The objects themselves are freed after this body, when nothing global points at them any
        // more.
        for (platform::FrameworkComponent* c : all())
            c->Shutdown();
        GameEntry::Reset();
        for (platform::FrameworkComponent* c : all())
            platform::ComponentRegistry::Unregister(c);
        TimerComponent::Dispose();
    }
    MetaComponents(const MetaComponents&) = delete;
    MetaComponents& operator=(const MetaComponents&) = delete;

    // Loads the record and runs the economy's start-up steps.
    void Init(bool withTasks = true)
    {
        userData->LoadUserData();
        // Events raised by loading reach their subscribers before the items are set up. Lives are
        // counted as an item, so InitLife has to follow InitItems.
        pump();
        items->InitItems();
        life->InitLife();
        if (withTasks)
            task->InitTaskData();
    }
    // Delivers the events raised so far (twice: a delivery may raise more).
    void pump()
    {
        // An event raised during the second round waits for the next pump().
        events->Update();
        events->Update();
    }
    const UserData& record() const { return userData->Data(); }

    // Members are freed in reverse order, so the event component, declared first, outlives the
    // others.
    std::unique_ptr<platform::EventComponent> events = std::make_unique<platform::EventComponent>();
    std::unique_ptr<platform::DataTableComponent> tables = std::make_unique<platform::DataTableComponent>();
    std::unique_ptr<LocalDataComponent> localData = std::make_unique<LocalDataComponent>();
    std::unique_ptr<UserDataComponent> userData = std::make_unique<UserDataComponent>();
    std::unique_ptr<TimerComponent> timer = std::make_unique<TimerComponent>();
    std::unique_ptr<ItemsComponent> items = std::make_unique<ItemsComponent>();
    std::unique_ptr<LifeComponent> life = std::make_unique<LifeComponent>();
    std::unique_ptr<TaskComponent> task = std::make_unique<TaskComponent>();
    std::unique_ptr<AwardComponent> award = std::make_unique<AwardComponent>();
    std::unique_ptr<DailyRewardsComponent> daily = std::make_unique<DailyRewardsComponent>();

private:
    // Registering, shutdown and unregistering all go through this list; a component added as a
    // member has to be added here as well.
    std::vector<platform::FrameworkComponent*> all() const
    {
        return {events.get(), tables.get(), localData.get(), userData.get(), timer.get(),
                items.get(),  life.get(),   task.get(),      award.get(),    daily.get()};
    }
};

// Counts deliveries of one event id.
class MetaEventCounter
{
public:
    // Subscribes for as long as the object lives, so it must be destroyed before the event
    // component it refers to. The destructor removes the handler by binding the same object and
    // method again. The count moves on delivery, so read it after a pump().
    MetaEventCounter(platform::EventComponent& events, int id) : events_(events), id_(id)
    {
        events_.Subscribe(id_, platform::EventHandler::bind(this, &MetaEventCounter::onEvent));
    }
    ~MetaEventCounter()
    {
        events_.Unsubscribe(id_, platform::EventHandler::bind(this, &MetaEventCounter::onEvent));
    }
    int count = 0;

private:
    void onEvent(void*, platform::GameEventArgs&) { ++count; }
    platform::EventComponent& events_;
    int id_;
};
