/*
 * Runs a small door machine and then ball machines, and checks the exact order in which state
 * callbacks happen. Each door state appends a line to its owner's log, so a test compares one list
 * of strings to see what ran and when. Flags in the owner make a state ask for a change from
 * inside its own callback, which separates a change asked for in OnUpdate from one asked for in
 * OnEnter. The last test goes through FsmComponent, where a machine is destroyed while its own
 * state is updating.
 */
#include "platform/engine/Scene.h"
#include "platform/framework/FsmComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// The states reach this owner through fsm.Owner(), write to its log and read its flags. The
// machine is given only its address, so a test declares the door before the machine and the door
// is destroyed after it.
struct Door
{
    std::vector<std::string> log;
    bool bounce = false;   // Opening asks for Closed inside its OnEnter
    bool autoLock = false; // Closed asks for Locked inside its OnUpdate
};

using DoorFsm = Fsm<Door>;

// Self is the deriving state, so each line starts with the concrete state's name. Self is still
// incomplete when this base is named, but kName is used only inside member bodies, which are
// instantiated once Self is complete.
template <class Self> struct Logged : FsmState<Door>
{
    void OnInit(DoorFsm& fsm) override { fsm.Owner()->log.push_back(std::string(Self::kName) + ".init"); }
    void OnEnter(DoorFsm& fsm) override { fsm.Owner()->log.push_back(std::string(Self::kName) + ".enter"); }
    void OnUpdate(DoorFsm& fsm, float, float) override
    {
        fsm.Owner()->log.push_back(std::string(Self::kName) + ".update");
    }
    void OnLeave(DoorFsm& fsm, bool shutdown) override
    {
        // The last word tells the two ways out apart: Opening.leave when another state takes over,
        // Opening.shutdown when the whole machine ends.
        fsm.Owner()->log.push_back(std::string(Self::kName) + (shutdown ? ".shutdown" : ".leave"));
    }
    void OnDestroy(DoorFsm& fsm) override
    {
        fsm.Owner()->log.push_back(std::string(Self::kName) + ".destroy");
    }
};

struct Locked : Logged<Locked>
{
    static constexpr const char* kName = "Locked";
};

struct Closed : Logged<Closed>
{
    static constexpr const char* kName = "Closed";
    void OnUpdate(DoorFsm& fsm, float e, float r) override
    {
        // The qualified call reaches the logging base; an unqualified OnUpdate would call this
        // override again without end.
        Logged::OnUpdate(fsm, e, r);
        if (fsm.Owner()->autoLock) {
            ChangeState<Locked>(fsm);
            // This still runs inside Closed, after its own OnLeave, so the line lands behind
            // Locked.enter.
            fsm.Owner()->log.push_back(fsm.InState<Locked>() ? "now Locked" : "still Closed");
        }
    }
};

struct Opening : Logged<Opening>
{
    static constexpr const char* kName = "Opening";
    void OnEnter(DoorFsm& fsm) override
    {
        Logged::OnEnter(fsm);
        if (fsm.Owner()->bounce) {
            ChangeState<Closed>(fsm);
            // The change waits until this OnEnter has returned.
            fsm.Owner()->log.push_back(fsm.InState<Opening>() ? "enter finishes first" : "entered early");
        }
    }
};

// Returns a machine that is initialised but not started. The order of the list matters: the tests
// expect the init and destroy lines in this order, whichever state is started.
std::unique_ptr<DoorFsm> makeDoor(Door& door)
{
    DoorFsm::StateList states;
    states.push_back(std::make_unique<Closed>());
    states.push_back(std::make_unique<Opening>());
    states.push_back(std::make_unique<Locked>());
    return DoorFsm::Create("front", &door, std::move(states));
}

} // namespace

TEST(FsmTest, InitEnterUpdateLeaveDestroyOrder)
{
    Door door;
    auto fsm = makeDoor(door);
    // Create alone has already run OnInit on the three states, before any Start.
    EXPECT_EQ(door.log, (std::vector<std::string>{"Closed.init", "Opening.init", "Locked.init"}));
    EXPECT_FALSE(fsm->IsRunning());
    door.log.clear();

    fsm->Start<Closed>();
    fsm->Update(0.5f, 0.5f);
    // The time counts from entering the state: one update of 0.5 gives 0.5, and the change to
    // Opening sets it back to 0.
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.5f);
    fsm->ChangeState<Opening>();
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.0f);
    fsm->Update(0.1f, 0.1f);
    fsm->Shutdown();
    // Shutdown leaves only the current state, but destroys all three in list order, including
    // Locked, which was never entered.
    EXPECT_EQ(door.log, (std::vector<std::string>{"Closed.enter", "Closed.update", "Closed.leave",
                                                  "Opening.enter", "Opening.update", "Opening.shutdown",
                                                  "Closed.destroy", "Opening.destroy", "Locked.destroy"}));
    EXPECT_TRUE(fsm->IsDestroyed());
    EXPECT_FALSE(fsm->IsRunning());
    fsm->ChangeState<Closed>(); // a destroyed machine ignores requests
    fsm->Update(1, 1);
    // Still the nine lines compared above, so neither the request nor the update reached a state.
    EXPECT_EQ(door.log.size(), 9u);
}

TEST(FsmTest, ARestartedMachineStartsAgainWithItsStatesInitialisedAndNoData)
{
    Door door;
    auto fsm = makeDoor(door);
    fsm->Restart(); // not shut down: nothing happens
    fsm->Start<Opening>();
    fsm->SetData<VarInt32>("visits", 1);
    fsm->Shutdown();
    door.log.clear();

    fsm->Restart();
    // Restart runs OnInit again on the states given to Create, so no new list is needed, but the
    // machine still waits for a Start.
    EXPECT_EQ(door.log, (std::vector<std::string>{"Closed.init", "Opening.init", "Locked.init"}));
    EXPECT_FALSE(fsm->IsDestroyed());
    EXPECT_FALSE(fsm->IsRunning());
    EXPECT_FALSE(fsm->HasData("visits"));
    fsm->Start<Closed>();
    fsm->ChangeState<Locked>();
    EXPECT_TRUE(fsm->InState<Locked>());
}

TEST(FsmTest, ChangeStateInsideOnUpdateTakesEffectAtOnce)
{
    Door door;
    door.autoLock = true;
    auto fsm = makeDoor(door);
    fsm->Start<Closed>();
    door.log.clear();
    fsm->Update(0.1f, 0.1f);
    // Closed.enter is absent because the log was cleared after Start. Locked gets no update in
    // this pass, only its enter.
    EXPECT_EQ(door.log,
              (std::vector<std::string>{"Closed.update", "Closed.leave", "Locked.enter", "now Locked"}));
    EXPECT_TRUE(fsm->InState<Locked>());
    // The name includes the enclosing namespace, so moving these states to another one changes the
    // expected text.
    EXPECT_EQ(fsm->CurrentStateName(), std::string("(anonymous namespace)::Locked"));
}

TEST(FsmTest, ChangeStateInsideOnEnterRunsAfterTheEnterFinishes)
{
    Door door;
    door.bounce = true;
    auto fsm = makeDoor(door);
    fsm->Start<Closed>();
    door.log.clear();
    fsm->ChangeState<Opening>();
    // Opening asks for Closed while it is being entered. Its remaining line is logged first, then
    // the waiting change runs as an ordinary leave and enter before the outer ChangeState returns.
    EXPECT_EQ(door.log, (std::vector<std::string>{"Closed.leave", "Opening.enter", "enter finishes first",
                                                  "Opening.leave", "Closed.enter"}));
    EXPECT_TRUE(fsm->InState<Closed>());
}

TEST(FsmTest, StatesAndData)
{
    Door door;
    auto fsm = makeDoor(door);
    EXPECT_TRUE(fsm->HasState<Locked>());
    EXPECT_NE(fsm->GetState<Opening>(), nullptr);
    EXPECT_EQ(fsm->FsmStateCount(), 3);
    // A change needs a current state, so it throws before Start; a second Start on a running
    // machine throws as well.
    EXPECT_THROW(fsm->ChangeState<Closed>(), GameFrameworkException) << "not started";
    fsm->Start<Closed>();
    EXPECT_THROW(fsm->Start<Closed>(), GameFrameworkException);

    fsm->SetData<VarBoolean>("isunlocknewlevel", true);
    fsm->SetData<VarInt32>("GetLevelStars", 3);
    fsm->SetData<VarSingle>("speed", 0.5f);
    fsm->SetData<VarString>("name", "Main");
    fsm->SetData<VarObject>("owner", &door);
    EXPECT_TRUE(fsm->GetData<VarBoolean>("isunlocknewlevel"));
    EXPECT_EQ(fsm->GetData<VarInt32>("GetLevelStars"), 3);
    EXPECT_FLOAT_EQ(fsm->GetData<VarSingle>("speed"), 0.5f);
    EXPECT_EQ(fsm->GetData<VarString>("name"), "Main");
    EXPECT_EQ(fsm->GetData<VarObject>("owner"), &door);
    // Absent names and another type read as the type's default.
    EXPECT_EQ(fsm->GetData<VarInt32>("missing"), 0);
    // The stored 3 is not converted to true: a read with another type gives that type's default.
    EXPECT_FALSE(fsm->GetData<VarBoolean>("GetLevelStars"));
    // Setting a name with another type replaces the variable.
    fsm->SetData<VarBoolean>("GetLevelStars", true);
    EXPECT_EQ(fsm->GetData<VarInt32>("GetLevelStars"), 0);
    EXPECT_TRUE(fsm->GetData<VarBoolean>("GetLevelStars"));
    EXPECT_TRUE(fsm->RemoveData("name"));
    EXPECT_FALSE(fsm->HasData("name"));
    EXPECT_FALSE(fsm->RemoveData("name"));
}

TEST(FsmTest, CreateRejectsBadStateLists)
{
    Door door;
    DoorFsm::StateList none;
    EXPECT_THROW(DoorFsm::Create("x", &door, std::move(none)), GameFrameworkException);
    DoorFsm::StateList twice;
    twice.push_back(std::make_unique<Closed>());
    twice.push_back(std::make_unique<Closed>());
    // States are looked up by their type, so a list may hold only one of each.
    EXPECT_THROW(DoorFsm::Create("x", &door, std::move(twice)), GameFrameworkException);
}

namespace {

// A ball-like owner whose state hides it, which destroys its machine, while the state is running.
struct Ball
{
    // Lets a state reach the component that owns its machine; set before the machine is created.
    FsmComponent* fsms = nullptr;
    int ticks = 0;
};

struct Rolling : FsmState<Ball>
{
    void OnUpdate(Fsm<Ball>& fsm, float, float) override
    {
        Ball* b = fsm.Owner();
        // The first update only counts; the second destroys the machine from within its own
        // callback.
        if (++b->ticks == 2) {
            EXPECT_TRUE(b->fsms->DestroyFsm(&fsm));
            // The machine is shut down but still safe to touch until the pass ends.
            EXPECT_TRUE(fsm.IsDestroyed());
        }
    }
};

// Keeps the base callbacks, so a ball in this state never advances its ticks.
struct Parked : FsmState<Ball>
{
};

} // namespace

TEST(FsmTest, ComponentNamesTicksAndDestroysMachinesSafely)
{
    Scene scene;
    auto& fsms = scene.create("Fsm").addComponent<FsmComponent>();
    Ball one{&fsms}, two{&fsms};
    auto* f1 =
        fsms.CreateFsm<Ball>("BallFSM_1_3", &one, std::make_unique<Parked>(), std::make_unique<Rolling>());
    auto* f2 =
        fsms.CreateFsm<Ball>("BallFSM_2_3", &two, std::make_unique<Parked>(), std::make_unique<Rolling>());
    // The owner type and the name together are the key, so a second Ball machine with this name is
    // refused and the count stays at 2.
    EXPECT_THROW(fsms.CreateFsm<Ball>("BallFSM_1_3", &one, std::make_unique<Parked>()),
                 GameFrameworkException);
    EXPECT_EQ(fsms.Count(), 2);
    EXPECT_EQ(fsms.GetFsm<Ball>("BallFSM_2_3"), f2);
    EXPECT_FALSE(fsms.HasFsm<Door>("BallFSM_2_3")) << "machines are keyed by owner type and name";
    EXPECT_EQ(f1->FullName(), "(anonymous namespace)::Ball.BallFSM_1_3");
    f1->Start<Rolling>();
    f2->Start<Parked>();

    fsms.Update(0.1f, 0.1f);
    fsms.Update(0.1f, 0.1f); // f1 destroys itself from inside its state
    EXPECT_EQ(fsms.Count(), 1);
    EXPECT_FALSE(fsms.HasFsm<Ball>("BallFSM_1_3"));
    // The name is free again at once: a ball shown again gets a new machine.
    auto* again = fsms.CreateFsm<Ball>("BallFSM_1_3", &one, std::make_unique<Parked>());
    again->Start<Parked>();
    fsms.Update(0.1f, 0.1f);
    // The second Rolling update was the last one: the new machine sits in Parked, and the
    // destroyed one did not run in the third pass.
    EXPECT_EQ(one.ticks, 2);
    EXPECT_TRUE(fsms.DestroyFsm<Ball>("BallFSM_2_3"));
    EXPECT_FALSE(fsms.DestroyFsm<Ball>("BallFSM_2_3"));
}
