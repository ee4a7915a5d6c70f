#include "platform/framework/EntityComponent.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/GameFrameworkException.h"
#include "platform/framework/ManagerEvents.h"
#include "platform/framework/Template.h"
#include "platform/framework/TemplateSource.h"

#include <algorithm>

namespace platform {

namespace {

// Local position given to an instance when it is parked. showInstance does not move it back, so a
// reused instance has to be placed by its logic or by the caller.
const Vec3 kParked{-100, -100, -100};

} // namespace

// ---- EntityGroup ----

bool EntityGroup::HasEntity(int entityId) const
{
    return std::find(entities_.begin(), entities_.end(), entityId) != entities_.end();
}

bool EntityGroup::HasEntity(const std::string& assetName) const
{
    // The group keeps ids, not pointers, so the asset name is asked of the owner's record; an id
    // without a record is passed over.
    for (int id : entities_)
        if (auto* e = owner_->GetEntity(id); e && e->EntityAssetName() == assetName)
            return true;
    return false;
}

bool EntityGroup::takeStandIn(const Scene& scene, const std::string& assetName, StandIn& out)
{
    // Walking down from the end makes the swap removal sound: with entries A, B, C and B removed
    // at index 1, C moves to index 1, but C was already looked at, so going on at index 0 misses
    // nothing.
    for (std::size_t i = standIns_.size(); i-- > 0;) {
        if (standIns_[i].assetName != assetName)
            continue;
        const bool alive = standIns_[i].object.get(scene) != nullptr;
        if (alive) {
            out.object = standIns_[i].object;
            out.activate = standIns_[i].activate;
        }
        // Swapped with the last, which keeps its string's room in the vector.
        std::swap(standIns_[i], standIns_.back());
        standIns_.pop_back();
        if (alive)
            return true;
    }
    return false;
}

int EntityGroup::standInCountOf(const std::string& assetName) const
{
    return static_cast<int>(std::count_if(standIns_.begin(), standIns_.end(),
                                          [&](const StandIn& s) { return s.assetName == assetName; }));
}

// ---- EntityComponent ----

EntityComponent::EntityComponent()
{
    // Room for a burst of pooled shows in one frame (a level's chain coming on), made before play.
    pooledShows_.reserve(128);
    // The two lists trade places in showPooled, so both need the room.
    pooledBatch_.reserve(128);
}

// The update callback registered in awake captures a raw this, so it must be gone before the
// object is, even when onDestroy did not run first.
EntityComponent::~EntityComponent()
{
    FrameworkLoop::Remove(this);
}

void EntityComponent::awake()
{
    FrameworkComponent::awake();
    FrameworkLoop::AddUpdate(this, FrameworkLoop::kOrderEntity,
                             [this](float elapse, float realElapse) { Update(elapse, realElapse); });
}

void EntityComponent::onDestroy()
{
    FrameworkLoop::Remove(this);
    FrameworkComponent::onDestroy();
}

// Returns the parent of the group roots, made on first use. It is held as a reference that is
// looked up in the scene, so if the object has been destroyed the next call makes another instead
// of using a dead pointer.
GameObject& EntityComponent::InstanceRoot()
{
    Scene& scene = gameObject().scene();
    if (GameObject* root = instanceRoot_.get(scene))
        return *root;
    GameObject& root = scene.create("Entity Instances", &gameObject());
    instanceRoot_ = ObjectRef::of(&root);
    return root;
}

// Adds a group with its own pool settings and its own root object in the scene. Returns false,
// changing nothing, for an empty name or one already in use.
bool EntityComponent::AddEntityGroup(const std::string& name, float instanceAutoReleaseInterval,
                                     int instanceCapacity, float instanceExpireTime, int priority)
{
    if (name.empty() || HasEntityGroup(name))
        return false;
    auto g = std::make_unique<EntityGroup>();
    g->name_ = name;
    g->pool_.SetAutoReleaseInterval(instanceAutoReleaseInterval);
    g->pool_.SetCapacity(instanceCapacity);
    g->pool_.SetExpireTime(instanceExpireTime);
    g->priority_ = priority;
    g->owner_ = this;
    g->root_ = &gameObject().scene().create("Entity Group - " + name, &InstanceRoot());
    // Groups are held by unique_ptr, so the EntityGroup pointers kept in loading records, entity
    // records and logics stay good when this vector grows.
    groups_.push_back(std::move(g));
    return true;
}

bool EntityComponent::HasEntityGroup(const std::string& name) const
{
    return GetEntityGroup(name) != nullptr;
}

EntityGroup* EntityComponent::GetEntityGroup(std::string_view name) const
{
    for (auto& g : groups_)
        if (g->name_ == name)
            return g.get();
    return nullptr;
}

std::vector<EntityGroup*> EntityComponent::GetAllEntityGroups() const
{
    std::vector<EntityGroup*> out;
    for (auto& g : groups_)
        out.push_back(g.get());
    return out;
}

bool EntityComponent::HasEntity(int entityId) const
{
    return entities_.count(entityId) != 0;
}

bool EntityComponent::HasEntity(const std::string& entityAssetName) const
{
    return GetEntity(entityAssetName) != nullptr;
}

EntityLogic* EntityComponent::GetEntity(int entityId) const
{
    auto it = entities_.find(entityId);
    return it == entities_.end() ? nullptr : it->second.logic;
}

// Returns the first match in map order, or null. Several entities may share an asset, so use
// GetEntities when one of them is not enough.
EntityLogic* EntityComponent::GetEntity(const std::string& entityAssetName) const
{
    for (auto& [id, info] : entities_)
        if (info.logic->EntityAssetName() == entityAssetName)
            return info.logic;
    return nullptr;
}

std::vector<EntityLogic*> EntityComponent::GetEntities(const std::string& entityAssetName) const
{
    std::vector<EntityLogic*> out;
    for (auto& [id, info] : entities_)
        if (info.logic->EntityAssetName() == entityAssetName)
            out.push_back(info.logic);
    return out;
}

std::vector<EntityLogic*> EntityComponent::GetAllLoadedEntities() const
{
    std::vector<EntityLogic*> out;
    out.reserve(entities_.size());
    for (auto& [id, info] : entities_)
        out.push_back(info.logic);
    return out;
}

std::vector<int> EntityComponent::GetAllLoadingEntityIds() const
{
    std::vector<int> out;
    for (auto& [id, l] : loading_)
        out.push_back(id);
    return out;
}

bool EntityComponent::IsLoadingEntity(int entityId) const
{
    return loading_.count(entityId) != 0;
}

// Tells whether this very logic is the one shown under its id. Comparing the pointer matters
// because a parked logic keeps its old id: if 7 is hidden and then shown on another instance, the
// first logic still says 7 but is no longer valid. The pointer is read, so it must be null or
// point to a live logic.
bool EntityComponent::IsValidEntity(const EntityLogic* entity) const
{
    if (entity == nullptr)
        return false;
    auto it = entities_.find(entity->Id());
    return it != entities_.end() && it->second.logic == entity;
}

void EntityComponent::ShowEntity(int entityId, std::string_view logicTypeName,
                                 const std::string& entityAssetName, std::string_view entityGroupName,
                                 int priority, void* userData)
{
    // Looked up before anything is recorded, so an unknown name throws and leaves no trace of the
    // show.
    const TemplateRegistry::LogicFactory* f = TemplateRegistry::FindLogic(logicTypeName);
    if (f == nullptr)
        throw GameFrameworkException("Entity logic type '" + std::string(logicTypeName) +
                                     "' is not registered.");
    showEntity(entityId, logicTypeName, *f, entityAssetName, entityGroupName, priority, userData);
}

void EntityComponent::ShowEntity(int entityId, const EntityLogicType& logicType,
                                 const std::string& entityAssetName, std::string_view entityGroupName,
                                 int priority, void* userData)
{
    showEntity(entityId, logicType.name, logicType.create, entityAssetName, entityGroupName, priority,
               userData);
}

// Starts a show and returns before the entity exists; the result arrives later through showPooled,
// showStandIn or onTemplateLoaded. An id may be in entities_ or in loading_, never in both, which
// is why both are checked. The checks come before the pool or the loader is touched, so a bad
// argument throws with nothing to undo.
void EntityComponent::showEntity(int entityId, std::string_view logicTypeName,
                                 const TemplateRegistry::LogicFactory& create,
                                 const std::string& entityAssetName, std::string_view entityGroupName,
                                 int priority, void* userData)
{
    if (!create)
        throw GameFrameworkException("Entity logic type is invalid.");
    if (entityAssetName.empty())
        throw GameFrameworkException("Entity asset name is invalid.");
    if (HasEntity(entityId))
        throw GameFrameworkException("Entity id '" + std::to_string(entityId) + "' is already exist.");
    if (IsLoadingEntity(entityId))
        throw GameFrameworkException("Entity '" + std::to_string(entityId) + "' is already being loaded.");
    EntityGroup* group = GetEntityGroup(entityGroupName);
    if (group == nullptr)
        throw GameFrameworkException("Entity group '" + std::string(entityGroupName) + "' is not exist.");

    // Marks this one request. If id 5 is shown as serial 10, hidden and shown again as serial 11,
    // a late result for 10 finds 11 in the record and is ignored by takeLoading.
    const int serialId = ++serial_;
    // A parked instance of the same asset is set aside and shown on the next pass; a stand-in
    // waits for the template's turn, as the build it replaces would.
    ObjectRef parked = group->pool_.TakeParked(gameObject().scene(), entityAssetName, realTime_);
    EntityGroup::StandIn standIn;
    if (!parked && group->takeStandIn(gameObject().scene(), entityAssetName, standIn)) {
        // Packs both numbers into the one value the plain function callback carries: id 7 with
        // serial 3 gives 0x0000000700000003. Going through uint32 keeps a negative serial's sign
        // bits from spilling over the id, and standInTurn reverses the same casts.
        const std::uint64_t tag = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(entityId)) << 32) |
                                  static_cast<std::uint32_t>(serialId);
        loader_.AwaitTurn(serialId, entityAssetName, priority, &EntityComponent::standInTurn, this, tag);
    } else if (!parked) {
        // The record is added after this request, so the loader has to answer later and not from
        // inside the call; an answer given here would find no record and be dropped.
        loader_.Load(
            serialId, entityAssetName, priority,
            [this, entityId, serialId](std::shared_ptr<const Template> tpl, const std::string& error) {
                onTemplateLoaded(entityId, serialId, std::move(tpl), error);
            });
    }
    // Assigned field by field so a recycled record keeps its strings' room.
    Loading& l = addLoading(entityId);
    l.serialId = serialId;
    l.logicType.name = logicTypeName;
    l.logicType.create = create;
    l.assetName = entityAssetName;
    l.group = group;
    l.userData = userData;
    l.startTime = realTime_;
    l.pooled = parked;
    l.standIn = standIn.object;
    l.standInActive = standIn.activate;
    if (parked)
        pooledShows_.push_back({entityId, serialId});
}

// Argument checks shared by PreloadInstances and PrebuildInstances; it returns a group that is not
// null or throws.
EntityGroup* EntityComponent::groupToMakeAhead(const EntityLogicType& logicType,
                                               const std::string& entityAssetName,
                                               std::string_view entityGroupName) const
{
    if (!logicType.create || entityAssetName.empty())
        throw GameFrameworkException("Entity instances made ahead need a logic type and an asset.");
    EntityGroup* group = GetEntityGroup(entityGroupName);
    if (group == nullptr)
        throw GameFrameworkException("Entity group '" + std::string(entityGroupName) + "' is not exist.");
    return group;
}

// Brings the group's pool up to count instances of the asset once the template has loaded. The
// count is a total and not an addition: with 2 in the pool and a count of 5, 3 are made.
void EntityComponent::PreloadInstances(const EntityLogicType& logicType, const std::string& entityAssetName,
                                       std::string_view entityGroupName, int count)
{
    EntityGroup* group = groupToMakeAhead(logicType, entityAssetName, entityGroupName);
    if (group->pool_.CountOf(entityAssetName) >= count)
        return;
    // The type and the asset name are copied into the callback, since the caller's references may
    // be gone by the time it runs.
    loader_.Load(++serial_, entityAssetName, 0,
                 [this, logicType, asset = entityAssetName, group, count](std::shared_ptr<const Template> tpl,
                                                                          const std::string& error) {
                     if (tpl)
                         preloaded(logicType, asset, *group, count, *tpl);
                     else
                         logf("entity: cannot preload '%s': %s", asset.c_str(), error.c_str());
                 });
}

// Builds the missing instances complete with logic and OnInit, then parks them so that a later
// show can take them as pooled. If one fails to build, those already made stay in the pool.
void EntityComponent::preloaded(const EntityLogicType& logicType, const std::string& assetName,
                                EntityGroup& group, int count, const Template& tpl)
{
    Scene& scene = gameObject().scene();
    // Counted again here, because shows may have added instances while the template was loading.
    for (int made = group.pool_.CountOf(assetName); made < count; ++made) {
        std::string error;
        GameObject* go = tpl.Instantiate(scene, &group.Root(), error);
        if (go == nullptr) {
            logf("entity: cannot preload '%s': %s", assetName.c_str(), error.c_str());
            return;
        }
        group.pool_.Add(ObjectRef::of(go), assetName, realTime_);
        if (EntityLogic* logic = makeLogicAhead(*go, logicType, assetName)) {
            logic->manager_ = this;
            logic->groupRoot_ = &group.Root();
            logic->group_ = &group;
            // There is no show yet, so there is no user data to pass. A later show of the same
            // logic type takes the instance as a used one and does not call OnInit again.
            logic->OnInit(nullptr);
        }
        park(*go, group);
    }
    reserveRecords();
}

// Makes room ahead for the group lists and the map records. With groups of 3 and 5 instances the
// total is 8; if 2 entities are shown and 1 node is spare, 5 more entity nodes are made. Loading
// nodes are counted the same way.
void EntityComponent::reserveRecords()
{
    // A record for every instance that may be shown at once, made now rather than the first time
    // that many are.
    std::size_t instances = 0;
    for (const auto& g : groups_) {
        const std::size_t own = static_cast<std::size_t>(g->pool_.Count()) + g->standIns_.size();
        g->pool_.Reserve(own);
        g->entities_.reserve(own);
        g->Root().reserve(0, own);
        // The list is refilled for one group at a time in Update, so it needs the room of the
        // largest group and not of the sum.
        scratchIds_.reserve(own);
        instances += own;
    }
    std::map<int, EntityInfo> entities;
    std::map<int, Loading> loading;
    // Taking the node out leaves the temporary map empty again, so key 0 can be used on each turn.
    // The key means nothing, since emplaceRecycled overwrites it.
    for (std::size_t n = entities_.size() + spareEntityNodes_.size(); n < instances; ++n)
        spareEntityNodes_.push_back(entities.extract(entities.try_emplace(0).first));
    for (std::size_t n = loading_.size() + spareLoadingNodes_.size(); n < instances; ++n) {
        auto node = loading.extract(loading.try_emplace(0).first);
        node.mapped().assetName.reserve(64); // room for an asset path and a logic's name
        node.mapped().logicType.name.reserve(32);
        spareLoadingNodes_.push_back(std::move(node));
    }
}

GameObject& EntityComponent::standInShelf()
{
    Scene& scene = gameObject().scene();
    if (GameObject* shelf = standInShelf_.get(scene))
        return *shelf;
    GameObject& shelf = scene.create("Stand-ins", &InstanceRoot());
    shelf.setActive(false);
    standInShelf_ = ObjectRef::of(&shelf);
    return shelf;
}

void EntityComponent::PrebuildInstances(const EntityLogicType& logicType, const std::string& entityAssetName,
                                        std::string_view entityGroupName, int count)
{
    EntityGroup* group = groupToMakeAhead(logicType, entityAssetName, entityGroupName);
    int have = group->pool_.CountOf(entityAssetName) + group->standInCountOf(entityAssetName);
    if (have >= count)
        return;
    std::string error;
    std::shared_ptr<const Template> tpl = loader_.LoadNow(entityAssetName, error);
    if (!tpl) {
        logf("entity: cannot build '%s' ahead: %s", entityAssetName.c_str(), error.c_str());
        return;
    }
    Scene& scene = gameObject().scene();
    for (; have < count; ++have) {
        GameObject* go = tpl->InstantiateInactive(scene, &standInShelf(), error);
        if (go == nullptr) {
            logf("entity: cannot build '%s' ahead: %s", entityAssetName.c_str(), error.c_str());
            return;
        }
        group->standIns_.push_back({entityAssetName, ObjectRef::of(go), tpl->ActiveOnBuild()});
        if (EntityLogic* logic = makeLogicAhead(*go, logicType, entityAssetName))
            logic->OnPrebuild();
    }
    reserveRecords();
}

namespace {

// A map entry for the key from a spare node when there is one (the key must be new).
template <class Map>
typename Map::mapped_type& emplaceRecycled(Map& map, std::vector<typename Map::node_type>& spare,
                                           typename Map::key_type key)
{
    if (spare.empty())
        return map.try_emplace(key).first->second;
    // A node outside its map may have its key changed, and putting it back needs no new
    // allocation. Its value still holds what the last user left, so callers must reset what they
    // rely on.
    typename Map::node_type node = std::move(spare.back());
    spare.pop_back();
    node.key() = key;
    return map.insert(std::move(node)).position->second;
}

} // namespace

EntityComponent::Loading& EntityComponent::addLoading(int entityId)
{
    return emplaceRecycled(loading_, spareLoadingNodes_, entityId);
}

EntityComponent::EntityInfo& EntityComponent::addEntityInfo(int entityId)
{
    EntityInfo& info = emplaceRecycled(entities_, spareEntityNodes_, entityId);
    // The other fields are assigned by showInstance; the child list is only appended to, so a
    // recycled one has to be emptied here. Clearing keeps its room.
    info.children.clear();
    return info;
}

// Finishes the shows that found a parked instance, once per Update, so that even these never
// complete inside ShowEntity.
void EntityComponent::showPooled()
{
    if (pooledShows_.empty())
        return;
    // The batch is moved aside because the callbacks below may call ShowEntity and append to
    // pooledShows_. Those shows wait for the next pass, and the vector being walked does not
    // change.
    pooledBatch_.swap(pooledShows_);
    pooledShows_.clear();
    Scene& scene = gameObject().scene();
    for (auto [entityId, serialId] : pooledBatch_) {
        auto node = takeLoading(entityId, serialId);
        if (node.empty())
            continue; // hidden while waiting
        // This refers into the extracted node, which is out of the map and stays whole while
        // callbacks add or cancel other shows. It becomes a spare only after its last use.
        const Loading& info = node.mapped();
        GameObject* go = info.pooled.get(scene);
        if (go == nullptr)
            fail(entityId, info, "the pooled instance of '" + info.assetName + "' is gone");
        else
            showInstance(entityId, info.logicType, info.assetName, *info.group, *go, false,
                         realTime_ - info.startTime, info.userData);
        spareLoadingNodes_.push_back(std::move(node));
    }
    pooledBatch_.clear();
}

void EntityComponent::onTemplateLoaded(int entityId, int serialId, std::shared_ptr<const Template> tpl,
                                       const std::string& error)
{
    auto node = takeLoading(entityId, serialId);
    if (!node.empty())
        buildAndShow(std::move(node), tpl, error);
}

// Takes the waiting record out of loading_ if it still belongs to this request, and returns an
// empty node otherwise. Once it is out, the id no longer counts as loading, so callbacks that
// follow do not see it in both states.
EntityComponent::LoadingNode EntityComponent::takeLoading(int entityId, int serialId)
{
    auto it = loading_.find(entityId);
    if (it == loading_.end() || it->second.serialId != serialId)
        return {}; // hidden, or shown again, since
    return loading_.extract(it);
}

// Turns a loaded template into an instance under the group's root and shows it. A null template or
// a failed build is reported through fail, and the record goes away with the node.
void EntityComponent::buildAndShow(LoadingNode node, const std::shared_ptr<const Template>& tpl,
                                   const std::string& error)
{
    const Loading& info = node.mapped();
    if (!tpl) {
        fail(node.key(), info, error.empty() ? "cannot load '" + info.assetName + "'" : error);
        return;
    }
    std::string buildError;
    GameObject* go = tpl->Instantiate(gameObject().scene(), &info.group->Root(), buildError);
    if (go == nullptr) {
        fail(node.key(), info, buildError);
        return;
    }
    showBuilt(std::move(node), *go);
}

// Adds the logic to an instance that is not being shown yet. Storing the type name is what lets
// showInstance recognise the logic and keep it. Returns null if the factory's component is not an
// EntityLogic.
EntityLogic* EntityComponent::makeLogicAhead(GameObject& instance, const EntityLogicType& logicType,
                                             const std::string& assetName)
{
    auto* logic = dynamic_cast<EntityLogic*>(&logicType.create(instance));
    if (logic != nullptr) {
        logic->logicTypeName_ = logicType.name;
        logic->assetName_ = assetName; // the show's copy then finds its room
    }
    return logic;
}

void EntityComponent::park(GameObject& instance, EntityGroup& group)
{
    instance.setActive(false);
    // An attached entity's object may have been moved below another entity, so it is brought home
    // first; the parked position is then relative to the group's root.
    if (instance.parent() != &group.Root())
        instance.setParent(&group.Root(), false);
    instance.transform().setLocalPosition(kParked);
    group.pool_.Park(instance.id(), realTime_);
}

void EntityComponent::standInTurn(void* self, std::uint64_t tag)
{
    static_cast<EntityComponent*>(self)->showStandIn(static_cast<int>(static_cast<std::uint32_t>(tag >> 32)),
                                                     static_cast<int>(static_cast<std::uint32_t>(tag)));
}

void EntityComponent::showStandIn(int entityId, int serialId)
{
    auto node = takeLoading(entityId, serialId);
    if (node.empty())
        return;
    const Loading& info = node.mapped();
    // The object is moved before it is switched on, so it becomes active under the group's root
    // and not on the shelf.
    if (GameObject* go = info.standIn.get(gameObject().scene())) {
        // Where and as the build would have put it.
        go->setParent(&info.group->Root(), false);
        if (info.standInActive)
            go->setActive(true);
        showBuilt(std::move(node), *go);
        return;
    }
    // Destroyed from outside meanwhile: built as the load would have.
    std::string error;
    std::shared_ptr<const Template> tpl = loader_.LoadNow(info.assetName, error);
    buildAndShow(std::move(node), tpl, error);
}

void EntityComponent::showBuilt(LoadingNode node, GameObject& instance)
{
    const int entityId = node.key();
    const Loading& info = node.mapped();
    // The pool has to know the instance before it is shown, because an OnInit or OnShow that hides
    // its own entity parks it there at once.
    info.group->pool_.Add(ObjectRef::of(&instance), info.assetName, realTime_);
    showInstance(entityId, info.logicType, info.assetName, *info.group, instance, true,
                 realTime_ - info.startTime, info.userData);
    spareLoadingNodes_.push_back(std::move(node));
}

// Logs the failure and sends the failure event with the show's user data. It throws nothing, since
// the ShowEntity call that asked has long returned.
void EntityComponent::fail(int entityId, const Loading& info, const std::string& error)
{
    logf("entity: cannot show entity %d ('%s' in group '%s'): %s", entityId, info.assetName.c_str(),
         info.group->Name().c_str(), error.c_str());
    fireManagerEvent(sink_, this,
                     makeShowEntityFailure(entityId, info.logicType.name, info.assetName, info.group->Name(),
                                           error, info.userData));
}

// Gives the instance its logic, records the entity, then runs OnInit where due, OnShow and the
// success event in that order. On the way to OnShow it neither moves nor activates the instance.
void EntityComponent::showInstance(int entityId, const EntityLogicType& logicType,
                                   const std::string& assetName, EntityGroup& group, GameObject& instance,
                                   bool isNewInstance, double duration, void* userData)
{
    // The logic is kept with the instance while its kind stays the same.
    EntityLogic* logic = instance.getComponent<EntityLogic>();
    bool created = false;
    if (logic != nullptr && logic->logicTypeName_ != logicType.name) {
        // The old logic is cut loose from this manager before it is removed, so it no longer
        // points here while it goes.
        logic->manager_ = nullptr;
        instance.removeComponent(logic);
        logic = nullptr;
    }
    if (logic == nullptr) {
        Component& c = logicType.create(instance);
        logic = dynamic_cast<EntityLogic*>(&c);
        if (logic == nullptr) {
            instance.removeComponent(&c);
            // The instance itself is sound, so it is released for another show and switched off;
            // what is dropped is the component that cannot serve as a logic.
            group.pool_.Unreserve(instance.id());
            instance.setActive(false);
            Loading info{0, logicType, assetName, &group, userData, realTime_, {}, {}, true};
            fail(entityId, info, "logic '" + logicType.name + "' is not an entity logic");
            return;
        }
        logic->logicTypeName_ = logicType.name;
        created = true;
    }
    logic->manager_ = this;
    logic->id_ = entityId;
    logic->assetName_ = assetName;
    logic->group_ = &group;
    logic->groupRoot_ = &group.Root();
    if (instance.parent() != &group.Root())
        instance.setParent(&group.Root(), false);

    // Recorded before the callbacks, so that OnInit and OnShow can already find, attach or hide
    // the entity by its id.
    EntityInfo& info = addEntityInfo(entityId);
    info.logic = logic;
    info.group = &group;
    info.parentId = 0;
    info.hasParent = false;
    group.entities_.push_back(entityId);

    // A new instance's logic starts with OnInit even when it was made ahead with the instance.
    if (created || isNewInstance)
        logic->OnInit(userData);
    if (!IsValidEntity(logic))
        return; // hidden by its own OnInit
    logic->available_ = true;
    logic->OnShow(userData);
    // An entity that hid itself in OnShow has had its hide event, so no success event follows it.
    if (!IsValidEntity(logic))
        return;
    fireManagerEvent(sink_, this,
                     makeShowEntitySuccess(entityId, logic, logicType.name, assetName, group.Name(),
                                           static_cast<float>(duration), userData));
}

// Looks up a record that has to exist and throws otherwise, with op naming the public call in the
// message.
const EntityComponent::EntityInfo& EntityComponent::infoOf(int entityId, const char* op) const
{
    auto it = entities_.find(entityId);
    if (it == entities_.end())
        throw GameFrameworkException(std::string(op) + ": can not find entity '" + std::to_string(entityId) +
                                     "'.");
    return it->second;
}

// Cancels the show if the entity is still loading, which fires no event and calls no logic, or
// else hides the shown entity. An id that is neither throws.
void EntityComponent::HideEntity(int entityId, void* userData)
{
    auto l = loading_.find(entityId);
    if (l != loading_.end()) {
        dropLoading(l->second);
        loading_.erase(l);
        return;
    }
    infoOf(entityId, "HideEntity");
    hideInternal(entityId, false, userData);
}

void EntityComponent::HideEntity(EntityLogic& entity, void* userData)
{
    HideEntity(entity.Id(), userData);
}

// Takes an entity through detach, OnHide, OnRecycle and parking, with its children before it. The
// record is found again after each step that runs callbacks, since these may already have hidden
// the entity; in that case there is nothing left to do.
void EntityComponent::hideInternal(int entityId, bool isShutdown, void* userData)
{
    // Children first, each a hide of its own.
    while (true) {
        auto it = entities_.find(entityId);
        if (it == entities_.end())
            return;
        if (it->second.children.empty())
            break;
        // The child's own hide detaches it from this entity, which shortens the list and so brings
        // the loop to its end. Starting from the back goes through children in reverse order of
        // attachment.
        hideInternal(it->second.children.back(), isShutdown, userData);
    }
    if (entities_.at(entityId).hasParent)
        DetachEntity(entityId, userData);

    auto it = entities_.find(entityId);
    if (it == entities_.end())
        return;
    EntityLogic* logic = it->second.logic;
    EntityGroup& group = *it->second.group;
    // Kept by the parked logic until its next show.
    const std::string& assetName = logic->EntityAssetName();
    logic->OnHide(isShutdown, userData);
    logic->available_ = false;
    // Removed after OnHide, which can still look itself up, and before OnRecycle, which cannot.
    // OnHide may have changed the map, so the entry is searched for anew.
    if (auto gone = entities_.find(entityId); gone != entities_.end())
        spareEntityNodes_.push_back(entities_.extract(gone));
    group.entities_.erase(std::remove(group.entities_.begin(), group.entities_.end(), entityId),
                          group.entities_.end());
    logic->OnRecycle();

    // Back to the pool, parked inactive under the group's root.
    GameObject& go = logic->gameObject();
    // Parked before the event goes out, so a listener that shows the same asset can be given this
    // very instance.
    park(go, group);
    if (!isShutdown)
        fireManagerEvent(sink_, this, makeHideEntityComplete(entityId, assetName, group.Name(), userData));
}

void EntityComponent::HideAllLoadedEntities(void* userData)
{
    while (!entities_.empty()) {
        // Hide roots of attachment trees first so children go with their parents.
        int id = entities_.begin()->first;
        for (auto& [eid, info] : entities_)
            if (!info.hasParent) {
                id = eid;
                break;
            }
        hideInternal(id, false, userData);
    }
}

void EntityComponent::dropLoading(const Loading& l)
{
    if (l.pooled) {
        l.group->pool_.Unreserve(l.pooled.id);
        return;
    }
    if (l.standIn)
        l.group->standIns_.push_back({l.assetName, l.standIn, l.standInActive});
    loader_.Drop(l.serialId);
}

void EntityComponent::HideAllLoadingEntities()
{
    for (auto& [id, l] : loading_)
        dropLoading(l);
    // Entries for these shows may remain in pooledShows_; showPooled finds no record for them and
    // skips them.
    loading_.clear();
}

// Records the child under the parent and tells both logics. The object at the path is only handed
// to the callbacks; moving the child below it is left to them.
void EntityComponent::AttachEntity(int childEntityId, int parentEntityId,
                                   const std::string& parentTransformPath, void* userData)
{
    if (childEntityId == parentEntityId)
        throw GameFrameworkException(
            "Can not attach entity when child entity id equals to parent entity id '" +
            std::to_string(parentEntityId) + "'.");
    infoOf(childEntityId, "AttachEntity");
    infoOf(parentEntityId, "AttachEntity");
    // No cycles: the parent must not be below the child.
    for (int p = parentEntityId;;) {
        const EntityInfo& pi = entities_.at(p);
        if (!pi.hasParent)
            break;
        if (pi.parentId == childEntityId)
            throw GameFrameworkException("Can not attach entity '" + std::to_string(childEntityId) +
                                         "' below its own child '" + std::to_string(parentEntityId) + "'.");
        p = pi.parentId;
    }
    EntityInfo& child = entities_.at(childEntityId);
    if (child.hasParent) {
        // Already on this parent: nothing is called, even if the path differs. Detach first to
        // move a child to another place on the same parent.
        if (child.parentId == parentEntityId)
            return;
        DetachEntity(childEntityId, userData);
    }
    // Looked up again because the detach callbacks may have hidden either entity; at then throws
    // instead of leaving a stale reference.
    EntityInfo& c = entities_.at(childEntityId);
    EntityInfo& p = entities_.at(parentEntityId);
    GameObject& parentRoot = p.logic->gameObject();
    GameObject* target = parentTransformPath.empty() ? &parentRoot : parentRoot.find(parentTransformPath);
    if (target == nullptr) {
        logf("entity: no child '%s' on entity %d; attaching to its root", parentTransformPath.c_str(),
             parentEntityId);
        target = &parentRoot;
    }
    c.hasParent = true;
    c.parentId = parentEntityId;
    p.children.push_back(childEntityId);
    EntityLogic* childLogic = c.logic;
    EntityLogic* parentLogic = p.logic;
    childLogic->OnAttachTo(*parentLogic, target->transform(), userData);
    // OnAttachTo may have hidden one of the two, and the parent is told only of a link between
    // entities that are both still shown.
    if (IsValidEntity(parentLogic) && IsValidEntity(childLogic))
        parentLogic->OnAttached(*childLogic, target->transform(), userData);
}

// Unlinks a child from its parent, or does nothing if it has none. Both records are changed before
// the callbacks run, so a detach of the same child from inside OnDetachFrom returns at once.
void EntityComponent::DetachEntity(int childEntityId, void* userData)
{
    EntityInfo& c = const_cast<EntityInfo&>(infoOf(childEntityId, "DetachEntity"));
    if (!c.hasParent)
        return;
    int parentId = c.parentId;
    c.hasParent = false;
    c.parentId = 0;
    EntityInfo& p = entities_.at(parentId);
    p.children.erase(std::remove(p.children.begin(), p.children.end(), childEntityId), p.children.end());
    EntityLogic* childLogic = c.logic;
    EntityLogic* parentLogic = p.logic;
    childLogic->OnDetachFrom(*parentLogic, userData);
    if (IsValidEntity(parentLogic) && IsValidEntity(childLogic))
        parentLogic->OnDetached(*childLogic, userData);
}

void EntityComponent::DetachChildEntities(int parentEntityId, void* userData)
{
    // A copy, because DetachEntity erases from the live list. The callbacks may also hide a later
    // child, so its id is checked before use.
    std::vector<int> children = infoOf(parentEntityId, "DetachChildEntities").children;
    for (int c : children)
        if (HasEntity(c))
            DetachEntity(c, userData);
}

EntityLogic* EntityComponent::GetParentEntity(int childEntityId) const
{
    const EntityInfo& c = infoOf(childEntityId, "GetParentEntity");
    return c.hasParent ? GetEntity(c.parentId) : nullptr;
}

std::vector<EntityLogic*> EntityComponent::GetChildEntities(int parentEntityId) const
{
    std::vector<EntityLogic*> out;
    for (int c : infoOf(parentEntityId, "GetChildEntities").children)
        out.push_back(GetEntity(c));
    return out;
}

int EntityComponent::GetChildEntityCount(int parentEntityId) const
{
    return static_cast<int>(infoOf(parentEntityId, "GetChildEntityCount").children.size());
}

// Runs one frame: the clock first, then pooled shows, entity updates and pool releases. A show
// asked for at time 10.0 and finished by an Update of 0.5 real seconds thus reports a duration of
// 0.5, and its entity gets its first OnUpdate in the same frame.
void EntityComponent::Update(float elapseSeconds, float realElapseSeconds)
{
    realTime_ += realElapseSeconds;
    showPooled();
    // Entities shown or hidden by an update take effect from the next one in the list.
    for (auto& g : groups_) {
        // Updates may change the group's own list, so a copy is walked, and GetEntity skips those
        // hidden since it was taken.
        scratchIds_.assign(g->entities_.begin(), g->entities_.end());
        for (int id : scratchIds_)
            if (auto* e = GetEntity(id))
                e->OnUpdate(elapseSeconds, realElapseSeconds);
    }
    for (auto& g : groups_)
        if (g->pool_.ReleaseDue(realElapseSeconds))
            releaseUnused(*g, false);
}

// Lets the pool release unused instances, with the all flag passed on from Shutdown. The logic is
// unlinked from this manager in the callback given to the pool.
void EntityComponent::releaseUnused(EntityGroup& group, bool all)
{
    group.pool_.ReleaseUnused(gameObject().scene(), realTime_, all, [](GameObject& go) {
        if (auto* logic = go.getComponent<EntityLogic>())
            logic->manager_ = nullptr;
    });
}

void EntityComponent::logicDestroyed(EntityLogic* logic)
{
    // Destroyed from outside (its scene went away): forget it without calling it again.
    for (auto it = entities_.begin(); it != entities_.end();) {
        // Matched by pointer and not by id, since the id in a logic may by now belong to another
        // entity.
        if (it->second.logic != logic) {
            ++it;
            continue;
        }
        int id = it->first;
        // Copied, because the record is erased below while its parent, children and group are
        // still needed.
        EntityInfo info = it->second;
        if (info.hasParent)
            if (auto p = entities_.find(info.parentId); p != entities_.end())
                p->second.children.erase(
                    std::remove(p->second.children.begin(), p->second.children.end(), id),
                    p->second.children.end());
        // The children stay shown and become roots. Clearing the flag is enough, as parentId is
        // read only while hasParent is set.
        for (int c : info.children)
            if (auto ch = entities_.find(c); ch != entities_.end())
                ch->second.hasParent = false;
        auto& ids = info.group->entities_;
        ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
        it = entities_.erase(it);
    }
    // The instance may be parked with no entity record, so the pools are told even when the loop
    // above found nothing.
    for (auto& g : groups_)
        g->pool_.Remove(logic->gameObject().id());
}

// Cancels waiting shows, hides what is shown without sending hide events, then empties the pools.
// The order matters: hiding parks the instances, which makes them unused and so open to release. A
// call from inside one of the callbacks returns at once.
void EntityComponent::Shutdown()
{
    if (shuttingDown_)
        return;
    shuttingDown_ = true;
    HideAllLoadingEntities();
    while (!entities_.empty())
        hideInternal(entities_.begin()->first, true, nullptr);
    for (auto& g : groups_)
        releaseUnused(*g, true);
    shuttingDown_ = false;
}

} // namespace platform
