/*
 * Builds, resets and raises the pooled records that report load, entity and form results. A Create
 * takes a record from ReferencePool, fills it and returns a raw pointer, which FireFrameworkEvent
 * hands to the event component, or back to the pool when there is none. Each Create assigns all
 * the data fields of its class, and the matching Clear puts the same fields back to their
 * defaults. A new field therefore has to go into both, or a reused record can carry a value from
 * an earlier report.
 */
#include "platform/framework/FrameworkEvents.h"

#include "platform/framework/EventComponent.h"
#include "platform/framework/ReferencePool.h"

namespace platform {

// Takes over the record: after this call it belongs to the event component or the pool, so the
// caller must not read, fire or release it again. A null record is ignored, and sender is passed
// on untouched.
void FireFrameworkEvent(void* sender, GameEventArgs* e)
{
    if (e == nullptr)
        return;
    // The component is looked up on each call, so an event raised before it exists or after it has
    // gone takes the else branch. Without that release nobody would hand the record back.
    if (auto* events = ComponentRegistry::Get<EventComponent>())
        events->Fire(sender, e);
    else
        ReferencePool::Release(e);
}

// The name is taken by value and moved on, so a caller that passes a temporary or moves its string
// in pays for no copy of the text.
LoadConfigSuccessEventArgs* LoadConfigSuccessEventArgs::Create(std::string configAssetName, float duration,
                                                               void* userData)
{
    auto* e = ReferencePool::Acquire<LoadConfigSuccessEventArgs>();
    e->ConfigAssetName = std::move(configAssetName);
    e->Duration = duration;
    e->UserData = userData;
    return e;
}

// Nulling UserData only drops the pointer. The record never owned what it points to, so nothing is
// freed here.
void LoadConfigSuccessEventArgs::Clear()
{
    ConfigAssetName.clear();
    Duration = 0;
    UserData = nullptr;
}

// Carries an error text where the success record has a duration. Both strings are moved from the
// by-value parameters, which must not be read after the assignments.
LoadConfigFailureEventArgs* LoadConfigFailureEventArgs::Create(std::string configAssetName,
                                                               std::string errorMessage, void* userData)
{
    auto* e = ReferencePool::Acquire<LoadConfigFailureEventArgs>();
    e->ConfigAssetName = std::move(configAssetName);
    e->ErrorMessage = std::move(errorMessage);
    e->UserData = userData;
    return e;
}

void LoadConfigFailureEventArgs::Clear()
{
    ConfigAssetName.clear();
    ErrorMessage.clear();
    UserData = nullptr;
}

// The acquired record may have served an earlier load, so the duration is written even when it is
// zero.
LoadDataTableSuccessEventArgs* LoadDataTableSuccessEventArgs::Create(std::string dataTableAssetName,
                                                                     float duration, void* userData)
{
    auto* e = ReferencePool::Acquire<LoadDataTableSuccessEventArgs>();
    e->DataTableAssetName = std::move(dataTableAssetName);
    e->Duration = duration;
    e->UserData = userData;
    return e;
}

void LoadDataTableSuccessEventArgs::Clear()
{
    DataTableAssetName.clear();
    Duration = 0;
    UserData = nullptr;
}

LoadDataTableFailureEventArgs* LoadDataTableFailureEventArgs::Create(std::string dataTableAssetName,
                                                                     std::string errorMessage, void* userData)
{
    auto* e = ReferencePool::Acquire<LoadDataTableFailureEventArgs>();
    e->DataTableAssetName = std::move(dataTableAssetName);
    e->ErrorMessage = std::move(errorMessage);
    e->UserData = userData;
    return e;
}

// Both texts are emptied, so a record waiting for reuse does not show an old error beside a new
// table name.
void LoadDataTableFailureEventArgs::Clear()
{
    DataTableAssetName.clear();
    ErrorMessage.clear();
    UserData = nullptr;
}

LoadDictionarySuccessEventArgs* LoadDictionarySuccessEventArgs::Create(std::string dictionaryAssetName,
                                                                       float duration, void* userData)
{
    auto* e = ReferencePool::Acquire<LoadDictionarySuccessEventArgs>();
    e->DictionaryAssetName = std::move(dictionaryAssetName);
    e->Duration = duration;
    e->UserData = userData;
    return e;
}

void LoadDictionarySuccessEventArgs::Clear()
{
    DictionaryAssetName.clear();
    Duration = 0;
    UserData = nullptr;
}

// userData is stored as given, null included; a listener has to check it before use.
LoadDictionaryFailureEventArgs* LoadDictionaryFailureEventArgs::Create(std::string dictionaryAssetName,
                                                                       std::string errorMessage,
                                                                       void* userData)
{
    auto* e = ReferencePool::Acquire<LoadDictionaryFailureEventArgs>();
    e->DictionaryAssetName = std::move(dictionaryAssetName);
    e->ErrorMessage = std::move(errorMessage);
    e->UserData = userData;
    return e;
}

void LoadDictionaryFailureEventArgs::Clear()
{
    DictionaryAssetName.clear();
    ErrorMessage.clear();
    UserData = nullptr;
}

// The caller receives a filled record that has not been raised yet. It must go to
// FireFrameworkEvent or back to the pool, since nothing here keeps track of it.
LoadSceneSuccessEventArgs* LoadSceneSuccessEventArgs::Create(std::string sceneAssetName, float duration,
                                                             void* userData)
{
    auto* e = ReferencePool::Acquire<LoadSceneSuccessEventArgs>();
    e->SceneAssetName = std::move(sceneAssetName);
    e->Duration = duration;
    e->UserData = userData;
    return e;
}

void LoadSceneSuccessEventArgs::Clear()
{
    SceneAssetName.clear();
    Duration = 0;
    UserData = nullptr;
}

LoadSceneFailureEventArgs* LoadSceneFailureEventArgs::Create(std::string sceneAssetName,
                                                             std::string errorMessage, void* userData)
{
    auto* e = ReferencePool::Acquire<LoadSceneFailureEventArgs>();
    e->SceneAssetName = std::move(sceneAssetName);
    e->ErrorMessage = std::move(errorMessage);
    e->UserData = userData;
    return e;
}

void LoadSceneFailureEventArgs::Clear()
{
    SceneAssetName.clear();
    ErrorMessage.clear();
    UserData = nullptr;
}

// Stores the logic component as a plain pointer, which does not keep the entity alive.
ShowEntitySuccessEventArgs* ShowEntitySuccessEventArgs::Create(int entityId, Component* entityLogic,
                                                               float duration, void* userData)
{
    auto* e = ReferencePool::Acquire<ShowEntitySuccessEventArgs>();
    e->EntityId = entityId;
    e->EntityLogic = entityLogic;
    e->Duration = duration;
    e->UserData = userData;
    return e;
}

// With EntityLogic null, LogicAs returns null, because a dynamic_cast of a null pointer gives
// null; a stale pointer left here would be cast as if it were live.
void ShowEntitySuccessEventArgs::Clear()
{
    EntityId = 0;
    EntityLogic = nullptr;
    Duration = 0;
    UserData = nullptr;
}

// This record has no component pointer, so the id, asset name and group name are what tells a
// listener which request failed.
ShowEntityFailureEventArgs* ShowEntityFailureEventArgs::Create(int entityId, std::string entityAssetName,
                                                               std::string entityGroupName,
                                                               std::string errorMessage, void* userData)
{
    auto* e = ReferencePool::Acquire<ShowEntityFailureEventArgs>();
    e->EntityId = entityId;
    e->EntityAssetName = std::move(entityAssetName);
    e->EntityGroupName = std::move(entityGroupName);
    e->ErrorMessage = std::move(errorMessage);
    e->UserData = userData;
    return e;
}

void ShowEntityFailureEventArgs::Clear()
{
    EntityId = 0;
    EntityAssetName.clear();
    EntityGroupName.clear();
    ErrorMessage.clear();
    UserData = nullptr;
}

HideEntityCompleteEventArgs*
HideEntityCompleteEventArgs::Create(int entityId, const std::string& entityAssetName, void* userData)
{
    auto* e = ReferencePool::Acquire<HideEntityCompleteEventArgs>();
    e->EntityId = entityId;
    // Copy assignment can reuse the buffer the record's string already has. Taking the name by
    // value and moving it in, as the other Create methods do, would replace that buffer.
    e->EntityAssetName = entityAssetName;
    e->UserData = userData;
    return e;
}

void HideEntityCompleteEventArgs::Clear()
{
    EntityId = 0;
    EntityAssetName.clear();
    UserData = nullptr;
}

// The serial id identifies the form by number, beside the unowned pointer to its logic component.
OpenUIFormSuccessEventArgs* OpenUIFormSuccessEventArgs::Create(int serialId, Component* uiFormLogic,
                                                               float duration, void* userData)
{
    auto* e = ReferencePool::Acquire<OpenUIFormSuccessEventArgs>();
    e->SerialId = serialId;
    e->UIFormLogic = uiFormLogic;
    e->Duration = duration;
    e->UserData = userData;
    return e;
}

// Zero and null are the values a newly constructed record starts with, so a reused record looks
// the same as a new one.
void OpenUIFormSuccessEventArgs::Clear()
{
    SerialId = 0;
    UIFormLogic = nullptr;
    Duration = 0;
    UserData = nullptr;
}

OpenUIFormFailureEventArgs* OpenUIFormFailureEventArgs::Create(int serialId, std::string uiFormAssetName,
                                                               std::string uiGroupName,
                                                               std::string errorMessage, void* userData)
{
    auto* e = ReferencePool::Acquire<OpenUIFormFailureEventArgs>();
    e->SerialId = serialId;
    e->UIFormAssetName = std::move(uiFormAssetName);
    e->UIGroupName = std::move(uiGroupName);
    e->ErrorMessage = std::move(errorMessage);
    e->UserData = userData;
    return e;
}

// The three strings are emptied one by one; the id and UserData go back to their defaults with
// them.
void OpenUIFormFailureEventArgs::Clear()
{
    SerialId = 0;
    UIFormAssetName.clear();
    UIGroupName.clear();
    ErrorMessage.clear();
    UserData = nullptr;
}

} // namespace platform
