/*
 * Plays one named state at a time by sampling its clip's tracks and writing the values onto the
 * animated object and its descendants. play picks the state and bind turns each track's path into
 * an object id; after that update passes its time to advance, which moves time_ on, fires the
 * events it crosses and calls applyAt for the pose. current_ indexes def_.states and is -1 when
 * nothing plays. bindings_ runs parallel to the clip's tracks, so bind has to come before applyAt.
 * Handlers run inside advance and may change the state, hence the repeated checks of current_.
 */
#include "platform/engine/Animator.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Clips are const here, so a length of 0 is worked out on each call instead of being stored. Only
// keys count, and a clip without keys has length 0.
float clipLength(const AnimationClip& clip)
{
    if (clip.length > 0)
        return clip.length;
    float last = 0;
    for (const auto& t : clip.tracks)
        for (const auto& k : t.keys)
            last = std::max(last, k.time);
    return last;
}

// The key at or before t and the one after it (keys need not be sorted).
void bracket(const std::vector<Keyframe>& keys, float t, const Keyframe*& lo, const Keyframe*& hi)
{
    lo = hi = nullptr;
    for (const auto& k : keys) {
        // The comparisons settle ties: among keys at one time the last listed wins for lo, the
        // first listed for hi. Keys at 0, 1, 1 and 3 with t = 1 give the second key at 1 and the
        // key at 3.
        if (k.time <= t) {
            if (!lo || k.time >= lo->time)
                lo = &k;
        } else if (!hi || k.time < hi->time) {
            hi = &k;
        }
    }
}

// Holds the first key's value before the first key and the last key's value after the last; a
// track without keys gives 0.
float sampleValue(const AnimationTrack& track, float t)
{
    const Keyframe *lo, *hi;
    bracket(track.keys, t, lo, hi);
    if (!lo)
        return hi ? hi->value : 0;
    if (!hi || track.interpolation == AnimInterpolation::Step || hi->time <= lo->time)
        return lo->value;
    // hi is later than lo here, so the divisor is above zero. Keys at 1 and 3 with t = 1.5 give a
    // fraction of 0.25.
    return lerpf(lo->value, hi->value, (t - lo->time) / (hi->time - lo->time));
}

// Text can't be blended, so the key at or before t counts whatever the track's interpolation. The
// pointer leads into the clip and is null only for a track without keys.
const std::string* sampleText(const AnimationTrack& track, float t)
{
    const Keyframe *lo, *hi;
    bracket(track.keys, t, lo, hi);
    if (!lo)
        lo = hi;
    return lo ? &lo->text : nullptr;
}

} // namespace

struct Animator::Binding
{
    // An id rather than a pointer: applyAt looks it up in the scene each time and skips the track
    // when it gets null.
    ObjectId target = 0; // 0: the path was not found
};

Animator::Animator(AnimatorDef def) : def_(std::move(def))
{
    wantsUpdate_ = true;
    reserveBindings();
}

// Room for the longest clip's tracks, so a first play in a level allocates nothing.
void Animator::reserveBindings()
{
    std::size_t most = 0;
    for (const auto& s : def_.states)
        if (s.clip)
            most = std::max(most, s.clip->tracks.size());
    bindings_.reserve(most);
}

// Defined here because destroying the vector of Binding needs the complete type, which the header
// only declares.
Animator::~Animator() = default;

void Animator::addState(AnimatorStateDef state)
{
    for (auto& s : def_.states)
        if (s.name == state.name) {
            // Replacing in place keeps the indexes of all states, so current_ goes on meaning the
            // same name.
            s = std::move(state);
            reserveBindings();
            return;
        }
    def_.states.push_back(std::move(state));
    reserveBindings();
}

// Also true for a state without a clip, which play turns down.
bool Animator::hasState(std::string_view name) const
{
    for (const auto& s : def_.states)
        if (s.name == name)
            return true;
    return false;
}

bool Animator::play(std::string_view state, float normalizedTime)
{
    int found = -1;
    for (std::size_t i = 0; i < def_.states.size(); ++i)
        if (def_.states[i].name == state) {
            found = static_cast<int>(i);
            break;
        }
    // Checked before any member changes, so a failed play leaves the current state running.
    if (found < 0 || !def_.states[static_cast<std::size_t>(found)].clip)
        return false;
    current_ = found;
    const auto& st = def_.states[static_cast<std::size_t>(found)];
    float len = clipLength(*st.clip);
    time_ = std::max(normalizedTime, 0.0f) * len;
    // A once state can't start past its end, a looping one can: 2.5 with a 4 second clip gives
    // time_ 10, which sample folds to 2.
    if (!st.loop && time_ > len)
        time_ = len;
    finished_ = false;
    // bind sizes bindings_ for the new clip before sample writes through them, so the first pose
    // shows without waiting for an update. No events fire here; one at time 0 is left to the first
    // advance.
    bind();
    sample();
    return true;
}

void Animator::stop()
{
    current_ = -1;
    time_ = 0;
    finished_ = false;
    bindings_.clear();
}

const std::string& Animator::currentState() const
{
    // Static, so the returned reference stays valid when there is no state to name.
    static const std::string kNone;
    return current_ >= 0 ? def_.states[static_cast<std::size_t>(current_)].name : kNone;
}

bool Animator::isPlaying(std::string_view state) const
{
    return current_ >= 0 && def_.states[static_cast<std::size_t>(current_)].name == state;
}

float Animator::normalizedTime() const
{
    if (current_ < 0)
        return 0;
    float len = clipLength(*def_.states[static_cast<std::size_t>(current_)].clip);
    // time_ isn't folded for loops, so 6 seconds into a 4 second loop gives 1.5. A clip of length
    // 0 gives 1 instead of dividing by zero.
    return len > 0 ? time_ / len : 1.0f;
}

void Animator::bind()
{
    bindings_.clear();
    if (current_ < 0)
        return;
    const AnimationClip& clip = *def_.states[static_cast<std::size_t>(current_)].clip;
    bindings_.resize(clip.tracks.size());
    GameObject& root = gameObject();
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const std::string& path = clip.tracks[i].path;
        GameObject* target = path.empty() ? &root : root.find(path);
        // 0 isn't final: applyAt searches for the path again.
        bindings_[i].target = target ? target->id() : 0;
    }
}

void Animator::advance(float dt)
{
    // Written as a negation so that a NaN dt is turned away too.
    if (current_ < 0 || !(dt > 0))
        return;
    const auto& st = def_.states[static_cast<std::size_t>(current_)];
    float len = clipLength(*st.clip);
    // Negative speeds are cut to 0, so clips never run backwards. A state speed of 2 with an
    // animator speed of 0.5 advances by dt.
    float step = dt * std::max(st.speed * speed_, 0.0f);
    if (finished_ || step <= 0)
        return;
    float before = time_;
    time_ += step;
    if (!st.loop && time_ >= len) {
        time_ = len;
        fireEvents(before, len, false);
        applyAt(len);
        finished_ = true;
        // The handler may play another state; it is called last.
        if (onFinished_) {
            // A copy, since the handler may add states and so move the string that st refers to.
            std::string name = st.name;
            onFinished_(name);
        }
        return;
    }
    if (len > 0) {
        // time_ keeps growing across loops; only these two are folded into the clip. With length
        // 2, before 1.8 and a step of 0.5, from is 1.8, to is 0.3 and the loop count goes from 0
        // to 1, so wrapped is true.
        float from = std::fmod(before, len);
        float to = std::fmod(time_, len);
        bool wrapped = std::floor(time_ / len) > std::floor(before / len);
        int current = current_;
        fireEvents(from, to, wrapped);
        if (current_ != current)
            return; // an event handler changed the state
        applyAt(to);
    } else {
        // A looping clip of length 0 has a single pose, and fmod by 0 would give NaN.
        applyAt(0);
    }
}

// Reports the events after from, up to and including to, in the order the clip lists them. Leaving
// out the start keeps an event that ended one step from firing again in the next.
void Animator::fireEvents(float from, float to, bool wrapped)
{
    if (!onEvent_ || current_ < 0)
        return;
    const AnimationClip& clip = *def_.states[static_cast<std::size_t>(current_)].clip;
    if (clip.events.empty())
        return;
    const int state = current_;
    auto fire = [&](float a, float b, bool includeStart) {
        for (const auto& e : clip.events) {
            // Once a handler has stopped the animator or played another state, the remaining
            // events are dropped, those of the second pass after a wrap included.
            if (current_ != state)
                return;
            if ((e.time > a || (includeStart && e.time == a)) && e.time <= b)
                onEvent_(e.name);
        }
    };
    if (!wrapped) {
        // No earlier step could have covered time 0, so a step from there includes its start.
        fire(from, to, from == 0);
    } else {
        // Going from 1.8 to 0.3 in a 2 second clip, this reports the events above 1.8 up to 2,
        // then those from 0 to 0.3 with both ends.
        fire(from, clipLength(clip), false);
        fire(0, to, true);
    }
}

void Animator::sample()
{
    if (current_ < 0)
        return;
    const auto& st = def_.states[static_cast<std::size_t>(current_)];
    float len = clipLength(*st.clip);
    float t = time_;
    if (st.loop && len > 0)
        t = std::fmod(time_, len);
    applyAt(t);
}

void Animator::applyAt(float t)
{
    if (current_ < 0)
        return;
    const AnimationClip& clip = *def_.states[static_cast<std::size_t>(current_)].clip;
    Scene& scene = gameObject().scene();
    // bindings_ was sized by bind, and addState may have replaced the clip since, so the loop
    // stays within both.
    for (std::size_t i = 0; i < clip.tracks.size() && i < bindings_.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        if (track.keys.empty())
            continue;
        if (bindings_[i].target == 0 && !track.path.empty()) {
            // Children may be added after the animator started (templates build top-down).
            if (GameObject* found = gameObject().find(track.path))
                bindings_[i].target = found->id();
        }
        GameObject* obj = bindings_[i].target ? scene.get(bindings_[i].target) : nullptr;
        if (!obj)
            continue;
        Transform& tr = obj->transform();
        if (track.property == AnimProperty::Sprite) {
            if (const std::string* name = sampleText(track, t))
                if (auto* sr = obj->getComponent<SpriteRenderer>())
                    if (sr->spriteName() != *name)
                        sr->setSprite(*name);
            continue;
        }
        float v = sampleValue(track, t);
        switch (track.property) {
        case AnimProperty::LocalPositionX:
        case AnimProperty::LocalPositionY:
        case AnimProperty::LocalPositionZ: {
            // Reads the whole vector and changes one part, so x, y and z tracks combine and an
            // axis without a track keeps its value.
            Vec3 p = tr.localPosition();
            (track.property == AnimProperty::LocalPositionX   ? p.x
             : track.property == AnimProperty::LocalPositionY ? p.y
                                                              : p.z) = v;
            tr.setLocalPosition(p);
            break;
        }
        case AnimProperty::LocalScaleX:
        case AnimProperty::LocalScaleY:
        case AnimProperty::LocalScaleZ: {
            Vec3 s = tr.localScale();
            (track.property == AnimProperty::LocalScaleX   ? s.x
             : track.property == AnimProperty::LocalScaleY ? s.y
                                                           : s.z) = v;
            tr.setLocalScale(s);
            break;
        }
        case AnimProperty::LocalScale:
            tr.setLocalScale({v, v, v});
            break;
        case AnimProperty::LocalEulerZ: {
            Vec3 e = tr.localEulerAngles();
            e.z = v;
            tr.setLocalEulerAngles(e);
            break;
        }
        case AnimProperty::Active:
            obj->setActive(v > 0.5f);
            break;
        case AnimProperty::ColorR:
        case AnimProperty::ColorG:
        case AnimProperty::ColorB:
        case AnimProperty::ColorA:
            if (auto* r = obj->getComponent<Renderer>()) {
                Color c = r->color();
                (track.property == AnimProperty::ColorR   ? c.r
                 : track.property == AnimProperty::ColorG ? c.g
                 : track.property == AnimProperty::ColorB ? c.b
                                                          : c.a) = v;
                r->setColor(c);
            }
            break;
        // Handled before the switch; listed so that it names every property.
        case AnimProperty::Sprite:
            break;
        }
        if (current_ < 0)
            return; // turning an object off may have stopped this animator
    }
}

void Animator::onEnable()
{
    // A state that is still set is left alone and goes on from its time_ instead of restarting.
    if (current_ < 0 && !def_.defaultState.empty())
        play(def_.defaultState);
}

void Animator::update(float dt)
{
    // Takes the place of the dt passed in; with no engine running the passed one is used.
    if (def_.updateMode == AnimatorUpdateMode::UnscaledTime && Engine::exists())
        dt = Engine::instance().time().unscaledDeltaTime;
    advance(dt);
}

} // namespace platform
