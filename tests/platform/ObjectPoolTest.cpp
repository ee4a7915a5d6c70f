/*
 * Exercises object pools made through an ObjectPoolComponent: spawning, capacity, expiry, locking
 * and shutdown. Pooled objects own a Label and, when the pool releases them, append its text to a
 * list in the running fixture, so a test can compare exactly what went and in which order. The
 * list is reached through a global pointer that is set before the pools exist and cleared only
 * after they shut down.
 */
#include "platform/engine/Scene.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/ObjectPoolComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

struct Label
{
    std::string text;
};

std::vector<std::string>* g_released = nullptr;

class LabelObject final : public ObjectBase
{
public:
    // The base is initialised before label_, so label.get() is read while the parameter still owns
    // the Label.
    LabelObject(std::string name, std::unique_ptr<Label> label)
        : ObjectBase(std::move(name), label.get()), label_(std::move(label))
    {
    }
    int spawns = 0, unspawns = 0;
    bool keep = false;
    bool CustomCanReleaseFlag() const override { return !keep; }

protected:
    void OnSpawn() override { ++spawns; }
    void OnUnspawn() override { ++unspawns; }
    void Release(bool isShutdown) override
    {
        // The text must be read before label_ is reset below. With no list attached, the release
        // goes unrecorded.
        if (g_released)
            g_released->push_back(label_->text + (isShutdown ? " (shutdown)" : ""));
        label_.reset();
    }

private:
    std::unique_ptr<Label> label_;
};

LabelObject* add(ObjectPool<LabelObject>& pool, const std::string& text, bool spawned,
                 const std::string& name = "")
{
    auto obj = std::make_unique<LabelObject>(name, std::make_unique<Label>(Label{text}));
    // Taken before the move, since obj no longer holds the object afterwards. The pool owns it, so
    // callers must not use the pointer once the object has been released.
    LabelObject* raw = obj.get();
    pool.Register(std::move(obj), spawned);
    return raw;
}

struct PoolFixture : ::testing::Test
{
    std::vector<std::string> released;
    Scene scene;
    ObjectPoolComponent* pools = nullptr;
    void SetUp() override
    {
        g_released = &released;
        pools = &scene.create("ObjectPool").addComponent<ObjectPoolComponent>();
    }
    void TearDown() override
    {
        // Runs while g_released is still set, so objects released here can still write to the
        // list.
        pools->Shutdown();
        g_released = nullptr;
        FrameworkLoop::Clear();
    }
};

} // namespace

TEST_F(PoolFixture, SpawnUnspawnAndCapacity)
{
    auto* pool = pools->CreateSingleSpawnObjectPool<LabelObject>("Labels", 2);
    EXPECT_THROW(pools->CreateSingleSpawnObjectPool<LabelObject>("Labels"), GameFrameworkException);
    EXPECT_EQ(pools->GetObjectPool<LabelObject>("Labels"), pool);
    EXPECT_FALSE(pool->CanSpawn());
    LabelObject* a = add(*pool, "a", true);
    EXPECT_EQ(a->spawns, 1);
    EXPECT_FALSE(pool->CanSpawn()) << "single spawn: a is in use";
    EXPECT_TRUE(pool->Unspawn(a));
    EXPECT_FALSE(pool->Unspawn(a)) << "not in use any more";
    EXPECT_EQ(pool->Spawn(), a);
    EXPECT_EQ(pool->Spawn(), nullptr);
    add(*pool, "b", false);
    add(*pool, "c", false, "other");
    // Capacity is 2. With a in use and b idle the pool is full, so adding c makes 3 and b is
    // dropped, not a or the newcomer.
    EXPECT_EQ(pool->Count(), 2) << "over capacity: an unused one goes at once";
    EXPECT_EQ(released, (std::vector<std::string>{"b"}));
    EXPECT_NE(pool->Spawn("other"), nullptr);
}

TEST_F(PoolFixture, ReleaseOrderLocksAndExpiry)
{
    auto* pool = pools->CreateMultiSpawnObjectPool<LabelObject>("", ObjectPoolBase::kDefaultCapacity, 10.0f);
    LabelObject* old = add(*pool, "old", false);
    pools->Update(0, 5); // five real seconds
    LabelObject* locked = add(*pool, "locked", false);
    LabelObject* kept = add(*pool, "kept", false);
    LabelObject* inUse = add(*pool, "inUse", true);
    pool->SetLocked(locked->Target(), true);
    kept->keep = true;
    // Only old qualifies: locked is locked, kept refuses through CustomCanReleaseFlag and inUse is
    // spawned.
    EXPECT_EQ(pool->CanReleaseCount(), 1);
    pools->Update(0, 5.5f); // old is 10.5 s unused: expired
    pool->Release();
    // The other three are 5.5 s old, short of the 10 s expiry, and each is also barred from
    // release.
    EXPECT_EQ(released, (std::vector<std::string>{"old"}));
    (void)old;

    // Multi spawn hands out one object twice.
    EXPECT_EQ(pool->Spawn(), locked);
    // Locking prevents release, not spawning.
    EXPECT_EQ(pool->Spawn(), locked);
    // Each Spawn needs its own Unspawn; after just one, locked would still count as in use and
    // survive ReleaseAllUnused.
    pool->Unspawn(locked);
    pool->Unspawn(locked);
    pool->SetLocked(locked->Target(), false);
    kept->keep = false;
    pools->ReleaseAllUnused();
    // kept goes before locked although it was registered later, because locked was used more
    // recently.
    EXPECT_EQ(released, (std::vector<std::string>{"old", "kept", "locked"}));
    EXPECT_EQ(pool->Count(), 1);
    // A spawned object can't be released by hand, yet destroying the pool releases it with
    // isShutdown true.
    EXPECT_FALSE(pool->ReleaseObject(inUse->Target()));
    EXPECT_TRUE(pools->DestroyObjectPool<LabelObject>());
    EXPECT_EQ(released.back(), "inUse (shutdown)");
}
