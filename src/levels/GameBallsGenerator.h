#pragma once
// Turns a level's chain rules into the ordered list of balls its chain is built from (the first
// entry enters the rail first): colour runs, special balls and covers spread zone by zone, birds
// and fairies at fixed positions, and an optional hand-written head.
#include "levels/BallData.h"
#include "levels/BallRandomSource.h"
#include "levels/LevelConfig.h"

#include <string>
#include <string_view>
#include <vector>

// One ball of a hand-written chain head ("t" or "t-k-n": type t with cover k of n layers).
struct HeadBallToken
{
    int TypeId = 0;
    int CoverKind = 0; // 1 vine, 2 ice, 3 light bug, 4 mask
    int CoverNum = 0;
};

class GameBallsGenerator
{
public:
    // Appends the level's balls to allBalls, drawing percentage rolls and colour picks from
    // `engine` and group picks and positions from `shared`. Balls are born at bornPos.
    static void GeneratorBalls(const BallsConfigData& ballsConfigData, std::vector<BallData>& allBalls,
                               IBallRandomSource& engine, IBallRandomSource& shared, platform::Vec3 bornPos);
    // The same with the installed sources, born at the first sample of the running ball path.
    static void GeneratorBalls(const BallsConfigData& ballsConfigData, std::vector<BallData>& allBalls);
    // The sources the short form uses; none restores the built-in ones.
    static void SetRandomSources(IBallRandomSource* engine, IBallRandomSource* shared);

    // Parts of the generation, public for the tools and tests.
    static int SumCountOfArr(const std::vector<int>& arr);
    // Balls in the chain before the head is taken off: coloured, special, birds and fairies.
    static int ChainLength(const BallsConfigData& config);
    // Balls generated after the hand-written head.
    static int GeneratedLength(const BallsConfigData& config);
    static std::vector<int> CalcLinkBallGroups(const std::vector<int>& counts, const std::vector<int>& prs,
                                               float totalProbability);
    static std::vector<int> GeneratorPosListOfLevelConfig(int levelTotalBallCount,
                                                          const std::vector<int>& countSet,
                                                          const std::vector<int>& linkProbabilitySet,
                                                          IBallRandomSource& shared);
    // The head's balls in order. Tokens that give no ball (not integers, an unknown ball type,
    // covers that are not integers) are skipped and, when `skipped` is given, listed there.
    static std::vector<HeadBallToken> ParseCustomLevelBalls(std::string_view text,
                                                            std::vector<std::string>* skipped = nullptr);
    // The integers of a "|"-separated list; other parts are skipped.
    static std::vector<int> ParseIntList(std::string_view text, std::vector<std::string>* skipped = nullptr);
    static bool TryParseInt(std::string_view text, int& value);
    static bool IsKnownBallType(int typeId) { return typeId >= 1 && typeId <= 13; }

    static BallData generalBallData(int type, bool isTrailBall, float speed, platform::Vec3 bornPos);
};
