// Which island the player is on, and the board dressed in its look.
#include "support/PlayHarness.h"
#include "support/TempFolder.h"

#include "levels/AreaComponent.h"
#include "levels/DRArea.h"
#include "levels/LevelComponent.h"
#include "platform/engine/GameObject.h"
#include "shell/GameEntry.h"
#include "shell/UserDataComponent.h"

#include <gtest/gtest.h>

namespace {

// Sets both inputs the area choice is tested on, then returns the current area's id, or 0 when
// there is none. Both values stay set in the running app, so each call overwrites them.
int curAreaAt(int passed, bool justOpened)
{
    GameEntry::UserData()->SetCurPassedMaxId(passed);
    GameEntry::Level()->IsOpenCurLevel = justOpened;
    const DRArea* area = GameEntry::Area()->GetCurArea();
    return area != nullptr ? area->Id() : 0;
}

} // namespace

TEST(AreaComponent, CurrentAreaFollowsTheNewestUnlockedLevel)
{
    AppHarness app;
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu"));
    // Areas hold levels 1-15, 16-35, 36-60, ... The first has none before it.
    EXPECT_EQ(curAreaAt(1, true), 1);
    EXPECT_EQ(curAreaAt(1, false), 1);
    EXPECT_EQ(curAreaAt(15, false), 1);
    // Level 16 just unlocked: the first area still finishes its celebration.
    EXPECT_EQ(curAreaAt(16, true), 1);
    EXPECT_EQ(curAreaAt(16, false), 2);
    // Level 29 lies in the second area too, so a level just opened inside an area changes nothing.
    EXPECT_EQ(curAreaAt(30, true), 2);
    EXPECT_EQ(curAreaAt(140, false), 6);
}

TEST(AreaComponent, TheBoardWearsTheCurrentAreasBackground)
{
    // Declared outside both blocks so that the folder outlives the two apps sharing it.
    const TempFolder save;
    {
        AppHarnessOptions o;
        o.saveDir = save.str();
        AppHarness app(o);
        ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu"));
        GameEntry::UserData()->SetCurPassedMaxId(94);
        // Saved to disk because the first app is destroyed before the second one starts from the
        // same folder.
        ASSERT_TRUE(GameEntry::UserData()->SaveUserData());
    }
    {
        AppHarnessOptions o;
        o.saveDir = save.str();
        o.startLevel = 94;
        AppHarness app(o);
        PlayHarness play(app);
        ASSERT_TRUE(play.stepToPlay());
        ASSERT_EQ(GameEntry::Area()->GetCurAreaId(), 5);
        const auto& bgs = GameEntry::Area()->AreaBgs();
        ASSERT_EQ(bgs.size(), 6u);
        for (std::size_t i = 0; i < bgs.size(); ++i) {
            ASSERT_NE(bgs[i], nullptr);
            // The list counts from 0 and area ids from 1, so index 4 is area 5's background.
            EXPECT_EQ(bgs[i]->activeSelf(), i == 4) << "background " << i + 1;
        }
    }
}
