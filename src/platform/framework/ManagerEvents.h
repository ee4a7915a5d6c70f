#pragma once
// The events the entity and form managers raise, made in one place so the managers need not know
// the records' layout. Each returns a record from the reference pool, to be fired deferred.
#include <functional>
#include <string>

namespace platform {

class GameEventArgs;
class EntityLogic;
class UIFormLogic;

GameEventArgs* makeShowEntitySuccess(int entityId, EntityLogic* entity, const std::string& logicTypeName,
                                     const std::string& assetName, const std::string& groupName,
                                     float duration, void* userData);
GameEventArgs* makeShowEntityFailure(int entityId, const std::string& logicTypeName,
                                     const std::string& assetName, const std::string& groupName,
                                     const std::string& errorMessage, void* userData);
GameEventArgs* makeHideEntityComplete(int entityId, const std::string& assetName,
                                      const std::string& groupName, void* userData);
GameEventArgs* makeOpenUIFormSuccess(int serialId, UIFormLogic* form, const std::string& assetName,
                                     const std::string& groupName, float duration, void* userData);
GameEventArgs* makeOpenUIFormFailure(int serialId, const std::string& assetName, const std::string& groupName,
                                     bool pauseCoveredUIForm, const std::string& errorMessage,
                                     void* userData);
GameEventArgs* makeCloseUIFormComplete(int serialId, const std::string& assetName,
                                       const std::string& groupName, void* userData);
// Fires through the event module (deferred); without one the record is released unseen.
void fireFrameworkEvent(void* sender, GameEventArgs* e);
// Fires through `sink` when the manager was given one, else as fireFrameworkEvent; nullptr is ignored.
void fireManagerEvent(const std::function<void(void* sender, GameEventArgs* e)>& sink, void* sender,
                      GameEventArgs* e);

} // namespace platform
