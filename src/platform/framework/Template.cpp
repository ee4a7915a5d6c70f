/*
 * Turns JSON layouts into trees of game objects. Template::Parse checks the text once and fills a
 * tree of TemplateNode, while each component's properties stay as TemplateProps views into the
 * parsed document, which the views keep alive. Those views are read through typed getters that
 * return a default for an absent key and throw TemplateError, naming asset and path, for a wrong
 * value. Instantiate walks the node tree, creates the objects under an inactive root, runs the
 * deferred steps and only then activates it. TemplateCache keeps parsed templates by asset path so
 * that they can be shared.
 */
#include "platform/framework/Template.h"

#include "platform/engine/LoadLimits.h"
#include "platform/engine/Scene.h"
#include "platform/framework/TemplateRegistry.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace platform {

using json = nlohmann::json;

// The one place here that fills a TemplateProps and casts its untyped value pointer back to json.
// The value must lie inside the document that `doc` owns, since sharing `doc` is what keeps the
// pointer valid. A null value makes an "absent" view.
struct TemplateAccess
{
    static TemplateProps make(std::shared_ptr<const void> doc, const json* value, std::string asset,
                              std::string path)
    {
        TemplateProps p;
        p.doc_ = std::move(doc);
        p.value_ = value;
        p.asset_ = std::move(asset);
        p.path_ = std::move(path);
        return p;
    }
    static const json* value(const TemplateProps& p) { return static_cast<const json*>(p.value_); }
};

namespace {

// Null for an absent view, for a value that isn't an object and for a missing key, so getters
// return their default in all three cases. A key set to JSON null does count as present, and the
// typed getters then fail on it.
const json* member(const TemplateProps& p, std::string_view key)
{
    const json* v = TemplateAccess::value(p);
    if (v == nullptr || !v->is_object())
        return nullptr;
    auto it = v->find(key);
    return it == v->end() ? nullptr : &*it;
}

const char* typeName(const json& v)
{
    return v.type_name();
}

// Far outside any board or canvas. Physics and drawing assume finite, modest numbers: 1e300 turns
// into an infinite float and trips the physics engine's checks.
constexpr double kMostMagnitude = 1.0e6;

// Leaves `out` untouched on failure. The limit itself is allowed: 1000000 passes, 1000001 doesn't.
// The check is made on the double, before narrowing to float could overflow.
bool readNumber(const json& v, float& out)
{
    if (!v.is_number())
        return false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kMostMagnitude)
        return false;
    out = static_cast<float>(d);
    return true;
}

// `out` needs room for maxCount floats. A shorter array leaves the remaining slots as the caller
// set them, which is how callers supply defaults: [1, 2] read into {0, 0, 0} gives {1, 2, 0}. On
// failure the earlier slots may already be overwritten.
bool readVec(const json& v, int minCount, int maxCount, float* out)
{
    if (!v.is_array() || static_cast<int>(v.size()) < minCount || static_cast<int>(v.size()) > maxCount)
        return false;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!readNumber(v[i], out[i]))
            return false;
    return true;
}

bool readColor(const json& v, Color& out)
{
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // 7 characters is "#RRGGBB" and 9 is "#RRGGBBAA". The digits are checked here so that a
        // string with other characters is refused instead of being passed to fromHex.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return false;
        for (std::size_t i = 1; i < s.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(s[i])))
                return false;
        out = Color::fromHex(s.c_str());
        return true;
    }
    // Alpha starts at 1, so an array of three numbers is opaque.
    float c[4] = {1, 1, 1, 1};
    if (!readVec(v, 3, 4, c))
        return false;
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
}

} // namespace

// ---- TemplateProps ----

bool TemplateProps::has(std::string_view key) const
{
    return member(*this, key) != nullptr;
}

bool TemplateProps::isObject() const
{
    auto* v = TemplateAccess::value(*this);
    return v && v->is_object();
}

bool TemplateProps::isArray() const
{
    auto* v = TemplateAccess::value(*this);
    return v && v->is_array();
}

bool TemplateProps::isNumber() const
{
    auto* v = TemplateAccess::value(*this);
    return v && v->is_number();
}

bool TemplateProps::isString() const
{
    auto* v = TemplateAccess::value(*this);
    return v && v->is_string();
}

std::size_t TemplateProps::size() const
{
    auto* v = TemplateAccess::value(*this);
    // Strings, numbers and absent views have size 0, so a loop up to size() does nothing for them.
    return v && (v->is_array() || v->is_object()) ? v->size() : 0;
}

// The names come in sorted order, not in file order, because nlohmann::json keeps object members
// in a std::map.
std::vector<std::string> TemplateProps::keys() const
{
    std::vector<std::string> out;
    auto* v = TemplateAccess::value(*this);
    if (v && v->is_object())
        for (auto it = v->begin(); it != v->end(); ++it)
            out.push_back(it.key());
    return out;
}

float TemplateProps::getFloat(std::string_view key, float def) const
{
    const json* v = member(*this, key);
    if (!v)
        return def;
    float f = 0;
    // fail throws, so `f` is returned only after a successful read. The message separates a number
    // beyond the limit from a value of another type.
    if (!readNumber(*v, f))
        fail(key, v->is_number() ? "the number is out of range"
                                 : std::string("expected a number, got ") + typeName(*v));
    return f;
}

int TemplateProps::getInt(std::string_view key, int def) const
{
    const json* v = member(*this, key);
    if (!v)
        return def;
    // Decided by how the number is written: 3 is accepted, while 3.0 is parsed as a floating-point
    // value and refused.
    if (!v->is_number_integer())
        fail(key, std::string("expected an integer, got ") + typeName(*v));
    // The parser stores non-negative integers as unsigned, so those are compared as uint64; read
    // as signed, a huge one could turn negative and slip under the limit. 3000000000 takes the
    // first branch and fails. The lower bound is spelled -2147483647 - 1 because 2147483648
    // doesn't fit an int.
    if (v->is_number_unsigned()
            ? v->get<std::uint64_t>() > 2147483647u
            : v->get<std::int64_t>() < -2147483647 - 1 || v->get<std::int64_t>() > 2147483647)
        fail(key, "the integer is out of range");
    return v->get<int>();
}

bool TemplateProps::getBool(std::string_view key, bool def) const
{
    const json* v = member(*this, key);
    if (!v)
        return def;
    if (!v->is_boolean())
        fail(key, std::string("expected true or false, got ") + typeName(*v));
    return v->get<bool>();
}

std::string TemplateProps::getString(std::string_view key, std::string def) const
{
    const json* v = member(*this, key);
    if (!v)
        return def;
    if (!v->is_string())
        fail(key, std::string("expected a string, got ") + typeName(*v));
    return v->get<std::string>();
}

// For text that may be written without quotes: 12 gives "12", 1.5 gives "1.5" and true gives
// "true". Null, arrays and objects still fail.
std::string TemplateProps::getText(std::string_view key, std::string def) const
{
    const json* v = member(*this, key);
    if (!v)
        return def;
    if (v->is_string())
        return v->get<std::string>();
    if (v->is_number_integer())
        return std::to_string(v->get<long long>());
    if (v->is_number() || v->is_boolean())
        return v->dump();
    fail(key, std::string("expected a string or a number, got ") + typeName(*v));
}

Vec2 TemplateProps::getVec2(std::string_view key, Vec2 def) const
{
    const json* v = member(*this, key);
    if (!v)
        return def;
    float c[2] = {0, 0};
    if (!readVec(*v, 2, 2, c))
        fail(key, "expected an array of 2 numbers");
    return {c[0], c[1]};
}

Vec3 TemplateProps::getVec3(std::string_view key, Vec3 def) const
{
    const json* v = member(*this, key);
    if (!v)
        return def;
    // A two-element array gets z = 0, not the z of `def`; the default is used only when the key is
    // absent.
    float c[3] = {0, 0, 0};
    if (!readVec(*v, 2, 3, c))
        fail(key, "expected an array of 2 or 3 numbers");
    return {c[0], c[1], c[2]};
}

Color TemplateProps::getColor(std::string_view key, Color def) const
{
    const json* v = member(*this, key);
    if (!v)
        return def;
    Color c;
    if (!readColor(*v, c))
        fail(key, "expected \"#RRGGBB\", \"#RRGGBBAA\" or an array of 3 or 4 numbers");
    return c;
}

std::vector<float> TemplateProps::getFloatArray(std::string_view key) const
{
    std::vector<float> out;
    const json* v = member(*this, key);
    if (!v)
        return out;
    if (!v->is_array())
        fail(key, "expected an array of numbers");
    // One bad element fails the whole call. The message names the key, not the element's index.
    for (auto& e : *v) {
        float f = 0;
        if (!readNumber(e, f))
            fail(key, "expected an array of numbers within range");
        out.push_back(f);
    }
    return out;
}

std::vector<std::string> TemplateProps::getStringArray(std::string_view key) const
{
    std::vector<std::string> out;
    const json* v = member(*this, key);
    if (!v)
        return out;
    if (!v->is_array())
        fail(key, "expected an array of strings");
    for (auto& e : *v) {
        if (!e.is_string())
            fail(key, "expected an array of strings");
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::vector<Vec2> TemplateProps::getVec2Array(std::string_view key) const
{
    std::vector<Vec2> out;
    const json* v = member(*this, key);
    if (!v)
        return out;
    if (!v->is_array())
        fail(key, "expected an array of [x, y] points");
    for (auto& e : *v) {
        float c[2];
        if (!readVec(e, 2, 2, c))
            fail(key, "expected an array of [x, y] points");
        out.push_back({c[0], c[1]});
    }
    return out;
}

std::vector<Vec3> TemplateProps::getVec3Array(std::string_view key) const
{
    std::vector<Vec3> out;
    const json* v = member(*this, key);
    if (!v)
        return out;
    if (!v->is_array())
        fail(key, "expected an array of [x, y, z] points");
    for (auto& e : *v) {
        float c[3] = {0, 0, 0};
        if (!readVec(e, 2, 3, c))
            fail(key, "expected an array of [x, y, z] points");
        out.push_back({c[0], c[1], c[2]});
    }
    return out;
}

// An absent key gives an absent view rather than an error, so chained reads such as
// getObject("a").getFloat("b", 1) still end in the default. The path is extended either way, so
// where() names the spot that was asked for.
TemplateProps TemplateProps::getObject(std::string_view key) const
{
    const json* v = member(*this, key);
    if (!v)
        return TemplateAccess::make(doc_, nullptr, asset_, path_ + "/" + std::string(key));
    if (!v->is_object())
        fail(key, std::string("expected an object, got ") + typeName(*v));
    return TemplateAccess::make(doc_, v, asset_, path_ + "/" + std::string(key));
}

std::vector<TemplateProps> TemplateProps::getArray(std::string_view key) const
{
    std::vector<TemplateProps> out;
    const json* v = member(*this, key);
    if (!v)
        return out;
    if (!v->is_array())
        fail(key, std::string("expected an array, got ") + typeName(*v));
    std::string base = path_ + "/" + std::string(key) + "/";
    // Elements aren't checked for type here; that is left to whoever reads them. Each view gets
    // its index in its path, as in "/components/0/points/2", so a later error points at the exact
    // element.
    for (std::size_t i = 0; i < v->size(); ++i)
        out.push_back(TemplateAccess::make(doc_, &(*v)[i], asset_, base + std::to_string(i)));
    return out;
}

// An index past the end, or a value that isn't an array, gives an absent view. The as... readers
// throw on such a view, while the keyed getters return their defaults.
TemplateProps TemplateProps::at(std::size_t index) const
{
    auto* v = TemplateAccess::value(*this);
    std::string path = path_ + "/" + std::to_string(index);
    if (!v || !v->is_array() || index >= v->size())
        return TemplateAccess::make(doc_, nullptr, asset_, path);
    return TemplateAccess::make(doc_, &(*v)[index], asset_, path);
}

// Takes no default, so an absent view is an error here. The key passed to fail is empty because
// path_ already leads to this value.
float TemplateProps::asFloat() const
{
    auto* v = TemplateAccess::value(*this);
    float f = 0;
    if (!v || !readNumber(*v, f))
        fail({}, "expected a number within range");
    return f;
}

std::string TemplateProps::asString() const
{
    auto* v = TemplateAccess::value(*this);
    if (!v || !v->is_string())
        fail({}, "expected a string");
    return v->get<std::string>();
}

Vec3 TemplateProps::asVec3() const
{
    auto* v = TemplateAccess::value(*this);
    float c[3] = {0, 0, 0};
    if (!v || !readVec(*v, 2, 3, c))
        fail({}, "expected an array of 2 or 3 numbers");
    return {c[0], c[1], c[2]};
}

std::string TemplateProps::where() const
{
    return asset_ + ":" + (path_.empty() ? "/" : path_);
}

// Builds "asset:path/key: reason", for instance "a.json:/components/0/size: expected a string".
// Callers depend on it throwing: several go on to use a value that is only valid if they got past
// it.
void TemplateProps::fail(std::string_view key, std::string_view reason) const
{
    std::string at = where();
    if (!key.empty())
        at += "/" + std::string(key);
    throw TemplateError(at + ": " + std::string(reason));
}

// ---- parsing ----

namespace {

// Fills the node tree from the document. `doc` is handed to each component's view, so a view stays
// readable for as long as it exists, even after the Template is gone.
struct NodeParser
{
    std::shared_ptr<const void> doc;
    std::string asset;

    [[noreturn]] void fail(const std::string& path, const std::string& reason) const
    {
        throw TemplateError(asset + ":" + (path.empty() ? "/" : path) + ": " + reason);
    }

    // With uniformAllowed, a single number fills all three axes: a scale of 2 becomes {2, 2, 2}.
    // Only "scale" asks for this.
    Vec3 vec3(const json& v, const std::string& path, bool uniformAllowed) const
    {
        if (uniformAllowed && v.is_number()) {
            float s = 0;
            if (!readNumber(v, s))
                fail(path, "the number is out of range");
            return {s, s, s};
        }
        float c[3] = {0, 0, 0};
        if (!readVec(v, 2, 3, c))
            fail(path, "expected an array of 2 or 3 numbers");
        return {c[0], c[1], c[2]};
    }

    // Fills `out` from one object and calls itself for its children. Keys that aren't in the file
    // leave the node's own defaults in place. `path` grows with each step, as in
    // "/children/0/components/1", and is kept in the node for errors raised when it is built. The
    // root is depth 1.
    void parse(const json& v, const std::string& path, TemplateNode& out, int depth = 1) const
    {
        // One call per level of children: a bound keeps a file of nested nodes off the stack's end.
        if (depth > limits::MaxNestingDepth)
            fail(path, "children nest deeper than " + std::to_string(limits::MaxNestingDepth) + " levels");
        if (!v.is_object())
            fail(path, std::string("a node must be an object, got ") + typeName(v));
        out.path = path;
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string& key = it.key();
            const json& val = it.value();
            std::string at = path + "/" + key;
            if (key == "name") {
                if (!val.is_string())
                    fail(at, "expected a string");
                out.name = val.get<std::string>();
            } else if (key == "active") {
                if (!val.is_boolean())
                    fail(at, "expected true or false");
                out.active = val.get<bool>();
            } else if (key == "layer") {
                if (!val.is_number_integer())
                    fail(at, "expected an integer");
                out.layer = val.get<int>();
            } else if (key == "position")
                out.position = vec3(val, at, false);
            else if (key == "rotation") {
                // A single number turns about z, the usual case on a 2D board.
                if (val.is_number()) {
                    float z = 0;
                    if (!readNumber(val, z))
                        fail(at, "the number is out of range");
                    out.rotation = {0, 0, z};
                } else
                    out.rotation = vec3(val, at, false);
            } else if (key == "scale")
                out.scale = vec3(val, at, true);
            else if (key == "components") {
                if (!val.is_array())
                    fail(at, "expected an array");
                for (std::size_t i = 0; i < val.size(); ++i) {
                    std::string cat = at + "/" + std::to_string(i);
                    const json& c = val[i];
                    if (!c.is_object())
                        fail(cat, "a component must be an object");
                    auto t = c.find("type");
                    // Only the presence of a type is checked. An unknown type shows up later, when
                    // applyNode passes it to the registry.
                    if (t == c.end() || !t->is_string() || t->get_ref<const std::string&>().empty())
                        fail(cat, "a component needs a \"type\" string");
                    // The view covers the whole component object, so its keys include "type"
                    // beside the properties.
                    out.components.push_back(
                        {t->get<std::string>(), TemplateAccess::make(doc, &c, asset, cat)});
                }
            } else if (key == "children") {
                if (!val.is_array())
                    fail(at, "expected an array");
                // Sized once up front, so each child is parsed directly into its final slot.
                out.children.resize(val.size());
                for (std::size_t i = 0; i < val.size(); ++i)
                    parse(val[i], at + "/" + std::to_string(i), out.children[i], depth + 1);
            } else if (key == "comment" || key == "//") {
                // notes for whoever edits the layout
            } else
                fail(at, "unknown key '" + key + "'");
        }
        // Checked after the loop because it has to catch a missing name as well as an empty one.
        if (out.name.empty())
            fail(path, "a node needs a non-empty \"name\"");
    }
};

// Counts the node itself too: a root with two childless children gives 3.
int countNodes(const TemplateNode& n)
{
    int c = 1;
    for (auto& ch : n.children)
        c += countNodes(ch);
    return c;
}

std::string parseErrorText(const char* what)
{
    // "[json.exception.parse_error.101] parse error at line 2, column 3: ..." -> from "parse error".
    std::string s = what;
    auto close = s.find("] ");
    if (s.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        s = s.substr(close + 2);
    return s;
}

} // namespace

// Returns null exactly when it fails, with the reason in `error`. Syntax errors and layout errors
// are caught separately because the first come from the JSON library and lack the asset name,
// while the second already carry it.
std::shared_ptr<const Template> Template::Parse(std::string_view text, const std::string& assetPath,
                                                std::string& error)
{
    error.clear();
    auto doc = std::make_shared<json>();
    try {
        *doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        error = assetPath + ": " + parseErrorText(e.what());
        return nullptr;
    }
    auto tpl = std::make_shared<Template>();
    tpl->assetPath_ = assetPath;
    // The component views point into this document, so it must not change once parsing is done.
    tpl->doc_ = doc;
    try {
        NodeParser parser{doc, assetPath};
        // The root's path is empty, which makes its first child "/children/0"; error texts show
        // the root as "/".
        parser.parse(*doc, "", tpl->root_);
    } catch (const TemplateError& e) {
        error = e.what();
        return nullptr;
    }
    return tpl;
}

// filePath is only used to open the file. Errors, and later the template itself, are labelled with
// assetPath.
std::shared_ptr<const Template> Template::LoadFile(const std::string& filePath, const std::string& assetPath,
                                                   std::string& error)
{
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        error = assetPath + ": cannot open '" + filePath + "'";
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), assetPath, error);
}

int Template::nodeCount() const
{
    return countNodes(root_);
}

namespace {

// Sets the node's transform and adds its components; children are built by the caller.
void applyNode(GameObject& go, const TemplateNode& node, TemplateBuildContext& ctx, const std::string& asset)
{
    go.setLayer(node.layer);
    Transform& t = go.transform();
    t.setLocalPosition(node.position);
    t.setLocalEulerAngles(node.rotation);
    t.setLocalScale(node.scale);
    // An entity's logic and a rigid body come later; any node may get a child mounted on it.
    go.reserve(node.components.size() + 2, std::max<std::size_t>(node.children.size(), 1));
    for (std::size_t i = 0; i < node.components.size(); ++i) {
        const TemplateComponent& comp = node.components[i];
        // A TemplateError passes through unchanged because it already says where it happened.
        // Other exceptions get the asset, node path, component index and type put in front, as in
        // "a.json:/children/0/components/1 (Type): ...".
        try {
            TemplateRegistry::AddComponent(go, comp.type, comp.props, ctx);
        } catch (const TemplateError&) {
            throw;
        } catch (const std::exception& e) {
            throw TemplateError(asset + ":" + node.path + "/components/" + std::to_string(i) + " (" +
                                comp.type + "): " + e.what());
        }
    }
}

// Works depth first: a node has its transform and components before its children exist. A
// component that needs something further down the tree therefore can't look for it while being
// added.
void buildChildren(Scene& scene, const TemplateNode& node, GameObject& go, TemplateBuildContext& ctx,
                   const std::string& asset)
{
    for (auto& ch : node.children) {
        GameObject& child = scene.create(ch.name, &go);
        // Set before the components are added. The flag is the child's own, so it is not undone
        // when the root is activated.
        if (!ch.active)
            child.setActive(false);
        applyNode(child, ch, ctx, asset);
        buildChildren(scene, ch, child, ctx, asset);
    }
}

} // namespace

GameObject* Template::Instantiate(Scene& scene, GameObject* parent, std::string& error) const
{
    GameObject* root = InstantiateInactive(scene, parent, error);
    // A root marked inactive in the layout is a success too and is returned as it is; the caller
    // activates it when needed.
    if (root == nullptr || !root_.active)
        return root;
    // Activation enables the components, and their code may throw. The finished tree is then
    // destroyed, so a failure leaves the scene without it.
    try {
        root->setActive(true);
    } catch (const std::exception& e) {
        error = e.what();
        scene.destroy(*root);
        return nullptr;
    }
    return root;
}

// Returns the root inactive whatever the layout says, which leaves the caller time to add more
// before activating it. On failure the partly built tree is destroyed and the result is null.
GameObject* Template::InstantiateInactive(Scene& scene, GameObject* parent, std::string& error) const
{
    error.clear();
    GameObject* root = nullptr;
    try {
        root = &scene.create(root_.name, parent);
        // The tree is built inactive so that components are enabled only once the whole tree and
        // every property are in place.
        root->setActive(false);
        TemplateBuildContext ctx(*root);
        applyNode(*root, root_, ctx, assetPath_);
        buildChildren(scene, root_, *root, ctx, assetPath_);
        // Steps put off during the build run here, when all nodes and components exist but the
        // root is still inactive.
        for (auto& fn : ctx.deferred_)
            fn();
        return root;
    } catch (const std::exception& e) {
        error = e.what();
        // Still null when creating the root itself threw, in which case there is nothing to
        // destroy.
        if (root != nullptr)
            scene.destroy(*root);
        return nullptr;
    }
}

// For callers that treat a failure as fatal: the same build, but the error text is thrown as a
// TemplateError, so the returned reference is always to a built object.
GameObject& Template::Instantiate(Scene& scene, GameObject* parent) const
{
    std::string error;
    GameObject* go = Instantiate(scene, parent, error);
    if (go == nullptr)
        throw TemplateError(error);
    return *go;
}

// ---- cache ----

namespace {

// Created on first use, so it is ready even for code that runs during static initialization.
// Nothing here locks it, so calls must not overlap between threads.
std::unordered_map<std::string, std::shared_ptr<const Template>>& cache()
{
    static std::unordered_map<std::string, std::shared_ptr<const Template>> c;
    return c;
}

} // namespace

std::shared_ptr<const Template> TemplateCache::Get(const std::string& assetPath)
{
    auto it = cache().find(assetPath);
    return it == cache().end() ? nullptr : it->second;
}

void TemplateCache::Put(const std::string& assetPath, std::shared_ptr<const Template> tpl)
{
    // Replaces an earlier entry. Whoever still holds the old template keeps it alive and
    // unchanged.
    cache()[assetPath] = std::move(tpl);
}

std::shared_ptr<const Template> TemplateCache::GetOrParse(const std::string& assetPath, std::string_view json,
                                                          std::string& error)
{
    error.clear();
    // A cached template wins and `json` isn't looked at, so changed text for the same path takes
    // effect only after Remove, Clear or Put.
    if (auto t = Get(assetPath))
        return t;
    auto t = Template::Parse(json, assetPath, error);
    // Failures aren't stored: the next call parses again and reports its error again.
    if (t)
        Put(assetPath, t);
    return t;
}

// Drops only the cache's own reference. Templates in use elsewhere, and views into their
// documents, stay valid.
void TemplateCache::Remove(const std::string& assetPath)
{
    cache().erase(assetPath);
}

void TemplateCache::Clear()
{
    cache().clear();
}

std::size_t TemplateCache::Count()
{
    return cache().size();
}

} // namespace platform
