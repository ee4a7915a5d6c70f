/*
 * Runs coroutines and step functions side by side as entries in one list. Start runs a routine at
 * once to its first wait, and Update then resumes those whose wait is over. Stopping or finishing
 * only marks an entry; sweep frees it once no pass is active, which lets routines start and stop
 * others, or themselves, while they run. An exception is first recorded on its entry, then thrown
 * on to whoever called Start or Update.
 */
#include "platform/framework/RoutineScheduler.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

#include <algorithm>

namespace platform {

RoutineWait WaitFrame()
{
    return RoutineWait{};
}

RoutineWait WaitSeconds(float seconds)
{
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    w.seconds = seconds;
    return w;
}

RoutineWait WaitRealSeconds(float seconds)
{
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.seconds = seconds;
    return w;
}

RoutineWait WaitUntil(std::function<bool()> predicate)
{
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.until = std::move(predicate);
    return w;
}

RoutineWait RoutineDone()
{
    RoutineWait w;
    w.kind = RoutineWait::Kind::Done;
    return w;
}

Routine& Routine::operator=(Routine&& o) noexcept
{
    // On self-assignment the frame would be destroyed and its dead handle kept.
    if (this != &o) {
        if (handle_)
            handle_.destroy();
        handle_ = o.release();
    }
    return *this;
}

Routine::~Routine()
{
    if (handle_)
        handle_.destroy();
}

// Gives up ownership: whoever takes the handle must destroy it.
Routine::Handle Routine::release()
{
    Handle h = handle_;
    handle_ = {};
    return h;
}

RoutineScheduler::~RoutineScheduler()
{
    // Destroying a frame also destroys the chain of routines it awaits, through the promise's
    // destructor.
    for (auto& e : entries_)
        if (e->handle)
            e->handle.destroy();
}

bool RoutineScheduler::ownerAlive(ObjectId owner) const
{
    // Owner 0 means no owner; such routines run until they end or are stopped.
    if (owner == 0 || scene_ == nullptr)
        return true;
    GameObject* go = scene_->get(owner);
    return go != nullptr && !go->destroyed() && go->activeInHierarchy();
}

bool RoutineScheduler::waitReady(RoutineWait& w, float dt, float realDt)
{
    // Float frame times add up to a hair below the total; a microsecond of slack keeps
    // "wait 1 s" at exactly 60 frames of 1/60 s.
    constexpr double kSlack = 1e-6;
    switch (w.kind) {
    case RoutineWait::Kind::Seconds:
        w.seconds -= dt;
        return w.seconds <= kSlack;
    case RoutineWait::Kind::RealSeconds:
        w.seconds -= realDt;
        return w.seconds <= kSlack;
    case RoutineWait::Kind::Until:
        return !w.until || w.until();
    case RoutineWait::Kind::NextFrame:
    case RoutineWait::Kind::Done:
        return true;
    }
    return true;
}

// Loops so that no frame is lost between routines: when an awaited child finishes at once, its
// parent resumes within the same call. False means that something in the chain is now waiting.
bool RoutineScheduler::runFrom(Routine::Handle h)
{
    for (;;) {
        h.resume();
        if (h.done())
            return true;
        auto& p = h.promise();
        // Awaiting an empty Routine also lands here and simply waits for the next tick.
        if (!p.child)
            return false;
        // It awaits another routine: that one starts at once.
        if (!runFrom(p.child))
            return false;
        if (endChild(p))
            return true;
    }
}

bool RoutineScheduler::endChild(Routine::promise_type& p)
{
    // The parent takes over the error and ends without being resumed, so its body cannot catch
    // what a child threw. The child's frame is freed later with the parent's.
    if (p.child.promise().error) {
        p.error = p.child.promise().error;
        return true;
    }
    p.child.destroy();
    p.child = {};
    return false;
}

bool RoutineScheduler::tick(Routine::Handle h, float dt, float realDt)
{
    auto& p = h.promise();
    // Descends to the innermost routine, the only one whose wait is counted; its parents go on as
    // soon as it ends.
    if (p.child) {
        if (!tick(p.child, dt, realDt))
            return false;
        return endChild(p) || runFrom(h);
    }
    if (!waitReady(p.wait, dt, realDt))
        return false;
    return runFrom(h);
}

RoutineId RoutineScheduler::Start(Routine routine, ObjectId owner)
{
    if (!routine)
        return 0;
    auto e = std::make_unique<Entry>();
    e->owner = owner;
    e->handle = routine.release();
    return begin(std::move(e));
}

RoutineId RoutineScheduler::Start(StepFn step, ObjectId owner)
{
    if (!step)
        return 0;
    auto e = std::make_unique<Entry>();
    e->owner = owner;
    e->step = std::move(step);
    return begin(std::move(e));
}

RoutineId RoutineScheduler::begin(std::unique_ptr<Entry> owned)
{
    if (!ownerAlive(owned->owner)) {
        logf("routine: not started, object %llu is inactive or destroyed",
             static_cast<unsigned long long>(owned->owner));
        // Entry does not free its handle, so a refused coroutine has to be destroyed here.
        if (owned->handle)
            owned->handle.destroy();
        return 0;
    }
    Entry& e = *owned;
    e.id = nextId_++;
    // Listed before it runs, so the routine can already be found and stopped from inside. `e`
    // stays valid when the list grows, because entries live on the heap, and the Pass below holds
    // off the sweep.
    entries_.push_back(std::move(owned));
    Pass pass(*this);
    e.finished = e.handle ? runFrom(e.handle) : runStep(e);
    RoutineId id = e.id;
    if (e.finished)
        finish(e);
    return id;
}

bool RoutineScheduler::runStep(Entry& e)
{
    e.wait = RoutineWait{};
    try {
        e.wait = e.step();
    } catch (...) {
        // Marked before rethrowing, so the sweep removes the entry and the step is not called
        // again.
        e.finished = true;
        throw;
    }
    return e.wait.kind == RoutineWait::Kind::Done;
}

void RoutineScheduler::finish(Entry& e)
{
    e.finished = true;
    if (e.handle && e.handle.promise().error) {
        // Copied out first, because the unwinding can trigger the sweep that destroys the promise
        // holding it.
        std::exception_ptr error = e.handle.promise().error;
        e.handle.promise().error = nullptr;
        e.stopped = true;
        std::rethrow_exception(error);
    }
}

bool RoutineScheduler::Stop(RoutineId id)
{
    for (auto& e : entries_)
        if (e->id == id && !e->stopped && !e->finished) {
            e->stopped = true;
            // During a pass the routine may be the one now running, and its frame must not be
            // destroyed under it; the outermost Pass sweeps later.
            if (depth_ == 0)
                sweep();
            return true;
        }
    return false;
}

void RoutineScheduler::StopAll(ObjectId owner)
{
    // Owner 0 selects the routines without an owner, not all of them.
    for (auto& e : entries_)
        if (e->owner == owner)
            e->stopped = true;
    if (depth_ == 0)
        sweep();
}

void RoutineScheduler::StopAll()
{
    for (auto& e : entries_)
        e->stopped = true;
    if (depth_ == 0)
        sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const
{
    for (auto& e : entries_)
        if (e->id == id)
            return !e->stopped && !e->finished;
    return false;
}

std::size_t RoutineScheduler::Count() const
{
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const auto& e) { return !e->stopped && !e->finished; }));
}

void RoutineScheduler::Update(float elapseSeconds, float realElapseSeconds)
{
    Pass pass(*this);
    // Routines started during the tick are appended past `count` and wait for the next one.
    const std::size_t count = entries_.size();
    // Goes by index because a routine may start others and make the vector reallocate. Nothing is
    // erased during the pass, so `count` stays within range.
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.finished)
            continue;
        // An inactive owner ends the routine for good; it does not resume when the object becomes
        // active again.
        if (!ownerAlive(e.owner)) {
            e.stopped = true;
            continue;
        }
        // A step function is called only once its wait is over; tick makes the same check for
        // coroutines.
        bool done = e.handle ? tick(e.handle, elapseSeconds, realElapseSeconds)
                             : waitReady(e.wait, elapseSeconds, realElapseSeconds) && runStep(e);
        if (done)
            finish(e);
    }
}

RoutineScheduler::Pass::Pass(RoutineScheduler& s) : scheduler(s)
{
    ++scheduler.depth_;
}

RoutineScheduler::Pass::~Pass()
{
    // Passes nest when a routine calls Start: depth goes from 1 to 2 and back, and only the return
    // to 0 sweeps. Being a destructor, this also runs when a routine throws.
    if (--scheduler.depth_ == 0)
        scheduler.sweep();
}

void RoutineScheduler::sweep()
{
    auto dead = [](const std::unique_ptr<Entry>& e) { return e->stopped || e->finished; };
    // Frames are destroyed before the entries are erased, since erasing an entry would only drop
    // its handle and leak the frame.
    for (auto& e : entries_)
        if (dead(e) && e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
}

} // namespace platform
