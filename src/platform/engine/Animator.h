#pragma once
// Plays keyframed clips on an object tree by state name.
#include "platform/engine/AnimationClip.h"
#include "platform/engine/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AnimatorUpdateMode
{
    Normal,       // scaled time: stands still at game speed 0
    UnscaledTime, // real time
};

struct AnimatorStateDef
{
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // shared between the animators of one template
    bool loop = false;
    float speed = 1;
};

struct AnimatorDef
{
    std::vector<AnimatorStateDef> states;
    std::string defaultState; // played on enable when set
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
};

class Animator : public Component
{
public:
    using StateHandler = std::function<void(const std::string& state)>;
    using EventHandler = std::function<void(const std::string& event)>;

    explicit Animator(AnimatorDef def = {});
    ~Animator() override;

    void addState(AnimatorStateDef state);
    bool hasState(std::string_view name) const;

    // Starts the state from normalizedTime (0..1); returns false (and changes nothing) for an unknown
    // state. Playing the current state again restarts it.
    bool play(std::string_view state, float normalizedTime = 0);
    void stop(); // keeps the pose, no state
    const std::string& currentState() const;
    bool isPlaying(std::string_view state) const;
    // Time in clip lengths since the state started: loops count up past 1; once clips stop at 1.
    float normalizedTime() const;
    // A once state that reached its end.
    bool isFinished() const { return finished_; }

    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; } // multiplies each state's own speed
    AnimatorUpdateMode updateMode() const { return def_.updateMode; }
    void setUpdateMode(AnimatorUpdateMode m) { def_.updateMode = m; }

    // Called when a once state ends (after its last pose is applied).
    void setFinishedHandler(StateHandler fn) { onFinished_ = std::move(fn); }
    void setEventHandler(EventHandler fn) { onEvent_ = std::move(fn); }

    // Advances by dt seconds of the animator's clock and applies the pose. The engine's update calls
    // it with the clock of updateMode; tests may call it directly.
    void advance(float dt);
    // Applies the pose at the current time without advancing.
    void sample();

    void onEnable() override;
    void update(float dt) override;

private:
    struct Binding;
    void bind();
    void applyAt(float clipTime);
    void reserveBindings();
    void fireEvents(float from, float to, bool wrapped);

    AnimatorDef def_;
    int current_ = -1;
    float time_ = 0; // seconds into the current state (scaled by its speed)
    float speed_ = 1;
    bool finished_ = false;
    std::vector<Binding> bindings_; // per track of the current clip
    StateHandler onFinished_;
    EventHandler onEvent_;
};

} // namespace platform
