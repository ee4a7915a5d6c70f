/*
 * Turns requests for balls, effects, score texts, boosters and missiles into entity shows. The
 * public shows choose a logic name, template path and group, fill a record and pass it to show(),
 * which gives it a serial id and keeps it in a pending list while the entity manager carries its
 * raw pointer as user data. The entity claims the record by id and pointer, which takes it off the
 * list. The prebuild calls use the same names and paths to make instances ahead of play. The list,
 * sweep limit and id counter are process-wide and unlocked, so calls must stay on one thread.
 */
#include "shell/EntityExtension.h"

#include "platform/engine/Log.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/TemplateRegistry.h"
#include "shell/AssetUtility.h"
#include "shell/Entity.h"
#include "shell/PooledRecordAllocator.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Where HideBall moves a ball before hiding it.
constexpr platform::Vec3 kParked(-100, -100, -100);

// Records of shows under way, by entity id; the entity takes its record when it is shown. Few at a
// time, so a list: it keeps its room, where a map would allocate per show.
using PendingRecords = std::vector<std::pair<int, std::shared_ptr<EntityData>>>;
// Built on first use, so it does not depend on the initialization order of other static objects.
PendingRecords& pendingRecords()
{
    static PendingRecords records;
    return records;
}
// Linear search by id. The iterator is good only until the list next changes, since adding may
// reallocate and eraseRecord reorders.
PendingRecords::iterator findRecord(int entityId)
{
    auto& records = pendingRecords();
    return std::find_if(records.begin(), records.end(),
                        [entityId](const auto& r) { return r.first == entityId; });
}
// Fills the gap with the last record instead of shifting the rest, so the list has no stable
// order. The iterator must point at a record, not at end().
void eraseRecord(PendingRecords::iterator it)
{
    auto& records = pendingRecords();
    *it = std::move(records.back());
    records.pop_back();
}
// List size at which the next show sweeps first. It is set again after each sweep and never falls
// below 64.
std::size_t s_sweepAt = 64;

// Logic names already reported as missing, so a burst of effects logs once.
std::set<std::string, std::less<>>& reportedLogics()
{
    static std::set<std::string, std::less<>> names;
    return names;
}

// Drops the records whose show is no longer under way (dropped while loading, or failed).
void sweep(const platform::EntityComponent& entityComponent)
{
    auto& records = pendingRecords();
    // A record survives only while the manager reports its id as loading. Entities already shown
    // have normally taken theirs, so what goes here belongs to shows that ended early.
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&](const auto& r) { return !entityComponent.IsLoadingEntity(r.first); }),
                  records.end());
}

const EntityTypeInfo kNoEntityType{};

// Indexed by the numeric value of EffectType, so the order must follow that enum. Slot 0 is a
// placeholder that effectAsset never returns.
const char* const kEffectAssets[] = {
    "",
    "Effect/ClearBoom/blue",
    "Effect/ClearBoom/green",
    "Effect/ClearBoom/red",
    "Effect/ClearBoom/orange",
    "Effect/ClearBoom/yellow",
    "Effect/ClearBoom/zise",
    "Effect/SpecialBall/tenman_ball",
    "Effect/SpecialBall/xuehua_ball",
    "Skill/Trail_Bomb",
    "Effect/SpecialBall/lava_ball",
    "Effect/SpecialBall/question_ball",
    "Effect/SpecialBall/sharp_ball",
    "Effect/SpecialBall/mask_ball",
    "Skill/Hammer_Skill",
    "Skill/ColorBall",
    "Skill/EndBomb_Explore",
    "Skill/Freeze_Explore",
    "Effect/SpecialBall/bubble_ball",
    "Skill/Missile_Explore",
    "Skill/Hammer_Explore",
    "Effect/SpecialBall/bird_ball",
};
// 22 slots including the placeholder, so the highest usable kind is 21. A path appended to the
// table widens the range by itself.
constexpr int kEffectKinds = static_cast<int>(sizeof(kEffectAssets) / sizeof(kEffectAssets[0]));
const char* const kLightBugAsset = "Effect/LightBug/lightbug";
const char* const kMissileTailAsset = "Skill/Missile_Tail";

// The template of an effect kind; nullptr outside 1 ... 21.
const char* effectAsset(EffectType effectType)
{
    const int kind = static_cast<int>(effectType);
    return kind >= 1 && kind < kEffectKinds ? kEffectAssets[kind] : nullptr;
}

} // namespace

// The returned views point at string literals and stay valid after the call. Types 1 to 6 and 9
// share the logic and template "Ball" and differ only in group: type 3 gives "Ball", "Ball",
// "RedBall". The other ball types keep the "Ball" logic but bring their own template.
EntityTypeInfo EntityExtension::GetEntityTypeInfo(int typeId)
{
    switch (typeId) {
    case -3:
        return {"Grass", "Grass", "Shooter"};
    case -2:
        return {"ShooterSeat", "ShooterSeat", "Shooter"};
    case -1:
        return {"RenderLine", "RenderLine", "RenderLine"};
    case 0:
        return {"Shooter", "Shooter", "Shooter"};
    case 1:
        return {"Ball", "Ball", "BlueBall"};
    case 2:
        return {"Ball", "Ball", "GreenBall"};
    case 3:
        return {"Ball", "Ball", "RedBall"};
    case 4:
        return {"Ball", "Ball", "OrangeBall"};
    case 5:
        return {"Ball", "Ball", "YellowBall"};
    case 6:
        return {"Ball", "Ball", "PurpleBall"};
    case 7:
        return {"Ball", "BirdBall", "BirdBall"};
    case 8:
        return {"Ball", "FairyBall", "FairyBall"};
    case 9:
        return {"Ball", "Ball", "LavaBall"};
    case 10:
        return {"Ball", "QuestionBall", "QuestionBall"};
    case 11:
        return {"Ball", "SharpBall", "SharpBall"};
    case 12:
        return {"Ball", "TrailBombBall", "TrailBombBall"};
    case 13:
        return {"Ball", "BubbleBall", "BubbleBall"};
    default:
        return kNoEntityType;
    }
}

std::string EntityExtension::GetEffectAssetName(int effectType)
{
    const char* asset = effectAsset(static_cast<EffectType>(effectType));
    return asset != nullptr ? asset : "";
}

// Returns a reference to a static string, so callers may hold on to it; every other rule gets the
// same empty string.
const std::string& EntityExtension::GetRuleEffectAssetName(EffectRuleType effectRuleType)
{
    static const std::string none, back = "Effect/Rule/Reverse", pause = "Effect/Rule/Stop",
                                   slow = "Effect/Rule/Slow";
    switch (effectRuleType) {
    case EffectRuleType::Back:
        return back;
    case EffectRuleType::Pause:
        return pause;
    case EffectRuleType::Slow:
        return slow;
    default:
        return none;
    }
}

std::string EntityExtension::GetSkillAssetName(SkillType skillType)
{
    return skillType == SkillType::LandMine ? "Skill/EndBomb" : std::string();
}

// The common end of all the shows. The record must not be null: its id is written here without a
// check.
int EntityExtension::show(platform::EntityComponent& entityComponent, std::string_view logicName,
                          const std::string& assetName, std::string_view groupName,
                          std::shared_ptr<EntityData> data)
{
    if (platform::TemplateRegistry::FindLogic(logicName) == nullptr) {
        // A kind whose logic is not part of the game yet: nothing to show it with.
        if (reportedLogics().emplace(logicName).second)
            platform::logf("entity: no logic '%.*s' registered; '%s' is not shown",
                           static_cast<int>(logicName.size()), logicName.data(), assetName.c_str());
        return 0;
    }
    // Sweeping comes before the new record is added, because its id is not loading yet and the
    // sweep would drop it.
    auto& records = pendingRecords();
    if (records.size() >= s_sweepAt) {
        sweep(entityComponent);
        // Doubling what is left keeps sweeps rare when many shows really are under way: 50 records
        // left set the next sweep at 100, 10 left set it at 64.
        s_sweepAt = std::max<std::size_t>(64, records.size() * 2);
    }
    const int id = GenerateSerialId();
    data->SetId(id);
    // Taken before the move below empties data. This pointer is both the user data and the key the
    // entity must present to claim the record.
    EntityData* raw = data.get();
    // Listed before the manager is called, so an entity that is set up during that call already
    // finds its record.
    records.emplace_back(id, std::move(data));
    try {
        entityComponent.ShowEntity(id, logicName, assetName, groupName, ShowPriority, raw);
    } catch (...) {
        // Searched again by id rather than remembered: during the call the entity may have taken
        // the record, or other shows may have moved the list's elements.
        if (auto it = findRecord(id); it != records.end())
            eraseRecord(it);
        throw;
    }
    return id;
}

int EntityExtension::ShowEntity(platform::EntityComponent& entityComponent, std::shared_ptr<EntityData> data)
{
    if (!data)
        return 0;
    // The type id is read while data still owns the record; info holds views of literals, so it
    // stays usable after the move.
    const EntityTypeInfo info = GetEntityTypeInfo(data->TypeId());
    if (!info.IsValid()) {
        platform::logf("entity: type id %d has no entity; nothing is shown", data->TypeId());
        return 0;
    }
    return show(entityComponent, info.LogicName, AssetUtility::EntityAssetPath(info.TemplateName),
                info.GroupName, std::move(data));
}

int EntityExtension::ShowEffect(platform::EntityComponent& entityComponent, EffectType effectType,
                                platform::Vec3 position, float releaseTime)
{
    const char* asset = effectAsset(effectType);
    if (asset == nullptr)
        return 0;
    // The id 0 is a placeholder that show() replaces. The type id carries the effect kind, so the
    // logic can tell the kinds apart.
    auto data = MakeRecord<ClearBoomEffectData>(0, static_cast<int>(effectType));
    // The caller's z is dropped; every effect of this kind sits at the fixed depth -8.
    data->InitPosition = platform::Vec3(position.x, position.y, -8);
    data->ReleaseTime = releaseTime;
    return show(entityComponent, ClearBoomEffectLogic, AssetUtility::EntityAssetPath(asset), "Effect",
                std::move(data));
}

int EntityExtension::ShowScoreEffect(platform::EntityComponent& entityComponent, platform::Vec3 position,
                                     const std::string& showScore, const std::string& assetName,
                                     const std::string& scoreNum, const std::string& multiply)
{
    if (assetName.empty())
        return 0;
    auto data = MakeRecord<VictoryFloatCharData>(0, 0);
    data->ScoreCount = showScore;
    data->InitPosition = platform::Vec3(position.x, position.y, -10);
    data->ScoreNum = scoreNum;
    data->Multiply = multiply;
    // Score kinds name their text by template name; a full asset path is taken as it is.
    const std::string& asset =
        assetName.rfind("Assets/", 0) == 0 ? assetName : AssetUtility::EntityAssetPath(assetName);
    return show(entityComponent, VictoryFloatCharLogic, asset, "Effect", std::move(data));
}

int EntityExtension::ShowLightBug(platform::EntityComponent& entityComponent, int ballTypeId,
                                  platform::Vec3 position, BallController* ballController)
{
    auto data = MakeRecord<LightBugData>(0, 0);
    data->BallTypeId = ballTypeId;
    data->InitPosition = position;
    // A plain pointer, not owned by the record; the controller must outlive the light bug.
    data->BallController = ballController;
    return show(entityComponent, LightBugLogic, AssetUtility::EntityAssetPath(kLightBugAsset), "Effect",
                std::move(data));
}

int EntityExtension::ShowRuleEffect(platform::EntityComponent& entityComponent, EffectRuleType effectRuleType,
                                    float releaseTime)
{
    const std::string& asset = GetRuleEffectAssetName(effectRuleType);
    if (asset.empty())
        return 0;
    auto data = MakeRecord<ClearBoomEffectData>(0, 0);
    data->InitPosition = platform::Vec3(0, 3, -7);
    data->ReleaseTime = releaseTime;
    return show(entityComponent, ClearBoomEffectLogic, AssetUtility::EntityAssetPath(asset), "Effect",
                std::move(data));
}

int EntityExtension::ShowSkill(platform::EntityComponent& entityComponent, SkillType skillType, int posIndex,
                               platform::Vec3 position, SurvivalGame* survivalGame)
{
    // Empty for every booster but the land mine, so the others return 0 before a record is made.
    const std::string asset = GetSkillAssetName(skillType);
    if (asset.empty())
        return 0;
    auto data = MakeRecord<EndBombData>(0, 0);
    data->SkillType = skillType;
    data->InitPosition = position;
    data->PosIndex = posIndex;
    // Not owned: the game object must outlive the record that points at it.
    data->SurvivalGame = survivalGame;
    return show(entityComponent, EndBombLogic, AssetUtility::EntityAssetPath(asset), "Skill",
                std::move(data));
}

int EntityExtension::ShowMissile(platform::EntityComponent& entityComponent, platform::Vec3 targetPos,
                                 std::function<void()> call)
{
    auto data = MakeRecord<MissileData>(0, 0);
    data->TargetPos = targetPos;
    // The callback lives as long as the record, so whatever it captures must stay valid until
    // then.
    data->FinishCall = std::move(call);
    return show(entityComponent, MissileLogic, AssetUtility::EntityAssetPath(kMissileTailAsset), "Effect",
                std::move(data));
}

int EntityExtension::ShowPreloadEffect(platform::EntityComponent& entityComponent,
                                       const std::string& assetName)
{
    if (assetName.empty())
        return 0;
    const std::string asset =
        assetName.rfind("Assets/", 0) == 0 ? assetName : AssetUtility::EntityAssetPath(assetName);
    // The path is copied into the record, which leaves asset intact for the show below.
    auto data = MakeRecord<PreloadEntitysData>(0, 0, asset);
    return show(entityComponent, PreloadEntityLogic, asset, "Skill", std::move(data));
}

namespace {

// Instances of the asset made at a load: `pooled` parked in the pool (a show takes one on its next
// pass), `standIns` standing in for builds (EntityComponent::PrebuildInstances).
void makeAhead(platform::EntityComponent& entityComponent, std::string_view logicName,
               const std::string& asset, std::string_view group, int pooled, int standIns)
{
    // An unregistered logic is skipped without a log entry here; the first real show of it reports
    // the name.
    const platform::TemplateRegistry::LogicFactory* create = platform::TemplateRegistry::FindLogic(logicName);
    if (create == nullptr)
        return;
    const platform::EntityLogicType logic{std::string(logicName), *create};
    // The two counts are independent, and a count of zero or less skips its step.
    if (pooled > 0)
        entityComponent.PreloadInstances(logic, asset, group, pooled);
    if (standIns > 0)
        entityComponent.PrebuildInstances(logic, asset, group, standIns);
}

} // namespace

void EntityExtension::PrepareEffects(platform::EntityComponent& entityComponent, EffectType effectType,
                                     int pooled, int standIns)
{
    if (const char* asset = effectAsset(effectType))
        makeAhead(entityComponent, ClearBoomEffectLogic, AssetUtility::EntityAssetPath(asset), "Effect",
                  pooled, standIns);
}

void EntityExtension::PrepareScoreEffects(platform::EntityComponent& entityComponent,
                                          const std::string& assetName, int pooled, int standIns)
{
    // Here assetName is a template name, since the entity path is built around it in every case.
    makeAhead(entityComponent, VictoryFloatCharLogic, AssetUtility::EntityAssetPath(assetName), "Effect",
              pooled, standIns);
}

void EntityExtension::PrebuildEntities(platform::EntityComponent& entityComponent, int typeId, int count)
{
    const EntityTypeInfo info = GetEntityTypeInfo(typeId);
    // An unknown type id or a group the manager does not have ends in a null group, and nothing is
    // built. Otherwise the group's capacity limits the count: asking for 50 with a capacity of 30
    // builds at most 30.
    if (const platform::EntityGroup* group =
            info.IsValid() ? entityComponent.GetEntityGroup(info.GroupName) : nullptr)
        makeAhead(entityComponent, info.LogicName, AssetUtility::EntityAssetPath(info.TemplateName),
                  info.GroupName, 0, std::min(count, group->InstanceCapacity()));
}

void EntityExtension::PrebuildLightBugs(platform::EntityComponent& entityComponent, int count)
{
    makeAhead(entityComponent, LightBugLogic, AssetUtility::EntityAssetPath(kLightBugAsset), "Effect", 0,
              count);
}

void EntityExtension::PrebuildBoosterEffects(platform::EntityComponent& entityComponent)
{
    for (EffectType burst :
         {EffectType::Skill_TrailBall, EffectType::Skill_Hammer, EffectType::Skill_Hammer_Explore,
          EffectType::Skill_EndBomb, EffectType::Skill_FreezeExplore, EffectType::Skill_MissileExplore})
        PrepareEffects(entityComponent, burst, 0, 2);
    makeAhead(entityComponent, MissileLogic, AssetUtility::EntityAssetPath(kMissileTailAsset), "Effect", 0,
              4);
}

void EntityExtension::PrebuildRuleEffects(platform::EntityComponent& entityComponent,
                                          EffectRuleType effectRuleType, int count)
{
    const std::string& asset = GetRuleEffectAssetName(effectRuleType);
    if (!asset.empty())
        makeAhead(entityComponent, ClearBoomEffectLogic, AssetUtility::EntityAssetPath(asset), "Effect", 0,
                  count);
}

void EntityExtension::HideEntity(platform::EntityComponent& entityComponent, Entity& entity)
{
    entityComponent.HideEntity(entity);
}

void EntityExtension::HideBall(platform::EntityComponent& entityComponent, Entity* ball)
{
    if (ball == nullptr)
        return;
    // Moved first, while the ball is still shown; after the hide the entity may no longer be the
    // caller's to change.
    ball->CachedTransform().setPosition(kParked);
    entityComponent.HideEntity(*ball);
}

Entity* EntityExtension::GetGameEntity(const platform::EntityComponent& entityComponent, int entityId)
{
    // The cast also turns a missing entity into nullptr, so callers need one check for both cases.
    return dynamic_cast<Entity*>(entityComponent.GetEntity(entityId));
}

void EntityExtension::AttachEntity(platform::EntityComponent& entityComponent, Entity& entity, int ownerId,
                                   const std::string& parentTransformPath, void* userData)
{
    entityComponent.AttachEntity(entity.Id(), ownerId, parentTransformPath, userData);
}

int EntityExtension::GenerateSerialId()
{
    // Decrements before returning, so the first id after a reset is -1 and 0 stays free as the
    // shows' "nothing shown" result.
    return --s_SerialId;
}

bool EntityExtension::ResetSerialId(const platform::EntityComponent& entityComponent)
{
    // Loading entities count too: restarting while one is under way could hand out its id a second
    // time and mix up their records.
    if (entityComponent.EntityCount() != 0 || entityComponent.LoadingEntityCount() != 0)
        return false;
    s_SerialId = 0;
    // With nothing loading, whatever is still listed can no longer be claimed. The logic names
    // already reported are kept, so they are not logged again.
    pendingRecords().clear();
    s_sweepAt = 64;
    return true;
}

EntityData* EntityExtension::FindEntityData(int entityId, const void* userData)
{
    if (userData == nullptr)
        return nullptr;
    auto it = findRecord(entityId);
    // Both id and pointer must match. The user data is only compared, never dereferenced, so a
    // pointer of another type is harmless here. The record stays listed and the result is a
    // borrowed pointer.
    return it != pendingRecords().end() && it->second.get() == userData ? it->second.get() : nullptr;
}

std::shared_ptr<EntityData> EntityExtension::TakeEntityData(int entityId, const void* userData)
{
    if (userData == nullptr)
        return nullptr;
    auto it = findRecord(entityId);
    if (it == pendingRecords().end() || it->second.get() != userData)
        return nullptr;
    // Moved out before the erase, which overwrites this slot with the last record. A second call
    // for the same show returns nullptr.
    std::shared_ptr<EntityData> data = std::move(it->second);
    eraseRecord(it);
    return data;
}

std::size_t EntityExtension::PendingDataCount()
{
    return pendingRecords().size();
}

// Unlike ResetSerialId this does not ask the entity manager, so the caller must make sure no show
// is under way. It also forgets the reported logic names, so a missing logic is logged afresh.
void EntityExtension::Reset()
{
    s_SerialId = 0;
    pendingRecords().clear();
    reportedLogics().clear();
    s_sweepAt = 64;
}
