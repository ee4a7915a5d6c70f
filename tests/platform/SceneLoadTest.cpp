/*
 * Queues scene loads on a SceneComponent and checks when they run, in what order, and how each
 * outcome is reported. A builder callback takes the place of real scene building and records the
 * names it gets, while two handlers record successes and failures in one list. LoadScene does not
 * run the builder itself; the frames pumped afterwards do, so the state in between can be checked.
 * The framework loop is shared static state, so the test clears it when done.
 */
#include "FrameworkTestSupport.h"

#include "platform/engine/Scene.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/SceneComponent.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;
using frameworktest::pump;

TEST(SceneLoadTest, BuildsOnALaterFrameAndReports)
{
    Scene scene;
    auto& go = scene.create("Framework");
    auto& events = go.addComponent<EventComponent>();
    auto& scenes = go.addComponent<SceneComponent>();
    std::vector<std::string> heard;
    // Only the address of this matters: it travels as user data and the success handler compares
    // the pointer.
    int token = 0;
    events.Subscribe(LoadSceneSuccessEventArgs::EventId,
                     EventHandler::make(&heard, 1, [&](void*, GameEventArgs& e) {
                         auto& s = static_cast<LoadSceneSuccessEventArgs&>(e);
                         heard.push_back("ok " + s.SceneAssetName + (s.UserData == &token ? " (mine)" : ""));
                     }));
    events.Subscribe(LoadSceneFailureEventArgs::EventId,
                     EventHandler::make(&heard, 2, [&](void*, GameEventArgs& e) {
                         auto& s = static_cast<LoadSceneFailureEventArgs&>(e);
                         heard.push_back("fail " + s.SceneAssetName + ": " + s.ErrorMessage);
                     }));
    std::vector<std::string> built;
    scenes.setSceneBuilder([&](const std::string& name, std::string& error) {
        built.push_back(name);
        // The builder can fail in two ways, by throwing or by returning false with error filled
        // in; both must end up as a failure event carrying the message.
        if (name.find("Broken") != std::string::npos)
            throw std::runtime_error("bad template");
        if (name.find("Missing") != std::string::npos) {
            error = "file not found";
            return false;
        }
        return true;
    });

    frameworktest::LogCapture log;
    scenes.LoadScene("Assets/GameMain/Scenes/Main.json", 0, &token);
    scenes.LoadScene("Assets/GameMain/Scenes/Main.json", 0, &token); // already loading
    scenes.LoadScene("Assets/GameMain/Scenes/Missing.json");
    // Priority 5 beats Main's 0, so the last request made is the first one built.
    scenes.LoadScene("Assets/GameMain/Scenes/Broken.json", 5);
    EXPECT_TRUE(built.empty());
    EXPECT_TRUE(scenes.SceneIsLoading("Assets/GameMain/Scenes/Main.json"));
    pump(5);
    EXPECT_EQ(built, (std::vector<std::string>{"Assets/GameMain/Scenes/Broken.json",
                                               "Assets/GameMain/Scenes/Main.json",
                                               "Assets/GameMain/Scenes/Missing.json"}))
        << "one a frame, highest priority first";
    // The refused duplicate leads the list because its failure does not wait for a build; the
    // first Main request still succeeds.
    EXPECT_EQ(heard, (std::vector<std::string>{"fail Assets/GameMain/Scenes/Main.json: scene is being loaded",
                                               "fail Assets/GameMain/Scenes/Broken.json: bad template",
                                               "ok Assets/GameMain/Scenes/Main.json (mine)",
                                               "fail Assets/GameMain/Scenes/Missing.json: file not found"}));
    EXPECT_TRUE(scenes.SceneIsLoaded("Assets/GameMain/Scenes/Main.json"));
    EXPECT_TRUE(log.contains("cannot load 'Assets/GameMain/Scenes/Missing.json'"));
    FrameworkLoop::Clear();
}
