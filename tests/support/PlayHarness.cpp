/*
 * Reads a running game from outside and drives it by stepping frames and sending taps. Each lookup
 * starts afresh from the current procedure or the application root and passes null on, so a test
 * may ask before a level exists or after it has ended. The waits poll those lookups once the
 * application steps, and the shooting and button helpers wait first, then press.
 */
#include "support/PlayHarness.h"

#include "app/Autoplay.h"
#include "app/GameApplication.h"
#include "app/ProcedureMain.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/ProcedureComponent.h"
#include "play/Ball.h"
#include "play/BallController.h"
#include "play/Shooter.h"
#include "play/SurvivalGame.h"
#include "shell/GameCameraComponent.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

SurvivalGame* PlayHarness::game() const
{
    // Both casts can fail: another procedure may be running, or the main one may hold no game or
    // one of another kind.
    auto* procedures = GameEntry::Procedure();
    auto* main =
        procedures != nullptr ? dynamic_cast<ProcedureMain*>(procedures->CurrentProcedure()) : nullptr;
    return main != nullptr ? dynamic_cast<SurvivalGame*>(main->CurrentGame()) : nullptr;
}

GameState PlayHarness::state() const
{
    SurvivalGame* g = game();
    // Outside a level this is None, so waiting for None also succeeds when no game exists.
    return g != nullptr ? g->CurGameState() : GameState::None;
}

BallController* PlayHarness::controller() const
{
    SurvivalGame* g = game();
    return g != nullptr ? g->Controller() : nullptr;
}

Shooter* PlayHarness::shooter() const
{
    SurvivalGame* g = game();
    return g != nullptr ? g->GetShooter() : nullptr;
}

Autoplay* PlayHarness::bot() const
{
    platform::GameObject* root = _app.app().Root();
    return root != nullptr ? root->getComponent<Autoplay>() : nullptr;
}

bool PlayHarness::stepUntilState(GameState s, int maxFrames)
{
    return _app.stepUntil([this, s] { return state() == s; }, maxFrames,
                          "game state " + std::to_string(static_cast<int>(s)));
}

bool PlayHarness::stepToPlay(int maxFrames)
{
    return _app.stepUntil(
        [this] {
            // Looked up again on each poll, because the shooter may not exist when the wait
            // begins.
            Shooter* s = shooter();
            return state() == GameState::Play && s != nullptr && s->CurBullet() != nullptr &&
                   s->NextBullet() != nullptr;
        },
        maxFrames, "play with both bullets on the shooter");
}

bool PlayHarness::stepUntilCanShoot(int maxFrames)
{
    return _app.stepUntil(
        [this] {
            Shooter* s = shooter();
            // A shooter in the middle of a bullet swap does not count as ready, even with a bullet
            // loaded.
            return s != nullptr && s->CanShoot() && s->CurBullet() != nullptr && !s->InExchangeBullet();
        },
        maxFrames, "the shooter ready to fire");
}

std::vector<int> PlayHarness::chainTypes() const
{
    std::vector<int> out;
    // Without a controller the result is empty, the same as for an empty chain.
    if (BallController* c = controller())
        for (Ball* b : c->AllBalls().Balls())
            out.push_back(b->TypeId());
    return out;
}

Ball* PlayHarness::visibleChainBall(int fromHead) const
{
    BallController* c = controller();
    auto* cameras = GameEntry::GameCamera();
    if (c == nullptr || cameras == nullptr || cameras->GameCamera() == nullptr)
        return nullptr;
    const platform::Rect view = cameras->GameCamera()->pixelRect();
    const std::vector<Ball*>& balls = c->AllBalls().Balls();
    int seen = 0;
    // The list runs from tail to head, so walking it backwards starts at the head.
    for (auto it = balls.rbegin(); it != balls.rend(); ++it) {
        Ball* b = *it;
        const platform::Vec3 s = cameras->GetScreePos(b->Position());
        // The 20 pixel margin keeps out balls at the very edge of the view.
        const bool onScreen = s.x > view.x + 20 && s.x < view.x + view.w - 20 && s.y > view.y + 20 &&
                              s.y < view.y + view.h - 20;
        if (!b->ColliderEnabled() || !b->InMoveState() || !onScreen)
            continue;
        // Skipped balls are not counted: with the head off screen, 0 gives the first hittable ball
        // behind it.
        if (seen++ == fromHead)
            return b;
    }
    return nullptr;
}

void PlayHarness::tapWorld(platform::Vec3 world)
{
    _app.tapWorld(world);
}

void PlayHarness::tapShooter()
{
    if (Shooter* s = shooter())
        _app.tapWorld(s->CachedTransform().position());
}

bool PlayHarness::shootAt(platform::Vec3 world)
{
    if (!stepUntilCanShoot())
        return false;
    Shooter* s = shooter();
    Ball* bullet = s->CurBullet();
    _app.tapWorld(world);
    // Either sign proves the shot left: another bullet is loaded, or the shooter is no longer
    // ready as it was before the tap.
    return s->CurBullet() != bullet || !s->CanShoot();
}

bool PlayHarness::formOpen(const std::string& name) const
{
    return _app.form(name) != nullptr;
}

bool PlayHarness::pressWhenOpen(const std::string& formName, const std::string& path, int maxFrames)
{
    // Waits for the button's own object, not just the form.
    if (!_app.stepUntil([&] { return _app.uiObject(formName, path) != nullptr; }, maxFrames,
                        formName + " open"))
        return false;
    // Let the screen's pop-in settle so the button is where it will be pressed.
    _app.step(30);
    return _app.clickButton(formName, path);
}
