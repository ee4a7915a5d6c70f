// The in-game screen in play: the energy meter, its glow and the shot button; the booster buttons
// and their confirmation; the energy-shot hint by level; the raised canvases of the guides.
#include "support/PlayHarness.h"

#include "meta/ItemsComponent.h"
#include "platform/framework/EventComponent.h"
#include "play/EnergyComponent.h"
#include "play/Shooter.h"
#include "play/SkillComponent.h"
#include "play/SurvivalGame.h"
#include "play/TargetComponent.h"
#include "screens/GameForm.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/UserDataComponent.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

AppHarnessOptions levelOptions(int level)
{
    AppHarnessOptions o;
    o.startLevel = level;
    return o;
}

// Adds energy until the component reports full, all within the current frame. It ends only if
// AddEnergy raises the value, so call it where energy can be gained. The HUD has not been stepped
// when it returns.
void fillEnergy()
{
    auto* energy = GameEntry::Energy();
    while (!energy->IsFull())
        energy->AddEnergy({270, 480});
}

TEST(Hud, TheEnergyButtonFiresOnceWhileFullAndTheGlowWaitsForTheNextFill)
{
    AppHarness app(levelOptions(6));
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    auto* hud = app.formAs<GameForm>("GameForm");
    ASSERT_NE(hud, nullptr);
    // Level 6 is the lowest level with the hint; the next test covers the levels just outside the
    // range.
    EXPECT_TRUE(hud->EnergyHintShown()) << "levels 6 to 35 show the hint";
    EXPECT_FALSE(hud->FullEffectShown());
    fillEnergy();
    // The sparks fly to the meter, which rises when they land.
    app.step(2);
    EXPECT_GT(hud->FlyingIcons(), 0);
    // The glow follows the energy itself, not the drawn meter: it is already on while sparks are
    // still flying and the meter is still rising.
    EXPECT_TRUE(hud->FullEffectShown());
    // The meter is a moving float, so nearly 1 counts as full.
    ASSERT_TRUE(app.stepUntil([&] { return hud->EnergyMeterValue() >= 0.999f; }, 120, "the meter full"));
    EXPECT_EQ(hud->FlyingIcons(), 0) << "every spark landed and went";

    // Two taps: one energy shot is loaded.
    ASSERT_TRUE(app.clickButton("GameForm", "Bottom/Energy/Button"));
    // The second press has to be accepted as a click yet change nothing: the shooter stays in its
    // energy skill and the glow stays off.
    ASSERT_TRUE(app.clickButton("GameForm", "Bottom/Energy/Button"));
    EXPECT_TRUE(play.shooter()->InEnergySkill());
    // The glow goes out at the press, although the energy is not emptied until the shot.
    EXPECT_FALSE(hud->FullEffectShown());
    // Still full before the shot: the glow stays off.
    GameEntry::Energy()->AddEnergy({270, 480});
    app.step(2);
    EXPECT_FALSE(hud->FullEffectShown());
    // The shot empties the meter; filled again, the glow is back.
    GameEntry::Energy()->InitCurGameEnergy();
    // The empty meter stands for two frames before it is refilled, so the HUD can see the drop.
    // Filling in the same frame could look as if it had been full all along.
    app.step(2);
    fillEnergy();
    app.step(2);
    EXPECT_TRUE(hud->FullEffectShown());
}

TEST(Hud, TheEnergyHintShowsOnlyFromLevelSixToThirtyFive)
{
    // The two levels just outside the range. The start level is fixed when the game is built, so
    // each pass makes its own harness, which is gone before the next one starts.
    for (const auto& [level, shown] : {std::pair{5, false}, std::pair{36, false}}) {
        AppHarness app(levelOptions(level));
        PlayHarness play(app);
        // Only the form has to exist here, not the play state, so this waits for less than
        // stepToPlay does.
        ASSERT_TRUE(
            app.stepUntil([&] { return app.formAs<GameForm>("GameForm") != nullptr; }, 2400, "the HUD"));
        app.step();
        EXPECT_EQ(app.formAs<GameForm>("GameForm")->EnergyHintShown(), shown) << "level " << level;
    }
}

TEST(Hud, AFreezeIsConfirmedOnItsPopUpAndTheButtonsFollowTheStock)
{
    AppHarness app(levelOptions(6));
    PlayHarness play(app);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
    // High enough to open the hammer: its button below is Add, not Locked. The danger hint test
    // uses 40, where the hammer is still locked.
    GameEntry::UserData()->SetDebugAllLevelData(50);
    auto* items = GameEntry::Items();
    // AddItemData takes a change, not a total, so the current stock is subtracted. With 3 in stock
    // this adds -2 and leaves 1; the hammer line does the same to reach 0.
    items->AddItemData(ItemType::Freeze, 1 - items->GetItemNum(ItemType::Freeze));
    items->AddItemData(ItemType::Hammer, -items->GetItemNum(ItemType::Hammer));
    ASSERT_TRUE(play.stepToPlay());
    auto* hud = app.formAs<GameForm>("GameForm");
    EXPECT_EQ(hud->Skill(0).CurState(), SkillItem::SkillState::Normal);
    EXPECT_EQ(hud->Skill(0).CountLabel(), "1");
    // Skill(0) is the freeze, Skill(1) the missile and Skill(2) the hammer. An unlocked booster
    // with no stock shows Add.
    EXPECT_EQ(hud->Skill(2).CurState(), SkillItem::SkillState::Add);
    // Not while the chain is still being fed onto the rail.
    ASSERT_TRUE(app.stepUntil([&] { return play.game()->CanShowSkillPop(); }, 1200, "a booster allowed"));

    ASSERT_TRUE(app.clickButton("GameForm", "Bottom/Skills/Freeze"));
    EXPECT_TRUE(hud->SkillPop().Shown());
    EXPECT_TRUE(hud->SkillPop().UseButtonShown()) << "the freeze is confirmed on the pop-up";
    // The state change is only queued by the click, so the next state is checked here. The second
    // round below waits until PreSkill is really the current one.
    EXPECT_EQ(play.game()->NextGameState(), GameState::PreSkill);
    // Cancelled: nothing spent.
    ASSERT_TRUE(app.clickButton("GameForm", "SkillPop/CancelButton"));
    EXPECT_FALSE(hud->SkillPop().Shown());
    ASSERT_TRUE(play.stepUntilState(GameState::Play, 10));
    // Opening the pop-up must not take the item; only the use button spends it.
    EXPECT_EQ(items->GetItemNum(ItemType::Freeze), 1);
    // Play being back does not by itself mean a booster is allowed, so the same condition is
    // waited for again before the second click.
    ASSERT_TRUE(app.stepUntil([&] { return play.game()->CanShowSkillPop(); }, 1200, "a booster allowed"));

    ASSERT_TRUE(app.clickButton("GameForm", "Bottom/Skills/Freeze"));
    ASSERT_TRUE(play.stepUntilState(GameState::PreSkill, 10));
    ASSERT_TRUE(app.clickButton("GameForm", "SkillPop/UseButton"));
    // Hiding the pop-up, spending the item and updating the button need not fall in the same
    // frame, so each has its own wait and its own limit.
    ASSERT_TRUE(app.stepUntil([&] { return !hud->SkillPop().Shown(); }, 10, "the pop-up to go"));
    ASSERT_TRUE(
        app.stepUntil([&] { return items->GetItemNum(ItemType::Freeze) == 0; }, 30, "the freeze spent"));
    ASSERT_TRUE(app.stepUntil([&] { return hud->Skill(0).CurState() == SkillItem::SkillState::Add; }, 10,
                              "the button out of stock"));
}

TEST(Hud, RaisedCanvasesGoBackToTheOrderTheFormsDepthGave)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    auto* hud = app.formAs<GameForm>("GameForm");
    // Read before anything is raised. The orders depend on the form's depth, so they are compared
    // with these saved values at the end, not with fixed numbers.
    const int target = hud->TargetCanvasOrder();
    const int skills = hud->SkillCanvasOrder();
    EXPECT_GT(target, hud->Depth()) << "above the form's own canvas";
    hud->LightTarget(true);
    hud->LightSkillPlay(true);
    // Both canvases go to the same fixed order, whatever their own orders were.
    EXPECT_EQ(hud->TargetCanvasOrder(), GameForm::LightSortingOrder);
    EXPECT_EQ(hud->SkillCanvasOrder(), GameForm::LightSortingOrder);
    hud->LightTarget(false);
    hud->LightSkillPlay(false);
    EXPECT_EQ(hud->TargetCanvasOrder(), target);
    EXPECT_EQ(hud->SkillCanvasOrder(), skills);
}

} // namespace

namespace {

TEST(Hud, ACollectedFairyFliesItsCurveAndTheLevelWaitsForItToLand)
{
    AppHarness app(levelOptions(8));
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    // The rest only makes sense on a collecting level, so a change of level 8's target stops the
    // test here.
    ASSERT_EQ(play.game()->CurTargetType(), TargetType::Collections);
    auto* hud = app.formAs<GameForm>("GameForm");
    auto* target = GameEntry::Target();
    // Copied before the loops, because collecting may change what the target reports. The copies
    // also give the number of icons expected in the air.
    const int fairies = target->CurFairyNum();
    const int birds = target->CurBirdNum();
    ASSERT_GT(fairies + birds, 0);
    // Every collectable is taken at once, as the chain reports them; the icons then fly.
    for (int i = 0; i < fairies; ++i) {
        // Two separate effects are needed: the call counts the fairy towards the target, and the
        // event tells the HUD to start an icon from that position.
        target->CollectFairy();
        GameEntry::Event()->Fire(nullptr, BeCollectedEventArgs::Create(CollectionType::Fairy, {270, 500}));
    }
    for (int i = 0; i < birds; ++i) {
        target->CollectBird();
        GameEntry::Event()->Fire(nullptr, BeCollectedEventArgs::Create(CollectionType::Bird, {270, 500}));
    }
    app.step(2);
    // The target counts as won as soon as everything is collected, while the icons are still
    // flying. HasFinishVictoryAnimation is what holds the level back until they land.
    ASSERT_TRUE(target->CheckTargetVictory());
    EXPECT_EQ(hud->FlyingCollectables(), fairies + birds);
    // Half the flight at 60 steps a second: a flight time of 1 would give 30 steps, well before
    // any landing.
    app.step(GameForm::CollectFlyTime * 60 / 2);
    EXPECT_FALSE(hud->HasFinishVictoryAnimation()) << "an icon is still in the air";
    ASSERT_TRUE(app.stepUntil([&] { return hud->FlyingCollectables() == 0; }, 90, "every icon landed"));
    app.step();
    EXPECT_TRUE(hud->HasFinishVictoryAnimation());
    // A level with only birds passes the earlier sum check, so the fairy label is looked at only
    // when there were fairies.
    if (fairies > 0) {
        EXPECT_EQ(hud->TopTarget().FairyText(), "");
    }
}

} // namespace

namespace {

TEST(Hud, PreLevelBoostersActAfterTheBannerAndTheDashRefillsAnEmptyMeter)
{
    AppHarness app(levelOptions(6));
    PlayHarness play(app);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
    auto* items = GameEntry::Items();
    // Stocked and selected in the menu, before the level starts, since the boosters are used up in
    // its opening. Adding one guarantees stock whatever the player had.
    items->AddItemData(ItemType::EnergyDash, 1);
    items->AddItemData(ItemType::TimeBomb, 1);
    GameEntry::Skill()->SelectSkill(SkillType::EnergyDash);
    GameEntry::Skill()->SelectSkill(SkillType::TimeBomb);
    ASSERT_TRUE(play.stepUntilState(GameState::ShooterFly, 2400));
    auto* hud = app.formAs<GameForm>("GameForm");
    // Icons come and go during the opening, so the highest count is kept from every step; a single
    // reading at the end could find none left.
    int mostInFlight = 0;
    ASSERT_TRUE(app.stepUntil(
        [&] {
            mostInFlight = std::max(mostInFlight, hud->FlyingIcons());
            return hud->CheckEndPregame();
        },
        600, "the end of the opening"));
    // Two boosters are selected, yet the log line appears once: they are handled in one pass.
    EXPECT_EQ(app.countLog("Do Pre Skill."), 1);
    // Each ball of the dash is worth 3 energy here, so a count of 10 would give 30.
    const int dash = GameEntry::Energy()->EnengyDashBallCount() * 3;
    EXPECT_EQ(GameEntry::Energy()->CurEnergy(), dash) << "one dash of energy";
    EXPECT_GT(mostInFlight, 0) << "sparks and trail bombs flew";
    ASSERT_TRUE(play.stepToPlay());
    // Emptied, the dash fills the meter again, once.
    GameEntry::Energy()->InitCurGameEnergy();
    // Emptied twice in a row, the meter must still get a single refill: the energy ends at dash,
    // not at twice that.
    GameEntry::Energy()->InitCurGameEnergy();
    app.step(120);
    EXPECT_EQ(GameEntry::Energy()->CurEnergy(), dash);
}

} // namespace

namespace {

TEST(Hud, TheDangerHintPointsAtTheFirstUsableBoosterWhileThePlayerIsNew)
{
    AppHarness app(levelOptions(6));
    PlayHarness play(app);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
    // Freeze and missile open, hammer still locked; the missile in stock, the freeze not.
    GameEntry::UserData()->SetDebugAllLevelData(40);
    auto* items = GameEntry::Items();
    // Sets exact stocks by difference: no freeze, one missile.
    items->AddItemData(ItemType::Freeze, -items->GetItemNum(ItemType::Freeze));
    items->AddItemData(ItemType::Missile, 1 - items->GetItemNum(ItemType::Missile));
    ASSERT_TRUE(play.stepToPlay());
    auto* hud = app.formAs<GameForm>("GameForm");
    // The hammer comes first in the hint's order, so it has to be locked for the hint to move on
    // to the missile.
    ASSERT_EQ(hud->Skill(2).CurState(), SkillItem::SkillState::Locked);
    hud->PlayGameAnimation(GameHintState::DeathHint);
    EXPECT_TRUE(hud->Skill(1).SkillHintShown()) << "a usable one before one to buy";
    EXPECT_FALSE(hud->Skill(0).SkillHintShown());
    // Going back to Normal must take the hint away, which also gives the second half a clean
    // start.
    hud->PlayGameAnimation(GameHintState::Normal);
    EXPECT_FALSE(hud->Skill(1).SkillHintShown());
    // None in stock: the first one that can be bought, in the order hammer, missile, freeze.
    items->AddItemData(ItemType::Missile, -1);
    // Gives the missile's button time to notice that its stock is gone before the hint chooses
    // again.
    app.step(2);
    hud->PlayGameAnimation(GameHintState::DeathHint);
    // The same button as before but for another reason: neither open booster is in stock now, and
    // the missile comes before the freeze.
    EXPECT_TRUE(hud->Skill(1).SkillHintShown());
    EXPECT_FALSE(hud->Skill(0).SkillHintShown());
}

} // namespace
