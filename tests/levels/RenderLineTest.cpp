// The visible rail and the grass, shown from the game's templates: strips between and under bridges,
// a deck over each crossing along the rail on top, the start marker turned along the first ball's
// way (and mirrored when that way heads left), the hole at the end; grass placed, turned and scaled as its
// record says.
#include "levels/RenderLine.h"
#include "levels/Grass.h"
#include "levels/GrassEntityData.h"
#include "levels/RenderLineData.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/TemplateRegistry.h"
#include "platform/framework/TemplateSource.h"
#include "play/Ball.h"
#include "shell/EntityExtension.h"

#include "support/EntityTestWorld.h"
#include "support/GameEntryTestAccess.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

std::vector<PathPointConfigData> line(Vec3 from, Vec3 to, float step = 0.1f)
{
    std::vector<PathPointConfigData> out;
    const int n = static_cast<int>(std::round(Vec3::distance(from, to) / step));
    for (int i = 0; i <= n; ++i)
        out.push_back({Vec3::lerp(from, to, static_cast<float>(i) / static_cast<float>(n)), false});
    return out;
}

// Down the middle, round to the right and back across the first stretch at y = 0, which runs under
// a bridge there.
std::vector<PathPointConfigData> crossingRail()
{
    std::vector<PathPointConfigData> rail = line({0, 5, 0}, {0, -5, 0});
    for (PathPointConfigData& p : rail)
        p.IsUnderGround = std::fabs(p.PathPoint.y) <= 1.2f;
    for (auto part : {line({0, -5, 0}, {3, -5, 0}), line({3, -5, 0}, {3, 0, 0}), line({3, 0, 0}, {-3, 0, 0})})
        rail.insert(rail.end(), part.begin() + 1, part.end());
    return rail;
}

class RenderLineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FrameworkLoop::Clear();
        EntityExtension::Reset();
        Ball::ClearBallPath();
        TemplateRegistry::RegisterLogic<RenderLine>("RenderLine");
        TemplateRegistry::RegisterLogic<Grass>("Grass");
        GameObject& fw = scene.create("Framework");
        fw.addComponent<EventComponent>();
        entity = &fw.addComponent<EntityComponent>();
        GameEntryTestAccess::SetEntity(entity);
        source = std::make_shared<FolderTemplateSource>(MARBLE_SOURCE_ASSETS);
        entity->SetTemplateSource(source);
        entity->AddEntityGroup("RenderLine", 60, 2, 60, 0);
        entity->AddEntityGroup("Shooter", 60, 16, 60, 0);
    }
    void TearDown() override
    {
        ComponentRegistry::Shutdown();
        scene.clear();
        ResetEntityTestWorld();
    }
    void frame()
    {
        source->Pump();
        FrameworkLoop::Update(1 / 60.0f, 1 / 60.0f);
    }
    template <class T> T* show(std::shared_ptr<EntityData> data)
    {
        const int id = EntityExtension::ShowEntity(*entity, std::move(data));
        frame();
        return dynamic_cast<T*>(entity->GetEntity(id));
    }

    Scene scene;
    EntityComponent* entity = nullptr;
    std::shared_ptr<FolderTemplateSource> source;
};

} // namespace

TEST_F(RenderLineTest, StretchesUnderABridgeAreDimWithADeckAlongTheRailOnTop)
{
    const std::vector<PathPointConfigData> rail = crossingRail();
    RenderLine* r = show<RenderLine>(std::make_shared<RenderLineData>(0, -1, rail));
    ASSERT_NE(r, nullptr);
    // The rail runs up to the stretch and on from it; the stretch dims in, stays dim, dims out.
    ASSERT_EQ(r->RailStrips().size(), 2u);
    EXPECT_EQ(r->RailStrips()[0]->position(0), rail.front().PathPoint);
    EXPECT_EQ(r->RailStrips()[1]->position(r->RailStrips()[1]->positionCount() - 1), rail.back().PathPoint);
    for (const LineRenderer* strip : r->RailStrips())
        EXPECT_EQ(strip->spriteName(), "rail_1");
    ASSERT_EQ(r->UnderStrips().size(), 3u);
    const LineRenderer& middle = *r->UnderStrips()[1];
    EXPECT_LT(middle.startColor().r * middle.color().r, 0.9f);
    EXPECT_LT(middle.sortingOrder(), RenderLine::BridgeSortingOrder);
    EXPECT_LT(RenderLine::BridgeSortingOrder, r->RailStrips()[0]->sortingOrder());
    for (const LineRenderer* strip : r->UnderStrips())
        for (int i = 0; i < strip->positionCount(); ++i)
            EXPECT_NEAR(strip->position(i).x, 0, 1e-4f);

    // One deck at the crossing, its length along the rail on top (running toward -x).
    ASSERT_EQ(r->Bridges().size(), 1u);
    const Transform& deck = r->Bridges()[0]->transform();
    EXPECT_NEAR(deck.position().x, 0, 0.06f);
    EXPECT_NEAR(deck.position().y, 0, 0.06f);
    EXPECT_NEAR(std::fabs(deck.right().x), 1, 1e-3f);
    EXPECT_TRUE(r->Bridges()[0]->activeSelf());

    // Start marker of area 1 on the first point, along the way down; the hole on the last point.
    GameObject* start = r->gameObject().find("Start");
    EXPECT_TRUE(start->child(0)->activeSelf());
    for (int i = 1; i < start->childCount(); ++i)
        EXPECT_FALSE(start->child(i)->activeSelf());
    EXPECT_EQ(start->transform().position(), rail.front().PathPoint);
    EXPECT_NEAR(start->transform().right().y, -1, 1e-3f);
    EXPECT_EQ(r->gameObject().find("End")->transform().position(), rail.back().PathPoint + Vec3(0, 0, -0.2f));
}

TEST_F(RenderLineTest, ThePooledRailRedrawsForTheNextRailAndDrawsNothingWithoutOne)
{
    RenderLine* r = show<RenderLine>(std::make_shared<RenderLineData>(0, -1, crossingRail()));
    ASSERT_NE(r, nullptr);
    entity->HideEntity(*r);

    // A rail without bridges is one strip through every point, and no deck is left over.
    const std::vector<PathPointConfigData> plain = line({-3, 4, 0}, {3, -4, 0});
    Ball::InitBallSpeed(2);
    Ball::GenerateBallPath(plain);
    ASSERT_EQ(show<RenderLine>(std::make_shared<RenderLineData>(0, -1, plain)), r);
    ASSERT_EQ(r->RailStrips().size(), 1u);
    EXPECT_EQ(r->RailStrips()[0]->positionCount(), static_cast<int>(plain.size()));
    EXPECT_TRUE(r->UnderStrips().empty());
    EXPECT_TRUE(r->Bridges().empty());
    for (int i = 0; i < r->gameObject().childCount(); ++i) {
        GameObject* child = r->gameObject().child(i);
        if (child->name().rfind("Bridge_", 0) == 0 || child->name().rfind("UnderLine_", 0) == 0) {
            EXPECT_FALSE(child->activeSelf()) << child->name();
        }
    }
    // With the ball path of this rail, the marker follows the path: down and to the right.
    const Vec3 right = r->gameObject().find("Start")->transform().right();
    EXPECT_NEAR(right.x, 0.6f, 1e-3f);
    EXPECT_NEAR(right.y, -0.8f, 1e-3f);
    Ball::ClearBallPath();

    // A marker turned to head left is mirrored too, so its light stays above; the next rail, heading
    // right, takes the mirror off again.
    const auto mirrored = [&] {
        return r->gameObject().find("Start")->child(0)->getComponent<SpriteRenderer>()->flipY();
    };
    EXPECT_FALSE(mirrored());
    entity->HideEntity(*r);
    ASSERT_EQ(show<RenderLine>(std::make_shared<RenderLineData>(0, -1, line({3, 4, 0}, {-3, -4, 0}))), r);
    EXPECT_NEAR(r->gameObject().find("Start")->transform().right().x, -0.6f, 1e-3f);
    EXPECT_TRUE(mirrored());
    entity->HideEntity(*r);
    ASSERT_EQ(show<RenderLine>(std::make_shared<RenderLineData>(0, -1, plain)), r);
    EXPECT_FALSE(mirrored());

    entity->HideEntity(*r);
    int notARecord = 0;
    entity->ShowEntity(-9, "RenderLine", "Assets/GameMain/Entities/RenderLine.json", "RenderLine", 0,
                       &notARecord);
    frame();
    EXPECT_EQ(entity->GetEntity(-9), r);
    EXPECT_TRUE(r->RailStrips().empty());
    EXPECT_EQ(r->gameObject().find("Line")->getComponent<LineRenderer>()->positionCount(), 0);
}

TEST_F(RenderLineTest, GrassStandsAsItsRecordSays)
{
    GrassData data;
    data.Scale = 1.5f;
    data.Position = {2, -3, 0};
    data.GrassDirection = {0, 0, 30};
    Grass* g = show<Grass>(std::make_shared<GrassEntityData>(0, -3, data));
    ASSERT_NE(g, nullptr);
    const Transform& t = g->CachedTransform();
    EXPECT_EQ(t.position(), Vec3(2, -3, 0));
    EXPECT_NEAR(t.localScale().x, 1.5f, 1e-6f);
    EXPECT_NEAR(t.localEulerAngles().z, 30, 1e-3f);
    EXPECT_EQ(g->gameObject().getComponent<SpriteRenderer>()->spriteName(), "cross_1");
}
