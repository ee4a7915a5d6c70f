#pragma once
// Finite-state machines over an owner type. A machine owns its states (one per state class),
// enters one state at a time and keeps typed data by name.
//
// Changing state from inside OnUpdate happens at once (the rest of OnUpdate runs with the new state
// current). A change asked for inside OnEnter or OnLeave waits until that call returns, so a
// transition always finishes before the next one starts.
#include "platform/framework/GameFrameworkException.h"
#include "platform/framework/TypeName.h"
#include "platform/framework/Variable.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace platform {

class FsmBase
{
public:
    explicit FsmBase(std::string name) : name_(std::move(name)) {}
    virtual ~FsmBase() = default;
    FsmBase(const FsmBase&) = delete;
    FsmBase& operator=(const FsmBase&) = delete;

    const std::string& Name() const { return name_; }
    // "<owner type>.<name>", or the owner type alone for an unnamed machine.
    std::string FullName() const;
    virtual const std::type_info& OwnerType() const = 0;
    virtual int FsmStateCount() const = 0;
    virtual bool IsRunning() const = 0;
    bool IsDestroyed() const { return destroyed_; }
    virtual std::string CurrentStateName() const = 0;
    // Scaled seconds since the current state was entered.
    float CurrentStateTime() const { return currentStateTime_; }

    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    // Leaves the current state (isShutdown true), destroys every state and forgets the data.
    virtual void Shutdown() = 0;

    bool HasData(std::string_view name) const { return data_.Has(name); }
    template <class TVar> typename TVar::value_type GetData(std::string_view name) const
    {
        return data_.Get<TVar>(name);
    }
    template <class TVar> void SetData(std::string_view name, typename TVar::value_type value)
    {
        data_.Set<TVar>(name, std::move(value));
    }
    Variable* GetDataVariable(std::string_view name) const { return data_.Find(name); }
    bool RemoveData(std::string_view name) { return data_.Remove(name); }
    VariableStore& Data() { return data_; }

protected:
    std::string name_;
    float currentStateTime_ = 0;
    bool destroyed_ = false;
    VariableStore data_;
};

template <class TOwner> class Fsm;

template <class TOwner> class FsmState
{
public:
    FsmState() = default;
    virtual ~FsmState() = default;
    FsmState(const FsmState&) = delete;
    FsmState& operator=(const FsmState&) = delete;

protected:
    friend class Fsm<TOwner>;
    // When the machine is created, and again when it is restarted.
    virtual void OnInit(Fsm<TOwner>& /*fsm*/) {}
    virtual void OnEnter(Fsm<TOwner>& /*fsm*/) {}
    virtual void OnUpdate(Fsm<TOwner>& /*fsm*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnLeave(Fsm<TOwner>& /*fsm*/, bool /*isShutdown*/) {}
    // Once, when the machine is destroyed.
    virtual void OnDestroy(Fsm<TOwner>& /*fsm*/) {}

    template <class TState> void ChangeState(Fsm<TOwner>& fsm) { fsm.template ChangeState<TState>(); }
};

template <class TOwner> class Fsm final : public FsmBase
{
    // Machines are made through Create; the key keeps the constructor usable by std::make_unique.
    struct Key
    {
    private:
        friend class Fsm;
        Key() = default;
    };

public:
    using State = FsmState<TOwner>;
    using StateList = std::vector<std::unique_ptr<State>>;
    // Called on every state change, after the old state left and before the new one enters
    // (`from` is nullptr for the start).
    using StateChangedFn = std::function<void(State* from, State* to)>;

    // Throws GameFrameworkException for no states, an empty state or two states of one class.
    static std::unique_ptr<Fsm> Create(std::string name, TOwner* owner, StateList states)
    {
        if (states.empty())
            throw GameFrameworkException("FSM states is invalid.");
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (!states[i])
                throw GameFrameworkException("FSM states is invalid.");
            for (std::size_t j = 0; j < i; ++j)
                if (typeid(*states[j]) == typeid(*states[i]))
                    throw GameFrameworkException("FSM '" + TypeName(typeid(TOwner)) + "." + name +
                                                 "' state '" + TypeName(typeid(*states[i])) +
                                                 "' is already exist.");
        }
        auto fsm = std::make_unique<Fsm>(Key{}, std::move(name), owner, std::move(states));
        for (auto& s : fsm->states_)
            s->OnInit(*fsm);
        return fsm;
    }

    TOwner* Owner() const { return owner_; }
    const std::type_info& OwnerType() const override { return typeid(TOwner); }
    int FsmStateCount() const override { return static_cast<int>(states_.size()); }
    bool IsRunning() const override { return current_ != nullptr; }
    State* CurrentState() const { return current_; }
    std::string CurrentStateName() const override { return current_ ? TypeName(typeid(*current_)) : ""; }

    template <class TState> bool HasState() const { return find(typeid(TState)) != nullptr; }
    template <class TState> TState* GetState() const { return static_cast<TState*>(find(typeid(TState))); }
    const StateList& GetAllStates() const { return states_; }
    // True when the current state is exactly TState.
    template <class TState> bool InState() const { return current_ && typeid(*current_) == typeid(TState); }

    template <class TState> void Start() { start(typeid(TState)); }
    template <class TState> void ChangeState() { changeState(typeid(TState)); }
    void SetStateChangedListener(StateChangedFn fn) { listener_ = std::move(fn); }

    void Update(float elapseSeconds, float realElapseSeconds) override
    {
        if (current_ == nullptr || destroyed_)
            return;
        currentStateTime_ += elapseSeconds;
        current_->OnUpdate(*this, elapseSeconds, realElapseSeconds);
    }

    void Shutdown() override
    {
        if (destroyed_)
            return;
        destroyed_ = true;
        pending_ = nullptr;
        if (current_ != nullptr) {
            State* leaving = current_;
            current_ = nullptr;
            leaving->OnLeave(*this, true);
        }
        for (auto& s : states_)
            s->OnDestroy(*this);
        currentStateTime_ = 0;
        data_.Clear();
    }

    // A machine that was shut down is made ready to start again with the same states, each
    // initialised again (OnInit) as when the machine was made: an owner shown again from a pool
    // keeps its machine instead of building a new one. Nothing happens to a machine not shut down.
    void Restart()
    {
        if (!destroyed_)
            return;
        destroyed_ = false;
        current_ = pending_ = nullptr;
        transition_ = 0;
        currentStateTime_ = 0;
        data_.Clear();
        for (auto& s : states_)
            s->OnInit(*this);
    }

    Fsm(Key, std::string name, TOwner* owner, StateList states)
        : FsmBase(std::move(name)), owner_(owner), states_(std::move(states))
    {
    }

private:
    State* find(const std::type_info& type) const
    {
        for (auto& s : states_)
            if (typeid(*s) == type)
                return s.get();
        return nullptr;
    }
    State* require(const std::type_info& type) const
    {
        State* s = find(type);
        if (s == nullptr)
            throw GameFrameworkException("FSM '" + FullName() + "' can not find state '" + TypeName(type) +
                                         "' which is not exist.");
        return s;
    }

    void start(const std::type_info& type)
    {
        if (destroyed_)
            return;
        if (current_ != nullptr)
            throw GameFrameworkException("FSM '" + FullName() + "' is running, can not start again.");
        State* s = require(type);
        ++transition_;
        current_ = s;
        currentStateTime_ = 0;
        if (listener_)
            listener_(nullptr, s);
        s->OnEnter(*this);
        --transition_;
        runPending();
    }

    void changeState(const std::type_info& type)
    {
        if (destroyed_)
            return;
        if (current_ == nullptr)
            throw GameFrameworkException("FSM '" + FullName() + "' is not running, can not change state.");
        State* next = require(type);
        if (transition_ > 0) {
            pending_ = next; // the latest request wins
            return;
        }
        changeTo(next);
        runPending();
    }

    void changeTo(State* next)
    {
        ++transition_;
        State* previous = current_;
        previous->OnLeave(*this, false);
        if (!destroyed_) {
            current_ = next;
            currentStateTime_ = 0;
            if (listener_)
                listener_(previous, next);
            next->OnEnter(*this);
        }
        --transition_;
    }

    void runPending()
    {
        while (pending_ != nullptr && !destroyed_ && current_ != nullptr) {
            State* next = pending_;
            pending_ = nullptr;
            changeTo(next);
        }
    }

    TOwner* owner_;
    StateList states_;
    State* current_ = nullptr;
    State* pending_ = nullptr;
    int transition_ = 0;
    StateChangedFn listener_;
};

} // namespace platform
