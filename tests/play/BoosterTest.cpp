// Boosters through the whole game: what each one spends, the refusals, and the hammer and missile
// picked by a tap on the board, as a player does it.
#include "meta/MetaTestSupport.h"
#include "support/PlayHarness.h"
#include "support/TempFolder.h"

#include "meta/ItemsComponent.h"
#include "platform/ui/UISystem.h"
#include "play/Ball.h"
#include "play/BallController.h"
#include "play/EnergyComponent.h"
#include "play/Shooter.h"
#include "play/SkillComponent.h"
#include "play/SurvivalGame.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/InputComponent.h"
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

int held(ItemType item)
{
    return GameEntry::Items()->GetItemNum(item);
}

// Steps until the game is in play with the chain no longer supplying, so a booster may start.
bool stepToBoosterReady(PlayHarness& play)
{
    if (!play.stepToPlay())
        return false;
    return play.app().stepUntil([&] { return play.game()->CanShowSkillPop(); }, 1200, "a booster may start");
}

// A chain ball on screen whose colour the missile can pick (normal, unmasked).
Ball* pickableBall(PlayHarness& play)
{
    for (int i = 0; i < 20; ++i) {
        Ball* b = play.visibleChainBall(i);
        if (b == nullptr)
            return nullptr;
        if (b->IsNormal() && b->MaskNum() == 0 && b->TypeId() >= 1 && b->TypeId() <= 6)
            return b;
    }
    return nullptr;
}

// A ball the player can tap while a booster's pop-up shows: on screen and under no interface.
Ball* tappableBall(PlayHarness& play, bool pickable)
{
    for (int i = 0; i < 40; ++i) {
        Ball* b = play.visibleChainBall(i);
        if (b == nullptr)
            return nullptr;
        if (pickable && !(b->IsNormal() && b->MaskNum() == 0 && b->TypeId() >= 1 && b->TypeId() <= 6))
            continue;
        const platform::Vec3 s = play.app().worldToScreen(b->Position());
        if (!platform::UISystem::get().IsPointerOverUI({s.x, s.y}))
            return b;
    }
    return nullptr;
}

} // namespace

TEST(Boosters, PreLevelBoostersAreSpentAtLoadUnlessTheirFreeTimeRuns)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
    ItemsComponent* items = GameEntry::Items();
    items->AddItemData(ItemType::TimeBomb, 2);
    items->AddItemData(ItemType::LandMine, 1);
    items->AddItemData(ItemType::LimitEnergyDask, 3600); // an hour of free energy dashes
    SkillComponent* skills = GameEntry::Skill();
    skills->SelectSkill(SkillType::TimeBomb);
    skills->SelectSkill(SkillType::TimeBomb); // chosen once
    skills->SelectSkill(SkillType::EnergyDash);
    skills->SelectSkill(SkillType::LandMine);
    ASSERT_TRUE(play.stepUntilState(GameState::LoadBalls, 1200));
    EXPECT_EQ(held(ItemType::TimeBomb), 1);
    EXPECT_EQ(held(ItemType::LandMine), 0);
    EXPECT_TRUE(items->IsInTimeLimit(ItemType::EnergyDash));
    EXPECT_EQ(play.game()->PreGameSkill(),
              (std::vector<SkillType>{SkillType::TimeBomb, SkillType::EnergyDash, SkillType::LandMine}));
    EXPECT_TRUE(skills->GetPregameSkill().empty());
    ASSERT_TRUE(play.stepToPlay());
    // The time bomb built trail bombs into the chain.
    bool bomb = false;
    for (int t : play.chainTypes())
        bomb = bomb || t == 12;
    EXPECT_TRUE(bomb);

    // A retry starts without them: the selection was cleared when the level first loaded.
    play.game()->Retry();
    ASSERT_TRUE(play.stepUntilState(GameState::LoadBalls, 600));
    EXPECT_TRUE(play.game()->PreGameSkill().empty());
    EXPECT_EQ(held(ItemType::TimeBomb), 1);
}

TEST(Boosters, TheLandMineFiresOnceWhenTheChainReachesIt)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
    GameEntry::Items()->AddItemData(ItemType::LandMine, 1);
    GameEntry::Skill()->SelectSkill(SkillType::LandMine);
    ASSERT_TRUE(play.stepToPlay());
    SurvivalGame* game = play.game();
    ASSERT_EQ(game->PreGameSkill(), (std::vector<SkillType>{SkillType::LandMine}));
    // Let the chain run on its own until the head reaches the mine.
    ASSERT_TRUE(app.stepUntil([&] { return game->PreGameSkill().empty(); }, 60 * 120, "the mine to fire"));
    BallController* chain = play.controller();
    ASSERT_NE(chain, nullptr);
    EXPECT_GE(chain->CurHeadBall != nullptr ? chain->CurHeadBall->CurPosIndex : Ball::SkillEndBombIndex,
              Ball::SkillEndBombIndex - Ball::BallRadiusIndex - 20);
    // Firing a second time would need the booster again: EnterMineSkill does nothing now.
    const int before = chain->CurBallCount();
    game->EnterMineSkill(chain->GetBallPosByIndex(0));
    app.step(3);
    EXPECT_LE(chain->CurBallCount(), before);
    EXPECT_TRUE(game->PreGameSkill().empty());
}

TEST(Boosters, CancelSpendsNothingEndSkillSpendsOneAndThePopUpIsRefusedWhileBusy)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
    GameEntry::Items()->AddItemData(ItemType::Freeze, 2);
    ASSERT_TRUE(stepToBoosterReady(play));
    SurvivalGame* game = play.game();
    InputComponent* input = GameEntry::Input();

    // Cancel in PreSkill: nothing spent, back to play.
    ASSERT_TRUE(game->PreSkill(SkillType::Freeze));
    EXPECT_FALSE(game->PreSkill(SkillType::Hammer)); // one booster at a time
    ASSERT_TRUE(play.stepUntilState(GameState::PreSkill, 5));
    EXPECT_TRUE(game->CancelSkill());
    ASSERT_TRUE(play.stepUntilState(GameState::Play, 5));
    EXPECT_EQ(held(ItemType::Freeze), 2);
    EXPECT_EQ(game->CurInGameSkill(), SkillType::None);

    // Confirmed: the freeze starts, ends its booster state at once and spends one.
    ASSERT_TRUE(game->PreSkill(SkillType::Freeze));
    app.step(1);
    game->DoInSkill();
    ASSERT_TRUE(play.stepUntilState(GameState::InSkill, 5));
    ASSERT_TRUE(play.stepUntilState(GameState::Play, 5));
    EXPECT_EQ(held(ItemType::Freeze), 1);
    EXPECT_TRUE(game->IsInFreezeSkill());
    EXPECT_FALSE(input->SkillEnabled());
    // While frozen no booster pop-up opens.
    EXPECT_FALSE(game->CanShowSkillPop());
    EXPECT_FALSE(game->PreSkill(SkillType::Freeze));
    app.step(60 * 10 + 5);
    EXPECT_FALSE(game->IsInFreezeSkill());

    // A hammer cancelled before its 0.1 s has passed never switches skill input on.
    GameEntry::Items()->AddItemData(ItemType::Hammer, 1);
    ASSERT_TRUE(app.stepUntil([&] { return game->CanShowSkillPop(); }, 1200, "a booster may start"));
    ASSERT_TRUE(game->PreSkill(SkillType::Hammer));
    ASSERT_TRUE(play.stepUntilState(GameState::PreSkill, 5));
    ASSERT_TRUE(game->CancelSkill());
    app.step(20);
    EXPECT_FALSE(input->SkillEnabled());
    EXPECT_EQ(held(ItemType::Hammer), 1);
}

TEST(Boosters, APopUpIsRefusedWhileTheChainIsSupplying)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    SurvivalGame* game = play.game();
    ASSERT_TRUE(app.stepUntil([&] { return game->CurTailBallState() == TailBallState::Supply; }, 600,
                              "the chain supplying"));
    EXPECT_FALSE(game->CanShowSkillPop());
    EXPECT_FALSE(game->PreSkill(SkillType::Freeze));
    EXPECT_EQ(game->NextGameState(), GameState::Play);
}

TEST(Boosters, TheHammerStrikesWhereThePlayerTapsAndSpendsOne)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
    GameEntry::Items()->AddItemData(ItemType::Hammer, 1);
    ASSERT_TRUE(stepToBoosterReady(play));
    SurvivalGame* game = play.game();
    ASSERT_TRUE(game->PreSkill(SkillType::Hammer));
    ASSERT_TRUE(play.stepUntilState(GameState::PreSkill, 5));
    // No confirm button: the hammer waits in PreSkill for the tap.
    game->DoInSkill();
    app.step(10);
    EXPECT_EQ(play.state(), GameState::PreSkill);
    EXPECT_TRUE(GameEntry::Input()->SkillEnabled());
    Ball* target = play.visibleChainBall(0);
    ASSERT_NE(target, nullptr);
    const int id = target->BallId();
    app.watchEvent(StartDoSkillEventArgs::EventId);
    play.tapWorld(target->Position());
    ASSERT_TRUE(play.stepUntilState(GameState::InSkill, 10));
    EXPECT_FALSE(game->CanCancelSkill()); // the strike is on its way
    // A click that still reaches the game once the spot is chosen strikes nothing more.
    game->onSkillClick(app.worldToScreen(target->Position()));
    app.step(2);
    EXPECT_EQ(app.eventCount(StartDoSkillEventArgs::EventId), 1);
    ASSERT_TRUE(play.stepUntilState(GameState::Play, 120));
    EXPECT_EQ(held(ItemType::Hammer), 0);
    app.step(10);
    bool stillThere = false;
    for (Ball* b : play.controller()->AllBalls().Balls())
        stillThere = stillThere || b->BallId() == id;
    EXPECT_FALSE(stillThere);
}

TEST(Boosters, TheMissileTakesTheColourOfTheTappedBallAndIgnoresTapsBeside)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
    GameEntry::Items()->AddItemData(ItemType::Missile, 1);
    ASSERT_TRUE(stepToBoosterReady(play));
    SurvivalGame* game = play.game();
    ASSERT_TRUE(game->PreSkill(SkillType::Missile));
    ASSERT_TRUE(play.stepUntilState(GameState::InSkill, 5));
    app.step(10); // skill input comes on after 0.1 s
    ASSERT_TRUE(GameEntry::Input()->SkillEnabled());
    // A tap on empty board does nothing; the booster waits.
    play.tapWorld({0, -9, 0});
    app.step(3);
    EXPECT_TRUE(game->IsWaitingSkillTarget());
    Ball* target = pickableBall(play);
    ASSERT_NE(target, nullptr);
    const int colour = target->TypeId();
    const int before = play.controller()->GetBallClearCount(colour);
    std::vector<int> struck;
    for (Ball* b : play.controller()->AllBalls().Balls())
        if (b->TypeId() == colour && b->MaskNum() == 0)
            struck.push_back(b->BallId());
    play.tapWorld(target->Position());
    app.step(3);
    EXPECT_FALSE(game->IsWaitingSkillTarget());
    EXPECT_FALSE(GameEntry::Input()->SkillEnabled());
    ASSERT_TRUE(play.stepUntilState(GameState::Play, 600));
    EXPECT_EQ(held(ItemType::Missile), 0);
    app.step(30);
    for (Ball* b : play.controller()->AllBalls().Balls())
        EXPECT_EQ(std::count(struck.begin(), struck.end(), b->BallId()), 0)
            << "every ball of the colour was struck";
    EXPECT_GT(play.controller()->GetBallClearCount(colour), before);
}

TEST(Boosters, EnergyFillsThreePerClearedBallUpToAFullMeterAndTheShotEmptiesIt)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    EnergyComponent* energy = GameEntry::Energy();
    energy->InitCurGameEnergy();
    for (int i = 0; i < 39; ++i)
        energy->AddEnergy({0, 0});
    EXPECT_EQ(energy->CurEnergy(), 117);
    SurvivalGame* game = play.game();
    game->EnergyShoot(); // not full: refused
    EXPECT_FALSE(play.shooter()->InEnergySkill());
    energy->AddEnergy({0, 0});
    energy->AddEnergy({0, 0});
    EXPECT_EQ(energy->CurEnergy(), 120);
    EXPECT_FLOAT_EQ(energy->EnergyValue(), 1.0f);
    game->EnergyShoot();
    EXPECT_TRUE(play.shooter()->InEnergySkill());
    ASSERT_TRUE(play.stepUntilCanShoot());
    ASSERT_TRUE(play.shootAt(play.visibleChainBall(0)->Position()));
    EXPECT_EQ(energy->CurEnergy(), 0);
    // A cleared chain ball adds three.
    const int start = energy->CurEnergy();
    for (int shots = 0; shots < 20 && energy->CurEnergy() == start; ++shots) {
        ASSERT_TRUE(play.stepUntilCanShoot(600));
        Ball* b = play.visibleChainBall(0);
        ASSERT_NE(b, nullptr);
        play.shootAt(b->Position());
        app.step(30);
    }
    EXPECT_GT(energy->CurEnergy(), start);
    EXPECT_EQ(energy->CurEnergy() % 3, 0);
}

TEST(Boosters, SpendingHoldsThroughADoubleEndARestartAndAClockMovedBack)
{
    ManualClock clock(TimeUtility::MakeLocal(2024, 3, 5, 12, 0, 0));
    TempFolder save;
    AppHarnessOptions o = levelOptions(1);
    o.saveDir = save.path().string();
    {
        AppHarness app(o);
        PlayHarness play(app);
        ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
        ItemsComponent* items = GameEntry::Items();
        items->AddItemData(ItemType::TimeBomb, 2);
        items->AddItemData(ItemType::Freeze, 2);
        items->AddItemData(ItemType::LimitLandMine, 3600);
        GameEntry::Skill()->SelectSkill(SkillType::TimeBomb);
        ASSERT_TRUE(stepToBoosterReady(play));
        EXPECT_EQ(held(ItemType::TimeBomb), 1);
        // A freeze whose end is called twice spends one.
        SurvivalGame* game = play.game();
        ASSERT_TRUE(game->PreSkill(SkillType::Freeze));
        app.step(1);
        game->DoInSkill();
        ASSERT_TRUE(play.stepUntilState(GameState::InSkill, 5));
        game->EndSkill();
        game->EndSkill();
        app.step(3);
        EXPECT_EQ(held(ItemType::Freeze), 1);
        // The game is left in the middle of the level: a restart follows.
    }
    // Two days back: the free land mines end (a clock turned back) and the restart spends nothing again.
    clock.advanceMinutes(-2 * 24 * 60);
    AppHarness app(o);
    PlayHarness play(app);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
    EXPECT_EQ(held(ItemType::TimeBomb), 1);
    EXPECT_EQ(held(ItemType::Freeze), 1);
    EXPECT_TRUE(GameEntry::Skill()->GetPregameSkill().empty());
    EXPECT_FALSE(GameEntry::Items()->IsInTimeLimit(ItemType::LandMine));
    GameEntry::Items()->AddItemData(ItemType::LandMine, 1);
    GameEntry::Skill()->SelectSkill(SkillType::LandMine);
    ASSERT_TRUE(play.stepUntilState(GameState::LoadBalls, 1200));
    EXPECT_EQ(held(ItemType::LandMine), 0); // no free time left: the held one is spent
    EXPECT_EQ(held(ItemType::TimeBomb), 1);
}

TEST(Boosters, TheBoostersFlagChoosesOnlyThoseHeldForTheLevelStart)
{
    TempFolder save;
    AppHarnessOptions o;
    o.saveDir = save.path().string();
    {
        AppHarness app(o);
        ASSERT_TRUE(app.bootToMenu());
        GameEntry::Items()->AddItemData(ItemType::TimeBomb, 1);
    }
    o.startLevel = 1;
    o.boosters = {SkillType::TimeBomb, SkillType::LandMine};
    AppHarness app(o);
    PlayHarness play(app);
    ASSERT_TRUE(play.stepUntilState(GameState::LoadBalls, 1200));
    EXPECT_EQ(play.game()->PreGameSkill(), (std::vector<SkillType>{SkillType::TimeBomb}));
    EXPECT_EQ(held(ItemType::TimeBomb), 0);
    EXPECT_TRUE(app.logContains("none of booster 2 held"));
}

TEST(Boosters, APlayerUsesThemFromTheInGameScreensButtons)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
    for (ItemType item : {ItemType::Freeze, ItemType::Missile, ItemType::Hammer})
        GameEntry::Items()->AddItemData(item, 1);
    GameEntry::UserData()->SetCurPassedMaxId(50); // the three boosters are unlocked
    ASSERT_TRUE(stepToBoosterReady(play));
    SurvivalGame* game = play.game();
    app.step(30); // the bars have slid in

    // Missile: the item, then a tap on a ball.
    ASSERT_TRUE(app.clickButton("GameForm", "Bottom/Skills/Missile"));
    ASSERT_TRUE(play.stepUntilState(GameState::InSkill, 10));
    app.step(10);
    Ball* target = tappableBall(play, true);
    ASSERT_NE(target, nullptr);
    play.tapWorld(target->Position());
    ASSERT_TRUE(play.stepUntilState(GameState::Play, 600));
    EXPECT_EQ(held(ItemType::Missile), 0);

    // Hammer: the item, then a tap on the board.
    ASSERT_TRUE(app.stepUntil([&] { return game->CanShowSkillPop(); }, 1200, "a booster may start"));
    ASSERT_TRUE(app.clickButton("GameForm", "Bottom/Skills/Hammer"));
    ASSERT_TRUE(play.stepUntilState(GameState::PreSkill, 10));
    app.step(10);
    target = tappableBall(play, false);
    ASSERT_NE(target, nullptr);
    play.tapWorld(target->Position());
    ASSERT_TRUE(play.stepUntilState(GameState::Play, 120));
    EXPECT_EQ(held(ItemType::Hammer), 0);

    // Freeze: the item, then the pop-up's use button. A tap in the frame the chain starts taking in
    // balls is refused, as it should be: the player taps again.
    bool popped = false;
    for (int attempt = 0; attempt < 5 && !popped; ++attempt) {
        ASSERT_TRUE(app.stepUntil([&] { return game->CanShowSkillPop(); }, 1200, "a booster may start"));
        ASSERT_TRUE(app.clickButton("GameForm", "Bottom/Skills/Freeze"));
        for (int frame = 0; frame < 10 && !popped; ++frame, app.step())
            popped = game->CurGameState() == GameState::PreSkill;
    }
    ASSERT_TRUE(popped);
    app.step(20);
    ASSERT_TRUE(app.clickButton("GameForm", "SkillPop/UseButton"));
    ASSERT_TRUE(app.stepUntil([&] { return game->IsInFreezeSkill(); }, 20, "the freeze"));
    EXPECT_EQ(held(ItemType::Freeze), 0);
}
