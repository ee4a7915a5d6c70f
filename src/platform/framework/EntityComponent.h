#pragma once
// The entity manager (module `Entity`): entities in named groups whose instances are pooled.
//
// ShowEntity asks for the entity's template (through the template source, a later frame), builds an
// instance under the group's root, adds the logic, runs OnInit and OnShow and raises
// ShowEntitySuccessEventArgs (ShowEntityFailureEventArgs with the reason when the template cannot be
// loaded or built). A hidden instance is parked inactive and taken by the next show of the same asset
// in the same group, which then needs no load; every show still completes on a later frame (the
// entity counts as loading until then), so callers see one behaviour. Ids are chosen by the caller
// and must be unused.
// Misuse (an id in use, an unknown group, hiding an unknown id) throws GameFrameworkException.
#include "platform/engine/GameObject.h"
#include "platform/framework/EntityLogic.h"
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/InstancePool.h"
#include "platform/framework/TemplateLoader.h"
#include "platform/framework/TemplateRegistry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace platform {

class Template;
class TemplateSource;
class GameEventArgs;

// How a logic is made, and the name that tells whether a pooled instance's logic can be kept.
struct EntityLogicType
{
    std::string name;
    TemplateRegistry::LogicFactory create;

    template <class T> static EntityLogicType Of()
    {
        return {typeid(T).name(), [](GameObject& go) -> Component& { return go.addComponent<T>(); }};
    }
};

class EntityGroup
{
public:
    const std::string& Name() const { return name_; }
    int EntityCount() const { return static_cast<int>(entities_.size()); }
    // Instances the pool holds: shown ones and parked ones.
    int InstanceCount() const { return pool_.Count(); }
    int UnusedInstanceCount() const { return pool_.UnusedCount(); }
    float InstanceAutoReleaseInterval() const { return pool_.AutoReleaseInterval(); }
    void SetInstanceAutoReleaseInterval(float s) { pool_.SetAutoReleaseInterval(s); }
    int InstanceCapacity() const { return pool_.Capacity(); }
    void SetInstanceCapacity(int c) { pool_.SetCapacity(c); }
    float InstanceExpireTime() const { return pool_.ExpireTime(); }
    void SetInstanceExpireTime(float s) { pool_.SetExpireTime(s); }
    int InstancePriority() const { return priority_; }
    void SetInstancePriority(int p) { priority_ = p; }
    bool HasEntity(int entityId) const;
    bool HasEntity(const std::string& assetName) const;
    // Shown entities in the order they were shown.
    const std::vector<int>& EntityIds() const { return entities_; }
    GameObject& Root() const { return *root_; }
    // Instances built ahead that no show has taken yet (EntityComponent::PrebuildInstances).
    int StandInCount() const { return static_cast<int>(standIns_.size()); }

private:
    friend class EntityComponent;
    struct StandIn
    {
        std::string assetName;
        ObjectRef object;
        bool activate = true; // the template's root is active once built
    };
    // A stand-in of the asset that still exists, no longer waiting; false when there is none.
    bool takeStandIn(const Scene& scene, const std::string& assetName, StandIn& out);
    int standInCountOf(const std::string& assetName) const;

    std::vector<StandIn> standIns_;
    std::string name_;
    int priority_ = 0;
    GameObject* root_ = nullptr;
    std::vector<int> entities_;
    InstancePool pool_;
    const class EntityComponent* owner_ = nullptr;
};

class EntityComponent : public FrameworkComponent
{
public:
    EntityComponent();
    ~EntityComponent() override;

    // ---- groups ----
    // False (and nothing changes) when the name is taken.
    bool AddEntityGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                        float instanceExpireTime, int priority);
    bool HasEntityGroup(const std::string& name) const;
    EntityGroup* GetEntityGroup(std::string_view name) const;
    std::vector<EntityGroup*> GetAllEntityGroups() const;
    int EntityGroupCount() const { return static_cast<int>(groups_.size()); }

    // ---- entities ----
    int EntityCount() const { return static_cast<int>(entities_.size()); }
    bool HasEntity(int entityId) const;
    bool HasEntity(const std::string& entityAssetName) const;
    // The shown entity, or nullptr. Keep the id across frames, not the pointer.
    EntityLogic* GetEntity(int entityId) const;
    EntityLogic* GetEntity(const std::string& entityAssetName) const;
    std::vector<EntityLogic*> GetEntities(const std::string& entityAssetName) const;
    std::vector<EntityLogic*> GetAllLoadedEntities() const;
    std::vector<int> GetAllLoadingEntityIds() const;
    bool IsLoadingEntity(int entityId) const;
    int LoadingEntityCount() const { return static_cast<int>(loading_.size()); }
    bool IsValidEntity(const EntityLogic* entity) const;

    void ShowEntity(int entityId, std::string_view logicTypeName, const std::string& entityAssetName,
                    std::string_view entityGroupName, int priority = 0, void* userData = nullptr);
    void ShowEntity(int entityId, const EntityLogicType& logicType, const std::string& entityAssetName,
                    std::string_view entityGroupName, int priority = 0, void* userData = nullptr);
    template <class T>
    void ShowEntity(int entityId, const std::string& entityAssetName, const std::string& entityGroupName,
                    int priority = 0, void* userData = nullptr)
    {
        ShowEntity(entityId, EntityLogicType::Of<T>(), entityAssetName, entityGroupName, priority, userData);
    }

    // Makes instances of the asset in the group's pool ahead of their shows, up to `count` in all
    // (a level's balls and effects are made while it loads, not in play): the template arrives on
    // a later frame as for a show; each instance gets its logic, made and initialised without user
    // data, and is parked. A show then takes one as it takes any parked instance.
    void PreloadInstances(const EntityLogicType& logicType, const std::string& entityAssetName,
                          std::string_view entityGroupName, int count);
    // Builds instances of the asset for the group now (from a load, not in play), up to `count`
    // in all with the group's own of it, that stand in for builds: a show that would build one takes
    // one instead, at the moment and in the order the build would have come (its template request
    // keeps its turn), so play runs frame for frame as without them, only with nothing built. They
    // wait inactive, without logic and outside the pool (no capacity, no expiry) until taken.
    // Each gets its logic then (OnPrebuild, not OnInit: that waits for the show's data).
    void PrebuildInstances(const EntityLogicType& logicType, const std::string& entityAssetName,
                           std::string_view entityGroupName, int count);

    // A loading entity is dropped (its load is ignored when it arrives) without an event; a shown
    // one hides its attached children first, leaves its parent, runs OnHide and OnRecycle, raises
    // HideEntityCompleteEventArgs and goes back to its group's pool.
    void HideEntity(int entityId, void* userData = nullptr);
    void HideEntity(EntityLogic& entity, void* userData = nullptr);
    void HideAllLoadedEntities(void* userData = nullptr);
    void HideAllLoadingEntities();

    // ---- attachment ----
    // The child moves under the object at `parentTransformPath` below the parent's root (the root
    // when empty or not found), keeping its world position.
    void AttachEntity(int childEntityId, int parentEntityId, const std::string& parentTransformPath = {},
                      void* userData = nullptr);
    void DetachEntity(int childEntityId, void* userData = nullptr);
    void DetachChildEntities(int parentEntityId, void* userData = nullptr);
    EntityLogic* GetParentEntity(int childEntityId) const;
    std::vector<EntityLogic*> GetChildEntities(int parentEntityId) const;
    int GetChildEntityCount(int parentEntityId) const;

    // ---- frame and wiring ----
    // OnUpdate of every shown entity, then pool releases (by real time).
    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown() override;
    // The resource module by default.
    void SetTemplateSource(std::shared_ptr<TemplateSource> source) { loader_.SetSource(std::move(source)); }
    // Where the events go; by default the event module's deferred Fire.
    using EventSink = std::function<void(void* sender, GameEventArgs* e)>;
    void SetEventSink(EventSink sink) { sink_ = std::move(sink); }
    // The parent of every group root (created on first use).
    GameObject& InstanceRoot();
    double RealTime() const { return realTime_; }

    void awake() override;
    void onDestroy() override;

private:
    friend class EntityLogic;
    struct EntityInfo
    {
        EntityLogic* logic = nullptr;
        EntityGroup* group = nullptr;
        int parentId = 0; // valid while hasParent
        bool hasParent = false;
        std::vector<int> children;
    };
    struct Loading
    {
        int serialId;
        EntityLogicType logicType;
        std::string assetName;
        EntityGroup* group;
        void* userData;
        double startTime;
        ObjectRef pooled;  // a parked instance set aside for this show
        ObjectRef standIn; // or a stand-in, shown in the turn its template would have come in
        bool standInActive = true;
    };

    void showEntity(int entityId, std::string_view logicTypeName,
                    const TemplateRegistry::LogicFactory& create, const std::string& entityAssetName,
                    std::string_view entityGroupName, int priority, void* userData);
    Loading& addLoading(int entityId);
    EntityInfo& addEntityInfo(int entityId);
    void showPooled();
    void preloaded(const EntityLogicType& logicType, const std::string& assetName, EntityGroup& group,
                   int count, const Template& tpl);
    void dropLoading(const Loading& l);
    void onTemplateLoaded(int entityId, int serialId, std::shared_ptr<const Template> tpl,
                          const std::string& error);
    using LoadingNode = std::map<int, Loading>::node_type;
    static void standInTurn(void* self, std::uint64_t tag);
    void showStandIn(int entityId, int serialId);
    // The loading record of that show, out of the map; empty when the show is no longer waiting.
    LoadingNode takeLoading(int entityId, int serialId);
    // Builds the loading show's instance from the template and shows it, or reports why not.
    void buildAndShow(LoadingNode node, const std::shared_ptr<const Template>& tpl, const std::string& error);
    // A new instance for the loading show: in the pool, in use, shown.
    void showBuilt(LoadingNode node, GameObject& instance);
    // The logic of an instance made ahead, named for its show; nullptr when it is not an entity logic.
    EntityLogic* makeLogicAhead(GameObject& instance, const EntityLogicType& logicType,
                                const std::string& assetName);
    // Inactive at (-100, -100, -100) under its group's root, parked in the pool.
    void park(GameObject& instance, EntityGroup& group);
    GameObject& standInShelf();
    // The group instances are made ahead in; throws for a missing logic, asset or group.
    EntityGroup* groupToMakeAhead(const EntityLogicType& logicType, const std::string& entityAssetName,
                                  std::string_view entityGroupName) const;
    void reserveRecords();
    void showInstance(int entityId, const EntityLogicType& logicType, const std::string& assetName,
                      EntityGroup& group, GameObject& instance, bool isNewInstance, double duration,
                      void* userData);
    void hideInternal(int entityId, bool isShutdown, void* userData);
    void releaseUnused(EntityGroup& group, bool all);
    void logicDestroyed(EntityLogic* logic);
    void fail(int entityId, const Loading& info, const std::string& error);
    const EntityInfo& infoOf(int entityId, const char* op) const;

    std::vector<std::unique_ptr<EntityGroup>> groups_;
    std::map<int, EntityInfo> entities_;
    std::map<int, Loading> loading_;
    // Nodes of hidden entities and finished shows, kept with their strings for the next ones: once
    // play has warmed them, a show or a hide allocates nothing.
    std::vector<std::map<int, EntityInfo>::node_type> spareEntityNodes_;
    std::vector<std::map<int, Loading>::node_type> spareLoadingNodes_;
    std::vector<int> scratchIds_;
    std::vector<std::pair<int, int>> pooledShows_; // (entity id, serial id) waiting for the next pass
    std::vector<std::pair<int, int>> pooledBatch_; // the pass under way
    int serial_ = 0;
    double realTime_ = 0;
    ObjectRef instanceRoot_;
    ObjectRef standInShelf_;
    EventSink sink_;
    bool shuttingDown_ = false;
    TemplateLoader loader_; // last: its answers stop before the rest goes
};

} // namespace platform
