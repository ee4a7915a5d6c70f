#pragma once
// Typed values kept by name: FSM data and data nodes. A Var* class wraps one value type; a store
// keeps one variable per name and hands out the value (or the type's default when absent).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace platform {

class Variable
{
public:
    virtual ~Variable() = default;
    virtual const std::type_info& ValueType() const = 0;
    virtual void Reset() = 0;
    virtual std::string ToString() const = 0;
    virtual std::unique_ptr<Variable> Clone() const = 0;
};

template <class T> class VariableOf : public Variable
{
public:
    using value_type = T;
    VariableOf() = default;
    explicit VariableOf(T value) : Value(std::move(value)) {}
    const std::type_info& ValueType() const override { return typeid(T); }
    void Reset() override { Value = T{}; }
    T Value{};
};

class VarBoolean final : public VariableOf<bool>
{
public:
    using VariableOf::VariableOf;
    std::string ToString() const override { return Value ? "True" : "False"; }
    std::unique_ptr<Variable> Clone() const override { return std::make_unique<VarBoolean>(Value); }
};

class VarInt32 final : public VariableOf<int>
{
public:
    using VariableOf::VariableOf;
    std::string ToString() const override { return std::to_string(Value); }
    std::unique_ptr<Variable> Clone() const override { return std::make_unique<VarInt32>(Value); }
};

class VarSingle final : public VariableOf<float>
{
public:
    using VariableOf::VariableOf;
    std::string ToString() const override;
    std::unique_ptr<Variable> Clone() const override { return std::make_unique<VarSingle>(Value); }
};

class VarString final : public VariableOf<std::string>
{
public:
    using VariableOf::VariableOf;
    std::string ToString() const override { return Value; }
    std::unique_ptr<Variable> Clone() const override { return std::make_unique<VarString>(Value); }
};

// A pointer the store does not own (a form, a game, a state machine). Whoever keeps it across
// frames must know the object outlives the entry.
class VarObject final : public VariableOf<void*>
{
public:
    using VariableOf::VariableOf;
    std::string ToString() const override;
    std::unique_ptr<Variable> Clone() const override { return std::make_unique<VarObject>(Value); }
};

// Name -> variable. Setting a name with another Var type replaces the variable.
class VariableStore
{
public:
    bool Has(std::string_view name) const { return vars_.find(name) != vars_.end(); }
    // The variable, or nullptr when absent.
    Variable* Find(std::string_view name) const;
    template <class TVar> TVar* FindAs(std::string_view name) const
    {
        return dynamic_cast<TVar*>(Find(name));
    }
    // The value, or the type's default when the name is absent or holds another type.
    template <class TVar> typename TVar::value_type Get(std::string_view name) const
    {
        if (auto* v = FindAs<TVar>(name))
            return v->Value;
        return typename TVar::value_type{};
    }
    template <class TVar> void Set(std::string_view name, typename TVar::value_type value)
    {
        if (auto* v = FindAs<TVar>(name)) {
            v->Value = std::move(value);
            return;
        }
        Put(name, std::make_unique<TVar>(std::move(value)));
    }
    void Put(std::string_view name, std::unique_ptr<Variable> var);
    bool Remove(std::string_view name);
    void Clear() { vars_.clear(); }
    std::size_t Count() const { return vars_.size(); }
    const std::map<std::string, std::unique_ptr<Variable>, std::less<>>& All() const { return vars_; }

private:
    std::map<std::string, std::unique_ptr<Variable>, std::less<>> vars_;
};

} // namespace platform
