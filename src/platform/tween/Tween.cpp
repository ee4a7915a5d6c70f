/*
 * Animates transforms, values and colours over time, alone or joined into sequences. A factory
 * call fills a Record in a slot and returns a handle; update adds the frame's time to top-level
 * records and passes their position to TweenOps::render, which reads the start values through
 * start, works out loop and fraction, and writes through apply. A sequence is a record whose apply
 * moves a timeline that renders its children. Callbacks may kill or create tweens midway, so
 * records keep stable addresses, a generation number exposes stale references, and killed slots
 * are freed at the end of an update.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <random>

namespace platform {

namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
constexpr float kForever = std::numeric_limits<float>::infinity();

enum class Kind : std::uint8_t
{
    Empty, // delayed calls
    Float,
    Vector,
    ColorValue,
    Alpha,
    Transform, // move, scale, rotate
    Path,
    Offsets, // shake and punch
    Sequence,
};

enum class Prop : std::uint8_t
{
    None,
    Position,
    LocalPosition,
    LocalScale,
    Rotation,      // world Euler angles
    LocalRotation, // local Euler angles
};

// Brings a turn into (-180, 180], the short way round: 270 becomes -90, while 540 and -180 both
// become 180.
float wrapAngle(float deg)
{
    deg = std::fmod(deg, 360.0f);
    if (deg > 180)
        deg -= 360;
    else if (deg <= -180)
        deg += 360;
    return deg;
}

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents, so neighbouring segments
// meet without a kink.
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t)
{
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

} // namespace

// One entry of a sequence's timeline: a callback, or a child tween held by slot and generation so
// that a killed child is noticed. Times count from the end of the sequence's own delay.
struct SeqItem
{
    float at = 0;
    std::uint32_t slot = kNone; // kNone: a callback
    std::uint32_t gen = 0;
    std::function<void()> callback;
};

// The whole state of one tween; which fields matter depends on kind. Handle setters only store
// values here, and start turns them into end values at the first render, so options such as
// relative and isFrom must be set before then.
struct TweenManager::Record
{
    // Raised by kill and carried through reset, so a handle made for an earlier tween in this slot
    // no longer matches.
    std::uint32_t gen = 1;
    std::uint32_t slot = 0;
    bool alive = false;
    Kind kind = Kind::Empty;
    Prop prop = Prop::None;
    std::uint8_t axes = 7; // bit per axis the transform tween writes
    bool unscaled = false;
    bool paused = false;
    bool started = false;
    bool relative = false;
    bool isFrom = false;
    bool constantSpeed = true;
    // Keeps the completion callbacks to one firing and tells update that the tween can be killed.
    // Rewinding or restarting clears it.
    bool completeFired = false;
    bool planarShake = false;
    bool snapping = false;
    RotateMode rotateMode = RotateMode::Fast;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    int loopIndex = 0;

    ObjectId owner = 0;
    Scene* scene = nullptr;
    std::uint32_t parent = kNone; // the sequence driving it

    float duration = 0;
    float delay = 0;
    float position = 0; // seconds since creation (delay included), top-level tweens

    Vec3 given{}; // the end value as asked for
    Vec3 from{}, to{};
    Color cgiven{}, cfrom{}, cto{};

    std::function<float()> getF;
    std::function<void(float)> setF;
    std::function<Vec3()> getV;
    std::function<void(Vec3)> setV;
    std::function<Color()> getC;
    std::function<void(Color)> setC;
    std::function<void()> onComplete, onUpdate, onStepComplete, onKill;

    // Path: the sampled points and their running lengths. Offsets: the waypoints of a shake or punch.
    std::vector<Vec3> points;
    std::vector<float> lengths;
    std::vector<Vec3> control; // a path's control points while its samples are made
    PathType pathType = PathType::Linear;
    // Shake and punch parameters, turned into waypoints when the tween starts.
    Vec3 strength{};
    int vibrato = 10;
    float randomness = 90;
    float elasticity = 1;
    bool fadeOut = true;
    bool punch = false;

    // Sequence.
    std::vector<SeqItem> items;
    float lastStart = 0;
    // The timeline position last rendered. -1 stands for not yet begun, so that an item at 0 is
    // still crossed by the first move.
    float seqPos = -1;
    bool sorted = false;

    // Back to a fresh record; its lists keep their room for the next tween in this slot.
    void reset()
    {
        // Assigning a fresh Record would free the lists' memory, so they are moved out first and
        // put back empty. gen must survive too: back at 1, it could match an old handle.
        std::uint32_t g = gen, s = slot;
        std::vector<Vec3> keptPoints = std::move(points);
        std::vector<float> keptLengths = std::move(lengths);
        std::vector<SeqItem> keptItems = std::move(items);
        std::vector<Vec3> keptControl = std::move(control);
        *this = Record{};
        gen = g;
        slot = s;
        points = std::move(keptPoints);
        points.clear();
        lengths = std::move(keptLengths);
        lengths.clear();
        items = std::move(keptItems);
        items.clear();
        control = std::move(keptControl);
        control.clear();
    }
};

struct TweenManager::Impl
{
    std::deque<Record> records; // a deque keeps references stable while callbacks create tweens
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> active; // top-level candidates, compacted after each update
    std::vector<std::uint32_t> dead;   // killed, freed at the end of the next update
    // A fixed seed: the same order of shakes draws the same random numbers in each run.
    std::minstd_rand rng{20240607u};
    bool updating = false;
};

// ---------------------------------------------------------------------------------------------------
// Internals, kept out of the header.

class TweenOps
{
public:
    using Record = TweenManager::Record;

    // The gate for handles and child references: null when the slot is out of range, its tween is
    // dead, or the slot has since gone to another tween.
    static Record* get(const TweenManager* m, std::uint32_t slot, std::uint32_t gen)
    {
        if (!m || !m->impl_ || slot >= m->impl_->records.size())
            return nullptr;
        Record& r = m->impl_->records[slot];
        return (r.alive && r.gen == gen) ? &r : nullptr;
    }

    static Scene* sceneOf(const TweenManager& m, const Record& r)
    {
        if (r.scene)
            return r.scene;
        if (m.scene_)
            return m.scene_;
        return Engine::exists() ? &Engine::instance().scene() : nullptr;
    }

    // The owner object, or nullptr when it is gone. Tweens without an owner (or without a scene to
    // look in) count as alive.
    static bool ownerAlive(const TweenManager& m, const Record& r, GameObject** out)
    {
        *out = nullptr;
        if (r.owner == 0)
            return true;
        Scene* s = sceneOf(m, r);
        if (!s)
            return true;
        *out = s->get(r.owner);
        return *out != nullptr;
    }

    // The delay counts once, the duration once per loop: 0.5 s of delay and three loops of 2 s
    // make 6.5 s. Endless tweens get infinity, so a min or clamp against it leaves the time as it
    // is.
    static float fullDuration(const Record& r)
    {
        if (r.loops < 0)
            return kForever;
        return r.delay + r.duration * static_cast<float>(r.loops);
    }

    static void kill(TweenManager& m, Record& r, bool complete);

    static Vec3 readProp(GameObject& o, Prop p)
    {
        Transform& t = o.transform();
        switch (p) {
        case Prop::Position:
            return t.position();
        case Prop::LocalPosition:
            return t.localPosition();
        case Prop::LocalScale:
            return t.localScale();
        case Prop::Rotation:
            return t.eulerAngles();
        case Prop::LocalRotation:
            return t.localEulerAngles();
        case Prop::None:
            break;
        }
        return {};
    }

    static void writeProp(GameObject& o, Prop p, Vec3 v, std::uint8_t axes)
    {
        Transform& t = o.transform();
        // Only the chosen axes are replaced and the rest are read fresh, which lets a moveX and a
        // moveY run on one object at the same time.
        if (axes != 7) {
            Vec3 cur = readProp(o, p);
            if (axes & 1)
                cur.x = v.x;
            if (axes & 2)
                cur.y = v.y;
            if (axes & 4)
                cur.z = v.z;
            v = cur;
        }
        switch (p) {
        case Prop::Position:
            t.setPosition(v);
            break;
        case Prop::LocalPosition:
            t.setLocalPosition(v);
            break;
        case Prop::LocalScale:
            t.setLocalScale(v);
            break;
        case Prop::Rotation:
            t.setEulerAngles(v);
            break;
        case Prop::LocalRotation:
            t.setLocalEulerAngles(v);
            break;
        case Prop::None:
            break;
        }
    }

    static void buildPath(Record& r)
    {
        // r.points holds the control points (current position first); replace them by dense samples.
        // The control points are set aside in a list the slot keeps, so a path allocates nothing
        // once its slot has held one as long.
        std::vector<Vec3>& ctrl = r.control;
        ctrl.assign(r.points.begin(), r.points.end());
        r.lengths.clear();
        // A curve needs a third control point; with two, or on a linear path, the control points
        // themselves serve as the samples.
        if (r.pathType != PathType::Linear && ctrl.size() >= 3) {
            r.points.clear();
            constexpr int kSub = 12;
            std::size_t n = ctrl.size();
            // Twelve samples per segment plus the final point: 3 control points make 2 * 12 + 1 =
            // 25.
            r.points.reserve((n - 1) * kSub + 1);
            for (std::size_t i = 0; i + 1 < n; ++i) {
                Vec3 p1 = ctrl[i], p2 = ctrl[i + 1];
                // At either end the missing neighbour is made by mirroring, so the curve leaves
                // the first point straight towards the second.
                Vec3 p0 = i > 0 ? ctrl[i - 1] : p1 * 2 - p2;
                Vec3 p3 = i + 2 < n ? ctrl[i + 2] : p2 * 2 - p1;
                for (int k = 0; k < kSub; ++k)
                    r.points.push_back(catmullRom(p0, p1, p2, p3, static_cast<float>(k) / kSub));
            }
            r.points.push_back(ctrl.back());
        }
        r.lengths.reserve(r.points.size());
        float total = 0;
        for (std::size_t i = 0; i < r.points.size(); ++i) {
            if (i > 0)
                total += Vec3::distance(r.points[i - 1], r.points[i]);
            r.lengths.push_back(total);
        }
        // Segment boundaries of the control points, for equal time per control segment.
        r.strength = {static_cast<float>(ctrl.size()), 0, 0};
    }

    // Finds the point at fraction f. Fractions outside 0..1, which Back and Elastic eases produce,
    // are held at the ends of the path.
    static Vec3 samplePath(const Record& r, float f)
    {
        const auto& pts = r.points;
        if (pts.empty())
            return {};
        if (pts.size() == 1 || f <= 0)
            return pts.front();
        if (f >= 1)
            return pts.back();
        float total = r.lengths.back();
        if (r.constantSpeed && total > 0) {
            float d = f * total;
            // The first sample beyond distance d closes the stretch that holds it. With lengths 0,
            // 1, 4 and f = 0.5, d is 2, i is 2 and k is (2 - 1) / (4 - 1), a third of the way from
            // sample 1 to sample 2. Since d is above 0 and lengths starts at 0, i is at least 1.
            auto it = std::upper_bound(r.lengths.begin(), r.lengths.end(), d);
            std::size_t i = static_cast<std::size_t>(it - r.lengths.begin());
            if (i >= pts.size())
                return pts.back();
            float l0 = r.lengths[i - 1], l1 = r.lengths[i];
            float k = l1 > l0 ? (d - l0) / (l1 - l0) : 0;
            return Vec3::lerp(pts[i - 1], pts[i], k);
        }
        // Equal time per control segment: the samples are spread evenly over the control segments.
        float seg = f * static_cast<float>(pts.size() - 1);
        // With 5 samples and f = 0.6, seg is 2.4: 0.4 of the way from sample 2 to sample 3. The
        // cap keeps i + 1 inside the list if seg rounds up to the last index.
        std::size_t i = std::min(static_cast<std::size_t>(seg), pts.size() - 2);
        return Vec3::lerp(pts[i], pts[i + 1], seg - static_cast<float>(i));
    }

    // Lays out the waypoints of a shake or punch as offsets from the start value. The first and
    // last stay zero, so the motion begins and ends where the object was. A strength of zero
    // leaves them all at zero.
    static void buildOffsets(TweenManager& m, Record& r)
    {
        // vibrato counts waypoints per second: 10 over 0.5 s makes 5 stretches and 6 points. The
        // minimum of 2 leaves one point between the two zero ends.
        int count = std::max(2, static_cast<int>(static_cast<float>(r.vibrato) * r.duration));
        r.points.assign(static_cast<std::size_t>(count) + 1, Vec3{});
        float magnitude = r.strength.length();
        if (magnitude <= 0)
            return;
        float decay = magnitude / static_cast<float>(count);
        // A punch swings back and forth along one line and loses decay at each waypoint. Strength
        // 1 over 5 stretches with elasticity 0.5 gives 1, -0.4, 0.6, -0.2 and then 0. With
        // elasticity 0 it does not pass the start to the far side.
        if (r.punch) {
            Vec3 dir = r.strength.normalized();
            float s = magnitude;
            for (int i = 1; i < count; ++i) {
                if (i == 1)
                    r.points[1] = r.strength;
                else if (i % 2 == 0)
                    r.points[static_cast<std::size_t>(i)] = dir * (-std::min(s * r.elasticity, magnitude));
                else
                    r.points[static_cast<std::size_t>(i)] = dir * std::min(s, magnitude);
                s -= decay;
            }
            return;
        }
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        float rnd = std::clamp(r.randomness, 0.0f, 180.0f);
        float s = magnitude;
        float angle = unit(m.impl_->rng) * 360.0f;
        for (int i = 1; i < count; ++i) {
            // The next swing goes to the opposite side, give or take up to rnd degrees; randomness
            // 0 makes it the exact opposite angle.
            if (i > 1)
                angle = angle - 180 + (unit(m.impl_->rng) * 2 - 1) * rnd;
            Vec3 d;
            if (r.planarShake) {
                d = {std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad), 0};
            } else {
                // A random direction in space, turned around z by the running angle.
                float el = (unit(m.impl_->rng) * 2 - 1) * 90.0f * kDeg2Rad;
                d = {std::cos(angle * kDeg2Rad) * std::cos(el), std::sin(angle * kDeg2Rad) * std::cos(el),
                     std::sin(el)};
            }
            // Each axis swings within its own strength, shrinking as the shake fades.
            Vec3 o = Vec3::scale(d, r.strength) * (s / magnitude);
            r.points[static_cast<std::size_t>(i)] = o;
            if (r.fadeOut)
                s -= decay;
        }
    }

    // Zero at and beyond both ends, so a finished shake adds nothing to the start value.
    static Vec3 sampleOffsets(const Record& r, float f)
    {
        const auto& pts = r.points;
        if (pts.size() < 2 || f <= 0 || f >= 1)
            return {};
        float seg = f * static_cast<float>(pts.size() - 1);
        std::size_t i = std::min(static_cast<std::size_t>(seg), pts.size() - 2);
        return Vec3::lerp(pts[i], pts[i + 1], seg - static_cast<float>(i));
    }

    // Reads the start values. Returns false when the owner has gone.
    static bool start(TweenManager& m, Record& r)
    {
        GameObject* obj = nullptr;
        if (!ownerAlive(m, r, &obj)) {
            kill(m, r, false);
            return false;
        }
        r.started = true;
        // Works out both ends from the current value. At 2 with a given 5, the plain tween runs 2
        // to 5 and a relative one 2 to 7; isFrom swaps the ends, 5 to 2.
        auto ends = [&r](Vec3 cur, Vec3& a, Vec3& b) {
            Vec3 target = r.relative ? cur + r.given : r.given;
            if (r.isFrom) {
                a = target;
                b = cur;
            } else {
                a = cur;
                b = target;
            }
        };
        switch (r.kind) {
        case Kind::Empty:
        case Kind::Sequence:
            break;
        case Kind::Float:
            if (r.getF)
                ends({r.getF(), 0, 0}, r.from, r.to);
            else
                r.to = r.given; // floatTo: both ends fixed at creation
            break;
        case Kind::Vector:
            if (r.getV)
                ends(r.getV(), r.from, r.to);
            break;
        case Kind::ColorValue:
        case Kind::Alpha: {
            Color cur = r.getC ? r.getC() : Color{};
            Color target = r.cgiven;
            if (r.kind == Kind::Alpha) {
                float a = r.relative ? cur.a + r.cgiven.a : r.cgiven.a;
                target = cur;
                target.a = a;
            } else if (r.relative) {
                target = {cur.r + target.r, cur.g + target.g, cur.b + target.b, cur.a + target.a};
            }
            r.cfrom = r.isFrom ? target : cur;
            r.cto = r.isFrom ? cur : target;
            break;
        }
        case Kind::Transform:
            if (obj) {
                Vec3 cur = readProp(*obj, r.prop);
                ends(cur, r.from, r.to);
                // From 350 with a target of 10, the difference of -340 wraps to 20, so the tween
                // runs on to 370 instead of turning back through 340 degrees. Other modes and
                // relative turns keep the full angle.
                if ((r.prop == Prop::Rotation || r.prop == Prop::LocalRotation) && !r.relative &&
                    r.rotateMode == RotateMode::Fast) {
                    // Shortest way on each axis.
                    Vec3& far = r.isFrom ? r.from : r.to;
                    far = cur +
                          Vec3{wrapAngle(far.x - cur.x), wrapAngle(far.y - cur.y), wrapAngle(far.z - cur.z)};
                }
            }
            break;
        case Kind::Path:
            if (obj) {
                // The path begins where the object stands when the tween starts, not where it
                // stood at creation. path reserved the room for this extra point.
                r.points.insert(r.points.begin(), readProp(*obj, r.prop));
                buildPath(r);
            }
            break;
        case Kind::Offsets:
            if (obj) {
                r.from = readProp(*obj, r.prop);
                buildOffsets(m, r);
            }
            break;
        }
        return true;
    }

    // Odd yoyo loops run the fraction backwards before easing: 0.25 in loop 1 is eased as 0.75, so
    // the way back retraces the way out.
    static float easedFraction(const Record& r, float frac, int loopIndex)
    {
        if (r.loopType == LoopType::Yoyo && (loopIndex % 2) == 1)
            frac = 1 - frac;
        return evaluateEase(r.ease, frac);
    }

    // Applies the value at fraction `frac` of loop `loopIndex`. Returns false when the tween died.
    static bool apply(TweenManager& m, Record& r, float frac, int loopIndex, bool callbacks)
    {
        float e = easedFraction(r, frac, loopIndex);
        switch (r.kind) {
        case Kind::Empty:
            break;
        case Kind::Float:
            if (r.setF)
                r.setF(lerpf(r.from.x, r.to.x, e));
            break;
        case Kind::Vector:
            if (r.setV)
                r.setV(Vec3::lerp(r.from, r.to, e));
            break;
        case Kind::ColorValue:
            if (r.setC)
                r.setC(Color::lerp(r.cfrom, r.cto, e));
            break;
        case Kind::Alpha:
            // The colour is read again at each step and its alpha alone replaced, so changes made
            // to the other channels meanwhile are kept.
            if (r.setC && r.getC) {
                Color c = r.getC();
                c.a = lerpf(r.cfrom.a, r.cto.a, e);
                r.setC(c);
            }
            break;
        case Kind::Transform:
        case Kind::Path:
        case Kind::Offsets: {
            GameObject* obj = nullptr;
            if (!ownerAlive(m, r, &obj)) {
                kill(m, r, false);
                return false;
            }
            if (!obj)
                break;
            Vec3 v;
            if (r.kind == Kind::Transform)
                v = Vec3::lerp(r.from, r.to, e);
            else if (r.kind == Kind::Path)
                v = samplePath(r, e);
            else {
                v = r.from + sampleOffsets(r, e);
                if (r.snapping)
                    v = {std::round(v.x), std::round(v.y), std::round(v.z)};
            }
            writeProp(*obj, r.prop, v, r.axes);
            break;
        }
        case Kind::Sequence: {
            // Yoyo mirrors the timeline here. The sequence moves on the plain fraction, and its
            // children apply their own eases.
            float p = (r.loopType == LoopType::Yoyo && (loopIndex % 2) == 1) ? (1 - frac) : frac;
            return renderTimeline(m, r, p * r.duration, callbacks);
        }
        }
        // A setter called above may have killed the tween. Its slot is not freed before the end of
        // an update, so r can still be read.
        return r.alive;
    }

    // The comparison below is strict, so items that share a time keep the order they were added
    // in.
    static void sortItems(Record& seq)
    {
        if (seq.sorted)
            return;
        // Stable, in place: a timeline holds a handful of items, and a merge sort's buffer would be
        // an allocation per sequence.
        for (std::size_t i = 1; i < seq.items.size(); ++i)
            for (std::size_t j = i; j > 0 && seq.items[j].at < seq.items[j - 1].at; --j)
                std::swap(seq.items[j], seq.items[j - 1]);
        seq.sorted = true;
    }

    // Moves a sequence's timeline to p, rendering its children in time order (reverse order when
    // going back). Returns false when the sequence died.
    static bool renderTimeline(TweenManager& m, Record& seq, float p, bool callbacks)
    {
        sortItems(seq);
        const std::uint32_t seqGen = seq.gen;
        float prev = seq.seqPos;
        // The direction sets the order: going back, later children are undone first, so where two
        // drive the same property the earlier one writes last.
        bool forward = p >= prev;
        std::size_t n = seq.items.size();
        for (std::size_t k = 0; k < n; ++k) {
            std::size_t idx = forward ? k : n - 1 - k;
            // Items may not be added while playing, but a callback may kill the sequence.
            if (!seq.alive || seq.gen != seqGen)
                return false;
            SeqItem& item = seq.items[idx];
            if (item.slot == kNone) {
                // Half-open ranges fire a callback once per pass: one at 1.0 runs on the move from
                // 0.9 to 1.0 and not on the move from 1.0 to 1.1.
                bool cross = forward ? (prev < item.at && item.at <= p) : (p <= item.at && item.at < prev);
                if (cross && callbacks && item.callback) {
                    // The item vector never grows during play, so the reference stays valid.
                    item.callback();
                }
                continue;
            }
            Record* child = get(&m, item.slot, item.gen);
            if (!child)
                continue;
            float full = fullDuration(*child);
            float local = p - item.at;
            if (forward) {
                // Its time has not come. A child that did start earlier is still rendered, at 0,
                // so a rewound one holds its first value.
                if (local < 0 && !child->started)
                    continue;
                if (prev >= item.at + full && local >= full)
                    continue; // finished before and stays so
            } else {
                if (!child->started || prev < item.at)
                    continue;
            }
            // The clamp brings a child passed over in one long frame to its exact end, so its
            // completion callbacks fire as well.
            render(m, *child, std::clamp(local, 0.0f, full), forward, callbacks);
        }
        if (!seq.alive || seq.gen != seqGen)
            return false;
        seq.seqPos = p;
        return true;
    }

    // Puts a tween at `total` seconds of its own time (delay included). Fires loop and completion
    // callbacks when going forward. Returns false when the tween died.
    static bool render(TweenManager& m, Record& r, float total, bool forward, bool callbacks)
    {
        const std::uint32_t gen = r.gen;
        // update checks the owners of top-level tweens; a child comes here through its sequence,
        // so its owner is checked now.
        if (r.parent != kNone) {
            GameObject* o = nullptr;
            if (!ownerAlive(m, r, &o)) {
                kill(m, r, false);
                return false;
            }
        }
        float t = total - r.delay;
        // Still in the delay: nothing is read yet, so the start values are those of the moment the
        // delay ends. A tween already started is being rewound and is held at its first value.
        if (t < 0) {
            if (!r.started)
                return true;
            t = 0;
        }
        if (!r.started && !start(m, r))
            return false;

        bool final = false;
        int loopIndex = 0;
        float within = 0;
        // The exact end belongs to the last loop. With 3 loops of 2 s, t = 5 is loop 2 with 1 s in
        // it, and t = 6 is loop 2 at its full 2 s, where plain division would give loop 3.
        if (r.loops >= 0 && t >= r.duration * static_cast<float>(r.loops)) {
            final = true;
            loopIndex = std::max(r.loops - 1, 0);
            within = r.duration;
        } else if (r.duration > 0) {
            loopIndex = static_cast<int>(std::floor(t / r.duration));
            within = t - static_cast<float>(loopIndex) * r.duration;
        }

        if (forward) {
            // Loops are closed one at a time, so a long frame that jumps from loop 0 to loop 2
            // still writes both loop ends and fires both step callbacks.
            while (r.loopIndex < loopIndex) {
                // Close the loop just left, then begin the next.
                if (!apply(m, r, 1, r.loopIndex, callbacks))
                    return false;
                if (r.kind == Kind::Sequence && r.loopType == LoopType::Restart) {
                    // Silently puts the children back to their first values; seqPos at -1 then
                    // lets the items at 0 fire again in the new loop.
                    renderTimeline(m, r, 0, false);
                    if (!r.alive || r.gen != gen)
                        return false;
                    r.seqPos = -1;
                    resetChildren(m, r);
                }
                if (r.loopType == LoopType::Incremental && r.kind != Kind::Sequence) {
                    // The next loop begins where this one ended and covers the same distance: 0 to
                    // 10 is followed by 10 to 20. Colours move on in the same way.
                    Vec3 d = r.to - r.from;
                    r.from = r.to;
                    r.to = r.to + d;
                    Color c{r.cto.r - r.cfrom.r, r.cto.g - r.cfrom.g, r.cto.b - r.cfrom.b,
                            r.cto.a - r.cfrom.a};
                    r.cfrom = r.cto;
                    r.cto = {r.cto.r + c.r, r.cto.g + c.g, r.cto.b + c.b, r.cto.a + c.a};
                }
                ++r.loopIndex;
                if (callbacks && r.onStepComplete) {
                    r.onStepComplete();
                    // The callback may have killed this tween, so liveness and generation are
                    // checked before r is used again.
                    if (!r.alive || r.gen != gen)
                        return false;
                }
            }
        } else {
            // Going back, the loop number is set at once, without step callbacks. Leaving the end
            // clears completeFired, so the next forward pass completes again.
            r.loopIndex = loopIndex;
            if (!final)
                r.completeFired = false;
        }

        float frac = r.duration > 0 ? within / r.duration : 1;
        if (!apply(m, r, frac, loopIndex, callbacks))
            return false;
        if (!r.alive || r.gen != gen)
            return false;
        if (callbacks && r.onUpdate) {
            r.onUpdate();
            if (!r.alive || r.gen != gen)
                return false;
        }
        if (final && forward && !r.completeFired) {
            // Set before the callbacks, so a kill(true) made inside one does not complete the
            // tween a second time.
            r.completeFired = true;
            if (callbacks && r.onStepComplete) {
                r.onStepComplete();
                if (!r.alive || r.gen != gen)
                    return false;
            }
            if (callbacks && r.onComplete) {
                r.onComplete();
                if (!r.alive || r.gen != gen)
                    return false;
            }
        }
        return true;
    }

    // Readies the children for another run, nested sequences included. They stay started, so they
    // keep the start values of their first run.
    static void resetChildren(TweenManager& m, Record& seq)
    {
        for (auto& item : seq.items)
            if (item.slot != kNone)
                if (Record* c = get(&m, item.slot, item.gen)) {
                    c->completeFired = false;
                    c->loopIndex = 0;
                    if (c->kind == Kind::Sequence) {
                        c->seqPos = -1;
                        resetChildren(m, *c);
                    }
                }
    }

    // A child joins a sequence only before anything has started.
    static Record* adoptable(Record* seq, Record* child)
    {
        // Refused once either side has started, because the timeline and the child's start values
        // are then in use. A child that has a parent may not get a second one.
        if (!seq || !child || seq == child || seq->started || child->started || child->parent != kNone)
            return nullptr;
        return child;
    }

    static std::uint32_t alloc(TweenManager& m)
    {
        auto& im = *m.impl_;
        std::uint32_t slot;
        // The slot freed last is taken first. Otherwise the deque grows, which does not move its
        // records, so references held by callers stay good.
        if (!im.freeSlots.empty()) {
            slot = im.freeSlots.back();
            im.freeSlots.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(im.records.size());
            im.records.emplace_back();
        }
        Record& r = im.records[slot];
        r.slot = slot;
        r.reset();
        r.alive = true;
        im.active.push_back(slot);
        return slot;
    }
};

// Ends a tween and, for a sequence, its children. With complete it is first rendered to its end,
// which fires the step and completion callbacks; an endless tween has no end, so it just stops.
// The slot goes to the dead list and is not freed here, since callers up the stack may still hold
// r.
void TweenOps::kill(TweenManager& m, Record& r, bool complete)
{
    if (!r.alive)
        return;
    const std::uint32_t gen = r.gen;
    if (complete && r.loops >= 0 && !r.completeFired) {
        // Sequence children are completed through their sequence's timeline.
        float end = fullDuration(r);
        if (r.parent == kNone)
            r.position = end;
        render(m, r, end, true, true);
        // A callback in that render may have killed the tween already, and onKill must not run
        // twice.
        if (!r.alive || r.gen != gen)
            return;
    }
    // Marked dead before onKill runs, so handles already read as inactive there and a nested kill
    // returns at once.
    r.alive = false;
    ++r.gen;
    m.impl_->dead.push_back(r.slot);
    // Children are killed without completing: if that was asked for, the timeline has already
    // brought them to their ends.
    if (r.kind == Kind::Sequence)
        for (auto& item : r.items)
            if (item.slot != kNone)
                if (Record* c = get(&m, item.slot, item.gen))
                    kill(m, *c, false);
    if (r.onKill)
        r.onKill();
}

// ---------------------------------------------------------------------------------------------------

TweenManager::TweenManager() : impl_(std::make_unique<Impl>())
{
    impl_->active.reserve(256);
    impl_->dead.reserve(256);
    // Records made now with room for a sequence's items and a path, taken in the order new ones
    // would be (slot 0 first), so play reaches its peak of tweens without allocating.
    constexpr std::uint32_t kRecords = 128;
    impl_->freeSlots.reserve(kRecords * 2);
    for (std::uint32_t slot = 0; slot < kRecords; ++slot) {
        Record& r = impl_->records.emplace_back();
        r.items.reserve(8);
        r.points.reserve(8);
        r.lengths.reserve(8);
        r.control.reserve(8);
    }
    for (std::uint32_t slot = kRecords; slot-- > 0;)
        impl_->freeSlots.push_back(slot);
}

TweenManager::~TweenManager() = default;

void TweenManager::update(float scaledDt, float unscaledDt)
{
    auto& im = *impl_;
    im.updating = true;
    // Tweens created by callbacks during this update wait for the next one.
    std::size_t count = im.active.size();
    // By index, because callbacks may add to active and move its storage.
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t slot = im.active[i];
        Record& r = im.records[slot];
        if (!r.alive || r.parent != kNone)
            continue;
        GameObject* owner = nullptr;
        // Checked before the pause flag, so a paused tween dies with its owner too.
        if (!TweenOps::ownerAlive(*this, r, &owner)) {
            TweenOps::kill(*this, r, false);
            continue;
        }
        if (r.paused)
            continue;
        float dt = r.unscaled ? unscaledDt : scaledDt;
        // A step of zero is skipped whole, so onUpdate does not fire while the tween's time stands
        // still.
        if (dt <= 0)
            continue;
        r.position += dt;
        float full = TweenOps::fullDuration(r);
        const std::uint32_t gen = r.gen;
        TweenOps::render(*this, r, std::min(r.position, full), true, true);
        // The end was reached, and onKill now follows onComplete. A restart from onComplete clears
        // completeFired, and the tween then lives on.
        if (r.alive && r.gen == gen && r.completeFired)
            TweenOps::kill(*this, r, false);
    }
    im.updating = false;

    // Free what was killed, and drop dead or adopted entries from the active list.
    for (std::uint32_t slot : im.dead) {
        Record& r = im.records[slot];
        if (!r.alive) {
            r.reset();
            im.freeSlots.push_back(slot);
        }
    }
    im.dead.clear();
    std::size_t w = 0;
    for (std::size_t i = 0; i < im.active.size(); ++i) {
        std::uint32_t slot = im.active[i];
        const Record& r = im.records[slot];
        if (r.alive && r.parent == kNone)
            im.active[w++] = slot;
    }
    im.active.resize(w);
}

#define TWEEN_NEW(var)                                                                                       \
    std::uint32_t var##Slot = TweenOps::alloc(*this);                                                        \
    Record& var = impl_->records[var##Slot]

// The base of the other transform factories: they call it and then change prop, kind or axes on
// the record. That works because nothing is read from the object until the first render, so the
// position at that moment, not at this call, is the start.
Tween TweenManager::move(GameObject& obj, Vec3 to, float duration)
{
    TWEEN_NEW(r);
    r.kind = Kind::Transform;
    r.prop = Prop::Position;
    r.given = to;
    r.duration = std::max(duration, 0.0f);
    r.owner = obj.id();
    r.scene = &obj.scene();
    return Tween(this, rSlot, r.gen);
}

Tween TweenManager::localMove(GameObject& obj, Vec3 to, float duration)
{
    Tween t = move(obj, to, duration);
    impl_->records[t.slot_].prop = Prop::LocalPosition;
    return t;
}

// axes is a bit mask of x = 1, y = 2, z = 4; the zeros given for the other axes are not written.
Tween TweenManager::moveX(GameObject& obj, float to, float duration)
{
    Tween t = move(obj, {to, 0, 0}, duration);
    impl_->records[t.slot_].axes = 1;
    return t;
}

Tween TweenManager::moveY(GameObject& obj, float to, float duration)
{
    Tween t = move(obj, {0, to, 0}, duration);
    impl_->records[t.slot_].axes = 2;
    return t;
}

Tween TweenManager::localMoveX(GameObject& obj, float to, float duration)
{
    Tween t = localMove(obj, {to, 0, 0}, duration);
    impl_->records[t.slot_].axes = 1;
    return t;
}

Tween TweenManager::localMoveY(GameObject& obj, float to, float duration)
{
    Tween t = localMove(obj, {0, to, 0}, duration);
    impl_->records[t.slot_].axes = 2;
    return t;
}

Tween TweenManager::scale(GameObject& obj, Vec3 to, float duration)
{
    Tween t = move(obj, to, duration);
    impl_->records[t.slot_].prop = Prop::LocalScale;
    return t;
}

Tween TweenManager::scale(GameObject& obj, float uniform, float duration)
{
    return scale(obj, Vec3{uniform, uniform, uniform}, duration);
}

// Angles go in as given; start shortens the turn in Fast mode, once the current rotation is known.
Tween TweenManager::rotate(GameObject& obj, Vec3 euler, float duration, RotateMode mode)
{
    Tween t = move(obj, euler, duration);
    Record& r = impl_->records[t.slot_];
    r.prop = Prop::Rotation;
    r.rotateMode = mode;
    return t;
}

Tween TweenManager::localRotate(GameObject& obj, Vec3 euler, float duration, RotateMode mode)
{
    Tween t = rotate(obj, euler, duration, mode);
    impl_->records[t.slot_].prop = Prop::LocalRotation;
    return t;
}

Tween TweenManager::path(GameObject& obj, const std::vector<Vec3>& points, float duration, PathType type,
                         bool local)
{
    Tween t = move(obj, {}, duration);
    Record& r = impl_->records[t.slot_];
    r.kind = Kind::Path;
    r.prop = local ? Prop::LocalPosition : Prop::Position;
    // Copied into the slot's own list (room for the start point too), which it keeps.
    r.points.reserve(points.size() + 1);
    r.points.assign(points.begin(), points.end());
    r.pathType = type;
    return t;
}

// Shakes in world space, in the x and y plane. strength is the largest swing on each axis, and the
// linear ease spreads the waypoints evenly over the duration. The record keeps the parameters;
// buildOffsets makes the waypoints from them at the start.
Tween TweenManager::shakePosition(GameObject& obj, float duration, Vec3 strength, int vibrato,
                                  float randomness, bool snapping, bool fadeOut)
{
    Tween t = move(obj, {}, duration);
    Record& r = impl_->records[t.slot_];
    r.kind = Kind::Offsets;
    r.prop = Prop::Position;
    r.strength = strength;
    r.vibrato = std::max(vibrato, 1);
    r.randomness = randomness;
    r.snapping = snapping;
    r.fadeOut = fadeOut;
    r.planarShake = true;
    r.ease = Ease::Linear;
    return t;
}

Tween TweenManager::shakePosition(GameObject& obj, float duration, float strength, int vibrato,
                                  float randomness, bool snapping, bool fadeOut)
{
    return shakePosition(obj, duration, Vec3{strength, strength, 0}, vibrato, randomness, snapping, fadeOut);
}

Tween TweenManager::shakeScale(GameObject& obj, float duration, Vec3 strength, int vibrato, float randomness,
                               bool fadeOut)
{
    Tween t = shakePosition(obj, duration, strength, vibrato, randomness, false, fadeOut);
    Record& r = impl_->records[t.slot_];
    r.prop = Prop::LocalScale;
    r.planarShake = false;
    return t;
}

Tween TweenManager::shakeRotation(GameObject& obj, float duration, Vec3 strength, int vibrato,
                                  float randomness, bool fadeOut)
{
    Tween t = shakeScale(obj, duration, strength, vibrato, randomness, fadeOut);
    impl_->records[t.slot_].prop = Prop::LocalRotation;
    return t;
}

// A punch shares the shake's playback. Its waypoints follow from strength, vibrato, elasticity and
// duration alone, so the randomness passed is 0.
Tween TweenManager::punchScale(GameObject& obj, Vec3 punch, float duration, int vibrato, float elasticity)
{
    Tween t = shakePosition(obj, duration, punch, vibrato, 0, false, true);
    Record& r = impl_->records[t.slot_];
    r.prop = Prop::LocalScale;
    r.punch = true;
    r.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return t;
}

// Works on the local position, whereas shakePosition works on the world one.
Tween TweenManager::punchPosition(GameObject& obj, Vec3 punch, float duration, int vibrato, float elasticity,
                                  bool snapping)
{
    Tween t = punchScale(obj, punch, duration, vibrato, elasticity);
    Record& r = impl_->records[t.slot_];
    r.prop = Prop::LocalPosition;
    r.snapping = snapping;
    return t;
}

Tween TweenManager::punchRotation(GameObject& obj, Vec3 punch, float duration, int vibrato, float elasticity)
{
    Tween t = punchScale(obj, punch, duration, vibrato, elasticity);
    impl_->records[t.slot_].prop = Prop::LocalRotation;
    return t;
}

// get is called when the tween starts, not here, so the tween picks up whatever the value is by
// then. With owner 0 the tween lives until it ends or is killed.
Tween TweenManager::value(std::function<float()> get, std::function<void(float)> set, float to,
                          float duration, ObjectId owner)
{
    TWEEN_NEW(r);
    r.kind = Kind::Float;
    r.getF = std::move(get);
    r.setF = std::move(set);
    r.given = {to, 0, 0};
    r.duration = std::max(duration, 0.0f);
    r.owner = owner;
    return Tween(this, rSlot, r.gen);
}

Tween TweenManager::value(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration,
                          ObjectId owner)
{
    TWEEN_NEW(r);
    r.kind = Kind::Vector;
    r.getV = std::move(get);
    r.setV = std::move(set);
    r.given = to;
    r.duration = std::max(duration, 0.0f);
    r.owner = owner;
    return Tween(this, rSlot, r.gen);
}

Tween TweenManager::color(std::function<Color()> get, std::function<void(Color)> set, Color to,
                          float duration, ObjectId owner)
{
    TWEEN_NEW(r);
    r.kind = Kind::ColorValue;
    r.getC = std::move(get);
    r.setC = std::move(set);
    r.cgiven = to;
    r.duration = std::max(duration, 0.0f);
    r.owner = owner;
    return Tween(this, rSlot, r.gen);
}

// Built as a colour tween and then switched to Alpha, so the zeros passed for red, green and blue
// are not used.
Tween TweenManager::fade(std::function<Color()> get, std::function<void(Color)> set, float alpha,
                         float duration, ObjectId owner)
{
    Tween t = color(std::move(get), std::move(set), Color{0, 0, 0, alpha}, duration, owner);
    impl_->records[t.slot_].kind = Kind::Alpha;
    return t;
}

Tween TweenManager::floatTo(float from, float to, float duration, std::function<void(float)> set,
                            ObjectId owner)
{
    // The empty getter tells start that the first value is already in from.
    Tween t = value(std::function<float()>{}, std::move(set), to, duration, owner);
    impl_->records[t.slot_].from = {from, 0, 0};
    return t;
}

// A tween that changes nothing: the delay is its duration and fn its completion callback. A plain
// kill drops the call, a kill with complete runs fn at once. Even a delay of 0 waits for an
// update.
Tween TweenManager::delayedCall(float delay, std::function<void()> fn, bool unscaled, ObjectId owner)
{
    TWEEN_NEW(r);
    r.kind = Kind::Empty;
    r.duration = std::max(delay, 0.0f);
    r.ease = Ease::Linear;
    r.unscaled = unscaled;
    r.owner = owner;
    r.onComplete = std::move(fn);
    return Tween(this, rSlot, r.gen);
}

// Begins with a duration of 0 and grows as items are added. It must be filled before its first
// render, which closes it to new items.
Sequence TweenManager::sequence(ObjectId owner)
{
    TWEEN_NEW(r);
    r.kind = Kind::Sequence;
    r.ease = Ease::Linear;
    r.owner = owner;
    return Sequence(this, rSlot, r.gen);
}

#undef TWEEN_NEW

// Two passes over the records. The first kills the owner's top-level tweens, sequences together
// with their children. The second finds the owner's tweens inside sequences that are not its own
// and stops them where they are, without completing. The result leaves out children that went with
// their sequence.
int TweenManager::killAll(ObjectId owner, bool complete)
{
    int n = 0;
    // By index: a callback may create tweens and grow the deque, which would spoil an iterator.
    for (std::size_t i = 0; i < impl_->records.size(); ++i) {
        Record& r = impl_->records[i];
        if (r.alive && r.owner == owner && r.parent == kNone) {
            TweenOps::kill(*this, r, complete);
            ++n;
        }
    }
    // Children of other owners' sequences: skipped from now on, the sequence goes on.
    for (std::size_t i = 0; i < impl_->records.size(); ++i) {
        Record& r = impl_->records[i];
        if (r.alive && r.owner == owner && r.parent != kNone) {
            TweenOps::kill(*this, r, false);
            ++n;
        }
    }
    return n;
}

int TweenManager::killAll(bool complete)
{
    int n = 0;
    for (std::size_t i = 0; i < impl_->records.size(); ++i) {
        Record& r = impl_->records[i];
        if (r.alive && r.parent == kNone) {
            TweenOps::kill(*this, r, complete);
            ++n;
        }
    }
    return n;
}

// Counts paused tweens and children of sequences too, unlike activeCount, which leaves children
// out.
bool TweenManager::isTweening(ObjectId owner) const
{
    for (const Record& r : impl_->records)
        if (r.alive && r.owner == owner)
            return true;
    return false;
}

// Children are passed over, as their time comes from the sequence and their own flag is not looked
// at. The result counts the tweens that changed state.
int TweenManager::pauseAll(ObjectId owner)
{
    int n = 0;
    for (Record& r : impl_->records)
        if (r.alive && r.owner == owner && r.parent == kNone && !r.paused) {
            r.paused = true;
            ++n;
        }
    return n;
}

int TweenManager::playAll(ObjectId owner)
{
    int n = 0;
    for (Record& r : impl_->records)
        if (r.alive && r.owner == owner && r.parent == kNone && r.paused) {
            r.paused = false;
            ++n;
        }
    return n;
}

int TweenManager::activeCount() const
{
    int n = 0;
    for (const Record& r : impl_->records)
        if (r.alive && r.parent == kNone)
            ++n;
    return n;
}

// ---------------------------------------------------------------------------------------------------
// Handles

#define TWEEN_REC(ret)                                                                                       \
    TweenManager::Record* r = TweenOps::get(mgr_, slot_, gen_);                                              \
    if (!r)                                                                                                  \
    return ret

// Handles find their record by slot and generation. After the tween's death get returns null, so
// the calls below change nothing and return a neutral value.
bool Tween::isActive() const
{
    return TweenOps::get(mgr_, slot_, gen_) != nullptr;
}

bool Tween::isPlaying() const
{
    TWEEN_REC(false);
    return !r->paused;
}

Tween& Tween::setEase(Ease ease)
{
    TWEEN_REC(*this);
    r->ease = ease;
    return *this;
}

// Fixed once the tween has started, because render takes the delay off the position at each step;
// a change then would make the value jump.
Tween& Tween::setDelay(float seconds)
{
    TWEEN_REC(*this);
    if (!r->started)
        r->delay = std::max(seconds, 0.0f);
    return *this;
}

// 0 becomes 1, and a negative count means endless. Set it before adding the tween to a sequence,
// which measures the length at that moment.
Tween& Tween::setLoops(int count, LoopType type)
{
    TWEEN_REC(*this);
    r->loops = count < 0 ? -1 : std::max(count, 1);
    r->loopType = type;
    return *this;
}

Tween& Tween::setUpdate(bool unscaled)
{
    TWEEN_REC(*this);
    r->unscaled = unscaled;
    return *this;
}

Tween& Tween::setRelative(bool relative)
{
    TWEEN_REC(*this);
    r->relative = relative;
    return *this;
}

Tween& Tween::from()
{
    TWEEN_REC(*this);
    r->isFrom = true;
    return *this;
}

Tween& Tween::setConstantSpeed(bool on)
{
    TWEEN_REC(*this);
    r->constantSpeed = on;
    return *this;
}

// One callback per event: a second call replaces the first.
Tween& Tween::onComplete(std::function<void()> fn)
{
    TWEEN_REC(*this);
    r->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn)
{
    TWEEN_REC(*this);
    r->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::onStepComplete(std::function<void()> fn)
{
    TWEEN_REC(*this);
    r->onStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::onKill(std::function<void()> fn)
{
    TWEEN_REC(*this);
    r->onKill = std::move(fn);
    return *this;
}

void Tween::kill(bool complete)
{
    TWEEN_REC();
    TweenOps::kill(*mgr_, *r, complete);
}

// update checks this flag for top-level tweens; a child keeps following its sequence.
void Tween::pause()
{
    TWEEN_REC();
    r->paused = true;
}

void Tween::play()
{
    TWEEN_REC();
    r->paused = false;
}

// Puts a started tween back to its first value at once, without callbacks, and lets the delay run
// again. The start values read at the first start are kept.
void Tween::restart()
{
    TWEEN_REC();
    r->paused = false;
    r->completeFired = false;
    if (r->started) {
        if (r->kind == Kind::Sequence) {
            TweenOps::renderTimeline(*mgr_, *r, 0, false);
            r->seqPos = -1;
            TweenOps::resetChildren(*mgr_, *r);
        } else {
            TweenOps::apply(*mgr_, *r, 0, 0, false);
        }
    }
    r->position = 0;
    r->loopIndex = 0;
}

float Tween::duration() const
{
    TWEEN_REC(0.0f);
    return r->duration;
}

// Time inside the current loop, delay taken off: position 5.5 with a delay of 0.5, a duration of 2
// and loopIndex 2 gives 1.
float Tween::elapsed() const
{
    TWEEN_REC(0.0f);
    float t = std::max(r->position - r->delay, 0.0f);
    if (r->duration <= 0)
        return 0;
    return t - r->duration * static_cast<float>(r->loopIndex);
}

int Tween::completedLoops() const
{
    TWEEN_REC(0);
    return r->loopIndex;
}

ObjectId Tween::owner() const
{
    TWEEN_REC(0);
    return r->owner;
}

// ---------------------------------------------------------------------------------------------------
// Sequences

Sequence& Sequence::insert(float at, Tween t)
{
    TWEEN_REC(*this);
    // The tween is taken over if both it and the sequence are unstarted and belong to the same
    // manager; otherwise nothing changes.
    auto* c = TweenOps::adoptable(r, TweenOps::get(t.mgr_ == mgr_ ? mgr_ : nullptr, t.slot_, t.gen_));
    if (!c)
        return *this;
    if (c->loops < 0)
        c->loops = 1; // a sequence needs an end
    c->parent = slot_;
    at = std::max(at, 0.0f);
    r->items.push_back({at, t.slot_, t.gen_, {}});
    r->sorted = false;
    r->lastStart = at;
    // A child of 2 s at 1 makes a sequence of 2.5 s last 3 s; one that ends earlier changes
    // nothing.
    r->duration = std::max(r->duration, at + TweenOps::fullDuration(*c));
    return *this;
}

Sequence& Sequence::append(Tween t)
{
    TWEEN_REC(*this);
    // The current end is the new tween's start, so intervals and callbacks added before it count
    // as well.
    return insert(r->duration, t);
}

Sequence& Sequence::join(Tween t)
{
    TWEEN_REC(*this);
    float at = r->lastStart;
    insert(at, t);
    r->lastStart = at;
    return *this;
}

Sequence& Sequence::prepend(Tween t)
{
    TWEEN_REC(*this);
    auto* c = TweenOps::adoptable(r, TweenOps::get(t.mgr_ == mgr_ ? mgr_ : nullptr, t.slot_, t.gen_));
    if (!c)
        return *this;
    // Has to happen before the length is taken, or the shift would be infinite.
    if (c->loops < 0)
        c->loops = 1;
    float shift = TweenOps::fullDuration(*c);
    // For a child of 2 s, items at 0 and 1 move to 2 and 3, and the child takes 0. insert leaves
    // lastStart at 0, so a following join starts with the prepended tween.
    prependInterval(shift);
    insert(0, t);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds)
{
    TWEEN_REC(*this);
    // A longer duration with no item: the next append begins after the gap.
    if (!r->started)
        r->duration += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds)
{
    TWEEN_REC(*this);
    if (r->started)
        return *this;
    seconds = std::max(seconds, 0.0f);
    for (auto& item : r->items)
        item.at += seconds;
    // Moved along with the items, so that join still lines up with the tween added last.
    r->lastStart += seconds;
    r->duration += seconds;
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn)
{
    TWEEN_REC(*this);
    return insertCallback(r->duration, std::move(fn));
}

Sequence& Sequence::insertCallback(float at, std::function<void()> fn)
{
    TWEEN_REC(*this);
    if (r->started)
        return *this;
    at = std::max(at, 0.0f);
    r->items.push_back({at, kNone, 0, std::move(fn)});
    r->sorted = false;
    // A callback past the end lengthens the sequence so that the timeline reaches it. lastStart is
    // left alone, so join still refers to the last tween.
    r->duration = std::max(r->duration, at);
    return *this;
}

#undef TWEEN_REC

} // namespace platform
