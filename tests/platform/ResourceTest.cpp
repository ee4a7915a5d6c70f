/*
 * Checks how ResourceComponent queues asset requests and answers them through callbacks. A test
 * queues requests and then pumps frames; the callbacks write each outcome as text into a list the
 * fixture shares, and the test compares that list with the order it expects. Nothing arrives until
 * frames are pumped, and the first pass after a request does not serve it, so the first pump after
 * queueing has to cover one extra frame. Path lookups and ReadText answer at once, without a pump.
 */
#include "FrameworkTestSupport.h"

#include "platform/engine/Scene.h"
#include "platform/framework/ResourceComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using frameworktest::pump;

namespace {

struct ResourceFixture : ::testing::Test
{
    frameworktest::TempFolder assets;
    Scene scene;
    // Points at a component that lives in the scene above, so it is valid only as long as that
    // scene is.
    ResourceComponent* resources = nullptr;
    std::vector<std::string> done; // "ok <name> <data>" / "fail <name> <status>"

    void SetUp() override
    {
        resources = &scene.create("Resource").addComponent<ResourceComponent>();
        resources->SetAssetsRoot(assets.str());
        assets.write("GameMain/DataTables/Music.txt", "music table");
        assets.write("GameMain/Configs/DefaultConfig.txt", "config");
    }
    // Runs while the scene and the asset folder still exist, because the fixture's members are
    // destroyed only after TearDown.
    void TearDown() override { FrameworkLoop::Clear(); }

    // Both callbacks capture the fixture and append to its list, so the order of entries is the
    // order of serving. They ignore the duration and the user pointer.
    LoadAssetCallbacks record()
    {
        LoadAssetCallbacks cb;
        cb.success = [this](const std::string& name, const std::string& data, float, void*) {
            done.push_back("ok " + name + " " + data);
        };
        cb.failure = [this](const std::string& name, LoadResourceStatus status, const std::string&, void*) {
            done.push_back("fail " + name + " " + ToString(status));
        };
        return cb;
    }
};

} // namespace

TEST_F(ResourceFixture, ServesRequestsOnALaterFrame)
{
    int user = 0;
    void* seen = nullptr;
    auto cb = record();
    // The recording callback is copied before cb.success is replaced, and the new lambda keeps
    // that copy by value. Calling cb.success from inside the lambda would call the lambda itself.
    auto inner = cb.success;
    cb.success = [&, inner](const std::string& n, const std::string& d, float t, void* u) {
        seen = u;
        inner(n, d, t, u);
    };
    int serial = resources->LoadAsset("Assets/GameMain/DataTables/Music.txt", 0, cb, &user);
    EXPECT_GT(serial, 0);
    EXPECT_TRUE(done.empty()) << "never during the call";
    pump(); // the pass right after the request (as when a fixed step asked) does not serve it
    EXPECT_TRUE(done.empty());
    pump();
    EXPECT_EQ(done, (std::vector<std::string>{"ok Assets/GameMain/DataTables/Music.txt music table"}));
    EXPECT_EQ(seen, &user);
    EXPECT_EQ(resources->WaitingAssetCount(), 0);
}

TEST_F(ResourceFixture, HighestPriorityFirstAndFifoWithinAPriority)
{
    resources->SetLoadsPerFrame(2);
    const std::string a = "Assets/GameMain/DataTables/Music.txt";
    // The suffix after '?' labels each request, so that five requests for one path can be told
    // apart in the results.
    resources->LoadAsset(a + "?low", 0, record());
    resources->LoadAsset(a + "?high1", 100, record());
    resources->LoadAsset(a + "?mid", 30, record());
    resources->LoadAsset(a + "?high2", 100, record());
    resources->LoadAsset(a + "?low2", 0, record());
    // The first frame serves nothing and the second serves two, high1 and high2. The next two
    // frames serve two and then one, which makes five.
    pump(2);
    ASSERT_EQ(done.size(), 2u) << "at most LoadsPerFrame a frame";
    pump(2);
    ASSERT_EQ(done.size(), 5u);
    std::vector<std::string> order;
    // Cuts out the label between '?' and the next space: "fail
    // Assets/GameMain/DataTables/Music.txt?mid ..." gives "mid".
    for (auto& d : done)
        order.push_back(d.substr(d.find('?') + 1, d.find(' ', d.find('?')) - d.find('?') - 1));
    EXPECT_EQ(order, (std::vector<std::string>{"high1", "high2", "mid", "low", "low2"}));
    // The names with "?" do not exist: each is a failure, reported once.
    for (auto& d : done)
        EXPECT_EQ(d.rfind("fail ", 0), 0u) << d;
}

TEST_F(ResourceFixture, FailuresCarryTheReason)
{
    frameworktest::LogCapture log;
    // The folder has to exist, so that asking for it fails as something that is not a file and not
    // as a missing name.
    std::filesystem::create_directories(assets.path() / "GameMain/Scenes");
    struct Case
    {
        std::string name;
        LoadResourceStatus status;
        std::string inMessage;
    };
    const std::vector<Case> cases = {
        {"Assets/GameMain/DataTables/Nope.txt", LoadResourceStatus::NotExist, "GameMain/DataTables/Nope.txt"},
        {"Assets/GameMain/Scenes", LoadResourceStatus::AssetError, "not a regular file"},
        {"Assets/../secret.txt", LoadResourceStatus::AssetError, "leaves the assets folder"},
    };
    std::vector<std::pair<LoadResourceStatus, std::string>> got;
    for (auto& c : cases) {
        LoadAssetCallbacks cb;
        cb.success = [&](const std::string&, const std::string&, float, void*) { ADD_FAILURE() << c.name; };
        // The requests share one priority and are served in the order made, so got[i] belongs to
        // cases[i] in the checks below.
        cb.failure = [&](const std::string&, LoadResourceStatus s, const std::string& m, void*) {
            got.emplace_back(s, m);
        };
        resources->LoadAsset(c.name, cb);
    }
    pump(3);
    ASSERT_EQ(got.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(got[i].first, cases[i].status) << cases[i].name;
        EXPECT_NE(got[i].second.find(cases[i].inMessage), std::string::npos) << got[i].second;
    }
    // A request without a failure callback is still reported, in the log.
    resources->LoadAsset("Assets/GameMain/Missing.json", LoadAssetCallbacks{});
    pump(2);
    EXPECT_TRUE(log.contains("cannot load 'Assets/GameMain/Missing.json'"));
}

TEST_F(ResourceFixture, PathsCancelAndSynchronousReads)
{
    EXPECT_EQ(resources->ResolvePath("Assets/GameMain/DataTables/Music.txt"),
              (assets.path() / "GameMain/DataTables/Music.txt").string());
    EXPECT_TRUE(resources->HasAsset("Assets/GameMain/DataTables/Music.txt"));
    EXPECT_FALSE(resources->HasAsset("Assets/GameMain/DataTables/music.txt")) << "case as written";
    std::string text, error;
    EXPECT_TRUE(resources->ReadText("Assets/GameMain/Configs/DefaultConfig.txt", text, &error));
    EXPECT_EQ(text, "config");
    EXPECT_FALSE(resources->ReadText("Assets/GameMain/Configs/Other.txt", text, &error));
    EXPECT_NE(error.find("file not found"), std::string::npos);

    int a = resources->LoadAsset("Assets/GameMain/DataTables/Music.txt", record());
    // A callback may ask for more; that one is served on a later frame.
    LoadAssetCallbacks chain;
    chain.success = [&](const std::string&, const std::string&, float, void*) {
        done.push_back("chain");
        resources->LoadAsset("Assets/GameMain/Configs/DefaultConfig.txt", record());
    };
    resources->LoadAsset("Assets/GameMain/DataTables/Music.txt", chain);
    // The first request is cancelled before a frame serves it. The second call returns false
    // because nothing is left to cancel, and the list below shows that a cancelled request gets
    // neither callback.
    EXPECT_TRUE(resources->CancelLoad(a));
    EXPECT_FALSE(resources->CancelLoad(a));
    pump(2);
    EXPECT_EQ(done, (std::vector<std::string>{"chain"}));
    pump(2);
    EXPECT_EQ(done,
              (std::vector<std::string>{"chain", "ok Assets/GameMain/Configs/DefaultConfig.txt config"}));
}

// A bare turn keeps its place among reads exactly as a read would, including requests that join
// later, the per-frame limit, and cancelling.
TEST_F(ResourceFixture, ATurnIsServedInTheOrderAReadMadeThenWouldBe)
{
    // With one entry served per frame, the result shows the exact order and not just groups.
    resources->SetLoadsPerFrame(1);
    const std::string a = "Assets/GameMain/DataTables/Music.txt";
    // The lambda captures nothing; the list reaches it through the untyped pointer. The cast is
    // unchecked, so QueueTurn must be given the address of a vector of strings.
    auto turn = [](void* log, std::uint64_t tag) {
        static_cast<std::vector<std::string>*>(log)->push_back("turn " + std::to_string(tag));
    };
    resources->LoadAsset(a + "?low", 0, record());
    resources->QueueTurn(100, turn, &done, 1);
    const int cancelled = resources->QueueTurn(100, turn, &done, 2);
    resources->LoadAsset(a + "?high", 100, record());
    resources->QueueTurn(0, turn, &done, 3);
    EXPECT_TRUE(resources->CancelLoad(cancelled));
    // Of these two frames only the second serves, and it takes turn 1. The four frames further
    // down then serve high, turn 4, low and turn 3: the late turn goes behind high, which has the
    // same priority, but ahead of both low ones.
    pump(2);
    resources->QueueTurn(100, turn, &done, 4); // joins while the low ones wait
    pump(4);
    std::vector<std::string> order;
    for (auto& d : done)
        order.push_back(d.rfind("turn", 0) == 0
                            ? d
                            : d.substr(d.find('?') + 1, d.find(' ', d.find('?')) - d.find('?') - 1));
    EXPECT_EQ(order, (std::vector<std::string>{"turn 1", "high", "turn 4", "low", "turn 3"}));
}
