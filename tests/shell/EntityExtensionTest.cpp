// Showing the game's entities: the type table, the effect and rule names, where effects stand, what
// consumes an id, how the shown record reaches the entity, and the shared sprites of each area.
#include "shell/EntityExtension.h"
#include "levels/BallData.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/GameFrameworkException.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/TemplateRegistry.h"
#include "shell/Entity.h"
#include "shell/PreloadEntity.h"
#include "shell/SpriteAtlasComponent.h"

#include "platform/FrameworkTestSupport.h"
#include "platform/TemplateTestSupport.h"
#include "support/EntityTestWorld.h"
#include "support/GameEntryTestAccess.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// Stands in for every logic the shows name.
class TestEntity : public Entity
{
public:
    // The base class goes first. The record is then looked up from the user data separately, so a
    // test can check what is available during OnInit apart from what the entity holds later.
    void OnInit(void* userData) override
    {
        Entity::OnInit(userData);
        initRecord = UserDataAs<EntityData>(userData);
    }
    // Borrowed and only compared as an address. It is null when the user data was not a record of
    // the show.
    EntityData* initRecord = nullptr;
};

// Derives from EntityLogic and not from Entity, so it can be shown but must be refused where a
// game entity is asked for.
class PlainLogic : public EntityLogic
{
};

// Each of these names is registered with TestEntity, so any kind can be shown without its real
// behaviour moving or hiding it during the test.
const char* const kLogicNames[] = {"Ball",    "Shooter",         "ShooterSeat",      "RenderLine",
                                   "Grass",   "ClearBoomEffect", "VictoryFloatChar", "LightBug",
                                   "EndBomb", "Missile"};

// Builds just enough of the framework in a bare scene to show entities: an event and an entity
// component, a few groups, and templates held in memory. A show sends its template request at
// once, and the entity appears during the next frame(), so tests look at the source before that
// call and at the entity after it.
class EntityExtensionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The framework loop and EntityExtension keep static state, so both are cleared before
        // anything is built. The ids the tests expect, starting at -1, depend on it.
        FrameworkLoop::Clear();
        EntityExtension::Reset();
        for (const char* name : kLogicNames)
            TemplateRegistry::RegisterLogic<TestEntity>(name);
        TemplateRegistry::RegisterLogic<PreloadEntity>("PreloadEntity");
        TemplateRegistry::RegisterLogic<PlainLogic>("Plain");
        GameObject& fw = scene.create("Framework");
        events = &fw.addComponent<EventComponent>();
        entity = &fw.addComponent<EntityComponent>();
        GameEntryTestAccess::SetEntity(entity);
        // Also keeps the paths and priorities asked for, which lets a test see a request before
        // the entity exists.
        source = std::make_shared<MemoryTemplateSource>();
        // Only the templates the tests load are present. Their content is a bare name, since what
        // matters is which path is asked for and not what is in it.
        for (const char* asset :
             {"Ball", "Effect/ClearBoom/red", "Effect/FloatChar/normalScore", "Effect/Rule/Stop",
              "Skill/EndBomb", "Effect/LightBug/lightbug", "Skill/Missile_Tail", "RenderLine"})
            source->Add("Assets/GameMain/Entities/" + std::string(asset) + ".json", R"({"name": "E"})");
        // Lies outside the usual entity folder, for the score effect that is given a complete
        // path.
        source->Add("Assets/Custom/Score.json", R"({"name": "E"})");
        entity->SetTemplateSource(source);
        // Only the groups used below. Ball type 3 goes to "RedBall", so the tests that show a ball
        // use that type and the other colours need no group.
        for (const char* group : {"RedBall", "Effect", "Skill", "RenderLine", "Shooter"})
            entity->AddEntityGroup(group, 60, 16, 60, 0);
    }
    // The components are shut down while the scene still holds them; only then do the scene and
    // the template source go.
    void TearDown() override
    {
        ComponentRegistry::Shutdown();
        scene.clear();
        source.reset();
        ResetEntityTestWorld();
    }
    void frame(int n = 1) { frameworktest::pump(n); }
    // Null for an entity that is not there or not yet shown, and for one whose logic is some other
    // class.
    TestEntity* shown(int id) { return dynamic_cast<TestEntity*>(entity->GetEntity(id)); }
    // Fetches the record as the given type, or null if the entity is not shown. The pointer is
    // borrowed from the entity's record.
    template <class T> T* record(int id)
    {
        TestEntity* e = shown(id);
        return e != nullptr ? e->GetEntityData<T>() : nullptr;
    }

    Scene scene;
    // Both component pointers are borrowed from the scene and end with scene.clear() in TearDown.
    EventComponent* events = nullptr;
    EntityComponent* entity = nullptr;
    std::shared_ptr<MemoryTemplateSource> source;
};

} // namespace

// Pins the whole table from -3 to 13. Types 1 to 6 and 9 share the template "Ball" but each has a
// group of its own, so their instances are pooled apart. The special balls have a template and a
// group of the same name, while all balls keep the logic "Ball".
TEST(EntityTypes, EachTypeIdNamesItsLogicTemplateAndGroup)
{
    struct Case
    {
        int typeId;
        const char *logic, *tpl, *group;
    };
    const Case cases[] = {
        {-3, "Grass", "Grass", "Shooter"},
        {-2, "ShooterSeat", "ShooterSeat", "Shooter"},
        {-1, "RenderLine", "RenderLine", "RenderLine"},
        {0, "Shooter", "Shooter", "Shooter"},
        {1, "Ball", "Ball", "BlueBall"},
        {2, "Ball", "Ball", "GreenBall"},
        {3, "Ball", "Ball", "RedBall"},
        {4, "Ball", "Ball", "OrangeBall"},
        {5, "Ball", "Ball", "YellowBall"},
        {6, "Ball", "Ball", "PurpleBall"},
        {7, "Ball", "BirdBall", "BirdBall"},
        {8, "Ball", "FairyBall", "FairyBall"},
        {9, "Ball", "Ball", "LavaBall"},
        {10, "Ball", "QuestionBall", "QuestionBall"},
        {11, "Ball", "SharpBall", "SharpBall"},
        {12, "Ball", "TrailBombBall", "TrailBombBall"},
        {13, "Ball", "BubbleBall", "BubbleBall"},
    };
    for (const Case& c : cases) {
        const EntityTypeInfo info = EntityExtension::GetEntityTypeInfo(c.typeId);
        EXPECT_EQ(info.LogicName, c.logic) << c.typeId;
        EXPECT_EQ(info.TemplateName, c.tpl) << c.typeId;
        EXPECT_EQ(info.GroupName, c.group) << c.typeId;
    }
    // The first ids past either end, and one far off: each must give an invalid entry.
    for (int none : {-4, 14, 100})
        EXPECT_FALSE(EntityExtension::GetEntityTypeInfo(none).IsValid()) << none;
}

TEST(EntityTypes, EffectRuleAndSkillTemplateNames)
{
    // 0, 22 and -1 lie outside the effects, whose last number is 21. An empty name means there is
    // nothing to show.
    EXPECT_EQ(EntityExtension::GetEffectAssetName(0), "");
    EXPECT_EQ(EntityExtension::GetEffectAssetName(22), "");
    EXPECT_EQ(EntityExtension::GetEffectAssetName(-1), "");
    EXPECT_EQ(EntityExtension::GetEffectAssetName(EffectType::ClearBoom_Blue), "Effect/ClearBoom/blue");
    EXPECT_EQ(EntityExtension::GetEffectAssetName(6), "Effect/ClearBoom/zise");
    // The numbers do not map to one folder: 9 and 15 are found under Skill and 21 under
    // SpecialBall, so samples from each are pinned.
    EXPECT_EQ(EntityExtension::GetEffectAssetName(9), "Skill/Trail_Bomb");
    EXPECT_EQ(EntityExtension::GetEffectAssetName(15), "Skill/ColorBall");
    EXPECT_EQ(EntityExtension::GetEffectAssetName(21), "Effect/SpecialBall/bird_ball");
    // Back and Pause load templates called Reverse and Stop, so a name built from the enum's own
    // words would not be found.
    EXPECT_EQ(EntityExtension::GetRuleEffectAssetName(EffectRuleType::Back), "Effect/Rule/Reverse");
    EXPECT_EQ(EntityExtension::GetRuleEffectAssetName(EffectRuleType::Pause), "Effect/Rule/Stop");
    EXPECT_EQ(EntityExtension::GetRuleEffectAssetName(EffectRuleType::Slow), "Effect/Rule/Slow");
    EXPECT_EQ(EntityExtension::GetRuleEffectAssetName(EffectRuleType::SkillPause), "");
    EXPECT_EQ(EntityExtension::GetRuleEffectAssetName(EffectRuleType::None), "");
    EXPECT_EQ(EntityExtension::GetSkillAssetName(SkillType::LandMine), "Skill/EndBomb");
    // A missile has no template name here; it is shown through ShowMissile instead.
    EXPECT_EQ(EntityExtension::GetSkillAssetName(SkillType::Missile), "");
}

TEST_F(EntityExtensionTest, ShowEntityGivesSerialIdsAndTheEntityItsRecord)
{
    // The second argument is the type id: 3 selects the template "Ball" and the group "RedBall".
    auto ball = std::make_shared<BallData>(0, 3);
    // Ids count down from -1, which leaves 0 free to mean that nothing was shown.
    EXPECT_EQ(EntityExtension::ShowEntity(*entity, ball), -1);
    // The show writes the id into the record, before the entity exists.
    EXPECT_EQ(ball->Id(), -1);
    // No frame has run yet, so the template is requested within the call itself.
    EXPECT_EQ(source->requests.back(), "Assets/GameMain/Entities/Ball.json");
    EXPECT_EQ(source->priorities.back(), EntityExtension::ShowPriority);
    frame();
    TestEntity* e = shown(-1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Group()->Name(), "RedBall");
    // The same object and not a copy: what the caller changes in the record later is seen by the
    // entity.
    EXPECT_EQ(e->GetEntityData(), ball.get());
    EXPECT_EQ(e->initRecord, ball.get()); // OnInit sees the record too
    EXPECT_EQ(e->Name(), "[Entity -1]");

    // A pooled instance shown again is named again and its rotation starts from none.
    e->CachedTransform().setLocalEulerAngles({0, 0, 40});
    // Puts the turned instance back into its group, from where the next show takes it.
    entity->HideEntity(-1);
    auto again = std::make_shared<BallData>(0, 3);
    EXPECT_EQ(EntityExtension::ShowEntity(*entity, again), -2);
    frame();
    // Must be the same instance. On a fresh one the rotation would be zero anyway and the check
    // below would prove nothing.
    ASSERT_EQ(shown(-2), e);
    EXPECT_EQ(e->GetEntityData(), again.get());
    EXPECT_EQ(e->Name(), "[Entity -2]");
    EXPECT_NEAR(e->CachedTransform().localEulerAngles().z, 0, 1e-4);
}

TEST_F(EntityExtensionTest, WhatShowsNothingConsumesNoId)
{
    frameworktest::LogCapture log;
    EXPECT_EQ(EntityExtension::ShowEntity(*entity, nullptr), 0);
    // 14 is the first type past the table's last one, 13.
    EXPECT_EQ(EntityExtension::ShowEntity(*entity, std::make_shared<BallData>(0, 14)), 0);
    // These kinds have no template name, so the show stops before an id is drawn. The two effects
    // after them, 0 and 22, stop for the same reason.
    EXPECT_EQ(EntityExtension::ShowRuleEffect(*entity, EffectRuleType::SkillPause, 1), 0);
    EXPECT_EQ(EntityExtension::ShowRuleEffect(*entity, EffectRuleType::None, 1), 0);
    EXPECT_EQ(EntityExtension::ShowEffect(*entity, static_cast<EffectType>(0), {}, 1), 0);
    EXPECT_EQ(EntityExtension::ShowEffect(*entity, static_cast<EffectType>(22), {}, 1), 0);
    EXPECT_EQ(EntityExtension::ShowSkill(*entity, SkillType::Hammer, 0, {}, nullptr), 0);
    // A kind whose logic is not part of the game yet is skipped and logged once.
    TemplateRegistry::ResetToBuiltins();
    EXPECT_EQ(EntityExtension::ShowEffect(*entity, EffectType::ClearBoom_Red, {}, 1), 0);
    EXPECT_EQ(EntityExtension::ShowEffect(*entity, EffectType::ClearBoom_Red, {}, 1), 0);
    EXPECT_TRUE(log.contains("no logic 'ClearBoomEffect' registered"));
    // None of the calls above drew an id or left a load behind, so the first one generated is
    // still -1.
    EXPECT_EQ(EntityExtension::SerialId(), 0);
    EXPECT_EQ(entity->LoadingEntityCount(), 0);
    EXPECT_EQ(EntityExtension::GenerateSerialId(), -1);
}

TEST_F(EntityExtensionTest, EffectsStandWhereTheirKindPutsThem)
{
    // All shows are requested first and a single frame then brings them up together, so each is
    // found again by its id.
    const int boom = EntityExtension::ShowEffect(*entity, EffectType::ClearBoom_Red, {1, 2, 5}, 0.5f);
    // A short name is completed to the usual entity folder and ".json"; the next call passes a
    // path that is already complete and must be loaded unchanged.
    const int score =
        EntityExtension::ShowScoreEffect(*entity, {3, 4, 7}, "+50", "Effect/FloatChar/normalScore", "", "x6");
    const int custom =
        EntityExtension::ShowScoreEffect(*entity, {0, 0, 0}, "+1", "Assets/Custom/Score.json", "", "");
    const int rule = EntityExtension::ShowRuleEffect(*entity, EffectRuleType::Pause, 1);
    const int mine = EntityExtension::ShowSkill(*entity, SkillType::LandMine, 640, {2, 3, 0}, nullptr);
    bool called = false;
    // The callback writes to a local by reference, which is fine as it is called below within this
    // test.
    const int missile = EntityExtension::ShowMissile(*entity, {1, 1, 0}, [&] { called = true; });
    const int bug = EntityExtension::ShowLightBug(*entity, 2, {5, 6, -1.5f}, nullptr);
    frame();

    auto* b = record<ClearBoomEffectData>(boom);
    ASSERT_NE(b, nullptr);
    // The z given was 5. It is replaced by the layer of this kind of effect and not added to it;
    // the score's 7 likewise becomes -10.
    EXPECT_EQ(b->InitPosition, Vec3(1, 2, -8));
    EXPECT_FLOAT_EQ(b->ReleaseTime, 0.5f);
    EXPECT_EQ(shown(boom)->EntityAssetName(), "Assets/GameMain/Entities/Effect/ClearBoom/red.json");
    EXPECT_EQ(shown(boom)->Group()->Name(), "Effect");

    auto* s = record<VictoryFloatCharData>(score);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->InitPosition, Vec3(3, 4, -10));
    EXPECT_EQ(s->ScoreCount, "+50");
    EXPECT_EQ(s->Multiply, "x6");
    ASSERT_NE(shown(custom), nullptr);
    EXPECT_EQ(shown(custom)->EntityAssetName(), "Assets/Custom/Score.json");

    auto* r = record<ClearBoomEffectData>(rule);
    ASSERT_NE(r, nullptr);
    // A rule effect takes no position from its caller and has this fixed place.
    EXPECT_EQ(r->InitPosition, Vec3(0, 3, -7));
    EXPECT_EQ(shown(rule)->EntityAssetName(), "Assets/GameMain/Entities/Effect/Rule/Stop.json");

    auto* m = record<EndBombData>(mine);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->SkillType, SkillType::LandMine);
    EXPECT_EQ(m->PosIndex, 640);
    EXPECT_EQ(shown(mine)->Group()->Name(), "Skill");

    auto* ms = record<MissileData>(missile);
    ASSERT_NE(ms, nullptr);
    ms->FinishCall();
    EXPECT_TRUE(called);
    auto* l = record<LightBugData>(bug);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->BallTypeId, 2);
    // Unlike the effects above, the light bug keeps the z it was given.
    EXPECT_EQ(l->InitPosition, Vec3(5, 6, -1.5f));
}

TEST_F(EntityExtensionTest, OnlyRecordsOfTheShowReachTheEntity)
{
    // A show made past EntityExtension with some other user data gives the entity no record.
    int notARecord = 5;
    // User data is an untyped pointer, so an int must be recognised as no record instead of being
    // cast to one.
    entity->ShowEntity(-40, "Ball", "Assets/GameMain/Entities/Ball.json", "RedBall", 0, &notARecord);
    // A genuine BallData, but never handed to EntityExtension. It shows that being known to the
    // show decides, not the type. It has to outlive the frame below, since the entity component
    // only gets its address.
    BallData foreign(0, 3);
    entity->ShowEntity(-41, "Ball", "Assets/GameMain/Entities/Ball.json", "RedBall", 0, &foreign);
    frame();
    ASSERT_NE(shown(-40), nullptr);
    EXPECT_EQ(shown(-40)->GetEntityData(), nullptr);
    EXPECT_EQ(shown(-40)->initRecord, nullptr);
    // The show itself still succeeds; the entity merely has no record.
    ASSERT_NE(shown(-41), nullptr);
    EXPECT_EQ(shown(-41)->GetEntityData(), nullptr);
}

TEST_F(EntityExtensionTest, RecordsOfDroppedShowsAreReleasedWhenIdsStartAgain)
{
    auto data = std::make_shared<BallData>(0, 3);
    // Watches the record without keeping it alive.
    std::weak_ptr<BallData> watch = data;
    // The test gives up its own reference here, so whatever still holds the record afterwards is
    // EntityExtension.
    const int id = EntityExtension::ShowEntity(*entity, std::move(data));
    entity->HideEntity(id); // dropped while loading: no OnShow ever takes the record
    // Dropping the load does not release the record at once; it stays pending until the ids are
    // reset.
    EXPECT_EQ(EntityExtension::PendingDataCount(), 1u);
    EXPECT_FALSE(watch.expired());
    frame();
    // Allowed because no entity is shown or loading any more. The reset also lets go of the
    // pending records.
    EXPECT_TRUE(EntityExtension::ResetSerialId(*entity));
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(EntityExtension::PendingDataCount(), 0u);
    EXPECT_EQ(EntityExtension::ShowEntity(*entity, std::make_shared<BallData>(0, 3)), -1);

    // Ids never start again while an entity exists, shown or loading.
    EXPECT_FALSE(EntityExtension::ResetSerialId(*entity));
    // The same refusal is tried in both states: the entity was loading before this frame and is
    // shown after it.
    frame();
    EXPECT_FALSE(EntityExtension::ResetSerialId(*entity));
    // A refused reset leaves the count where it was. Starting again could hand out an id that is
    // still in use.
    EXPECT_EQ(EntityExtension::SerialId(), -1);
}

TEST_F(EntityExtensionTest, HideBallParksFirstAndGetGameEntityWantsAnEntity)
{
    const int id = EntityExtension::ShowEntity(*entity, std::make_shared<BallData>(0, 3));
    // Goes past EntityExtension with an id chosen far below the serial ones, so the two cannot
    // meet.
    entity->ShowEntity(-50, "Plain", "Assets/GameMain/Entities/Ball.json", "RedBall");
    frame();
    // This entity exists but its logic is no Entity; -99 does not exist at all. Both give null, so
    // callers need one check only.
    EXPECT_EQ(EntityExtension::GetGameEntity(*entity, -50), nullptr);
    EXPECT_EQ(EntityExtension::GetGameEntity(*entity, -99), nullptr);
    Entity* ball = EntityExtension::GetGameEntity(*entity, id);
    ASSERT_NE(ball, nullptr);
    // Moved to an ordinary place first, so that the parked position below can only come from
    // HideBall.
    ball->CachedTransform().setPosition({2, 2, 0});
    // A null ball is accepted and does nothing.
    EntityExtension::HideBall(*entity, nullptr);
    EntityExtension::HideBall(*entity, ball);
    EXPECT_FALSE(entity->HasEntity(id));
    // The pointer may still be read after hiding, because the instance stays in its group's pool.
    EXPECT_EQ(ball->CachedTransform().position(), Vec3(-100, -100, -100));
}

TEST_F(EntityExtensionTest, APreloadHidesItselfAndLeavesItsInstancePooled)
{
    const int id = EntityExtension::ShowPreloadEffect(*entity, "Skill/Missile_Tail");
    EXPECT_EQ(source->requests.back(), "Assets/GameMain/Entities/Skill/Missile_Tail.json");
    EXPECT_TRUE(entity->IsLoadingEntity(id));
    // One frame is enough for load, show and the first update.
    frame(); // shown, and hidden by its first update
    EXPECT_FALSE(entity->HasEntity(id));
    EXPECT_FALSE(entity->IsLoadingEntity(id));
    // The group comes from the template's path, "Skill/...". The instance waits there, so a later
    // show of this template need not create one.
    EXPECT_EQ(entity->GetEntityGroup("Skill")->UnusedInstanceCount(), 1);
}

// ---- the sprite-atlas component's area sprites and markers ----

class SpriteAtlasTest : public testing::Test
{
protected:
    SpriteAtlasTest()
    {
        BackendConfig bc;
        bc.offscreenRender = true;
        bc.audio = false;
        engine = std::make_unique<Engine>(createHeadlessBackend(bc));
        engine->render().sprites().setRoot(std::string(MARBLE_SOURCE_ASSETS) + "/GameMain/Sprites");
        ResourceComponent::SetDefaultAssetsRoot(MARBLE_SOURCE_ASSETS);
        atlas = &engine->scene().create("Atlas").addComponent<SpriteAtlasComponent>();
    }
    // The scene is emptied and the components are shut down while the engine still lives; the
    // engine itself goes with the members afterwards.
    ~SpriteAtlasTest() override
    {
        engine->scene().clear();
        ComponentRegistry::Shutdown();
    }
    std::unique_ptr<Engine> engine;
    // Borrowed from the engine's scene.
    SpriteAtlasComponent* atlas = nullptr;
};

TEST_F(SpriteAtlasTest, SeatAndCrossSpritesExistForTheSixAreasOnly)
{
    for (int area = 1; area <= 6; ++area) {
        ASSERT_NE(atlas->GetSeatSprite(area), nullptr) << area;
        EXPECT_EQ(atlas->GetSeatSprite(area)->name(), "seat_" + std::to_string(area));
        ASSERT_NE(atlas->GetCrossSprite(area), nullptr) << area;
        EXPECT_EQ(atlas->GetCrossSprite(area)->name(), "cross_" + std::to_string(area));
    }
    // 0 and 7 are the neighbours of the valid range 1 to 6. They give null and do not throw.
    EXPECT_EQ(atlas->GetSeatSprite(7), nullptr);
    EXPECT_EQ(atlas->GetSeatSprite(0), nullptr);
    EXPECT_EQ(atlas->GetCrossSprite(0), nullptr);
    EXPECT_EQ(atlas->GetCrossSprite(7), nullptr);
}

TEST_F(SpriteAtlasTest, MarkersAreNewInstancesParkedUnscaled)
{
    GameObject* bug = atlas->GetLightBug();
    ASSERT_NE(bug, nullptr);
    EXPECT_EQ(bug->transform().position(), Vec3(-100, -100, -100));
    EXPECT_EQ(bug->transform().localScale(), Vec3(1, 1, 1));
    ASSERT_NE(bug->find("lightbug_ball/Glow"), nullptr);
    EXPECT_NE(bug->find("lightbug_ball/Glow")->getComponent<ParticleEmitter>(), nullptr);
    // The first bug is still alive, so a different address means a new instance and not a reused
    // one.
    EXPECT_NE(atlas->GetLightBug(), bug);

    // The same types that share the plain "Ball" template in the type table; type 7, a special
    // ball, has no tail.
    for (int type : {1, 2, 3, 4, 5, 6, 9})
        EXPECT_NE(atlas->GetBulletTail(type), nullptr) << type;
    EXPECT_EQ(atlas->GetBulletTail(7), nullptr);

    for (EffectRuleType rule : {EffectRuleType::Slow, EffectRuleType::Pause, EffectRuleType::Back}) {
        GameObject* marker = atlas->GetRuleEffect(rule);
        ASSERT_NE(marker, nullptr);
        auto* animator = marker->getComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        // Both states are needed by name, one to bring the marker in and one to let it go.
        EXPECT_TRUE(animator->hasState("start"));
        EXPECT_TRUE(animator->hasState("release"));
    }
    // Unlike a missing sprite or tail, a rule without a marker is an error and throws.
    EXPECT_THROW(atlas->GetRuleEffect(EffectRuleType::SkillPause), GameFrameworkException);
    EXPECT_THROW(atlas->GetRuleEffect(EffectRuleType::None), GameFrameworkException);
}
