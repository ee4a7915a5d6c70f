/*
 * Exercises the data node tree through its component: values are stored under paths, read back by
 * type and removed a subtree at a time.
 */
#include "platform/engine/Scene.h"
#include "platform/framework/DataNodeComponent.h"
#include "platform/framework/GameFrameworkException.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(DataNodeTest, PathsValuesAndRemoval)
{
    Scene scene;
    auto& nodes = scene.create("DataNode").addComponent<DataNodeComponent>();
    // Dot, slash and backslash all split a path, so these three writes share one Player node with
    // the children Level, Name and Sound.
    nodes.SetData<VarInt32>("Player.Level", 12);
    nodes.SetData<VarString>("Player/Name", "Ann");
    nodes.SetData<VarBoolean>("Player\\Sound.Muted", true);
    EXPECT_EQ(nodes.GetData<VarInt32>("Player.Level"), 12);
    EXPECT_EQ(nodes.GetData<VarString>("Player.Name"), "Ann");
    EXPECT_TRUE(nodes.GetData<VarBoolean>("Player/Sound/Muted"));
    EXPECT_EQ(nodes.GetData<VarInt32>("Player.Name"), 0) << "another type reads as the default";
    EXPECT_EQ(nodes.GetData<VarInt32>("Nobody.Level"), 0);
    EXPECT_EQ(nodes.GetNode("Nobody"), nullptr) << "reading adds nothing";

    DataNode* player = nodes.GetNode("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->ChildCount(), 3);
    EXPECT_EQ(nodes.GetNode("Sound.Muted", player)->FullName(), "Player.Sound.Muted");
    EXPECT_EQ(nodes.GetNode("Player.Level")->ToDataString(), "12");
    // Player exists only as a step on the way to its children and holds no value itself.
    EXPECT_EQ(player->ToDataString(), "<Null>");
    EXPECT_EQ(nodes.GetNode(""), &nodes.Root());
    // A child name is a single path part, so one with a separator in it throws.
    EXPECT_THROW(player->GetOrAddChild("a.b"), GameFrameworkException);

    // Muted goes together with its parent Sound.
    EXPECT_TRUE(nodes.RemoveNode("Player.Sound"));
    EXPECT_EQ(nodes.GetNode("Player.Sound.Muted"), nullptr);
    EXPECT_FALSE(nodes.RemoveNode("Player.Sound"));
    nodes.Clear();
    EXPECT_EQ(nodes.Root().ChildCount(), 0);
}
