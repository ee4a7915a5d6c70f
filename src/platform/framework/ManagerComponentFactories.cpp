// Template factories for the entity and form managers, so the main scene carries their groups.
#include "platform/framework/EntityComponent.h"
#include "platform/framework/TemplateRegistry.h"
#include "platform/framework/UIComponent.h"

namespace platform {

namespace {

// Adds the listed groups in order. An omitted setting takes the fixed default given here, so a
// group with only a name gets capacity 16, priority 0 and 60 for both times.
void addEntityGroups(EntityComponent& e, const TemplateProps& p)
{
    for (const TemplateProps& g : p.getArray("groups")) {
        std::string name = g.getString("name");
        if (name.empty())
            g.fail("name", "an entity group needs a name");
        // A false result from AddEntityGroup is reported as a duplicate name, against the group's
        // own "name" property.
        if (!e.AddEntityGroup(name, g.getFloat("instanceAutoReleaseInterval", 60),
                              g.getInt("instanceCapacity", 16), g.getFloat("instanceExpireTime", 60),
                              g.getInt("priority", 0)))
            g.fail("name", "the entity group '" + name + "' is listed twice");
    }
}

// Applies the settings shared by the whole UI module, then adds the groups, which carry only a
// name and a depth.
void addUIGroups(UIComponent& ui, const TemplateProps& p)
{
    // The module's current value serves as the default, so an omitted property leaves the setting
    // unchanged. This matters when the groups are added to a module that is already running.
    ui.SetInstanceAutoReleaseInterval(
        p.getFloat("instanceAutoReleaseInterval", ui.InstanceAutoReleaseInterval()));
    ui.SetInstanceCapacity(p.getInt("instanceCapacity", ui.InstanceCapacity()));
    ui.SetInstanceExpireTime(p.getFloat("instanceExpireTime", ui.InstanceExpireTime()));
    for (const TemplateProps& g : p.getArray("groups")) {
        std::string name = g.getString("name");
        if (name.empty())
            g.fail("name", "a UI group needs a name");
        if (!ui.AddUIGroup(name, g.getInt("depth", 0)))
            g.fail("name", "the UI group '" + name + "' is listed twice");
    }
}

// Finds the running module of type T for the templates that only add groups. The dereference below
// relies on fail not returning when the module is absent; `what` only words the message.
template <class T> T& registered(const TemplateProps& p, const char* what)
{
    T* m = ComponentRegistry::Get<T>();
    if (m == nullptr)
        p.fail("", std::string("there is no ") + what + " to add the groups to");
    return *m;
}

} // namespace

// Each module has two template names that share one helper, so both accept the same properties:
// one creates the module on the game object, the other looks up the registered one.
void RegisterManagerComponentFactories()
{
    // The module with its groups...
    TemplateRegistry::RegisterComponent("EntityComponent", [](GameObject& go, const TemplateProps& p) {
        addEntityGroups(go.addComponent<EntityComponent>(), p);
    });
    TemplateRegistry::RegisterComponent("UIComponent", [](GameObject& go, const TemplateProps& p) {
        addUIGroups(go.addComponent<UIComponent>(), p);
    });
    // ...or groups for the module that already runs (a scene loaded after start-up).
    TemplateRegistry::RegisterComponent("EntityGroups", [](GameObject&, const TemplateProps& p) {
        // The game object is ignored: the groups go to the registered module, not to the object
        // whose template lists them.
        addEntityGroups(registered<EntityComponent>(p, "entity module"), p);
    });
    TemplateRegistry::RegisterComponent("UIGroups", [](GameObject&, const TemplateProps& p) {
        // Besides adding groups, this also applies any instance settings in the template to the
        // running module, replacing its current values.
        addUIGroups(registered<UIComponent>(p, "UI module"), p);
    });
}

} // namespace platform
