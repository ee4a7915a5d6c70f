/*
 * Connects the local data store to the event bus: both constructors go through install, which
 * gives the store its helper and two handlers, and those handlers turn a finished load into a
 * success or failure event.
 */
#include "shell/LocalDataComponent.h"

#include "platform/engine/Log.h"
#include "platform/framework/EventComponent.h"
#include "shell/DefaultLocalDataHelper.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

LocalDataComponent::LocalDataComponent()
{
    install(std::make_unique<DefaultLocalDataHelper>());
}

LocalDataComponent::LocalDataComponent(std::unique_ptr<ILocalDataHelper> helper)
{
    install(std::move(helper));
}

void LocalDataComponent::install(std::unique_ptr<ILocalDataHelper> helper)
{
    m_Manager.SetLocalDataHelper(std::move(helper));
    // The handlers capture this, so the component must stay at its address while the store can
    // still call them.
    m_Manager.SetLoadSuccessHandler([this](const std::string& name) { onLoadSuccess(name); });
    m_Manager.SetLoadFailureHandler([this](const std::string& name) { onLoadFailure(name); });
}

void LocalDataComponent::onLoadSuccess(const std::string& localDataName)
{
    if (auto* events = GameEntry::Event())
        events->Fire(this, LoadLocalDataSuccessEventArgs::Create(localDataName));
    else
        platform::logLine("local data: no event bus for the load of '" + localDataName + "'");
}

void LocalDataComponent::onLoadFailure(const std::string& localDataName)
{
    if (auto* events = GameEntry::Event())
        events->Fire(this, LoadLocalDataFailedEventArgs::Create(localDataName));
}
