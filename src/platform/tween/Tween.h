#pragma once
// Tweens: values driven over time with an ease, on the scaled or the unscaled clock.
//
// Every tween has an owner object (ObjectId, 0 for none): when the owner is gone from the scene the
// tween is killed before it touches anything. Tweens are referred to by checked handles: a handle to
// a killed or finished tween is inert, so holding one across frames is always safe.
// Tweens start playing when created; a start value is read when the tween begins (after its delay).
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class TweenManager;
class TweenOps;
class Scene;

enum class LoopType
{
    Restart,
    Yoyo,
    Incremental, // each loop continues from where the last one ended (value tweens only)
};

enum class PathType
{
    Linear,
    CatmullRom,
};

enum class RotateMode
{
    Fast,          // the shortest way to the target angles
    FastBeyond360, // exactly the difference, full turns included
};

// A checked handle to a tween or a sequence. Setters return the handle for chaining.
class Tween
{
public:
    Tween() = default;

    bool isActive() const;  // exists: not killed, not completed
    bool isPlaying() const; // active and not paused
    explicit operator bool() const { return isActive(); }

    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    // count: total plays (1 = once, -1 = forever).
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // true: runs on the unscaled clock (keeps running while the game speed is 0).
    Tween& setUpdate(bool unscaled);
    // The end value is an offset from the start value.
    Tween& setRelative(bool relative = true);
    // Plays from the given end value back to the current one.
    Tween& from();
    // Path tweens: constant speed along the whole path (the default), else equal time per segment.
    Tween& setConstantSpeed(bool on = true);
    Tween& onComplete(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);
    Tween& onStepComplete(std::function<void()> fn); // after each loop
    Tween& onKill(std::function<void()> fn);         // when removed for any reason

    // complete: first jump to the end value and run onComplete.
    void kill(bool complete = false);
    void complete() { kill(true); }
    void pause();
    void play();
    // Back to the start (with delay) and playing; the start values are kept.
    void restart();

    float duration() const; // one loop, without delay
    float elapsed() const;  // within the current loop
    int completedLoops() const;
    ObjectId owner() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenManager;
    friend class Sequence;
    friend class TweenOps;
    Tween(TweenManager* m, std::uint32_t slot, std::uint32_t gen) : mgr_(m), slot_(slot), gen_(gen) {}
    TweenManager* mgr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;
};

// A timeline of tweens and callbacks. Tweens placed in a sequence are driven by it only; a child
// whose owner disappears is skipped while the rest goes on.
class Sequence : public Tween
{
public:
    Sequence() = default;
    Sequence& append(Tween t);
    Sequence& join(Tween t); // at the start of the last appended or joined tween
    Sequence& insert(float at, Tween t);
    Sequence& prepend(Tween t);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float at, std::function<void()> fn);

private:
    friend class TweenManager;
    friend class TweenOps;
    Sequence(TweenManager* m, std::uint32_t slot, std::uint32_t gen) : Tween(m, slot, gen) {}
};

class TweenManager
{
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The scene owners are checked against; without one, the engine's scene when it exists.
    void setScene(Scene* scene) { scene_ = scene; }

    // Advances tweens on the scaled clock by scaledDt and those set to unscaled by unscaledDt.
    void update(float scaledDt, float unscaledDt);

    // Transform tweens; the owner is the object.
    Tween move(GameObject& obj, Vec3 to, float duration);      // world position
    Tween localMove(GameObject& obj, Vec3 to, float duration); // local position
    Tween moveX(GameObject& obj, float to, float duration);
    Tween moveY(GameObject& obj, float to, float duration);
    Tween localMoveX(GameObject& obj, float to, float duration);
    Tween localMoveY(GameObject& obj, float to, float duration);
    Tween scale(GameObject& obj, Vec3 to, float duration); // local scale
    Tween scale(GameObject& obj, float uniform, float duration);
    Tween rotate(GameObject& obj, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
    Tween localRotate(GameObject& obj, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
    // Through the points (the current position first), world or local.
    Tween path(GameObject& obj, const std::vector<Vec3>& points, float duration,
               PathType type = PathType::Linear, bool local = false);
    // Random offsets from the start position, changing direction `vibrato` times a second;
    // randomness (0..180 degrees) bends each new direction; ends where it started.
    Tween shakePosition(GameObject& obj, float duration, Vec3 strength, int vibrato = 10,
                        float randomness = 90, bool snapping = false, bool fadeOut = true);
    Tween shakePosition(GameObject& obj, float duration, float strength = 1, int vibrato = 10,
                        float randomness = 90, bool snapping = false, bool fadeOut = true);
    Tween shakeScale(GameObject& obj, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                     bool fadeOut = true);
    Tween shakeRotation(GameObject& obj, float duration, Vec3 strength, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);
    // Swings toward start + punch and back past the start (by elasticity), ending at the start.
    Tween punchScale(GameObject& obj, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    Tween punchPosition(GameObject& obj, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1,
                        bool snapping = false);
    Tween punchRotation(GameObject& obj, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

    // Generic value tweens through a getter and a setter.
    Tween value(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                ObjectId owner);
    Tween value(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration,
                ObjectId owner);
    Tween color(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
                ObjectId owner);
    // Tweens the alpha only.
    Tween fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration,
               ObjectId owner);
    // From `from` to `to` without a getter (the start value is fixed now).
    Tween floatTo(float from, float to, float duration, std::function<void(float)> set, ObjectId owner);

    // Colour and alpha of anything with color() / setColor(Color) that is a component (renderers,
    // UI graphics); owned by its object.
    template <class R> Tween color(R& target, Color to, float duration)
    {
        R* t = &target;
        return color([t] { return t->color(); }, [t](Color c) { t->setColor(c); }, to, duration,
                     target.gameObject().id());
    }
    template <class R> Tween fade(R& target, float alpha, float duration)
    {
        R* t = &target;
        return fade([t] { return t->color(); }, [t](Color c) { t->setColor(c); }, alpha, duration,
                    target.gameObject().id());
    }

    // Runs `fn` after `delay` seconds (unscaled when asked).
    Tween delayedCall(float delay, std::function<void()> fn, bool unscaled = false, ObjectId owner = 0);

    Sequence sequence(ObjectId owner = 0);

    // Kills every tween of the owner (children of sequences included); returns how many.
    int killAll(ObjectId owner, bool complete = false);
    int killAll(bool complete = false);
    bool isTweening(ObjectId owner) const;
    int pauseAll(ObjectId owner);
    int playAll(ObjectId owner);
    int activeCount() const; // top-level tweens and sequences alive

private:
    friend class Tween;
    friend class Sequence;
    friend class TweenOps;
    struct Record;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Scene* scene_ = nullptr;
};

} // namespace platform
