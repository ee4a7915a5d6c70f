// Preparing a level's balls as entities ahead of the game: shown one after another in chain order,
// handed out as a stack with the first chain ball on top, the trail bombs mixed in for the booster,
// the chain kept across retries, a dropped preparation or an unclaimed timed reserve never handing
// out a ball twice, and the timed reserve batch by batch.
#include "levels/BallData.h"
#include "levels/LevelComponent.h"
#include "platform/engine/Scene.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/TemplateRegistry.h"
#include "shell/Entity.h"
#include "shell/EntityExtension.h"

#include "platform/FrameworkTestSupport.h"
#include "platform/TemplateTestSupport.h"
#include "support/EntityTestWorld.h"
#include "support/GameEntryTestAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <vector>

using namespace platform;

namespace {

struct ShowLog
{
    std::vector<int> ids;
    int maxLoading = 0;
};
ShowLog g_shows;

class TestBall : public Entity
{
public:
    void OnShow(void* userData) override
    {
        Entity::OnShow(userData);
        g_shows.ids.push_back(Id());
    }
};

const char* const kBallTemplates[] = {"Ball",      "BirdBall",      "FairyBall", "QuestionBall",
                                      "SharpBall", "TrailBombBall", "BubbleBall"};
const char* const kBallGroups[] = {"BlueBall",   "GreenBall",     "RedBall",   "OrangeBall", "YellowBall",
                                   "PurpleBall", "BirdBall",      "FairyBall", "LavaBall",   "QuestionBall",
                                   "SharpBall",  "TrailBombBall", "BubbleBall"};

std::string levelJson(int num, int levelType)
{
    return R"({"railId": 1, "ballColors": [1, 1, 1, 1, 0, 0], "num": )" + std::to_string(num) +
           R"(, "popNum": 5, "levelType": )" + std::to_string(levelType) + R"(, "levelModeArgs": 60})";
}

class BallPreparationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FrameworkLoop::Clear();
        EntityExtension::Reset();
        g_shows = {};
        TemplateRegistry::RegisterLogic<TestBall>("Ball");
        folder.write("level1.json", levelJson(30, 0));
        folder.write("level2.json", levelJson(12, 0));
        folder.write("level3.json", levelJson(10, 2)); // timed
        folder.write("level4.json", levelJson(8, 0));
        folder.write("rail1.json",
                     readFixture(std::string(MARBLE_TEST_FIXTURES) + "/content/valid/rail1.json"));

        GameObject& fw = scene.create("Framework");
        base = &fw.addComponent<BaseComponent>();
        events = &fw.addComponent<EventComponent>();
        entity = &fw.addComponent<EntityComponent>();
        level = &fw.addComponent<LevelComponent>();
        GameEntryTestAccess::SetBase(base);
        GameEntryTestAccess::SetEvent(events);
        GameEntryTestAccess::SetEntity(entity);
        GameEntryTestAccess::SetLevel(level);
        source = std::make_shared<MemoryTemplateSource>();
        for (const char* t : kBallTemplates)
            source->Add("Assets/GameMain/Entities/" + std::string(t) + ".json", R"({"name": "B"})");
        entity->SetTemplateSource(source);
        for (const char* g : kBallGroups)
            entity->AddEntityGroup(g, 60, 64, 60, 0);
        level->LoadConfigFolder(folder.str(), 4, 1);
        level->SetBallRandomSources(&engineRandom, &sharedRandom);
        ASSERT_NE(level->LoadLevelData(1), nullptr);
        ASSERT_NE(level->LoadLevelData(3), nullptr);
    }
    void TearDown() override
    {
        ComponentRegistry::Shutdown();
        scene.clear();
        source.reset();
        ResetEntityTestWorld();
    }
    static std::string readFixture(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            frameworktest::pump();
            g_shows.maxLoading = std::max(g_shows.maxLoading, entity->LoadingEntityCount());
        }
    }
    template <class F> void frameUntil(F done, int limit = 400)
    {
        for (int i = 0; i < limit && !done(); ++i)
            frame();
        ASSERT_TRUE(done()) << "still waiting after " << limit << " frames";
    }
    std::vector<int> take(BallStack stack)
    {
        std::vector<int> ids;
        for (; !stack.empty(); stack.pop())
            ids.push_back(stack.top());
        return ids;
    }
    // Level lv's balls as the game gets them: ids from the top of the stack down.
    std::vector<int> getBalls(int lv, bool useSkill)
    {
        std::optional<std::vector<int>> got;
        level->GetBalls(lv, useSkill, [&](BallStack s) { got = take(std::move(s)); });
        frameUntil([&] { return got.has_value(); });
        return got.value_or(std::vector<int>{});
    }
    BallData* dataOf(int id)
    {
        auto* e = dynamic_cast<Entity*>(entity->GetEntity(id));
        return e != nullptr ? e->GetEntityData<BallData>() : nullptr;
    }
    std::vector<int> typesOf(const std::vector<int>& ids)
    {
        std::vector<int> types;
        for (int id : ids)
            types.push_back(dataOf(id) != nullptr ? dataOf(id)->TypeId() : -1);
        return types;
    }
    // What a level's end does: every entity hidden.
    void releaseLevel()
    {
        entity->HideAllLoadingEntities();
        entity->HideAllLoadedEntities();
        frame();
    }

    frameworktest::TempFolder folder;
    Scene scene;
    BaseComponent* base = nullptr;
    EventComponent* events = nullptr;
    EntityComponent* entity = nullptr;
    LevelComponent* level = nullptr;
    std::shared_ptr<MemoryTemplateSource> source;
    SeededBallRandomSource engineRandom{11}, sharedRandom{12};
};

} // namespace

TEST_F(BallPreparationTest, BallsAreShownOneAfterAnotherInChainOrder)
{
    level->LoadBalls(1);
    EXPECT_EQ(level->LoadBallState(), LoadLvState::None); // starts on a later frame
    frameUntil([&] { return level->LoadBallState() == LoadLvState::Loaded; });
    EXPECT_EQ(level->LoadLvId(), 1);
    EXPECT_EQ(g_shows.maxLoading, 1);
    ASSERT_EQ(g_shows.ids.size(), 35u); // 30 balls and 5 trail bombs
    for (std::size_t i = 0; i < g_shows.ids.size(); ++i)
        EXPECT_EQ(g_shows.ids[i], -static_cast<int>(i) - 1); // ids restart at -1, one per ball in order
    // The menu asking again changes nothing.
    level->LoadBalls(1);
    frame(3);
    EXPECT_EQ(g_shows.ids.size(), 35u);

    level->CurLevelId = 1;
    EXPECT_TRUE(level->CheckHasLoadedBalls());
    const std::vector<int> balls = getBalls(1, false);
    ASSERT_EQ(balls.size(), 30u);
    // The first chain ball on top, then in chain order; no bomb without the booster, and the bombs
    // shown for nothing are hidden again.
    for (std::size_t i = 0; i < balls.size(); ++i)
        EXPECT_EQ(balls[i], -static_cast<int>(i) - 1);
    for (int type : typesOf(balls))
        EXPECT_TRUE(type >= 1 && type <= 6) << type;
    EXPECT_EQ(entity->EntityCount(), 30);
    EXPECT_EQ(level->LoadBallState(), LoadLvState::None);
    EXPECT_EQ(level->LoadLvId(), 0);
    EXPECT_FALSE(level->CheckHasLoadedBalls());
}

TEST_F(BallPreparationTest, TheBombBoosterMixesFiveTrailBombsEvenlyIntoTheChain)
{
    const std::vector<int> balls = getBalls(1, true);
    ASSERT_EQ(balls.size(), 35u);
    const std::vector<int> types = typesOf(balls);
    std::vector<int> bombs;
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i] == 12)
            bombs.push_back(static_cast<int>(i));
    EXPECT_EQ(bombs, (std::vector<int>{5, 11, 17, 23, 29}));
}

TEST_F(BallPreparationTest, ALevelKeepsItsChainAcrossRetries)
{
    const std::vector<int> first = typesOf(getBalls(1, false));
    releaseLevel(); // defeat: back to the menu, which prepares the level again
    level->LoadBalls(1);
    frameUntil([&] { return level->LoadBallState() == LoadLvState::Loaded; });
    const std::vector<int> retry = typesOf(getBalls(1, false));
    EXPECT_EQ(retry, first);
    releaseLevel();
    // Straight into the same level again, without the menu's preparation.
    EXPECT_EQ(typesOf(getBalls(1, false)), first);
}

TEST_F(BallPreparationTest, ADroppedPreparationHandsOutOnlyTheNewLevelsBalls)
{
    level->LoadBalls(1);
    frame(8); // part of level 1's chain is shown
    ASSERT_EQ(level->LoadBallState(), LoadLvState::Loading);
    ASSERT_GT(entity->EntityCount(), 0);
    const std::vector<int> balls = getBalls(2, false);
    ASSERT_EQ(balls.size(), 12u);
    EXPECT_EQ(std::set<int>(balls.begin(), balls.end()).size(), balls.size());
    std::set<const GameObject*> objects;
    for (int id : balls) {
        ASSERT_NE(dataOf(id), nullptr) << id;
        objects.insert(&entity->GetEntity(id)->gameObject());
    }
    EXPECT_EQ(objects.size(), balls.size());
    // Nothing of level 1 is left standing: only level 2's balls are shown.
    EXPECT_EQ(entity->EntityCount(), 12);
    EXPECT_EQ(entity->LoadingEntityCount(), 0);
}

TEST_F(BallPreparationTest, TheTimedReserveComesBatchByBatchWithTheFirstTemplateBallOnTop)
{
    frameworktest::LogCapture log;
    const std::vector<int> chain = getBalls(3, false);
    ASSERT_EQ(chain.size(), 10u);
    const std::vector<int> chainTypes = typesOf(chain);
    // No reserve ball is shown until the game shows a ball of its own.
    frame(5);
    EXPECT_EQ(entity->EntityCount(), 10);
    EXPECT_EQ(level->LoadTimeBallsState(), LoadLvState::None);
    EntityExtension::ShowEntity(*entity, std::make_shared<BallData>(0, 1)); // a bullet
    frameUntil([&] { return level->LoadTimeBallsState() == LoadLvState::Loaded; });
    EXPECT_EQ(entity->EntityCount(), 10 + 1 + 10);
    EXPECT_TRUE(log.contains("Loaded Time Ball "));
    EXPECT_TRUE(log.contains(" --- Loaded Time Ball Complete ---"));

    std::optional<std::vector<int>> batch;
    level->GetTimeBalls([&](BallStack s) { batch = take(std::move(s)); });
    frameUntil([&] { return batch.has_value(); });
    ASSERT_EQ(batch->size(), 10u);
    EXPECT_EQ(typesOf(*batch), chainTypes); // the level's generated chain again, first ball on top
    for (int id : *batch) {
        EXPECT_FALSE(dataOf(id)->IsTimeMode);
        EXPECT_EQ(std::count(chain.begin(), chain.end(), id), 0);
    }
    // The next batch is prepared as soon as the game shows another ball.
    EXPECT_EQ(level->LoadTimeBallsState(), LoadLvState::None);
    EntityExtension::ShowEntity(*entity, std::make_shared<BallData>(0, 2));
    frameUntil([&] { return level->LoadTimeBallsState() == LoadLvState::Loaded; });
    std::optional<std::vector<int>> next;
    level->GetTimeBalls([&](BallStack s) { next = take(std::move(s)); });
    frameUntil([&] { return next.has_value(); });
    EXPECT_EQ(next->size(), 10u);
    for (int id : *next)
        EXPECT_EQ(std::count(batch->begin(), batch->end(), id), 0);
}

TEST_F(BallPreparationTest, AnUnclaimedReserveIsDroppedWithItsLevel)
{
    getBalls(3, false);
    EntityExtension::ShowEntity(*entity, std::make_shared<BallData>(0, 1));
    frameUntil([&] { return level->LoadTimeBallsState() == LoadLvState::Loaded; });
    // The level ends before the reserve is claimed; the next level reuses the pooled balls and ids.
    releaseLevel();
    const std::vector<int> chain = getBalls(4, false);
    ASSERT_EQ(chain.size(), 8u);
    std::optional<std::vector<int>> batch;
    level->GetTimeBalls([&](BallStack s) { batch = take(std::move(s)); });
    frameUntil([&] { return batch.has_value(); });
    // Level 4 is not timed: nothing to hand out, and certainly none of its own chain balls.
    EXPECT_TRUE(batch->empty());
    EXPECT_EQ(entity->EntityCount(), 8);
}
