#pragma once
// Showing and hiding the game's entities: a record's entity type id picks the logic, template and
// group; effects, floating scores, light bugs, rule banners, boosters and preloads have their own
// shows. Entity ids are serial and negative: -1, -2, -3 ... for the whole run, started again at 0
// only while the entity manager holds no entity (the ball preparation does that).
//
// A shown record is shared: the entity keeps it (Entity::GetEntityData) and the caller may keep its
// own reference. Records of shows that never completed are dropped once their id is free again.
#include "platform/engine/Math.h"
#include "shell/EntityData.h"
#include "shell/SharedTypes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class EntityComponent;
}

class Entity;
class BallController;
class SurvivalGame;

// What an entity type id is shown as; all empty for a type id without an entity.
struct EntityTypeInfo
{
    std::string_view LogicName;
    std::string_view TemplateName; // under "Assets/GameMain/Entities/"
    std::string_view GroupName;
    bool IsValid() const { return !LogicName.empty(); }
};

class EntityExtension
{
public:
    static constexpr int ShowPriority = 80;

    // Logic names the shows below use; each logic registers itself under its name.
    static constexpr std::string_view ClearBoomEffectLogic = "ClearBoomEffect";
    static constexpr std::string_view VictoryFloatCharLogic = "VictoryFloatChar";
    static constexpr std::string_view LightBugLogic = "LightBug";
    static constexpr std::string_view EndBombLogic = "EndBomb";
    static constexpr std::string_view MissileLogic = "Missile";
    static constexpr std::string_view PreloadEntityLogic = "PreloadEntity";

    // -3 grass, -2 shooter seat, -1 rail line, 0 shooter, 1 ... 13 the balls.
    static EntityTypeInfo GetEntityTypeInfo(int typeId);
    // The template of an effect kind ("Effect/ClearBoom/blue" ...), empty outside 1 ... 21.
    static std::string GetEffectAssetName(int effectType);
    static std::string GetEffectAssetName(EffectType effectType)
    {
        return GetEffectAssetName(static_cast<int>(effectType));
    }
    // The banner of a chain rule, empty for None and SkillPause.
    static const std::string& GetRuleEffectAssetName(EffectRuleType effectRuleType);
    // The template of a booster's object, empty for every booster but LandMine.
    static std::string GetSkillAssetName(SkillType skillType);

    // Each show returns the new entity's id, or 0 when nothing was shown (no record, a type id or kind
    // without a template, or a logic nobody registered: logged). Nothing shown consumes no id.
    //
    // Shows the record's entity type with a new serial id, stored in the record's Id.
    static int ShowEntity(platform::EntityComponent& entityComponent, std::shared_ptr<EntityData> data);
    // A ClearBoomEffect of the kind at (position.x, position.y, -8) for releaseTime seconds.
    static int ShowEffect(platform::EntityComponent& entityComponent, EffectType effectType,
                          platform::Vec3 position, float releaseTime);
    // A floating score text at (position.x, position.y, -10). assetName is an entity template name
    // ("Effect/FloatChar/normalScore") or a full asset path.
    static int ShowScoreEffect(platform::EntityComponent& entityComponent, platform::Vec3 position,
                               const std::string& showScore, const std::string& assetName,
                               const std::string& scoreNum, const std::string& multiply);
    static int ShowLightBug(platform::EntityComponent& entityComponent, int ballTypeId,
                            platform::Vec3 position, BallController* ballController);
    // The banner of a chain rule at (0, 3, -7); nothing for SkillPause.
    static int ShowRuleEffect(platform::EntityComponent& entityComponent, EffectRuleType effectRuleType,
                              float releaseTime);
    static int ShowSkill(platform::EntityComponent& entityComponent, SkillType skillType, int posIndex,
                         platform::Vec3 position, SurvivalGame* survivalGame);
    static int ShowMissile(platform::EntityComponent& entityComponent, platform::Vec3 targetPos,
                           std::function<void()> call);
    // An instance of the template that hides itself on its first update, leaving a pooled copy ready.
    static int ShowPreloadEffect(platform::EntityComponent& entityComponent, const std::string& assetName);

    // Instances of an effect kind or a floating score template made ahead of play, up to `pooled`
    // parked in their pool (EntityComponent::PreloadInstances) and up to `standIns` standing in for
    // the builds of play (EntityComponent::PrebuildInstances).
    static void PrepareEffects(platform::EntityComponent& entityComponent, EffectType effectType, int pooled,
                               int standIns = 0);
    static void PrepareScoreEffects(platform::EntityComponent& entityComponent, const std::string& assetName,
                                    int pooled, int standIns = 0);
    // Instances built ahead that stand in for the builds of play, which then come at the same
    // moments with nothing built (EntityComponent::PrebuildInstances): an entity type id's (a
    // ball's) up to `count` and never past its group's capacity, an effect kind's, a floating score
    // template's.
    static void PrebuildEntities(platform::EntityComponent& entityComponent, int typeId, int count);
    static void PrebuildLightBugs(platform::EntityComponent& entityComponent, int count);
    // The bursts and missiles of the in-game boosters, which any level may use.
    static void PrebuildBoosterEffects(platform::EntityComponent& entityComponent);
    static void PrebuildRuleEffects(platform::EntityComponent& entityComponent, EffectRuleType effectRuleType,
                                    int count);

    static void HideEntity(platform::EntityComponent& entityComponent, Entity& entity);
    // Parks the ball at (-100, -100, -100), then hides it; nothing for no ball.
    static void HideBall(platform::EntityComponent& entityComponent, Entity* ball);
    // The game entity of that id; nullptr when there is none or its logic is not an Entity.
    static Entity* GetGameEntity(const platform::EntityComponent& entityComponent, int entityId);
    static void AttachEntity(platform::EntityComponent& entityComponent, Entity& entity, int ownerId,
                             const std::string& parentTransformPath = {}, void* userData = nullptr);

    // The next serial id: -1, -2, ...
    static int GenerateSerialId();
    static int SerialId() { return s_SerialId; }
    // Starts the ids again at -1 and drops the records of shows that never completed. Only while the
    // entity manager holds no entity, shown or loading; false (and nothing changes) otherwise.
    static bool ResetSerialId(const platform::EntityComponent& entityComponent);

    // The record a show of that entity id passed as its user data, while the show is under way
    // (nullptr for any other user data).
    static EntityData* FindEntityData(int entityId, const void* userData);
    // The same, handed over to the entity: the show no longer holds it.
    static std::shared_ptr<EntityData> TakeEntityData(int entityId, const void* userData);
    // Records of shows under way (tests).
    static std::size_t PendingDataCount();
    // Forgets the ids and records (between tests, at shutdown).
    static void Reset();

    static inline int s_SerialId = 0;

private:
    static int show(platform::EntityComponent& entityComponent, std::string_view logicName,
                    const std::string& assetName, std::string_view groupName,
                    std::shared_ptr<EntityData> data);
};
