// The island map: which area is current and its stars, dragging and snapping between islands, the
// colours of the island the camera rests on, the islands' states and a sound area table.
#include "support/AppHarness.h"
#include "support/AssetsWithout.h"
#include "support/TempFolder.h"

#include "levels/AreaComponent.h"
#include "levels/DRArea.h"
#include "levels/LevelComponent.h"
#include "meta/MapComponent.h"
#include "meta/MenuMap.h"
#include "meta/MenuMapItem.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SpriteRenderer.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/UserDataComponent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Each test gets a game of its own, built with the fixture and brought to the menu. If the boot
// fails, the ASSERT in SetUp keeps the test body from running, so the bodies may use GameEntry
// without checks.
class MapTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(h.bootToMenu()); }
    MapComponent& map() const { return *GameEntry::Map(); }
    // Holds, drags by `islands` island heights (positive: up the column), lets go.
    void drag(float islands)
    {
        map().OnStartHold();
        const float dt = platform::Engine::instance().time().deltaTime;
        // delta is in screen pixels; the camera moves by -speed * delta * dt.
        map().OnMapMove(-islands * map().AreaDistance() / (map().MoveSpeed() * dt));
        map().OnEndHold();
    }
    AppHarness h;
};

} // namespace

TEST_F(MapTest, CurrentAreaAndItsStars)
{
    struct Case
    {
        int passed;
        bool justOpened;
        int area;
        int firstLevel, lastLevel;
    };
    // Stars: every level below the newest unlocked one won with 2 stars.
    const Case cases[] = {
        {1, false, 1, 1, 15},   {15, false, 1, 1, 15},     {16, true, 1, 1, 15},
        {16, false, 2, 16, 35}, {140, false, 6, 111, 140},
    };
    // Level 16 is the first of area 2. With the flag for a level just opened it still counts for
    // area 1; with the flag off the current area moves on.
    auto* user = GameEntry::UserData();
    for (const Case& c : cases) {
        user->SetDebugAllLevelData(c.passed);
        GameEntry::Level()->IsOpenCurLevel = c.justOpened;
        ASSERT_EQ(user->GetCurPassexMaxId(), c.passed);
        // Summed over the area's whole range from the saved stars, so the expected total follows
        // the record and not a number typed in here.
        int expected = 0;
        for (int lv = c.firstLevel; lv <= c.lastLevel; ++lv)
            expected += user->GetStar(lv);
        const DRArea* area = GameEntry::Area()->GetCurArea();
        ASSERT_NE(area, nullptr) << "level " << c.passed;
        EXPECT_EQ(area->Id(), c.area) << "level " << c.passed << (c.justOpened ? " just opened" : "");
        EXPECT_EQ(GameEntry::Area()->GetCurAreaStar(), expected) << "level " << c.passed;
        EXPECT_EQ(GameEntry::Area()->GetAreaMinLv(c.area), c.firstLevel);
        EXPECT_EQ(GameEntry::Area()->GetAreaMaxLv(c.area), c.lastLevel);
    }
    EXPECT_TRUE(GameEntry::Area()->HasArea(6));
    EXPECT_FALSE(GameEntry::Area()->HasArea(7));
    EXPECT_EQ(GameEntry::Area()->GetAreaName(3), "Area.Name3");
    EXPECT_EQ(GameEntry::Area()->GetAllAreas().size(), 6u);
}

TEST_F(MapTest, DragSnapsToTheNearestIslandAndStaysInsideTheColumn)
{
    h.watchEvent(MenuAreaChangeEventArgs::EventId);
    ASSERT_TRUE(map().MapMoveEnabled());
    ASSERT_EQ(map().CurStayArea(), 0);
    // Six islands have five gaps between them: the lowest stop is at 1, the highest at 51.
    EXPECT_FLOAT_EQ(map().CameraYMax(), map().CameraYMin() + map().AreaDistance() * 5);
    // From 1 the camera gets to 5, which is nearer to the stop at 1 than to the one at 11; the
    // next drag gets to 7 and goes on to 11.
    drag(0.4f);
    EXPECT_EQ(map().CurStayArea(), 0) << "0.4 of an island snaps back";
    EXPECT_FLOAT_EQ(map().CameraY(), 1);
    drag(0.6f);
    EXPECT_EQ(map().CurStayArea(), 1) << "0.6 moves on";
    EXPECT_FLOAT_EQ(map().CameraY(), 11);
    // Events are delivered by a step. One delivery after two drags shows that snapping back to the
    // same island raises none.
    h.step();
    EXPECT_EQ(h.eventCount(MenuAreaChangeEventArgs::EventId), 1);
    drag(-5);
    EXPECT_EQ(map().CurStayArea(), 0) << "never below the first island";
    drag(40);
    EXPECT_EQ(map().CurStayArea(), 5) << "never past the last";
    EXPECT_FLOAT_EQ(map().CameraY(), 51);
    // The camera eases onto the stop.
    h.step(90);
    // CameraY() holds the stop as soon as the finger lifts, while the camera's own transform needs
    // frames to get there, hence the 90 steps and the tolerance.
    EXPECT_NEAR(map().CurCamera()->transform().position().y, 51, 0.01f);
    // Moves without a finger down, or while the map's input is off, do nothing.
    map().OnMapMove(1000);
    EXPECT_FLOAT_EQ(map().CameraY(), 51);
    map().DisableMapMove();
    // The whole gesture is ignored here, hold and release included; the same drag after
    // EnableMapMove goes down one island, from 5 to 4.
    drag(-1);
    EXPECT_EQ(map().CurStayArea(), 5);
    map().EnableMapMove();
    drag(-1);
    EXPECT_EQ(map().CurStayArea(), 4);
}

TEST_F(MapTest, ADragThroughTheScreenMovesTheMap)
{
    // A finger drag down the screen, as a player makes it, pulls the next island into view.
    const platform::Vec2 from{270, 300};
    h.touchDown(from);
    h.step(2);
    // Twenty moves of 20 make the 400 that the release below repeats. A step after each move lets
    // the game see the drag frame by frame instead of as one jump.
    for (int i = 1; i <= 20; ++i) {
        h.touchMove({from.x, from.y - 20.0f * static_cast<float>(i)});
        h.step();
    }
    EXPECT_TRUE(map().InHolding());
    const float held = map().CameraY();
    // 1 is the first island's stop, so a greater value means the map has followed the finger
    // before it was lifted.
    EXPECT_GT(held, 1.0f);
    h.touchUp({from.x, from.y - 400});
    h.step(2);
    EXPECT_FALSE(map().InHolding());
    // How far the drag carries depends on speed and frame time, so no island is named; the camera
    // only has to rest exactly on the stop of whichever one was chosen.
    EXPECT_FLOAT_EQ(map().CameraY(), map().CameraStayY()[static_cast<std::size_t>(map().CurStayArea())]);
}

TEST_F(MapTest, ColoursFollowTheRestingIsland)
{
    const MapSettings& s = map().GetMenuMap()->Settings();
    ASSERT_GE(s.TopColors.size(), 6u);
    // The order goes up, to the top end and then all the way down, so colours left over from the
    // island before would show.
    for (int area : {2, 5, 0}) {
        map().SetMoveToArea(area);
        EXPECT_EQ(map().CurStayArea(), area);
        EXPECT_EQ(map().GetStayAreaTopColor(), s.TopColors[static_cast<std::size_t>(area)]);
        EXPECT_EQ(map().GetStayAreaBottomColor(), s.BottomColors[static_cast<std::size_t>(area)]);
    }
}

TEST_F(MapTest, IslandStatesForASaveAtLevel40)
{
    GameEntry::UserData()->SetDebugAllLevelData(40);
    GameEntry::Level()->IsOpenCurLevel = false;
    // The boot has set the islands up for the save it found. They have to be worked out again
    // after the record is changed.
    map().InitAreaState();
    MenuMap* menuMap = map().GetMenuMap();
    ASSERT_NE(menuMap, nullptr);
    ASSERT_EQ(menuMap->ItemCount(), 6);
    // Areas 1 and 2 end at levels 15 and 35, so level 40 lies in the third: two islands behind it,
    // three still ahead.
    const MenuMapItemState expected[] = {MenuMapItemState::Complete, MenuMapItemState::Complete,
                                         MenuMapItemState::Playing,  MenuMapItemState::Locked,
                                         MenuMapItemState::Locked,   MenuMapItemState::Locked};
    for (int i = 0; i < 6; ++i) {
        MenuMapItem* item = menuMap->Item(i);
        EXPECT_EQ(item->State(), expected[i]) << "island " << i + 1;
        EXPECT_FLOAT_EQ(item->transform().localPosition().y, 10.0f * static_cast<float>(i));
        platform::GameObject& go = item->gameObject();
        // Lock, Flag and Effect exclude one another: each island shows the one that fits its
        // state, and only locked islands are grey.
        EXPECT_EQ(go.find("Lock")->activeSelf(), expected[i] == MenuMapItemState::Locked);
        EXPECT_EQ(go.find("Flag")->activeSelf(), expected[i] == MenuMapItemState::Complete);
        EXPECT_EQ(go.find("Effect")->activeSelf(), expected[i] == MenuMapItemState::Playing);
        EXPECT_EQ(go.find("Island")->getComponent<platform::SpriteRenderer>()->grey(),
                  expected[i] == MenuMapItemState::Locked);
    }
}

namespace {

// Binary mode keeps the line ends as they are in the file, which the pattern running over two
// lines below relies on. A file that cannot be opened gives an empty text, and replaced() then
// reports the pattern as not found.
std::string readText(const std::string& relative)
{
    std::ifstream in(std::string(MARBLE_SOURCE_ASSETS) + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Changes the first match only. If the shipped file no longer holds the pattern, the test fails
// here with the pattern named, not later with an unclear start-up result.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

TEST(MapStartup, AnAreaTableWithAGapOrTooFewColoursIsAStartUpErrorNamingIt)
{
    const std::string table = "GameMain/DataTables/Area.txt", scene = "GameMain/Scenes/Main.json";
    struct Case
    {
        std::string file, text, named;
    };
    // The first case starts area 2 at level 18 while area 1 still ends at 15, which leaves 16 and
    // 17 to nobody. The second drops one of six colours.
    const Case cases[] = {
        {table, replaced(readText(table), "Area.Name2\t16\t35", "Area.Name2\t18\t35"),
         "no area holds levels 16-17"},
        {scene, replaced(readText(scene), "\"#ffd7a0\",\n                \"#ff9f7a\"", "\"#ffd7a0\""),
         "6 areas but 5 top colours"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        TempFolder replacement;
        const std::filesystem::path text = replacement.path() / "replacement";
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the next line hands its path on.
        std::ofstream(text, std::ios::binary) << c.text;
        AssetsWithout assets(c.file, text);
        AppHarnessOptions o;
        o.assetsDir = assets.path();
        AppHarness h(o);
        // Success here is a game that stops by itself; one that reached the menu with the bad file
        // would run into the limit of 300 steps.
        ASSERT_TRUE(h.stepUntil([&] { return h.engine().quitRequested(); }, 300, "the run to stop"));
        const int line = h.findLog("start-up error: ");
        // A negative index means no such line was logged. It has to be ruled out before the cast
        // to size_t below.
        ASSERT_GE(line, 0) << h.stateDump();
        EXPECT_NE(h.logLines()[static_cast<std::size_t>(line)].find(c.named), std::string::npos)
            << h.logLines()[static_cast<std::size_t>(line)];
    }
}
