// The colour-blind setting puts each colour's own symbol on its balls.
#include "support/PlayHarness.h"
#include "support/TempFolder.h"

#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "play/Ball.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The symbol child of the first visible chain ball, once the chain shows.
platform::GameObject* firstSymbol(PlayHarness& play, Ball*& ball)
{
    // The predicate stores what it finds in ball, so the caller can read the ball's colour after
    // the wait. If the limit of 1800 runs out, ball is left null and the function returns null,
    // which the test catches with ASSERT_NE.
    play.app().stepUntil([&] { return (ball = play.visibleChainBall()) != nullptr; }, 1800, "a chain ball");
    return ball != nullptr ? ball->gameObject().find("Symbol") : nullptr;
}

void writeSetting(const TempFolder& save, bool on)
{
    // The key is taken from Ball::ColorBlindSetting, so the test follows the constant if it is
    // renamed. The value is a bare JSON boolean, without quotes.
    save.write("Settings.json",
               std::string("{\"") + Ball::ColorBlindSetting + "\": " + (on ? "true" : "false") + "}\n");
}

} // namespace

TEST(ColourBlind, TheSettingShowsTheColoursSymbolAndIsOffByDefault)
{
    // Ordered by TypeId, which starts at 1: TypeId 5 reads index 4, ball_symbol_yellow.
    const char* symbols[] = {"ball_symbol_blue",   "ball_symbol_green",  "ball_symbol_red",
                             "ball_symbol_orange", "ball_symbol_yellow", "ball_symbol_purple"};
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "setting on" : "setting off");
        const TempFolder dir;
        writeSetting(dir, on);
        AppHarnessOptions options;
        options.startLevel = 1;
        options.saveDir = dir.str();
        {
            AppHarness app(options);
            PlayHarness play(app);
            Ball* ball = nullptr;
            platform::GameObject* symbol = firstSymbol(play, ball);
            ASSERT_NE(symbol, nullptr);
            EXPECT_EQ(symbol->activeSelf(), on);
            if (on) {
                // These bounds guard the array index below, since a TypeId of 0 or 7 would read
                // outside the six names.
                ASSERT_GE(ball->TypeId(), 1);
                ASSERT_LE(ball->TypeId(), 6);
                auto* renderer = symbol->getComponent<platform::SpriteRenderer>();
                ASSERT_NE(renderer, nullptr);
                EXPECT_EQ(renderer->spriteName(), symbols[ball->TypeId() - 1]);
            }
        }
    }
}
