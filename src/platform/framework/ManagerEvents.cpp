/*
 * Builds event records for the entity and form managers and passes them on for firing. The make
 * functions share the managers' wide argument lists, and each forwards just the values its
 * record's Create takes. The result goes to one of the two fire functions, which accept nullptr as
 * "nothing to report". A manager's own sink, when set, takes the place of the framework's event
 * route.
 */
#include "platform/framework/ManagerEvents.h"

#include "platform/framework/EntityLogic.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/UIFormLogic.h"

namespace platform {

// The logic type, asset and group names are dropped; the record carries the entity itself.
GameEventArgs* makeShowEntitySuccess(int entityId, EntityLogic* entity, const std::string&,
                                     const std::string&, const std::string&, float duration, void* userData)
{
    return ShowEntitySuccessEventArgs::Create(entityId, entity, duration, userData);
}

// There is no entity to hand over on failure, so the asset and group names go into the record to
// identify the request.
GameEventArgs* makeShowEntityFailure(int entityId, const std::string&, const std::string& assetName,
                                     const std::string& groupName, const std::string& errorMessage,
                                     void* userData)
{
    return ShowEntityFailureEventArgs::Create(entityId, assetName, groupName, errorMessage, userData);
}

GameEventArgs* makeHideEntityComplete(int entityId, const std::string& assetName, const std::string&,
                                      void* userData)
{
    return HideEntityCompleteEventArgs::Create(entityId, assetName, userData);
}

GameEventArgs* makeOpenUIFormSuccess(int serialId, UIFormLogic* form, const std::string&, const std::string&,
                                     float duration, void* userData)
{
    return OpenUIFormSuccessEventArgs::Create(serialId, form, duration, userData);
}

// The unnamed bool is pauseCoveredUIForm, which the record does not carry.
GameEventArgs* makeOpenUIFormFailure(int serialId, const std::string& assetName, const std::string& groupName,
                                     bool, const std::string& errorMessage, void* userData)
{
    return OpenUIFormFailureEventArgs::Create(serialId, assetName, groupName, errorMessage, userData);
}

GameEventArgs* makeCloseUIFormComplete(int, const std::string&, const std::string&, void*)
{
    return nullptr; // no listener needs a close report yet
}

void fireFrameworkEvent(void* sender, GameEventArgs* e)
{
    // makeCloseUIFormComplete returns nullptr, so a record can't be assumed here.
    if (e != nullptr)
        FireFrameworkEvent(sender, e);
}

void fireManagerEvent(const std::function<void(void* sender, GameEventArgs* e)>& sink, void* sender,
                      GameEventArgs* e)
{
    // Tested before the sink is chosen, so a sink is never called with a null record.
    if (e == nullptr)
        return;
    // Calling an empty std::function throws, so an unset sink must take the other branch.
    if (sink)
        sink(sender, e);
    else
        FireFrameworkEvent(sender, e);
}

} // namespace platform
