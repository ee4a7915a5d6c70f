/*
 * Checks the path from a score or effect request to a shown, timed and pooled entity, using
 * templates held in memory. The fixture builds a scene with an event and an entity component and
 * hands both to GameEntry; the tests then call ScoreComponent or EntityExtension and advance
 * FrameworkLoop. An entity is looked up after a frame has run, and its hiding is bracketed by one
 * check shortly before its lifetime ends and one shortly after. Both tests then show a second
 * entity and expect the same instance back with fresh state.
 */
#include "levels/DRScore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextRenderer.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/TemplateRegistry.h"
#include "play/ClearBoomEffect.h"
#include "play/ScoreComponent.h"
#include "play/VictoryFloatChar.h"
#include "shell/AssetUtility.h"
#include "shell/EntityExtension.h"

#include "platform/TemplateTestSupport.h"
#include "support/EntityTestWorld.h"
#include "support/GameEntryTestAccess.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class ScoreEffectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The loop and the entity ids are shared by the tests of the process, so they are reset
        // before this test's components are added.
        FrameworkLoop::Clear();
        EntityExtension::Reset();
        TemplateRegistry::RegisterLogic<VictoryFloatChar>("VictoryFloatChar");
        TemplateRegistry::RegisterLogic<ClearBoomEffect>("ClearBoomEffect");
        fw = &scene.create("Framework");
        events = &fw->addComponent<EventComponent>();
        entity = &fw->addComponent<EntityComponent>();
        source = std::make_shared<MemoryTemplateSource>();
        // The labels start scaled down, as their pop-in animation leaves them.
        source->Add(AssetUtility::GetEntityAsset("Effect/FloatChar/skillScore"),
                    R"({"name": "skillScore", "children": [{"name": "Score", "children": [
            {"name": "Score", "components": [{"type": "TextRenderer"}]},
            {"name": "Num", "scale": 0.2, "components": [{"type": "TextRenderer"}]},
            {"name": "Multiply", "scale": 0.2, "components": [{"type": "TextRenderer"}]}]}]})");
        // The Score child carries the SpriteRenderer whose sorting order the timed effect test
        // reads.
        source->Add(AssetUtility::GetEntityAsset("Effect/ClearBoom/blue"), R"({"name": "blue", "children": [
            {"name": "Score", "components": [{"type": "SpriteRenderer"}]}]})");
        entity->SetTemplateSource(source);
        entity->AddEntityGroup("Effect", 60, 16, 60, 0);
        GameEntryTestAccess::SetEntity(entity);
        GameEntryTestAccess::SetEvent(events);
    }
    void TearDown() override
    {
        // The raw pointers fw, events and entity point into the scene and must not be used after
        // this call.
        scene.clear();
        source.reset();
        ResetEntityTestWorld();
    }
    // Frames of 1/60 s; scaled time stands still when paused.
    void frames(int n, bool paused = false)
    {
        for (int i = 0; i < n; ++i)
            FrameworkLoop::Update(paused ? 0.0f : 1 / 60.0f, 1 / 60.0f);
    }
    // The path must lead to an object with a TextRenderer in the template, because neither lookup
    // is checked for null.
    static const TextRenderer& label(const EntityLogic& e, const char* path)
    {
        return *e.gameObject().find(path)->getComponent<TextRenderer>();
    }

    Scene scene;
    GameObject* fw = nullptr;
    EventComponent* events = nullptr;
    EntityComponent* entity = nullptr;
    std::shared_ptr<MemoryTemplateSource> source;
};

TEST_F(ScoreEffectTest, AddScoreShowsAFloatingTextThatHidesItselfAfterTwoScaledSeconds)
{
    DataTableComponent tables;
    auto* table = tables.CreateDataTable<DRScore>();
    // The leading tab leaves the first column empty, so 12 is the id, 3 the display kind and 100
    // the points.
    ASSERT_TRUE(DataTableComponent::ParseText(*table, "\t12\t\t3\tHammorSkill\t100\n"));
    GameEntryTestAccess::SetDataTable(&tables);
    ScoreComponent score;
    score.InitScoreData();
    score.SetSoundHandler([](SoundType) {});

    // With no score effect handler set, the text takes the route through the entity component. The
    // multiplier text is one above the last argument, so 1 gives "x2". The y of 2 is raised by 2,
    // and z becomes -10 whatever was passed.
    score.AddScore(ScoreType::HammorSkill, Vec3(1, 2, 5), 1);
    frames(1);
    auto* text = dynamic_cast<VictoryFloatChar*>(entity->GetEntity(EntityExtension::SerialId()));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->CachedTransform().position(), Vec3(1, 4, -10));
    EXPECT_EQ(label(*text, "Score/Score").text(), "Use Prop");
    EXPECT_EQ(label(*text, "Score/Num").text(), "+100");
    EXPECT_EQ(label(*text, "Score/Multiply").text(), "x2");
    EXPECT_EQ(text->gameObject().find("Score/Num")->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(text->gameObject().find("Score/Multiply")->transform().localScale(), Vec3(1, 1, 1));

    const int firstId = text->Id();
    frames(600, true); // paused: the text stays
    EXPECT_TRUE(entity->HasEntity(firstId));
    // With the first frame this makes 111 scaled frames, about 1.85 s; the next 15 bring it to
    // 126, or 2.1 s, past the two-second limit.
    frames(110);
    EXPECT_TRUE(entity->HasEntity(firstId));
    frames(15);
    EXPECT_FALSE(entity->HasEntity(firstId));
    EXPECT_EQ(text->CachedTransform().position(), Vec3(-100, -100, -100));

    // The pooled instance takes the new texts and position and counts its two seconds again.
    score.AddScore(ScoreType::HammorSkill, Vec3(-3, 0, 0), 4);
    frames(1);
    auto* again = entity->GetEntity(EntityExtension::SerialId());
    ASSERT_EQ(again, text);
    EXPECT_EQ(text->CachedTransform().position(), Vec3(-3, 2, -10));
    EXPECT_EQ(label(*text, "Score/Num").text(), "+400");
    EXPECT_EQ(label(*text, "Score/Multiply").text(), "x5");
    // The counter passed two seconds in the first show, so a value this small proves it was
    // restarted.
    EXPECT_LT(text->ReleaseCount(), 0.1f);
}

TEST_F(ScoreEffectTest, TimedEffectStandsAtItsPlaceOnTopForTheLifetimeOfEachShow)
{
    const int first = EntityExtension::ShowEffect(*entity, EffectType::ClearBoom_Blue, Vec3(3, 4, 5), 0.5f);
    frames(1);
    auto* boom = dynamic_cast<ClearBoomEffect*>(entity->GetEntity(first));
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->CachedTransform().position(), Vec3(3, 4, -8));
    EXPECT_EQ(boom->gameObject().find("Score")->getComponent<SpriteRenderer>()->sortingOrder(), 200);
    // 26 frames since the show are about 0.43 s, inside the 0.5 s lifetime; ten more make 0.6 s.
    frames(25);
    EXPECT_TRUE(entity->HasEntity(first));
    frames(10);
    EXPECT_FALSE(entity->HasEntity(first));
    EXPECT_EQ(boom->CachedTransform().position(), Vec3(-100, -100, -100));

    // The same instance shown again for longer lives the new lifetime, not the first one.
    const int second = EntityExtension::ShowEffect(*entity, EffectType::ClearBoom_Blue, Vec3(-1, 0, 0), 1.5f);
    frames(1);
    ASSERT_EQ(entity->GetEntity(second), boom);
    EXPECT_EQ(boom->CachedTransform().position(), Vec3(-1, 0, -8));
    // 61 frames are just over one second, where the old lifetime of 0.5 s would already have
    // hidden it. The last 35 reach 1.6 s, past the new 1.5 s.
    frames(60);
    EXPECT_TRUE(entity->HasEntity(second));
    frames(35);
    EXPECT_FALSE(entity->HasEntity(second));
}

} // namespace
