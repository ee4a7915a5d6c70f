#pragma once
// A level as the game plays it: mode, rail, and how its chain is generated.
#include <string>
#include <vector>

struct BallsConfigData
{
    int Star1Score = 0; // 0 lets the score rules compute the thresholds
    int Star2Score = 0;
    int Star3Score = 0;
    int BallSpeed = 2;                // path indices per fixed step
    int PopNum = 5;                   // balls pushed onto the rail at the start
    int TotalNum = 50;                // coloured balls generated at random
    std::vector<int> Rule;            // slow, pause, back switches
    std::vector<int> BallTypes;       // entry i is 1 when ball type i + 1 may appear
    std::vector<int> BallProbability; // percent chances that a colour run goes on
    std::vector<int> IceBallNum, IceProbability, IceLayerProbality;
    std::vector<int> TengBallNum, TengProbality, TengLayerProbality;
    std::vector<int> MaskBallNum, MaskProbability;
    std::vector<int> LightBugNum, LightBugProbability;
    std::vector<int> LavaBallNum, LavaBallProbability;
    std::vector<int> QuestionBallNum, QuestionBallProbability;
    std::vector<int> SharpBallNum, SharpBallProbability;
    std::vector<int> BubbleBallNum, BubbleBallProbability;
    std::vector<int> BirdBallPos, BirdBallIce;
    std::vector<int> FairyBallPos, FairyBallIce;
    std::string customLevelBalls; // hand-written chain head, "|"-separated tokens
    std::string customShootballs; // type ids of the first bullets, "|"-separated
};

struct LevelConfig
{
    int Id = 0;
    int RailId = 0;
    int LevelMode = 0;     // TargetType: 0 clear all, 1 collections, 2 time out
    int LevelModeArgs = 0; // seconds given to the time and collection targets
    bool IsDifficult = false;
    BallsConfigData generalBalls;
};
