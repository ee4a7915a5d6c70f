// The game flow through the whole application: the load sequence, the bullet pipeline, the victory
// award sequence, defeat, revive and retry, and the survive mode's clock.
#include "support/PlayHarness.h"

#include "levels/LevelComponent.h"
#include "levels/LevelConfig.h"
#include "meta/ItemsComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/UIFormLogic.h"
#include "play/Ball.h"
#include "play/BallController.h"
#include "play/IGameFormView.h"
#include "play/ScoreComponent.h"
#include "play/Shooter.h"
#include "play/SurvivalGame.h"
#include "play/TargetComponent.h"
#include "screens/GameVictoryForm.h"
#include "screens/IMenuProcedure.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

AppHarnessOptions levelOptions(int level)
{
    AppHarnessOptions o;
    o.startLevel = level;
    return o;
}

// Successive states of the game with the frames each lasted.
std::vector<std::pair<GameState, int>> recordStates(PlayHarness& play, GameState until, int maxFrames)
{
    std::vector<std::pair<GameState, int>> runs;
    for (int i = 0; i < maxFrames; ++i) {
        play.app().step();
        if (play.game() == nullptr)
            continue;
        const GameState s = play.state();
        if (runs.empty() || runs.back().first != s)
            runs.emplace_back(s, 1);
        else
            ++runs.back().second;
        if (s == until)
            break;
    }
    return runs;
}

} // namespace

TEST(GameFlowParse, CustomShootballsKeepTheIntegersInOrder)
{
    const std::pair<const char*, std::deque<int>> cases[] = {
        {"3|x|5", {3, 5}}, {"1|3", {1, 3}},     {"", {}},    {"6", {6}},
        {"2||4", {2, 4}},  {" 2 | 4 ", {2, 4}}, {"x|y", {}}, {"4|5a|6", {4, 6}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SurvivalGame::ParsePrepareBullets(text), expected) << "'" << text << "'";
}

TEST(GameFlow, LoadSequenceRunsOneStatePerFrame)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
    const auto runs = recordStates(play, GameState::Play, 2400);
    std::vector<GameState> order;
    for (const auto& r : runs)
        order.push_back(r.first);
    const std::vector<GameState> expected = {
        GameState::InitGame,   GameState::ReleaseData, GameState::LoadLevel,
        GameState::LoadBalls,  GameState::LoadTrail,   GameState::Focus,
        GameState::ShooterFly, GameState::PreGame,     GameState::Play};
    ASSERT_EQ(order, expected);
    // A state whose work is done at once lasts exactly its one frame.
    EXPECT_EQ(runs[0].second, 1) << "InitGame";
    EXPECT_EQ(runs[1].second, 1) << "ReleaseData (the menu prepared the balls)";
    // The rail cannot finish before the loading screen has closed.
    SurvivalGame* game = play.game();
    // ShooterFly waited for two ready bullets: the shooter holds both on its first frame of play.
    ASSERT_NE(play.shooter(), nullptr);
    EXPECT_NE(play.shooter()->CurBullet(), nullptr);
    EXPECT_NE(play.shooter()->NextBullet(), nullptr);
    EXPECT_TRUE(game->HasCloseLoadingFlag());
    EXPECT_EQ(game->CurTargetType(), TargetType::ClearAll);
    EXPECT_EQ(game->ResurrectionTimes(), 1);
    EXPECT_GT(game->HasShowBallsCount, game->PopNum());
    EXPECT_EQ(Ball::SupplyEndIndex, Ball::BallRadiusIndex * game->PopNum());
}

TEST(GameFlow, ScriptedBulletsComeFirstWhateverTheirDrawnColour)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    // Before the menu starts the level, give it scripted bullets with a part that is no number.
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
    auto* config = const_cast<LevelConfig*>(GameEntry::Level()->LoadLevelData(1));
    ASSERT_NE(config, nullptr);
    config->generalBalls.customShootballs = "3|x|5";
    ASSERT_TRUE(play.stepToPlay());
    Shooter* shooter = play.shooter();
    EXPECT_EQ(shooter->GetCurBulletType(), 3);
    EXPECT_EQ(shooter->GetNextBulletType(), 5);
    EXPECT_TRUE(play.game()->PrepareBullets().empty());
    // The pipeline keeps five balls made ahead: each bullet handed out orders the next.
    app.step(2);
    EXPECT_EQ(play.game()->ReadyBulletCount(), SurvivalGame::InitBulletCount);
}

TEST(GameFlow, VictoryTrailAwardsEveryTwentiethSecondThenOpensTheScreen)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    SurvivalGame* game = play.game();
    // The chain reports its goal met; a later request in the same frame does not replace it, and
    // a second report does nothing.
    game->GameVictory();
    game->SetState(GameState::Defeat);
    game->GameVictory();
    EXPECT_EQ(game->NextGameState(), GameState::PreVictory);
    ASSERT_TRUE(play.stepUntilState(GameState::Victory, 10));
    game->GameVictory();
    app.step();
    EXPECT_EQ(game->NextGameState(), GameState::Victory);
    // The award sequence waits for the screen's victory hint.
    ASSERT_TRUE(
        app.stepUntil([&] { return game->GameForm() != nullptr && game->GameForm()->HasShowedVictoryHint(); },
                      300, "the victory hint"));
    const int steps = game->VictoryAwardStepsLeft();
    ASSERT_GT(steps, 0);
    EXPECT_EQ(steps, (Ball::EndIndex - 1 - game->Controller()->HeadBallIndex) / Ball::BallRadiusIndex + 1);
    const int trail = GameEntry::Score()->GetScore(ScoreType::VictoryTrail);
    const int before = GameEntry::Score()->CurGameScore();
    // Driven by hand in 0.05 s steps between frames: one award per step, the first at once.
    for (int i = 1; i <= steps; ++i) {
        game->Update(0.05f, 0.05f);
        EXPECT_EQ(game->VictoryAwardStepsLeft(), steps - i);
        EXPECT_EQ(GameEntry::Score()->CurGameScore(), before + i * trail);
    }
    // The screen opens 0.8 s after the last award.
    for (int i = 1; i < 16; ++i) {
        game->Update(0.05f, 0.05f);
        ASSERT_FALSE(game->HasShowVictoryForm()) << "after " << i * 0.05f << " s";
    }
    game->Update(0.05f, 0.05f);
    EXPECT_TRUE(game->HasShowVictoryForm());
    ASSERT_TRUE(app.stepUntil([&] { return play.formOpen("GameVictoryForm"); }, 30, "the victory screen"));
    EXPECT_TRUE(GameEntry::Level()->IsOpenCurLevel);
    // Once its stars are in, the screen's button leaves the game for the menu.
    auto* victory = app.formAs<GameVictoryForm>("GameVictoryForm");
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(victory->CurStars(), GameEntry::Score()->GetStar());
    ASSERT_TRUE(app.stepUntil([&] { return victory->ButtonsShown(); }, 300, "the victory buttons"));
    EXPECT_EQ(victory->ShownStars(), victory->CurStars());
    ASSERT_TRUE(app.clickButton("GameVictoryForm", "Content/Buttons/HomeButton"));
    EXPECT_TRUE(app.stepUntilProcedure("ProcedureMenu", 120));
}

TEST(GameFlow, DefeatReviveGiveUpAndRetry)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    SurvivalGame* game = play.game();
    // Nobody shoots: the chain reaches the hole.
    ASSERT_TRUE(play.stepUntilState(GameState::Defeat, 6000));
    // A lost level is not won.
    game->GameVictory();
    EXPECT_EQ(game->NextGameState(), GameState::Defeat);
    // The revive is paid for.
    GameEntry::Items()->AddItemData(ItemType::GoldCoins, 900);
    ASSERT_TRUE(play.pressWhenOpen("GameResurrectionForm", "Content/Buttons/ReviveButton"));
    ASSERT_TRUE(play.stepUntilState(GameState::Resurrection, 10));
    EXPECT_EQ(game->ResurrectionTimes(), 2);
    // The chain is pushed back to half the path, then play goes on.
    ASSERT_TRUE(play.stepUntilState(GameState::Play, 1200));
    EXPECT_LE(game->Controller()->HeadBallIndex, Ball::HalfPath);
    EXPECT_EQ(game->Controller()->NextTailBallState(), TailBallState::Forward);
    // Lost again: give up, the balls run into the hole, then the defeat screen.
    ASSERT_TRUE(play.stepUntilState(GameState::Defeat, 6000));
    ASSERT_TRUE(play.pressWhenOpen("GameResurrectionForm", "Content/Buttons/GiveUpButton"));
    EXPECT_TRUE(game->ConfirmedDefeat());
    ASSERT_TRUE(app.stepUntil([&] { return play.formOpen("GameDefeatForm"); }, 1800, "the defeat screen"));
    EXPECT_EQ(game->CurBallCount(), 0);
    EXPECT_TRUE(game->HasShowDefeatForm());
    // Retry: the level loads again behind the loading screen and starts afresh.
    ASSERT_TRUE(play.pressWhenOpen("GameDefeatForm", "Content/Buttons/RetryButton"));
    ASSERT_TRUE(play.stepUntilState(GameState::Retry, 10));
    EXPECT_FALSE(game->HasCloseLoadingFlag());
    ASSERT_TRUE(play.stepToPlay());
    EXPECT_EQ(game->ResurrectionTimes(), 1);
    EXPECT_LT(game->GameTime(), 1.0f);
    EXPECT_FALSE(play.formOpen("GameDefeatForm"));
    EXPECT_TRUE(play.formOpen("GameForm"));
}

TEST(GameFlow, SurviveLevelCountsDownAndKeepsTheChainFed)
{
    AppHarness app(levelOptions(20));
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    SurvivalGame* game = play.game();
    ASSERT_EQ(game->CurTargetType(), TargetType::TimeOut);
    const int total = GameEntry::Target()->LastTime();
    ASSERT_GT(total, 20);
    app.step(20 * 60);
    ASSERT_EQ(game->CurGameState(), GameState::Play);
    // One second off the clock per second of play.
    EXPECT_NEAR(GameEntry::Target()->LastTime(), total - 20, 1);
    EXPECT_NEAR(game->GameTime(), 20.0f, 0.1f);
    // The chain never runs dry.
    EXPECT_GT(game->NeedShowBallsCount() + game->CurBallCount(), 0);
    EXPECT_GT(game->NeedShowBallsCount(), 0);
}

TEST(GameFlow, AChainShorterThanItsPopNumberStillEndsTheRollIn)
{
    // Level 3 is not the one the menu prepares for a new player, so its chain is made from the
    // changed configuration: four balls where six are pushed in at the start.
    AppHarness app(levelOptions(3));
    PlayHarness play(app);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMenu", 1200));
    auto* config = const_cast<LevelConfig*>(GameEntry::Level()->LoadLevelData(3));
    ASSERT_NE(config, nullptr);
    config->generalBalls.customLevelBalls = "1|1|2|2";
    config->generalBalls.TotalNum = 0;
    config->generalBalls.PopNum = 6;
    ASSERT_TRUE(play.stepUntilState(GameState::PreGame, 2400));
    ASSERT_TRUE(play.stepUntilState(GameState::Play, 1200));
    EXPECT_LE(play.game()->HasShowBallsCount, 6);
    EXPECT_EQ(play.game()->NeedShowBallsCount(), 0);
}

TEST(GameFlow, ALevelWithoutConfigurationGoesBackToTheMenu)
{
    // The start screens refuse such a level; a game asked for it all the same goes back at once.
    AppHarness app;
    PlayHarness play(app);
    ASSERT_TRUE(app.bootToMenu());
    GameEntry::Level()->CurLevelId = 99999;
    auto* menu = dynamic_cast<IMenuProcedure*>(GameEntry::Procedure()->CurrentProcedure());
    ASSERT_NE(menu, nullptr);
    menu->StartGame();
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMain", 1200));
    EXPECT_TRUE(app.stepUntilProcedure("ProcedureMenu", 60));
    EXPECT_TRUE(app.logContains("level 99999 has no configuration"));
}

TEST(GameFlow, ABallPushedOffTheRailStartComesBackFirst)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    SurvivalGame* game = play.game();
    ASSERT_GT(game->NeedShowBallsCount(), 0);
    // As the chain reports a tail pushed back off the start: yellow, a colour level 1 never has.
    BallData pushed(0, 5);
    pushed.IsTrailBall = true;
    pushed.IsNormal = true;
    const int queued = game->NeedShowBallsCount();
    game->BackMoveBall(pushed);
    // Until it exists again no other ball may enter.
    EXPECT_EQ(game->GetMoveBall(), nullptr);
    EXPECT_EQ(game->NeedShowBallsCount(), queued);
    Ball* back = nullptr;
    ASSERT_TRUE(app.stepUntil(
        [&] {
            for (Ball* b : play.controller()->AllBalls().Balls())
                if (b->TypeId() == 5)
                    back = b;
            return back != nullptr;
        },
        600, "the pushed-off ball to come back"));
    EXPECT_TRUE(back->IsTail);
    EXPECT_EQ(game->NeedShowBallsCount(), queued);
}

TEST(GameFlow, AScoreThatPassesTwoThresholdsLightsBothStars)
{
    AppHarness app(levelOptions(1));
    PlayHarness play(app);
    ASSERT_TRUE(play.stepToPlay());
    auto* form = app.form("GameForm");
    ASSERT_NE(form, nullptr);
    ScoreComponent* score = GameEntry::Score();
    ASSERT_GT(score->MidScore(), 0);
    score->SetCurGameScore(score->MidScore());
    app.step(2);
    ASSERT_EQ(score->GetStar(), 2);
    for (int star = 1; star <= 3; ++star) {
        platform::GameObject* light =
            form->gameObject().find("Top/StarBar/Star" + std::to_string(star) + "/Light");
        ASSERT_NE(light, nullptr) << star;
        EXPECT_EQ(light->activeSelf(), star <= 2) << "star " << star;
    }
}
