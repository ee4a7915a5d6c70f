/*
 * Gives float and pointer variables their text form, and does the lookup, replacement and removal
 * by name behind VariableStore.
 */
#include "platform/framework/Variable.h"

#include "platform/framework/NumberText.h"

#include <charconv>
#include <cstdio>

namespace platform {

std::string VarSingle::ToString() const
{
    return ShortestText(Value);
}

std::string VarObject::ToString() const
{
    if (Value == nullptr)
        return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%p", Value);
    return buf;
}

Variable* VariableStore::Find(std::string_view name) const
{
    auto it = vars_.find(name);
    return it == vars_.end() ? nullptr : it->second.get();
}

// Replacing a name destroys its old variable, so pointers from an earlier Find dangle; Set with an
// unchanged type assigns in place and keeps them valid.
void VariableStore::Put(std::string_view name, std::unique_ptr<Variable> var)
{
    auto it = vars_.find(name);
    if (it == vars_.end())
        vars_.emplace(std::string(name), std::move(var));
    else
        it->second = std::move(var);
}

bool VariableStore::Remove(std::string_view name)
{
    auto it = vars_.find(name);
    if (it == vars_.end())
        return false;
    vars_.erase(it);
    return true;
}

} // namespace platform
