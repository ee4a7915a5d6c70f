/*
 * Sets up the few components that local data tests need, without a scene or an application.
 * ShellComponents owns them, registers them and makes GameEntry point at them for as long as it
 * lives; EventCounter listens on its event component. Events are delivered only when a test calls
 * pumpEvents, so a test decides exactly when a load result arrives. GameEntry and the component
 * registry are shared by the process, so two ShellComponents should not be alive at the same time.
 */
#pragma once
// Small helpers for the shell tests: the event, local data, user data and
// timer components registered so GameEntry hands them out.
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkComponent.h"
#include "shell/GameEntry.h"
#include "shell/LocalDataComponent.h"
#include "shell/TimerComponent.h"
#include "shell/UserDataComponent.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <memory>
#include <string>

// Components standing alone (no scene), reachable through GameEntry for one test.
class ShellComponents
{
public:
    explicit ShellComponents(const std::filesystem::path& saveFolder)
    {
        events = std::make_unique<platform::EventComponent>();
        localData = std::make_unique<LocalDataComponent>();
        userData = std::make_unique<UserDataComponent>();
        timer = std::make_unique<TimerComponent>();
        // Set before registration and initialisation, so the components start out on the test's
        // folder.
        localData->SetSaveFolder(saveFolder.string());
        for (platform::FrameworkComponent* c : {static_cast<platform::FrameworkComponent*>(events.get()),
                                                static_cast<platform::FrameworkComponent*>(localData.get()),
                                                static_cast<platform::FrameworkComponent*>(userData.get()),
                                                static_cast<platform::FrameworkComponent*>(timer.get())})
            platform::ComponentRegistry::Register(c);
        // Must follow the registration, since GameEntry picks up components that are registered.
        GameEntry::InitBuiltinComponents();
        GameEntry::InitCustomComponents();
    }
    // Undoes the constructor: GameEntry lets go of its pointers first, then the registry. The
    // unique_ptr members free the components only after this body, so neither holds a pointer to a
    // destroyed one.
    ~ShellComponents()
    {
        GameEntry::Reset();
        for (platform::FrameworkComponent* c : {static_cast<platform::FrameworkComponent*>(events.get()),
                                                static_cast<platform::FrameworkComponent*>(localData.get()),
                                                static_cast<platform::FrameworkComponent*>(userData.get()),
                                                static_cast<platform::FrameworkComponent*>(timer.get())})
            platform::ComponentRegistry::Unregister(c);
        TimerComponent::Dispose();
    }
    // Delivers the events raised so far.
    void pumpEvents() { events->Update(); }

    std::unique_ptr<platform::EventComponent> events;
    std::unique_ptr<LocalDataComponent> localData;
    std::unique_ptr<UserDataComponent> userData;
    std::unique_ptr<TimerComponent> timer;
};

// Counts deliveries of one event id.
class EventCounter
{
public:
    EventCounter(platform::EventComponent& events, int id) : events_(events), id_(id)
    {
        events_.Subscribe(id_, platform::EventHandler::bind(this, &EventCounter::onEvent));
    }
    // An equal handler is built again from the same object and method to remove the subscription.
    // Without this the bus would keep calling a destroyed counter.
    ~EventCounter() { events_.Unsubscribe(id_, platform::EventHandler::bind(this, &EventCounter::onEvent)); }
    int count = 0;

private:
    void onEvent(void*, platform::GameEventArgs&) { ++count; }
    // A reference, so the event component has to outlive the counter; declaring the counter after
    // the ShellComponents ensures that.
    platform::EventComponent& events_;
    int id_;
};
