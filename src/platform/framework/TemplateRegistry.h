#pragma once
// Names that templates use for components, and names of logic classes (entity logics) that the
// managers add by name. The engine's and the UI toolkit's own components are registered on first
// use; the game registers its components and logics at start-up.
#include "platform/engine/GameObject.h"
#include "platform/framework/Template.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TemplateRegistry
{
public:
    using ComponentFactory = std::function<void(GameObject&, const TemplateProps&)>;
    using ContextComponentFactory =
        std::function<void(GameObject&, const TemplateProps&, TemplateBuildContext&)>;
    // Adds a logic component to an object and returns it.
    using LogicFactory = std::function<Component&(GameObject&)>;

    // A later registration under the same name replaces the earlier one.
    static void RegisterComponent(const std::string& type, ComponentFactory fn);
    static void RegisterComponent(const std::string& type, ContextComponentFactory fn);
    // Adds T; then T::LoadProps(props) or T::LoadProps(props, context) when T has one.
    template <class T> static void RegisterComponent(const std::string& type)
    {
        RegisterComponent(type, ContextComponentFactory(
                                    [](GameObject& go, const TemplateProps& p, TemplateBuildContext& ctx) {
                                        T& c = go.addComponent<T>();
                                        if constexpr (requires { c.LoadProps(p, ctx); })
                                            c.LoadProps(p, ctx);
                                        else if constexpr (requires { c.LoadProps(p); })
                                            c.LoadProps(p);
                                    }));
    }
    static bool HasComponent(std::string_view type);
    // Calls the factory; throws TemplateError for an unknown type.
    static void AddComponent(GameObject& go, const std::string& type, const TemplateProps& props,
                             TemplateBuildContext& ctx);
    static std::vector<std::string> ComponentTypes();

    // A logic name is also a component type for templates (a form's logic listed on its root, a scene
    // component in the main scene), unless a component of that name is registered as well.
    static void RegisterLogic(const std::string& name, LogicFactory fn);
    template <class T> static void RegisterLogic(const std::string& name)
    {
        RegisterLogic(name, [](GameObject& go) -> Component& { return go.addComponent<T>(); });
        if (!HasComponent(name))
            RegisterComponent<T>(name);
    }
    // nullptr when the name is unknown.
    static const LogicFactory* FindLogic(std::string_view name);

    // Forgets what the game registered (tests); the built-in components stay.
    static void ResetToBuiltins();
};

// Defined beside the components they build; called once by the registry.
void RegisterEngineComponentFactories();
void RegisterUIComponentFactories();
void RegisterManagerComponentFactories();

} // namespace platform
