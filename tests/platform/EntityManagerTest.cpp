/*
 * Tests showing, hiding, pooling, attaching and prebuilding entities, by stepping the framework
 * loop by hand in fixed slices of 1/60 second. A show is only a request: the entity appears in a
 * later loop pass, and its success event reaches subscribers a pass after that, so the tests step
 * frames between asking and checking. TestBall writes its lifecycle calls to the shared g_log,
 * while handlers subscribed in SetUp collect ids and messages from the events. Comparing those
 * records with expected lists pins down both what happened and in what order.
 */
#include "platform/engine/Scene.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/GameFrameworkException.h"

#include "platform/TemplateTestSupport.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::vector<std::string> g_log;

// Logs the hooks under the current entity id. An instance outlives a single show: after hiding it
// can return with another id, so the id in a log line tells which show it belonged to, while the
// counters tell what the instance has been through.
class TestBall : public EntityLogic
{
public:
    void OnPrebuild() override { ++prebuilds; }
    void OnInit(void* userData) override
    {
        // The base call comes first here and in OnShow, ahead of the first use of Id().
        EntityLogic::OnInit(userData);
        ++inits;
        g_log.push_back("init " + std::to_string(Id()));
    }
    void OnShow(void* userData) override
    {
        EntityLogic::OnShow(userData);
        shownWith = userData;
        g_log.push_back("show " + std::to_string(Id()));
    }
    void OnUpdate(float elapse, float real) override
    {
        EntityLogic::OnUpdate(elapse, real);
        ++updates;
        // Only the first update after a show is logged, which keeps the log the same length
        // however many frames a test steps. Three frames after one show still give a single
        // "update -1".
        if (updates == 1)
            g_log.push_back("update " + std::to_string(Id()));
    }
    void OnHide(bool isShutdown, void* userData) override
    {
        // Logged before the base call, so the line is written while the base hide has not yet run.
        g_log.push_back("hide " + std::to_string(Id()));
        EntityLogic::OnHide(isShutdown, userData);
    }
    void OnRecycle() override
    {
        g_log.push_back("recycle " + std::to_string(Id()));
        // Restarts the count for the next show of this instance; without it a reused ball would
        // never log "update" again, and the expected "update -2" in the pooling test would be
        // missing.
        updates = 0;
    }
    void OnAttached(EntityLogic& child, Transform& at, void* ud) override
    {
        EntityLogic::OnAttached(child, at, ud);
        // Runs on the parent's logic: the id logged is the child's, and the place is the name of
        // the object owning the transform it was attached to.
        g_log.push_back("attached " + std::to_string(child.Id()) + " at " + at.gameObject().name());
    }
    void OnDetached(EntityLogic& child, void* ud) override
    {
        EntityLogic::OnDetached(child, ud);
        g_log.push_back("detached " + std::to_string(child.Id()));
    }
    // Counts over the life of the instance and is not reset on recycle, so a reused instance still
    // reads 1 if it was initialised once.
    int inits = 0;
    int prebuilds = 0;
    int updates = 0;
    // The raw user data pointer of the latest show, kept only to compare addresses; it is not
    // owned or read through.
    void* shownWith = nullptr;
};

// Adds nothing to the base. It exists to be a different type from TestBall, so that a show can ask
// for another logic on a parked instance.
class OtherLogic : public EntityLogic
{
};

// Keys under which SetUp adds JSON text to the in-memory source, and the asset names passed to
// ShowEntity.
const char* kBall = "Assets/GameMain/Entities/Ball.json";
const char* kShooter = "Assets/GameMain/Entities/Shooter.json";

class EntityManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FrameworkLoop::Clear();
        g_log.clear();
        fw = &scene.create("Framework");
        events = &fw->addComponent<EventComponent>();
        entity = &fw->addComponent<EntityComponent>();
        source = std::make_shared<MemoryTemplateSource>();
        // The child named Body lets a test check that the whole template was built and not just
        // its root.
        source->Add(kBall, R"({"name": "Ball", "children": [{"name": "Body"}]})");
        source->Add(kShooter,
                    R"({"name": "Shooter", "children": [{"name": "ShooterPoint", "position": [0, 2]}]})");
        // Valid JSON, but with a component type that does not exist, so this asset is found and
        // then fails to build. That separates it from a path that was never added.
        source->Add("Assets/GameMain/Entities/Broken.json",
                    R"({"name": "X", "components": [{"type": "Nope"}]})");
        entity->SetTemplateSource(source);
        // The tests step about two seconds at most, so times of 60 keep the pool's release passes
        // out of the way; the release test sets smaller values itself.
        entity->AddEntityGroup("Ball", 60, 16, 60, 0);
        entity->AddEntityGroup("Shooter", 60, 16, 60, 0);
        // The three handlers share this as target and differ by their number. They copy what they
        // need out of the event, because the record returns to its pool cleared after delivery.
        events->Subscribe(ShowEntitySuccessEventArgs::EventId,
                          EventHandler::make(this, 1, [this](void*, GameEventArgs& e) {
                              auto& s = static_cast<ShowEntitySuccessEventArgs&>(e);
                              shown.push_back(s.EntityId);
                              // Stores the logic as TestBall, which the first test compares with
                              // the pointer found through the entity component.
                              shownLogic.push_back(s.LogicAs<TestBall>());
                          }));
        events->Subscribe(ShowEntityFailureEventArgs::EventId,
                          EventHandler::make(this, 2, [this](void*, GameEventArgs& e) {
                              failures.push_back(static_cast<ShowEntityFailureEventArgs&>(e).ErrorMessage);
                          }));
        events->Subscribe(HideEntityCompleteEventArgs::EventId,
                          EventHandler::make(this, 3, [this](void*, GameEventArgs& e) {
                              hidden.push_back(static_cast<HideEntityCompleteEventArgs&>(e).EntityId);
                          }));
    }
    void TearDown() override
    {
        scene.clear();
        source.reset();
        FrameworkLoop::Clear();
        ComponentRegistry::Shutdown();
    }
    // Steps simulated time only, without waiting. 61 steps come to just over one second, enough to
    // pass an interval of 1.
    void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            FrameworkLoop::Update(1 / 60.0f, 1 / 60.0f);
    }
    // Gives null when the entity's logic is of another type as well as when there is no entity
    // pointer to cast, so tests check it before use where that matters.
    TestBall* ball(int id) { return dynamic_cast<TestBall*>(entity->GetEntity(id)); }

    Scene scene;
    // These three are non-owning pointers into the scene. They are set anew by SetUp and dangle
    // once the scene has been cleared.
    GameObject* fw = nullptr;
    EventComponent* events = nullptr;
    EntityComponent* entity = nullptr;
    std::shared_ptr<MemoryTemplateSource> source;
    std::vector<int> shown, hidden;
    std::vector<TestBall*> shownLogic;
    std::vector<std::string> failures;
};

TEST_F(EntityManagerTest, ShowCompletesOnALaterFrameWithTheSuccessEvent)
{
    int data = 7;
    // The show only issues a load request: the id counts as loading, not as present, and the
    // priority 80 has already been handed to the source.
    entity->ShowEntity<TestBall>(-1, kBall, "Ball", 80, &data);
    EXPECT_TRUE(entity->IsLoadingEntity(-1));
    EXPECT_FALSE(entity->HasEntity(-1));
    EXPECT_EQ(source->priorities.back(), 80);
    frame(); // the template arrives and the entity shows; the event waits for the bus
    ASSERT_TRUE(entity->HasEntity(-1));
    EXPECT_FALSE(entity->IsLoadingEntity(-1));
    TestBall* b = ball(-1);
    ASSERT_NE(b, nullptr);
    // The address given at the show arrives unchanged, so the caller's data must live until OnShow
    // has run, here one frame later.
    EXPECT_EQ(b->shownWith, &data);
    EXPECT_EQ(b->EntityAssetName(), kBall);
    EXPECT_EQ(b->Group()->Name(), "Ball");
    EXPECT_TRUE(b->Available());
    EXPECT_TRUE(b->gameObject().activeInHierarchy());
    EXPECT_NE(b->gameObject().find("Body"), nullptr);
    // The second frame delivers the success event queued during the first.
    frame();
    EXPECT_EQ(shown, std::vector<int>{-1});
    EXPECT_EQ(shownLogic, std::vector<TestBall*>{b});
    EXPECT_EQ(entity->EntityCount(), 1);
    EXPECT_EQ(entity->GetEntityGroup("Ball")->EntityCount(), 1);
}

TEST_F(EntityManagerTest, LifecycleRunsInOrderAndPoolingReusesTheInstance)
{
    entity->ShowEntity<TestBall>(-1, kBall, "Ball");
    frame(2);
    // Remembered to prove reuse by address: hiding parks the object instead of destroying it, so
    // the pointer stays good through the rest of the test.
    GameObject* first = &ball(-1)->gameObject();
    // Hiding takes effect at once for lookups and for the pool count; only the completion event
    // waits for the next frame.
    entity->HideEntity(-1);
    EXPECT_FALSE(entity->HasEntity(-1));
    EXPECT_FALSE(first->activeSelf()); // parked
    EXPECT_EQ(first->transform().localPosition(), Vec3(-100, -100, -100));
    EXPECT_EQ(entity->GetEntityGroup("Ball")->UnusedInstanceCount(), 1);
    frame();
    EXPECT_EQ(hidden, std::vector<int>{-1});

    // The next show of the same asset in the group takes the parked instance without a load, and
    // completes on the next pass like any show.
    std::size_t loads = source->requests.size();
    entity->ShowEntity<TestBall>(-2, kBall, "Ball");
    EXPECT_EQ(source->requests.size(), loads);
    EXPECT_TRUE(entity->IsLoadingEntity(-2));
    EXPECT_EQ(entity->GetEntityGroup("Ball")->UnusedInstanceCount(), 0); // set aside
    frame();
    ASSERT_NE(ball(-2), nullptr);
    EXPECT_EQ(&ball(-2)->gameObject(), first);
    EXPECT_EQ(ball(-2)->inits, 1); // OnInit once per instance
    EXPECT_EQ(entity->GetEntityGroup("Ball")->InstanceCount(), 1);
    frame();
    // There is one "init" for two shows, because -2 got the instance of -1. "recycle -1" precedes
    // "show -2", and the second "update" appears because recycling reset the counter.
    std::vector<std::string> want{"init -1",    "show -1", "update -1", "hide -1",
                                  "recycle -1", "show -2", "update -2"};
    EXPECT_EQ(g_log, want);

    // Another logic kind on the same instance replaces the logic (and initialises the new one).
    entity->HideEntity(-2);
    entity->ShowEntity<OtherLogic>(-3, kBall, "Ball");
    frame();
    EXPECT_NE(dynamic_cast<OtherLogic*>(entity->GetEntity(-3)), nullptr);
    EXPECT_EQ(first->getComponent<TestBall>(), nullptr);
    // A second entity of the same asset while the first is shown needs a new instance.
    entity->ShowEntity<TestBall>(-4, kBall, "Ball");
    EXPECT_TRUE(entity->IsLoadingEntity(-4));
}

TEST_F(EntityManagerTest, HideAllLoadedAndLoading)
{
    // Two groups are used so that hiding everything has to reach across groups.
    entity->ShowEntity<TestBall>(-1, kBall, "Ball");
    entity->ShowEntity<TestBall>(-2, kShooter, "Shooter");
    frame();
    entity->ShowEntity<TestBall>(-3, kBall, "Ball"); // still loading below
    entity->ShowEntity<TestBall>(-4, kShooter, "Shooter");
    EXPECT_EQ(entity->LoadingEntityCount(), 2);
    entity->HideAllLoadingEntities();
    // Loading shows are dropped first, then the shown entities are hidden. Both counts are zero
    // before another frame is stepped.
    entity->HideAllLoadedEntities();
    EXPECT_EQ(entity->EntityCount(), 0);
    EXPECT_EQ(entity->LoadingEntityCount(), 0);
    frame(3);
    // The dropped loads never show, even though their templates arrive.
    EXPECT_FALSE(entity->HasEntity(-3));
    EXPECT_FALSE(entity->HasEntity(-4));
    // Only the two entities that were really shown raise events; the dropped -3 and -4 give
    // neither a show nor a hide.
    EXPECT_EQ(shown, (std::vector<int>{-1, -2}));
    EXPECT_EQ(hidden.size(), 2u);
    // An id hidden while loading may be shown again; hiding a show that waits for a parked
    // instance puts the instance back.
    entity->ShowEntity<TestBall>(-3, kBall, "Ball");
    // The ball of -1 is parked by now. Requesting -3 takes it (1 to 0), hiding -3 returns it (0 to
    // 1), and the repeated show uses it again, so the group still owns one instance.
    EXPECT_EQ(entity->GetEntityGroup("Ball")->UnusedInstanceCount(), 0);
    entity->HideEntity(-3);
    EXPECT_EQ(entity->GetEntityGroup("Ball")->UnusedInstanceCount(), 1);
    entity->ShowEntity<TestBall>(-3, kBall, "Ball");
    frame();
    EXPECT_TRUE(entity->HasEntity(-3));
    EXPECT_EQ(entity->GetEntityGroup("Ball")->InstanceCount(), 1);
}

TEST_F(EntityManagerTest, AttachMovesTheChildAndHidingTheParentHidesIt)
{
    entity->ShowEntity<TestBall>(-1, kShooter, "Shooter");
    entity->ShowEntity<TestBall>(-2, kBall, "Ball");
    frame();
    GameObject& shooter = ball(-1)->gameObject();
    // The attach point has a local offset of 0, 2, so with the shooter at 5, 0, 0 it lies at 5, 2,
    // 0, the place where the ball is put.
    shooter.transform().setPosition({5, 0, 0});
    ball(-2)->gameObject().transform().setPosition({5, 2, 0});
    entity->AttachEntity(-2, -1, "ShooterPoint");
    EXPECT_EQ(ball(-2)->gameObject().parent(), shooter.find("ShooterPoint"));
    EXPECT_EQ(ball(-2)->gameObject().transform().position(), Vec3(5, 2, 0)); // world place kept
    EXPECT_EQ(entity->GetParentEntity(-2), ball(-1));
    EXPECT_EQ(entity->GetChildEntityCount(-1), 1);
    EXPECT_THROW(entity->AttachEntity(-1, -2), GameFrameworkException); // no cycles

    entity->HideEntity(-1);
    EXPECT_FALSE(entity->HasEntity(-2));
    // The child leaves its parent and hides first.
    std::vector<std::string> want{"detached -2", "hide -2", "recycle -2", "hide -1", "recycle -1"};
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "attached -2 at ShooterPoint"), g_log.end());
    // Compares only the last five lines, which are those of the hide; what came before depends on
    // the shows and the attach.
    EXPECT_EQ(std::vector<std::string>(g_log.end() - 5, g_log.end()), want);
    // The hidden child went back under its own group.
    EXPECT_EQ(entity->GetEntityGroup("Ball")->UnusedInstanceCount(), 1);
}

TEST_F(EntityManagerTest, FailuresAndMisuse)
{
    entity->ShowEntity<TestBall>(-1, "Assets/GameMain/Entities/Missing.json", "Ball");
    entity->ShowEntity<TestBall>(-2, "Assets/GameMain/Entities/Broken.json", "Ball");
    frame(2);
    // Stops the test here if a failure is absent, since the next lines index into the vector. The
    // failures arrive in the order of the requests.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find("no such asset"), std::string::npos);
    EXPECT_NE(failures[1].find("unknown component type 'Nope'"), std::string::npos);
    EXPECT_FALSE(entity->HasEntity(-1));

    entity->ShowEntity<TestBall>(-3, kBall, "Ball");
    // An id is taken from the request onwards, so repeating it throws both while it loads and once
    // it is shown.
    EXPECT_THROW(entity->ShowEntity<TestBall>(-3, kBall, "Ball"), GameFrameworkException); // loading
    frame();
    EXPECT_THROW(entity->ShowEntity<TestBall>(-3, kBall, "Ball"), GameFrameworkException); // shown
    // The id -9 is never shown in this test, so these calls fail for the unknown group, the
    // unknown entity and the unregistered logic name, not for a duplicate id.
    EXPECT_THROW(entity->ShowEntity<TestBall>(-9, kBall, "NoGroup"), GameFrameworkException);
    EXPECT_THROW(entity->HideEntity(-9), GameFrameworkException);
    EXPECT_THROW(entity->ShowEntity(-9, "UnregisteredLogic", kBall, "Ball"), GameFrameworkException);
    // A duplicate group name is reported by the return value, unlike the misuse above, which
    // throws.
    EXPECT_FALSE(entity->AddEntityGroup("Ball", 1, 1, 1, 0));
}

TEST_F(EntityManagerTest, PoolReleasesExpiredAndSurplusInstances)
{
    auto* g = entity->GetEntityGroup("Ball");
    g->SetInstanceAutoReleaseInterval(1);
    // Far longer than the first 61 frames, so the first pass can release only for capacity: three
    // parked instances against a capacity of two.
    g->SetInstanceExpireTime(100);
    g->SetInstanceCapacity(2);
    for (int id = -1; id >= -3; --id)
        entity->ShowEntity<TestBall>(id, kBall, "Ball");
    frame();
    entity->HideAllLoadedEntities();
    EXPECT_EQ(g->InstanceCount(), 3);
    frame(61); // one release pass: over capacity by one
    EXPECT_EQ(g->InstanceCount(), 2);
    // The two left have been parked for over a second already, so at the next pass both are past
    // 0.5 and go, although the group is within its capacity.
    g->SetInstanceExpireTime(0.5f);
    frame(61);
    EXPECT_EQ(g->InstanceCount(), 0);
}

} // namespace

// Stand-ins built ahead replace builds without changing when or in what order anything happens:
// the same shows with and without them log the same lifecycle frame by frame, the shown objects
// are the stand-ins (OnPrebuild once, OnInit at the show with its data), and the one show left
// over builds as before.
TEST_F(EntityManagerTest, StandInsComeOnInTheTurnAndOrderOfTheBuildsTheyReplace)
{
    int data = 5;
    // One scripted scenario, played twice. It reaches entity through the fixture, so after SetUp
    // has run again it works on the new component.
    auto run = [&] {
        g_log.clear();
        for (int f = 0; f < 6; ++f) {
            // Frame markers in the log make the comparison cover timing too: a call that slips to
            // a neighbouring frame changes the sequence even if the order of calls stays the same.
            g_log.push_back("frame " + std::to_string(f));
            if (f == 0) {
                entity->ShowEntity<TestBall>(-1, kBall, "Ball", 0, &data);
                entity->ShowEntity<TestBall>(-2, kShooter, "Shooter");
            } else if (f == 1) {
                entity->ShowEntity<TestBall>(-3, kBall, "Ball");
            } else if (f == 2) {
                entity->HideEntity(-1);
                entity->ShowEntity<TestBall>(-4, kBall, "Ball"); // the parked one
                entity->ShowEntity<TestBall>(-5, kBall, "Ball");
                entity->ShowEntity<TestBall>(-6, kBall, "Ball");
            }
            frame();
        }
        return g_log;
    };
    const std::vector<std::string> built = run();
    const std::vector<int> shownBuilt = shown;

    // Starts over with an empty scene and pool, so that the second run differs from the first only
    // by the prebuilt instances.
    TearDown();
    SetUp();
    shown.clear();
    entity->PrebuildInstances(EntityLogicType::Of<TestBall>(), kBall, "Ball", 3);
    EntityGroup& balls = *entity->GetEntityGroup("Ball");
    EXPECT_EQ(balls.StandInCount(), 3);
    EXPECT_EQ(balls.InstanceCount(), 0) << "stand-ins are not in the pool";
    entity->PrebuildInstances(EntityLogicType::Of<TestBall>(), kBall, "Ball", 3);
    EXPECT_EQ(balls.StandInCount(), 3) << "a second prebuild tops up, it does not add";
    std::vector<ObjectId> standIns;
    scene.forEach([&](GameObject& o) {
        if (o.name() == "Ball")
            standIns.push_back(o.id());
    });
    ASSERT_EQ(standIns.size(), 3u);

    EXPECT_EQ(run(), built);
    EXPECT_EQ(shown, shownBuilt);
    EXPECT_EQ(balls.StandInCount(), 0);
    EXPECT_EQ(balls.InstanceCount(), 4) << "three stand-ins and one build";
    for (int id : {-1, -3, -5}) {
        ASSERT_NE(ball(id == -1 ? -4 : id), nullptr);
        TestBall* b = ball(id == -1 ? -4 : id);
        EXPECT_NE(std::find(standIns.begin(), standIns.end(), b->gameObject().id()), standIns.end()) << id;
        EXPECT_EQ(b->prebuilds, 1);
        EXPECT_EQ(b->inits, 1);
    }
    EXPECT_EQ(ball(-6)->prebuilds, 0) << "built for its show";
    EXPECT_TRUE(ball(-5)->gameObject().activeInHierarchy());
    EXPECT_EQ(ball(-5)->gameObject().parent(), &balls.Root());
}

TEST_F(EntityManagerTest, AStandInWhoseShowIsHiddenBeforeItCameWaitsForTheNextAndNeverExpires)
{
    // A capacity of 1 and times of half a second would make pooled instances go quickly, so
    // whatever survives here is exempt from those limits.
    entity->AddEntityGroup("Small", 0.5f, 1, 0.5f, 0);
    entity->PrebuildInstances(EntityLogicType::Of<TestBall>(), kBall, "Small", 2);
    EntityGroup& small = *entity->GetEntityGroup("Small");
    entity->ShowEntity<TestBall>(-1, kBall, "Small");
    EXPECT_EQ(small.StandInCount(), 1);
    entity->HideEntity(-1);
    EXPECT_EQ(small.StandInCount(), 2);
    frame(3);
    EXPECT_FALSE(entity->HasEntity(-1));
    EXPECT_TRUE(shown.empty());
    // Release passes (over capacity, past the expire time) leave the stand-ins be.
    frame(120);
    EXPECT_EQ(small.StandInCount(), 2);
    entity->ShowEntity<TestBall>(-2, kBall, "Small");
    frame(2);
    ASSERT_NE(ball(-2), nullptr);
    EXPECT_EQ(ball(-2)->prebuilds, 1);
    EXPECT_EQ(small.StandInCount(), 1);
}
