/*
 * Drives a ProcedureComponent through a two-state run and checks the order of its callbacks, the
 * data passed between states and the lines it logs. The first procedure stores a value and moves
 * to the second in its first update; the second reads that value on entry and counts fixed steps.
 * Both append to a log owned by the fixture, while a replacement log sink collects the engine's
 * own lines. Procedures have to be registered and an entrance chosen before the start.
 */
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/ProcedureComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// The procedures write through this without a null check, so it must be set whenever a callback
// can run.
std::vector<std::string>* g_log = nullptr;

} // namespace

// At global scope, as the game's procedures are, so the log shows the plain class name.
class TestProcedureSecond;

class TestProcedureFirst : public ProcedureBase
{
protected:
    void OnInit(ProcedureOwner&) override { g_log->push_back("First.init"); }
    void OnEnter(ProcedureOwner&) override { g_log->push_back("First.enter"); }
    void OnUpdate(ProcedureOwner& fsm, float, float) override;
    void OnLeave(ProcedureOwner&, bool) override { g_log->push_back("First.leave"); }
};

class TestProcedureSecond : public ProcedureBase
{
public:
    int fixedSteps = 0;

protected:
    void OnEnter(ProcedureOwner& fsm) override
    {
        g_log->push_back("Second.enter stars " + std::to_string(fsm.GetData<VarInt32>("GetLevelStars")));
    }
    void OnFixedUpdate(ProcedureOwner&, float step) override
    {
        EXPECT_FLOAT_EQ(step, 1.0f / 60.0f);
        ++fixedSteps;
    }
    // The flag separates a normal change of state from the component shutting down; the log keeps
    // the two apart.
    void OnLeave(ProcedureOwner&, bool isShutdown) override
    {
        g_log->push_back(isShutdown ? "Second.shutdown" : "Second.leave");
    }
};

// Defined here, where TestProcedureSecond is a complete type for ChangeState to use.
void TestProcedureFirst::OnUpdate(ProcedureOwner& fsm, float, float)
{
    g_log->push_back("First.update");
    // Must come before the change, because the second procedure reads this value in OnEnter.
    fsm.SetData<VarInt32>("GetLevelStars", 2);
    ChangeState<TestProcedureSecond>(fsm);
}

namespace {

struct ProcedureFixture : ::testing::Test
{
    std::vector<std::string> log;
    std::vector<std::string> lines;
    LogSink previous;
    void SetUp() override
    {
        g_log = &log;
        previous = setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override
    {
        // The replacement sink captures this fixture, so leaving it installed would let later log
        // lines write into a destroyed object.
        setLogSink(previous);
        g_log = nullptr;
        FrameworkLoop::Clear();
    }
};

} // namespace

TEST_F(ProcedureFixture, RunsTheEntranceAndLogsEveryChange)
{
    Scene scene;
    auto& procedures = scene.create("Procedure").addComponent<ProcedureComponent>();
    procedures.RegisterProcedure<TestProcedureFirst>();
    auto& second = procedures.RegisterProcedure<TestProcedureSecond>();
    // A procedure type can be registered only once.
    EXPECT_THROW(procedures.RegisterProcedure<TestProcedureFirst>(), GameFrameworkException);
    EXPECT_FALSE(second.UseNativeDialog());
    procedures.SetEntranceProcedure<TestProcedureFirst>();
    procedures.StartProcedure();
    EXPECT_THROW(procedures.StartProcedure(), GameFrameworkException);
    EXPECT_TRUE(procedures.HasProcedure<TestProcedureSecond>());
    EXPECT_EQ(procedures.GetProcedure<TestProcedureSecond>(), &second);

    // The framework pass drives it: the entrance changes to the next procedure in its first update.
    FrameworkLoop::Update(1.0f / 60, 1.0f / 60);
    FrameworkLoop::FixedUpdate(1.0f / 60);
    FrameworkLoop::FixedUpdate(1.0f / 60);
    EXPECT_EQ(procedures.CurrentProcedure(), &second);
    // Both fixed steps reach the second procedure, which shows that the change was complete when
    // Update returned.
    EXPECT_EQ(second.fixedSteps, 2);
    // First.init appears once, before entry. The second procedure has no OnInit of its own, so its
    // setup leaves no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"First.init", "First.enter", "First.update", "First.leave",
                                             "Second.enter stars 2"}));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"procedure: TestProcedureFirst", "procedure: TestProcedureSecond"}));

    // A change requested from outside takes effect before the call returns. No update follows, so
    // the first procedure doesn't move on by itself.
    procedures.ChangeState<TestProcedureFirst>();
    EXPECT_EQ(log.back(), "First.enter");
    procedures.ChangeState<TestProcedureSecond>();
    // Leaves the current procedure with isShutdown true, and afterwards none is current.
    procedures.Shutdown();
    EXPECT_EQ(log.back(), "Second.shutdown");
    EXPECT_EQ(procedures.CurrentProcedure(), nullptr);
}

TEST_F(ProcedureFixture, StartNeedsProceduresAndAnEntrance)
{
    Scene scene;
    auto& procedures = scene.create("Procedure").addComponent<ProcedureComponent>();
    // Nothing is registered yet. The second attempt has a procedure but no entrance, and it fails
    // too, leaving no current procedure.
    EXPECT_THROW(procedures.StartProcedure(), GameFrameworkException);
    procedures.RegisterProcedure<TestProcedureFirst>();
    EXPECT_THROW(procedures.StartProcedure(), GameFrameworkException);
    EXPECT_EQ(procedures.CurrentProcedure(), nullptr);
}
