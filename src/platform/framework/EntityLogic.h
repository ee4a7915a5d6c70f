#pragma once
// The logic of an entity: a component on the root of the entity's instance, created once per
// instance and kept while the instance is pooled. The entity manager calls the steps:
//   OnInit once per instance (with the user data of the show that created it),
//   OnShow each show, OnUpdate each frame while shown, OnHide and OnRecycle on each hide,
//   OnAttached / OnDetached on a parent, OnAttachTo / OnDetachFrom on a child.
// The base steps keep the object's active state in line (shown = active) and move an attached
// child under its parent's object.
#include "platform/engine/GameObject.h"

#include <string>
#include <string_view>

namespace platform {

class EntityComponent;
class EntityGroup;

class EntityLogic : public Component
{
public:
    int Id() const { return id_; }
    const std::string& EntityAssetName() const { return assetName_; }
    EntityGroup* Group() const { return group_; }
    // Shown and not hidden since.
    bool Available() const { return available_; }
    bool Visible() const { return available_ && gameObject().activeSelf(); }
    void SetVisible(bool on);
    const std::string& Name() const { return gameObject().name(); }
    void SetName(std::string_view name) { gameObject().setName(name); }
    Transform& CachedTransform() const { return gameObject().transform(); }
    // The name the logic was created under (registry name or type name).
    const std::string& LogicTypeName() const { return logicTypeName_; }

    // Made for an instance built ahead (EntityComponent::PrebuildInstances), before any show:
    // what a first show would make that needs no data may be made here. OnInit still comes first
    // at the show.
    virtual void OnPrebuild() {}
    virtual void OnInit(void* userData);
    virtual void OnShow(void* userData);
    virtual void OnHide(bool isShutdown, void* userData);
    virtual void OnRecycle();
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
    virtual void OnAttached(EntityLogic& childEntity, Transform& parentTransform, void* userData);
    virtual void OnDetached(EntityLogic& childEntity, void* userData);
    virtual void OnAttachTo(EntityLogic& parentEntity, Transform& parentTransform, void* userData);
    virtual void OnDetachFrom(EntityLogic& parentEntity, void* userData);

    void onDestroy() override;

private:
    friend class EntityComponent;
    EntityComponent* manager_ = nullptr;
    int id_ = 0;
    std::string assetName_;
    std::string logicTypeName_;
    EntityGroup* group_ = nullptr;
    GameObject* groupRoot_ = nullptr;
    bool available_ = false;
};

} // namespace platform
