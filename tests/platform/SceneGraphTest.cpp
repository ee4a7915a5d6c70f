/*
 * Checks the scene's object tree: lookup by path, transforms through parents, the cached world
 * values, and the order of component lifecycle calls. The lifecycle tests attach probes that write
 * each call into one shared log, which is cleared before the step under test and then compared as
 * a whole, so a missing, extra or misplaced call fails. Destroying takes effect in two steps: the
 * object is marked and its components are told at once, while its memory stays until
 * flushDestroyed.
 */
#include "platform/engine/Scene.h"

#include "support/MathExpect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Records its lifecycle calls into a shared log as "name:call".
class Probe : public Component
{
public:
    Probe(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag))
    {
        wantsUpdate_ = true;
    }
    void awake() override { log_.push_back(tag_ + ":awake"); }
    void onEnable() override { log_.push_back(tag_ + ":enable"); }
    void onDisable() override { log_.push_back(tag_ + ":disable"); }
    void onDestroy() override { log_.push_back(tag_ + ":destroy"); }
    void update(float) override
    {
        log_.push_back(tag_ + ":update");
        if (onUpdate)
            onUpdate();
    }
    // Runs after the update entry is logged, so the effects of what it destroys or adds appear in
    // the log behind "name:update".
    std::function<void()> onUpdate;

private:
    // Held by reference, and destroying the scene still writes to it, so a test must declare its
    // log before its scene.
    std::vector<std::string>& log_;
    std::string tag_;
};

} // namespace

TEST(SceneGraphTest, FindsByPathAndSkipsDestroyed)
{
    Scene scene;
    GameObject& root = scene.create("InGameObject");
    GameObject& other = scene.create("GameEnvironment", &root); // same name, no camera below
    GameObject& env = scene.create("GameEnvironment", &root);
    GameObject& cam = scene.create("Main Camera", &env);
    env.setActive(false); // find sees inactive objects too

    // The first GameEnvironment matches by name but has no camera, so the search must go back and
    // try the next sibling of that name. Asked for GameEnvironment alone, it returns the one
    // created first.
    EXPECT_EQ(scene.find("InGameObject/GameEnvironment/Main Camera"), &cam);
    EXPECT_EQ(scene.find("/InGameObject/GameEnvironment/Main Camera"), &cam);
    EXPECT_EQ(root.find("GameEnvironment/Main Camera"), &cam);
    EXPECT_EQ(scene.find("InGameObject/GameEnvironment"), &other);
    EXPECT_EQ(scene.find("InGameObject/Missing"), nullptr);
    EXPECT_EQ(scene.find(""), nullptr);
    EXPECT_EQ(cam.path(), "InGameObject/GameEnvironment/Main Camera");

    // Destroying the parent hides the camera from both path and id lookup straight away, with no
    // flush in between.
    scene.destroy(env);
    EXPECT_EQ(scene.find("InGameObject/GameEnvironment/Main Camera"), nullptr);
    EXPECT_EQ(scene.get(cam.id()), nullptr);
}

TEST(SceneGraphTest, WorldTransformsThroughRotatedAndScaledParents)
{
    Scene scene;
    GameObject& parent = scene.create("parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = scene.create("child", &parent);
    child.transform().setLocalPosition({1, 0, 0});
    child.transform().setLocalEulerAngles({0, 0, 45});

    // (1,0,0) scaled by 2 and turned 90 degrees about z lands at (0,2,0) from the parent.
    expectNear(child.transform().position(), {10, 2, 0});
    // The parent's 90 degrees and the child's 45 add up to 135.
    EXPECT_NEAR(child.transform().eulerAngles().z, 135, 1e-3f);
    expectNear(child.transform().lossyScale(), {2, 2, 2});
    expectNear(child.transform().right(), {std::cos(135 * kDeg2Rad), std::sin(135 * kDeg2Rad), 0});

    // Setting a world position works back through the parent: (10,4,0) less (10,0,0) is (0,4,0),
    // turned back by 90 degrees is (4,0,0), and divided by the scale of 2 is (2,0,0).
    child.transform().setPosition({10, 4, 0});
    expectNear(child.transform().localPosition(), {2, 0, 0});
    expectNear(parent.transform().inverseTransformPoint({10, 4, 0}), {2, 0, 0});

    // Euler angles round-trip in Z, X, Y order.
    Quat q = Quat::euler({30, 60, 10});
    Vec3 e = q.eulerAngles();
    // The rotations are compared first, since different angles can describe the same rotation. The
    // angles themselves can be compared too because x, the middle turn, is 30 and so well short of
    // 90, where the split into angles stops being unique.
    EXPECT_LT(Quat::angle(q, Quat::euler(e)), 0.01f);
    expectNear(e, {30, 60, 10}, 1e-3f);
}

// World values are cached; after any change above or below they must equal the values computed
// afresh from the local ones, bit for bit (the game's play depends on the exact floats).
TEST(SceneGraphTest, CachedWorldValuesFollowEveryChangeExactly)
{
    Scene scene;
    GameObject& a = scene.create("A");
    GameObject& b = scene.create("B", &a);
    GameObject& c = scene.create("C", &b);
    GameObject& other = scene.create("Other");
    // As the uncached transform did: the parent's world matrix times the local one.
    std::function<Mat4(const GameObject&)> fresh = [&](const GameObject& o) {
        Mat4 local = Mat4::trs(o.transform().localPosition(), o.transform().localRotation(),
                               o.transform().localScale());
        return o.parent() != nullptr ? fresh(*o.parent()) * local : local;
    };
    // The matrix is compared with exact equality, so a change in the order of the float operations
    // can fail here even when the result is as accurate. A failed ASSERT leaves only this lambda,
    // and the test goes on.
    auto expectFresh = [&](const GameObject& o, const char* when) {
        const Mat4 want = fresh(o);
        const Mat4& got = o.transform().localToWorld();
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ(got.m[i], want.m[i]) << o.name() << " " << when << " element " << i;
        Vec3 origin = o.parent() ? fresh(*o.parent()).transformPoint(o.transform().localPosition())
                                 : o.transform().localPosition();
        EXPECT_EQ(o.transform().position().x, origin.x) << when;
        EXPECT_EQ(o.transform().position().y, origin.y) << when;
    };
    a.transform().setLocalPosition({1, 2, 3});
    b.transform().setLocalRotation(Quat::euler({0, 0, 30}));
    c.transform().setLocalScale({2, 2, 2});
    // This read fills the cache. Without it the later changes would have no old value to expose.
    expectFresh(c, "first read");
    a.transform().setLocalPosition({-4, 1, 0}); // grandparent moves: the cached child must follow
    expectFresh(c, "grandparent moved");
    b.transform().rotate({0, 0, 15});
    expectFresh(c, "parent turned");
    EXPECT_EQ(
        c.transform().rotation().z,
        (a.transform().localRotation() * b.transform().localRotation() * c.transform().localRotation()).z);
    // The new world position is stored as a local one, which rounds. The cache must therefore
    // match the matrix rebuilt from that local value exactly, while the position that was asked
    // for is only met to within 1e-4.
    c.transform().setPosition({5, 5, 0});
    expectFresh(c, "world position set");
    EXPECT_NEAR(c.transform().position().x, 5, 1e-4f);
    other.transform().setLocalScale({3, 1, 1});
    b.setParent(&other, false); // moved under another parent
    expectFresh(c, "reparented");
    // Other's 3, B's 1 and C's 2 multiply to 6. lossyScale is thus the product of the local scales
    // along each axis; B is turned 45 degrees under an uneven scale, so the length of the matrix
    // column would be about 4.47 instead.
    EXPECT_NEAR(c.transform().lossyScale().x, 6, 1e-5f);
    other.transform().setLocalScale({1, 1, 1});
    EXPECT_NEAR(c.transform().lossyScale().x, 2, 1e-5f);
    b.setParent(nullptr, true);
    expectFresh(c, "made a root");
}

TEST(SceneGraphTest, SetParentKeepsWorldOrLocalValues)
{
    Scene scene;
    GameObject& parent = scene.create("parent");
    parent.transform().setLocalPosition({5, 5, 0});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});

    GameObject& a = scene.create("a");
    a.transform().setLocalPosition({1, 2, 3});
    a.transform().setLocalEulerAngles({0, 0, 30});
    // Keeping the world values means new local ones. The offset (-4,-3,3) from the parent, turned
    // back by 90 degrees and divided by (2,2,1), becomes (-1.5,2,3); the local angle becomes -60
    // and the local scale (0.5,0.5,1).
    a.setParent(&parent, true);
    expectNear(a.transform().position(), {1, 2, 3});
    EXPECT_NEAR(a.transform().eulerAngles().z, 30, 1e-3f);
    expectNear(a.transform().lossyScale(), {1, 1, 1});
    EXPECT_EQ(parent.childCount(), 1);
    EXPECT_EQ(scene.roots().size(), 1u);

    GameObject& b = scene.create("b");
    b.transform().setLocalPosition({1, 0, 0});
    // With false the local values stay and the world ones change: (1,0,0) doubled and turned by 90
    // degrees is (0,2,0), which added to (5,5,0) gives (5,7,0).
    b.setParent(&parent, false);
    expectNear(b.transform().localPosition(), {1, 0, 0});
    expectNear(b.transform().position(), {5, 7, 0});

    // Back to the root keeps the world position when asked.
    b.setParent(nullptr, true);
    expectNear(b.transform().localPosition(), {5, 7, 0});

    // A cycle is refused.
    parent.setParent(&a);
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST(SceneGraphTest, ActiveInHierarchyDrivesEnableAndDisable)
{
    std::vector<std::string> log;
    Scene scene;
    GameObject& root = scene.create("root");
    GameObject& mid = scene.create("mid", &root);
    GameObject& leaf = scene.create("leaf", &mid);
    leaf.addComponent<Probe>(log, "leaf");
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:awake", "leaf:enable"}));

    log.clear();
    root.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    // The object's own switch stays on when an ancestor goes off. This is what lets it come back
    // when the root is switched on again.
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:disable"}));

    // Switching a child while its parent is off changes nothing yet.
    log.clear();
    mid.setActive(false);
    mid.setActive(true);
    EXPECT_TRUE(log.empty());
    root.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:enable"}));

    // Added under an inactive parent: awake at once, enable only when it becomes active.
    log.clear();
    mid.setActive(false);
    GameObject& late = scene.create("late", &mid);
    auto& probe = late.addComponent<Probe>(log, "late");
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:disable", "late:awake"}));
    log.clear();
    mid.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:enable", "late:enable"}));

    // A disabled component gets neither call nor updates.
    log.clear();
    probe.setEnabled(false);
    scene.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"late:disable", "leaf:update"}));

    // Moving under an inactive parent counts as a change of activeInHierarchy.
    log.clear();
    GameObject& off = scene.create("off");
    off.setActive(false);
    // leaf's own switch is not touched; only its chain of ancestors now contains an inactive
    // object.
    leaf.setParent(&off);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:disable"}));
}

TEST(SceneGraphTest, DestroyDuringUpdateWalkIsSafe)
{
    std::vector<std::string> log;
    Scene scene;
    GameObject& a = scene.create("a");
    GameObject& b = scene.create("b");
    GameObject& bChild = scene.create("bChild", &b);
    GameObject& c = scene.create("c");
    auto& pa = a.addComponent<Probe>(log, "a");
    b.addComponent<Probe>(log, "b");
    bChild.addComponent<Probe>(log, "bChild");
    c.addComponent<Probe>(log, "c");
    ObjectRef refB = ObjectRef::of(&b);
    ObjectRef refChild = ObjectRef::of(&bChild);

    // a destroys b (with its child) and itself, and adds a component that starts next frame.
    pa.onUpdate = [&] {
        scene.destroy(b);
        scene.destroy(a);
        c.addComponent<Probe>(log, "c2");
        pa.onUpdate = nullptr;
    };
    log.clear();
    scene.update(0.016f);
    // b comes later in the walk but never updates, because it was destroyed before its turn.
    // Parents are told before their children, and c2 is awake and enabled at once yet gets its
    // first update in the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "b:disable", "b:destroy", "bChild:disable",
                                             "bChild:destroy", "a:disable", "a:destroy", "c2:awake",
                                             "c2:enable", "c:update"}));
    // Marked at once, freed at the end of the frame.
    EXPECT_TRUE(b.destroyed());
    EXPECT_EQ(refB.get(scene), nullptr);
    EXPECT_EQ(refChild.get(scene), nullptr);
    // a, b, bChild and c still count until the flush, which is also why b can be read above. After
    // flushDestroyed the references to a, b and bChild must not be used.
    EXPECT_EQ(scene.objectCount(), 4u);
    scene.flushDestroyed();
    EXPECT_EQ(scene.objectCount(), 1u);
    EXPECT_EQ(scene.roots().size(), 1u);

    log.clear();
    scene.update(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"c:update", "c2:update"}));
    EXPECT_FALSE(ObjectRef{}.get(scene));
}

TEST(SceneGraphTest, RemovingAComponentFromItsOwnUpdateIsSafe)
{
    std::vector<std::string> log;
    Scene scene;
    GameObject& a = scene.create("a");
    auto& first = a.addComponent<Probe>(log, "first");
    a.addComponent<Probe>(log, "second");
    // The component removes itself while its own update is running. The walk must neither skip the
    // second component nor visit the first again.
    first.onUpdate = [&] { a.removeComponent(&first); };
    log.clear();
    scene.update(0.016f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"first:update", "first:disable", "first:destroy", "second:update"}));
    // The removed component leaves the list at once, before the flush.
    EXPECT_EQ(a.components().size(), 1u);
    scene.flushDestroyed();
    log.clear();
    scene.update(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"second:update"}));
}

TEST(SceneGraphTest, ClearDestroysEverythingOnce)
{
    // Declared outside the inner block because the probe writes its last entries while the scene
    // is being destroyed at the end of that block.
    std::vector<std::string> log;
    {
        Scene scene;
        GameObject& a = scene.create("a");
        scene.create("b", &a).addComponent<Probe>(log, "b");
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"b:disable", "b:destroy"}));
}
