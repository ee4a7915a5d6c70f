// The main scene asset, built by the template scene builder through the scene and resource modules.
#include "app/GameRegistrations.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/TemplateSceneBuilder.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Loads scene templates into a small hand-built framework and checks the objects, groups and
// errors that result. SetUp creates one boot object with the event, resource, scene, entity and UI
// components, then subscribes to the load events. A load is only requested by LoadScene; frames
// must then run until a success or failure event fills one of the two lists. The loop, UI system
// and template cache are process-wide, so they are cleared both before and after each test.
class TemplateSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FrameworkLoop::Clear();
        UISystem::get().reset();
        TemplateCache::Clear();
        // The main scene carries the game's own scene components.
        registerGameTypes();
        GameObject& boot = scene.create("Boot");
        events = &boot.addComponent<EventComponent>();
        res = &boot.addComponent<ResourceComponent>();
        res->SetAssetsRoot(MARBLE_SOURCE_ASSETS);
        sceneModule = &boot.addComponent<SceneComponent>();
        entity = &boot.addComponent<EntityComponent>();
        ui = &boot.addComponent<UIComponent>();
        // Installed before any test calls LoadScene, since the builder is what turns a scene asset
        // into objects.
        InstallTemplateSceneBuilder(*sceneModule);
        // Each handler is subscribed under a single event id, which is what makes its cast to that
        // event's type valid.
        events->Subscribe(LoadSceneSuccessEventArgs::EventId,
                          EventHandler::make(this, 1, [this](void*, GameEventArgs& e) {
                              loaded.push_back(static_cast<LoadSceneSuccessEventArgs&>(e).SceneAssetName);
                          }));
        events->Subscribe(LoadSceneFailureEventArgs::EventId,
                          EventHandler::make(this, 2, [this](void*, GameEventArgs& e) {
                              failed.push_back(static_cast<LoadSceneFailureEventArgs&>(e).ErrorMessage);
                          }));
    }
    void TearDown() override
    {
        // The scene goes first, so its components are destroyed before the loop, registry and UI
        // system they worked with are cleared.
        scene.clear();
        FrameworkLoop::Clear();
        ComponentRegistry::Shutdown();
        UISystem::get().reset();
        TemplateCache::Clear();
    }
    void frameUntilReported()
    {
        // Stops at the first report of either kind. The limit of 10 frames, about 0.17 seconds of
        // game time, makes a load that never reports end with both lists empty, so the test fails
        // instead of hanging.
        for (int i = 0; i < 10 && loaded.empty() && failed.empty(); ++i)
            FrameworkLoop::Update(1 / 60.0f, 1 / 60.0f);
    }

    Scene scene;
    EventComponent* events = nullptr;
    ResourceComponent* res = nullptr;
    SceneComponent* sceneModule = nullptr;
    EntityComponent* entity = nullptr;
    UIComponent* ui = nullptr;
    std::vector<std::string> loaded, failed;
};

TEST_F(TemplateSceneTest, MainSceneBuildsTheObjectsTheShellLooksUp)
{
    sceneModule->LoadScene("Assets/GameMain/Scenes/Main.json", 0, nullptr);
    EXPECT_EQ(scene.find("SceneRoot"), nullptr); // not before a later frame
    frameUntilReported();
    // The message is evaluated only when the assertion fails, so the first element is read only if
    // there is one.
    ASSERT_TRUE(failed.empty()) << failed[0];
    ASSERT_EQ(loaded.size(), 1u);

    GameObject* root = scene.find("SceneRoot");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->find("InGameObject"), nullptr);
    ASSERT_NE(root->find("MenuObject"), nullptr);
    auto* main = root->find("InGameObject/GameEnvironment/Main Camera")->getComponent<Camera>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->orthographic());
    EXPECT_FLOAT_EQ(main->orthographicSize(), 10);
    EXPECT_FLOAT_EQ(main->transform().position().z, -10);
    // Both background cameras must be perspective, in contrast to the orthographic main camera
    // checked above.
    for (const char* path :
         {"InGameObject/GameEnvironment/BgCamera", "InGameObject/GameEnvironment/BgTopCamera"}) {
        auto* cam = root->find(path)->getComponent<Camera>();
        ASSERT_NE(cam, nullptr) << path;
        EXPECT_FALSE(cam->orthographic()) << path;
    }
    ASSERT_NE(root->find("MenuObject/MapCamera")->getComponent<Camera>(), nullptr);

    EXPECT_NE(root->find("SceneComponents"), nullptr);
}

TEST_F(TemplateSceneTest, ASceneAddsGroupsToTheRunningManagers)
{
    std::string error;
    // The template is written inline and instantiated directly, so this test needs neither an
    // asset on disk nor a frame of the loop.
    auto tpl = Template::Parse(R"({"name": "Extra", "components": [
        {"type": "EntityGroups", "groups": [{"name": "Ball", "instanceCapacity": 32}, {"name": "Effect"}]},
        {"type": "UIGroups", "groups": [{"name": "Main", "depth": 0}, {"name": "Pop", "depth": 1}]}]})",
                               "Assets/GameMain/Scenes/Extra.json", error);
    ASSERT_TRUE(tpl) << error;
    ASSERT_NE(tpl->Instantiate(scene, nullptr, error), nullptr) << error;
    // The groups are looked up on the components SetUp made, which shows that the template
    // extended the running managers and did not bring its own.
    ASSERT_TRUE(entity->HasEntityGroup("Ball"));
    // Only Ball states a capacity, so 32 is checked here, while Effect is checked for existence
    // alone.
    EXPECT_EQ(entity->GetEntityGroup("Ball")->InstanceCapacity(), 32);
    EXPECT_TRUE(entity->HasEntityGroup("Effect"));
    ASSERT_TRUE(ui->HasUIGroup("Pop"));
    EXPECT_EQ(ui->GetUIGroup("Pop")->Depth(), 1);
    // Listing a group that exists is a layout mistake.
    EXPECT_EQ(tpl->Instantiate(scene, nullptr, error), nullptr);
    // Ball is the first group of the first component, so it is the first name the second build
    // finds already taken.
    EXPECT_NE(error.find("the entity group 'Ball' is listed twice"), std::string::npos) << error;
}

TEST_F(TemplateSceneTest, AMissingSceneFailsWithTheReason)
{
    sceneModule->LoadScene("Assets/GameMain/Scenes/Nowhere.json", 0, nullptr);
    frameUntilReported();
    // A missing asset has to arrive as one failure event whose message names the file.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("Nowhere.json"), std::string::npos) << failed[0];
    // The wait ends on either kind of report, so the absence of a success is checked separately.
    EXPECT_TRUE(loaded.empty());
}

} // namespace
