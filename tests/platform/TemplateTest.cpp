/*
 * Checks the way from JSON text to live objects: parsing yields a shared, read-only template, and
 * instantiating it builds a tree of objects in a scene. Each test gets a new fixture with its own
 * scene, while the component registry, the template cache and the probe's log are static and
 * outlive it, so tests clear or refill what they rely on. Errors can come up at two stages, when a
 * document is parsed and when its components are built, and the tests match the place and reason
 * in the message. Loading through a folder source is covered too.
 */
#include "platform/framework/Template.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/framework/TemplateRegistry.h"
#include "platform/framework/TemplateSource.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Records the order components are enabled in, and the properties it was given.
class Probe : public Component
{
public:
    // Shared by all probes, so one list shows the order across objects. It has to be emptied
    // before each test.
    static inline std::vector<std::string> log;
    // The two defaults for speed tell cases apart: the field starts at 0, so 0 means this never
    // ran, while 1 means it ran and the key was absent.
    void LoadProps(const TemplateProps& p)
    {
        label = p.getString("label");
        speed = p.getFloat("speed", 1);
    }
    void awake() override { log.push_back("awake " + gameObject().name() + " " + label); }
    // Looks at the last root in the scene, so the count describes the probe's own tree only while
    // that tree is the newest root.
    void onEnable() override
    {
        // Enabled only once the whole tree exists: the sibling built after it is there.
        log.push_back("enable " + gameObject().name() + " " + label + " root children " +
                      std::to_string(gameObject().scene().roots().back()->childCount()));
    }
    std::string label;
    float speed = 0;
};

class TemplateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Runs again for every test against the same static registry, so registering a name
        // repeatedly has to be accepted.
        TemplateRegistry::RegisterComponent<Probe>("Probe");
        Probe::log.clear();
    }

    // A gtest ASSERT cannot be used in a function that returns a value, so a failure is only
    // recorded here and null is returned. Callers must check the result before using it.
    std::shared_ptr<const Template> parse(const std::string& json)
    {
        std::string error;
        auto t = Template::Parse(json, "Assets/GameMain/Entities/Test.json", error);
        EXPECT_TRUE(t) << error;
        return t;
    }
    std::string parseError(const std::string& json)
    {
        std::string error;
        auto t = Template::Parse(json, "Assets/GameMain/Entities/Bad.json", error);
        EXPECT_FALSE(t);
        return error;
    }

    // gtest builds a new fixture for each test, so every test starts with a fresh scene.
    Scene scene;
};

TEST_F(TemplateTest, BuildsNamedTreeWithTransformsAndComponents)
{
    auto t = parse(R"({
        "name": "Shooter", "layer": 1, "position": [1, 2, -3], "rotation": 90, "scale": 2,
        "components": [
            {"type": "SpriteRenderer", "sprite": "shooter_body", "sortingOrder": 5, "color": "#FF000080"},
            {"type": "CircleCollider2D", "radius": 0.8, "tag": "ShooterCollider", "isTrigger": true}
        ],
        "children": [
            {"name": "ShooterPoint", "position": [0, 1.5], "children": [{"name": "Tip", "active": false}]},
            {"name": "Camera", "components": [{"type": "Camera", "orthographic": false, "fieldOfView": 40}]}
        ]
    })");
    ASSERT_TRUE(t);
    // Counts nodes at every depth: Shooter, ShooterPoint, Tip and Camera.
    EXPECT_EQ(t->nodeCount(), 4);
    GameObject& root = t->Instantiate(scene);

    EXPECT_EQ(root.name(), "Shooter");
    EXPECT_EQ(root.layer(), 1);
    EXPECT_EQ(root.transform().localPosition(), Vec3(1, 2, -3));
    EXPECT_NEAR(root.transform().localEulerAngles().z, 90, 1e-3);
    // The single number 2 in the document applies to all three axes.
    EXPECT_EQ(root.transform().localScale(), Vec3(2, 2, 2));
    EXPECT_TRUE(root.activeSelf());

    auto* sr = root.getComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(sr->spriteName(), "shooter_body");
    EXPECT_EQ(sr->sortingOrder(), 5);
    // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, and 128/255 is about 0.502.
    EXPECT_NEAR(sr->color().a, 128 / 255.0f, 1e-3);
    auto* col = root.getComponent<CircleCollider2D>();
    ASSERT_NE(col, nullptr);
    EXPECT_FLOAT_EQ(col->radius(), 0.8f);
    EXPECT_EQ(col->tag(), "ShooterCollider");
    EXPECT_TRUE(col->isTrigger());

    GameObject* point = root.find("ShooterPoint");
    ASSERT_NE(point, nullptr);
    // A position of two numbers leaves z at 0.
    EXPECT_EQ(point->transform().localPosition(), Vec3(0, 1.5f, 0));
    // A slash steps down one level per name, and the lookup must reach inactive objects as well,
    // since Tip is built inactive.
    GameObject* tip = root.find("ShooterPoint/Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->activeSelf());
    auto* cam = root.find("Camera")->getComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FALSE(cam->orthographic());
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 40);

    // Each instantiation is a tree of its own.
    GameObject& second = t->Instantiate(scene, &root);
    EXPECT_EQ(second.parent(), &root);
    EXPECT_NE(second.find("ShooterPoint"), point);
}

TEST_F(TemplateTest, ComponentsGetTheirPropertiesBeforeTheTreeIsEnabled)
{
    auto t = parse(R"({"name": "Root", "children": [
        {"name": "A", "components": [{"type": "Probe", "label": "a", "speed": 3}]},
        {"name": "B", "components": [{"type": "Probe", "label": "b"}]}
    ]})");
    GameObject& root = t->Instantiate(scene);
    EXPECT_FLOAT_EQ(root.find("A")->getComponent<Probe>()->speed, 3);
    // Properties arrive after awake (as the constructor ran), enabling waits for the whole tree.
    std::vector<std::string> want{"awake A ", "awake B ", "enable A a root children 2",
                                  "enable B b root children 2"};
    // The label is still empty at awake, hence the trailing space. If A were enabled as soon as it
    // was built, its enable line would come before "awake B" and report one child instead of two.
    EXPECT_EQ(Probe::log, want);
}

TEST_F(TemplateTest, LogicNamesAreComponentTypesToo)
{
    // Has no LoadProps of its own, and its entry in the document carries nothing but the type.
    struct Plain : Component
    {
    };
    TemplateRegistry::RegisterLogic<Probe>("ProbeLogic");
    // The other form of registration: a function adds the component to the given object and
    // returns it.
    TemplateRegistry::RegisterLogic("PlainLogic",
                                    [](GameObject& go) -> Component& { return go.addComponent<Plain>(); });
    auto t = parse(
        R"({"name": "Form", "components": [{"type": "ProbeLogic", "label": "x"}, {"type": "PlainLogic"}]})");
    GameObject& go = t->Instantiate(scene);
    ASSERT_NE(go.getComponent<Probe>(), nullptr);
    EXPECT_EQ(go.getComponent<Probe>()->label, "x"); // registered by type: its properties are read
    EXPECT_NE(go.getComponent<Plain>(), nullptr);
    ASSERT_NE(TemplateRegistry::FindLogic("ProbeLogic"), nullptr);
}

TEST_F(TemplateTest, AnimatorClipsComeFromDataAndAreSharedBetweenInstances)
{
    // Each key is a time and a value. The value is a number for localScale and a string for
    // sprite, so both kinds go through the same loader.
    auto t = parse(R"({"name": "Btn", "components": [{"type": "Animator", "defaultState": "idle", "states": [
        {"name": "idle", "loop": true, "clip": {"tracks": [
            {"property": "localScale", "keys": [[0, 1], [0.5, 1.2], [1, 1]]}]}},
        {"name": "select", "clip": {"tracks": [{"path": "", "property": "sprite", "keys": [[0, "on"], [0.2, "off"]]}],
                                    "events": [{"time": 0.1, "name": "ding"}]}}
    ]}]})");
    GameObject& a = t->Instantiate(scene);
    GameObject& b = t->Instantiate(scene);
    auto* anim = a.getComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->hasState("idle"));
    EXPECT_TRUE(anim->hasState("select"));
    // The default state is current right after instantiation, without a call to play it.
    EXPECT_EQ(anim->currentState(), "idle");
    // From time 0 this lands exactly on the middle key [0.5, 1.2], so the expected scale is that
    // key's own value.
    anim->advance(0.5f);
    EXPECT_NEAR(a.transform().localScale().x, 1.2f, 1e-3);
    EXPECT_NEAR(b.transform().localScale().x, 1.0f, 1e-3); // its own pose, the same clip
}

TEST_F(TemplateTest, BadDocumentsNameThePlaceAndTheReason)
{
    struct Case
    {
        const char* json;
        const char* expect;
    };
    // Places are written as a path into the JSON, so /children/0/position is the position of the
    // first child and a bare slash is the root. Broken syntax gives a line number instead, as
    // there is no tree to point into. The misspelt key must be refused, not skipped.
    const Case cases[] = {
        {R"({"name": "A", "children": [ {"name": "B",} ]})", "Bad.json: parse error at line 1"},
        {R"([1, 2])", "Bad.json:/: a node must be an object"},
        {R"({"children": []})", "Bad.json:/: a node needs a non-empty \"name\""},
        {R"({"name": "A", "children": [{"name": "B", "position": [1]}]})",
         "Bad.json:/children/0/position: expected"},
        {R"({"name": "A", "chidren": []})", "Bad.json:/chidren: unknown key 'chidren'"},
        {R"({"name": "A", "components": [{"sprite": "x"}]})",
         "Bad.json:/components/0: a component needs a \"type\""},
        {R"({"name": "A", "active": "yes"})", "Bad.json:/active: expected true or false"},
    };
    for (const Case& c : cases) {
        std::string error = parseError(c.json);
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.json << "\n -> " << error;
    }
}

TEST_F(TemplateTest, BuildErrorsLeaveNothingBehind)
{
    struct Case
    {
        const char* json;
        const char* expect;
    };
    // All of these parse without error: component types and their properties are checked only when
    // the tree is built.
    const Case cases[] = {
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "NoSuchThing"}]}]})",
         "Test.json:/children/0/components/0: unknown component type 'NoSuchThing'"},
        {R"({"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": "front"}]})",
         "Test.json:/components/0/sortingOrder: expected an integer, got string"},
        {R"({"name": "A", "components": [{"type": "CircleCollider2D", "radius": -1}]})",
         "Test.json:/components/0/radius: must be above 0"},
        {R"({"name": "A", "components": [{"type": "Animator", "states": [{"name": "s", "clip": {"tracks": [
             {"property": "wobble", "keys": []}]}}]}]})",
         "property: unknown property 'wobble'"},
        {R"({"name": "A", "components": [{"type": "SpriteRenderer", "drawMode": "Tiled"}]})",
         "drawMode: unknown value 'Tiled'"},
    };
    for (const Case& c : cases) {
        auto t = parse(c.json);
        ASSERT_TRUE(t);
        std::string error;
        std::size_t before = scene.roots().size();
        // This overload reports failure through a null pointer and the error text, unlike the one
        // above that returns a reference.
        EXPECT_EQ(t->Instantiate(scene, nullptr, error), nullptr);
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.json << "\n -> " << error;
        // Flushes pending destruction before counting, so that objects already marked for removal
        // are not taken for leftovers.
        scene.flushDestroyed();
        EXPECT_EQ(scene.roots().size(), before);
    }
}

TEST_F(TemplateTest, FolderSourceAnswersOnPumpAndCaches)
{
    const TempFolder dir;
    dir.write("GameMain/Entities/Ball.json", R"({"name": "Ball"})");
    // The cache is static, so an entry left by an earlier test could otherwise answer for the
    // file.
    TemplateCache::Clear();
    // The folder stands in for "Assets/": the file written as GameMain/Entities/Ball.json is
    // requested as Assets/GameMain/Entities/Ball.json.
    FolderTemplateSource src(dir.str());
    std::shared_ptr<const Template> got;
    std::string err = "unset";
    // The callback writes to locals by reference, so the pump has to run while they are still in
    // scope.
    src.LoadTemplate("Assets/GameMain/Entities/Ball.json", 0, [&](auto t, const std::string& e) {
        got = t;
        err = e;
    });
    std::string missing;
    src.LoadTemplate("Assets/GameMain/Entities/Nope.json", 0,
                     [&](auto, const std::string& e) { missing = e; });
    EXPECT_FALSE(got); // not before the pump
    src.Pump();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->root().name, "Ball");
    // A failed load still gets its callback, in the same pump, with the reason as text.
    EXPECT_NE(missing.find("Nope.json: cannot open"), std::string::npos);
    // Compares pointers: the cache must hold the very template that was delivered, not an equal
    // copy.
    EXPECT_EQ(TemplateCache::Get("Assets/GameMain/Entities/Ball.json"), got);
    TemplateCache::Clear();
}

} // namespace

// Files that would overflow the stack or put infinite numbers into physics are refused at their place.
TEST_F(TemplateTest, FilesBeyondTheLimitsAreRefusedAtTheirPlace)
{
    struct Case
    {
        const char* file;
        const char* expect;
    };
    const Case cases[] = {
        {"template_deep.json", "nest deeper than 64 levels"},
        {"template_far_position.json", "Far.json:/position: expected an array of 2 or 3 numbers"},
        {"template_far_scale.json", "Far.json:/scale: the number is out of range"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string path = std::string(MARBLE_TEST_FIXTURES) + "/hardening/" + c.file;
        // The first path is the file to open and the second is the name used in messages, which is
        // why the errors say Far.json whatever the fixture is called.
        auto t = Template::LoadFile(path, "Assets/GameMain/Entities/Far.json", error);
        // EXPECT instead of ASSERT lets the remaining files be tried after one fails.
        EXPECT_EQ(t, nullptr) << c.file;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.file << " -> " << error;
    }
}
