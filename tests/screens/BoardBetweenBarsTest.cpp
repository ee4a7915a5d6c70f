// The board as a player sees it: once a level has focused and the in-game screen's bars have slid
// in, no part of the rail, the hole, the shooter's seats or the grass lies under a bar, on the
// narrowest, the reference and the widest screen. The bars are measured from the laid-out screen,
// so the safe area the camera and the content checker assume keeps step with the layout.
#include "support/PlayHarness.h"

#include "levels/BoardExtents.h"
#include "levels/LevelComponent.h"
#include "levels/LevelConfig.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "shell/BoardSafeArea.h"
#include "shell/GameCameraComponent.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// The lowest (or highest) screen y of the shown graphics under a bar.
float barEdge(platform::GameObject& bar, bool lowest)
{
    std::vector<platform::Graphic*> graphics;
    bar.getComponentsInChildren(graphics);
    float edge = lowest ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    for (platform::Graphic* g : graphics) {
        auto* rt = g->gameObject().getComponent<platform::RectTransform>();
        if (rt == nullptr || g->drawColor().a <= 0.01f)
            continue;
        for (const platform::Vec2& c : rt->worldCorners())
            edge = lowest ? std::min(edge, c.y) : std::max(edge, c.y);
    }
    return edge;
}

struct Case
{
    int level;
    int width;
    int height;
};

} // namespace

TEST(BoardBetweenBars, NothingOfTheBoardLiesUnderTheBars)
{
    for (const Case& c :
         {Case{100, 768, 1024}, Case{125, 540, 960}, Case{20, 1080, 2400}, Case{60, 768, 1024}}) {
        const std::string where = "level " + std::to_string(c.level) + " at " + std::to_string(c.width) +
                                  "x" + std::to_string(c.height);
        SCOPED_TRACE(where);
        AppHarnessOptions o;
        o.width = c.width;
        o.height = c.height;
        o.startLevel = c.level;
        AppHarness app(o);
        PlayHarness play(app);
        ASSERT_TRUE(play.stepToPlay());
        GameCameraComponent* cameras = GameEntry::GameCamera();
        ASSERT_TRUE(app.stepUntil([&] { return cameras->CheckFinishFocus(); }, 600, "the focus"));
        app.step(60); // the bars have slid in
        platform::UIFormLogic* form = app.form("GameForm");
        ASSERT_NE(form, nullptr);
        platform::GameObject* top = form->gameObject().find("Top");
        platform::GameObject* bottom = form->gameObject().find("Bottom");
        ASSERT_TRUE(top != nullptr && bottom != nullptr);
        const float topEdge = barEdge(*top, true), bottomEdge = barEdge(*bottom, false);

        // The bars where the safe area puts them, in reference canvas units.
        const BoardSafeArea area(static_cast<float>(c.width), static_cast<float>(c.height));
        const float canvas = BoardSafeArea::ReferenceWidth / static_cast<float>(c.width);
        EXPECT_NEAR((static_cast<float>(c.height) - topEdge) * canvas,
                    area.IsLargeScreen() ? BoardSafeArea::TopBarLarge : BoardSafeArea::TopBar, 2.0f);
        EXPECT_NEAR(bottomEdge * canvas, BoardSafeArea::BottomBar, 2.0f);

        const LevelConfig* level = GameEntry::Level()->LoadCurLevelData();
        ASSERT_NE(level, nullptr);
        const RailConfig* rail = GameEntry::Level()->GetRailConfig(level->RailId);
        ASSERT_NE(rail, nullptr);
        const platform::Camera& camera = *cameras->GameCamera();
        const float perUnit = static_cast<float>(c.height) / (2 * camera.orthographicSize());
        int under = 0;
        for (const BoardPiece& p : BoardExtents::Pieces(*rail)) {
            const platform::Vec2 s = app.worldToScreen({p.Centre.x, p.Centre.y, 0});
            const float r = p.Radius * perUnit;
            if (s.y + r > topEdge + 1 || s.y - r < bottomEdge - 1 || s.x - r < -1 ||
                s.x + r > static_cast<float>(c.width) + 1)
                if (++under <= 3)
                    ADD_FAILURE() << "the " << BoardExtents::KindName(p.Kind) << " at (" << p.Centre.x << ", "
                                  << p.Centre.y << ") lies under a bar or off the screen";
        }
        EXPECT_EQ(under, 0);
    }
}
