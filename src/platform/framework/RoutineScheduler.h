#pragma once
// Step routines: work spread over frames ("wait one frame", "wait 2.5 seconds", "wait until the
// list is laid out"). One scheduler, ticked by the framework's per-frame pass, runs them all.
//
// Two ways to write one:
//   platform::Routine Blink(Foo* self)            // a coroutine
//   {
//       co_await platform::WaitSeconds(2.5f);
//       self->hide();
//       co_await platform::WaitFrame();
//   }
//   scheduler.Start(Blink(this), gameObject().id());
//
//   scheduler.Start([n = 0]() mutable {           // a step function, called at each resumption
//       return n++ == 0 ? platform::WaitFrame() : platform::RoutineDone();
//   });
//
// A routine runs at once up to its first wait. A routine with an owner object stops when that
// object is destroyed or becomes inactive, and does not start on an inactive object.
// Do not capture locals by reference in a lambda that is itself a coroutine: the lambda object dies
// before the routine ends. Pass what the routine needs as parameters.
#include "platform/engine/GameObject.h"
#include "platform/engine/RecycledStorage.h"

#include "platform/framework/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Scene;

using RoutineId = std::uint64_t;

// What a routine waits for before it goes on.
struct RoutineWait
{
    enum class Kind
    {
        NextFrame,
        Seconds,     // scaled time: stands still while the game speed is 0
        RealSeconds, // unscaled time
        Until,       // a predicate checked once per frame
        Done,        // step functions only: the routine has finished
    };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> until;
};

RoutineWait WaitFrame();
RoutineWait WaitSeconds(float seconds);
RoutineWait WaitRealSeconds(float seconds);
RoutineWait WaitUntil(std::function<bool()> predicate);
RoutineWait RoutineDone();

// A coroutine routine. `co_await` a RoutineWait, or another Routine to run it to its end first.
class Routine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Frames come back for the next routine of the same size (the frame's allocation finds the
    // promise's operator new): starting one in play allocates nothing once warm.
    struct promise_type : RecycledStorage<promise_type>
    {
        RoutineWait wait;
        Handle child; // a routine this one waits on; owned
        std::exception_ptr error;

        ~promise_type()
        {
            if (child)
                child.destroy();
        }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always await_transform(RoutineWait w)
        {
            wait = std::move(w);
            return {};
        }
        std::suspend_always await_transform(Routine r)
        {
            child = r.release();
            wait = RoutineWait{};
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.release()) {}
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle release();

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

class RoutineScheduler
{
public:
    using StepFn = std::function<RoutineWait()>;

    // `scene` resolves owner ids; without one, owners are not checked.
    explicit RoutineScheduler(Scene* scene = nullptr) : scene_(scene) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    void SetScene(Scene* scene) { scene_ = scene; }

    // Returns the routine's id (never reused), or 0 when it did not start (inactive owner, empty
    // routine). A routine that finishes at once also gets an id; it is simply no longer running.
    RoutineId Start(Routine routine, ObjectId owner = 0);
    RoutineId Start(StepFn step, ObjectId owner = 0);
    // Safe from inside the routine itself. False when the id is not running.
    bool Stop(RoutineId id);
    void StopAll(ObjectId owner);
    void StopAll();
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    // Advances every routine by one frame. A routine started during the tick first waits on the next.
    // An exception thrown by a routine ends that routine and is passed on to the caller.
    void Update(float elapseSeconds, float realElapseSeconds);

private:
    struct Entry : RecycledStorage<Entry>
    {
        RoutineId id = 0;
        ObjectId owner = 0;
        Routine::Handle handle; // coroutine routines
        StepFn step;            // step routines
        RoutineWait wait;       // step routines: the current wait
        bool stopped = false;
        bool finished = false;
    };
    bool ownerAlive(ObjectId owner) const;
    static bool waitReady(RoutineWait& w, float dt, float realDt);
    // Resume a coroutine (and the routines it awaits); true when it has finished.
    static bool runFrom(Routine::Handle h);
    static bool tick(Routine::Handle h, float dt, float realDt);
    // After the routine `p` awaited has finished: true when its error ends `p` too, else it is freed.
    static bool endChild(Routine::promise_type& p);
    // Runs a freshly started entry to its first wait.
    RoutineId begin(std::unique_ptr<Entry> e);
    // Runs a step routine to its next wait; true when it is done.
    static bool runStep(Entry& e);
    void finish(Entry& e);
    void sweep();
    // Held while routines run; the outermost one sweeps out the ended routines as it goes.
    struct Pass
    {
        explicit Pass(RoutineScheduler& s);
        ~Pass();
        RoutineScheduler& scheduler;
    };

    Scene* scene_;
    RoutineId nextId_ = 1;
    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;
};

} // namespace platform
