/*
 * Maps type names to the factories that put components on objects. Lookups and registrations go
 * through registry(), which installs the built-in factories first, so a game registration under
 * the same name replaces the built-in one. Templates reach the factories through AddComponent,
 * which tries components and then logics.
 */
#include "platform/framework/TemplateRegistry.h"

#include <algorithm>
#include <map>

namespace platform {

namespace {

struct Registry
{
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, TemplateRegistry::ContextComponentFactory, std::less<>> components;
    std::map<std::string, TemplateRegistry::LogicFactory, std::less<>> logics;
    bool builtinsDone = false;
};

Registry& raw()
{
    static Registry r;
    return r;
}

// The registry with the engine's and the toolkit's factories in place. Registering them on first use
// (not from static initialisers) keeps them from being dropped by the static library's linker.
Registry& registry()
{
    Registry& r = raw();
    if (!r.builtinsDone) {
        // Set before the calls below, because a RegisterComponent made from them enters registry()
        // again and would otherwise recurse without end.
        r.builtinsDone = true;
        RegisterEngineComponentFactories();
        RegisterUIComponentFactories();
        RegisterManagerComponentFactories();
    }
    return r;
}

} // namespace

void TemplateRegistry::RegisterComponent(const std::string& type, ComponentFactory fn)
{
    // Wraps the two-argument factory in one that ignores the context, so a single map serves both
    // kinds.
    RegisterComponent(type,
                      ContextComponentFactory([fn = std::move(fn)](GameObject& go, const TemplateProps& p,
                                                                   TemplateBuildContext&) { fn(go, p); }));
}

void TemplateRegistry::RegisterComponent(const std::string& type, ContextComponentFactory fn)
{
    registry().components[type] = std::move(fn);
}

bool TemplateRegistry::HasComponent(std::string_view type)
{
    Registry& r = registry();
    return r.components.find(type) != r.components.end();
}

void TemplateRegistry::AddComponent(GameObject& go, const std::string& type, const TemplateProps& props,
                                    TemplateBuildContext& ctx)
{
    Registry& r = registry();
    auto it = r.components.find(type);
    if (it != r.components.end()) {
        it->second(go, props, ctx);
        return;
    }
    // Reached only when no component has the name; the logic factory gets no properties.
    if (auto l = r.logics.find(type); l != r.logics.end()) {
        l->second(go);
        return;
    }
    throw TemplateError(props.where() + ": unknown component type '" + type + "'");
}

std::vector<std::string> TemplateRegistry::ComponentTypes()
{
    std::vector<std::string> out;
    for (auto& [name, fn] : registry().components)
        out.push_back(name);
    return out;
}

void TemplateRegistry::RegisterLogic(const std::string& name, LogicFactory fn)
{
    registry().logics[name] = std::move(fn);
}

// The pointer refers to the map's own entry: further registrations leave it valid, but
// ResetToBuiltins does not.
const TemplateRegistry::LogicFactory* TemplateRegistry::FindLogic(std::string_view name)
{
    Registry& r = registry();
    auto it = r.logics.find(name);
    return it == r.logics.end() ? nullptr : &it->second;
}

void TemplateRegistry::ResetToBuiltins()
{
    // Uses raw() to avoid installing built-ins just to clear them; the next registry() call puts
    // them back.
    Registry& r = raw();
    r.components.clear();
    r.logics.clear();
    r.builtinsDone = false;
}

} // namespace platform
