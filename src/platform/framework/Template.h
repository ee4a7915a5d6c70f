#pragma once
// Object-tree templates read from JSON (entities, forms, the main scene). The tree is parsed once
// per asset; each instantiation builds scene objects and asks the component factories of
// TemplateRegistry to add the listed components. The format is described in README.md.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Scene;

// A template that cannot be read or built; the message names the asset, the place in the JSON
// ("/children/1/components/0") and the reason.
class TemplateError : public std::runtime_error
{
public:
    explicit TemplateError(const std::string& message) : std::runtime_error(message) {}
};

// A read-only typed view of one JSON value inside a template (usually a component's properties).
// Getters return the default when the key is absent and throw TemplateError when it is present with
// the wrong type, so a layout mistake is reported instead of silently ignored.
class TemplateProps
{
public:
    TemplateProps() = default;

    bool has(std::string_view key) const;
    bool isObject() const;
    bool isArray() const;
    bool isNumber() const;
    bool isString() const;
    std::size_t size() const; // elements of an array, members of an object
    std::vector<std::string> keys() const;

    float getFloat(std::string_view key, float def = 0) const;
    int getInt(std::string_view key, int def = 0) const;
    bool getBool(std::string_view key, bool def = false) const;
    std::string getString(std::string_view key, std::string def = {}) const;
    // A string, or a number or boolean written as text (10001 -> "10001").
    std::string getText(std::string_view key, std::string def = {}) const;
    // [x, y]; getVec3 also takes [x, y] (z = 0).
    Vec2 getVec2(std::string_view key, Vec2 def = {}) const;
    Vec3 getVec3(std::string_view key, Vec3 def = {}) const;
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with components 0..1.
    Color getColor(std::string_view key, Color def = Color::white()) const;
    std::vector<float> getFloatArray(std::string_view key) const;
    std::vector<std::string> getStringArray(std::string_view key) const;
    std::vector<Vec2> getVec2Array(std::string_view key) const;
    std::vector<Vec3> getVec3Array(std::string_view key) const;
    // A nested object (an empty view when absent).
    TemplateProps getObject(std::string_view key) const;
    // The elements of a nested array (empty when absent).
    std::vector<TemplateProps> getArray(std::string_view key) const;
    // An enumeration spelt as one of the given names.
    template <class E>
    E getEnum(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> names, E def) const
    {
        if (!has(key))
            return def;
        std::string s = getString(key);
        for (auto& [name, value] : names)
            if (name == s)
                return value;
        fail(key, "unknown value '" + s + "'");
    }

    // An element of an array (an empty view when out of range).
    TemplateProps at(std::size_t index) const;
    // This value itself, for array elements that are not objects.
    float asFloat() const;
    std::string asString() const;
    Vec3 asVec3() const;

    // Where the view sits in its document, "Assets/.../Ball.json:/components/0".
    std::string where() const;
    // Throws TemplateError naming this place, the key and the reason.
    [[noreturn]] void fail(std::string_view key, std::string_view reason) const;

private:
    friend struct TemplateAccess;
    std::shared_ptr<const void> doc_; // keeps the parsed document alive
    const void* value_ = nullptr;     // the JSON value this view reads
    std::string asset_;
    std::string path_;
};

struct TemplateComponent
{
    std::string type;
    TemplateProps props; // the whole component object, "type" included
};

struct TemplateNode
{
    std::string name;
    bool active = true;
    int layer = 0;
    Vec3 position{};
    Vec3 rotation{}; // Euler degrees
    Vec3 scale{1, 1, 1};
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
    std::string path; // the node's place in the document, for messages
};

// Passed to factories that need the finished tree (a button that names its target graphic by path,
// a component that refers to a sibling built after it).
class TemplateBuildContext
{
public:
    explicit TemplateBuildContext(GameObject& root) : root_(&root) {}
    GameObject& root() const { return *root_; }
    // Runs after every object and component of the tree exists, in the order given.
    void defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }

private:
    friend class Template;
    GameObject* root_;
    std::vector<std::function<void()>> deferred_;
};

class Template
{
public:
    // Parses a document; nullptr with `error` set ("path: reason") when it is not a valid template.
    static std::shared_ptr<const Template> Parse(std::string_view json, const std::string& assetPath,
                                                 std::string& error);
    // Reads and parses a file; the asset path names it in messages.
    static std::shared_ptr<const Template> LoadFile(const std::string& filePath, const std::string& assetPath,
                                                    std::string& error);

    const TemplateNode& root() const { return root_; }
    const std::string& assetPath() const { return assetPath_; }
    // Counts the nodes of the tree.
    int nodeCount() const;

    // Builds the tree under `parent` (a root object when null). On failure nothing is left in the
    // scene, the result is nullptr and `error` says where and why.
    GameObject* Instantiate(Scene& scene, GameObject* parent, std::string& error) const;
    // The same, the root left inactive whatever the template says: nothing in the tree is enabled
    // (no body enters the physics world) until the caller activates it, when the template's
    // `active` says so (ActiveOnBuild).
    GameObject* InstantiateInactive(Scene& scene, GameObject* parent, std::string& error) const;
    bool ActiveOnBuild() const { return root_.active; }
    // The same, throwing TemplateError on failure.
    GameObject& Instantiate(Scene& scene, GameObject* parent = nullptr) const;

private:
    TemplateNode root_;
    std::string assetPath_;
    std::shared_ptr<const void> doc_;
};

// Parsed templates by asset path, shared by the entity and form managers.
class TemplateCache
{
public:
    static std::shared_ptr<const Template> Get(const std::string& assetPath);
    static void Put(const std::string& assetPath, std::shared_ptr<const Template> tpl);
    // Parses `json` unless the path is cached already; returns the cached or new template.
    static std::shared_ptr<const Template> GetOrParse(const std::string& assetPath, std::string_view json,
                                                      std::string& error);
    static void Remove(const std::string& assetPath);
    static void Clear();
    static std::size_t Count();
};

} // namespace platform
