#pragma once
// The records of the level editor's JSON files, with the defaults absent keys keep.
#include "platform/engine/Math.h"

#include <string>
#include <vector>

struct LevelEditorConfigData
{
    int _levelId = 0; // not used: the level id is the file number
    int railId = 0;
    bool isDifficult = false;
    int speed = 2;
    int num = 50;
    int popNum = 5;
    std::vector<int> ballColors; // editor order: red, blue, yellow, green, purple, orange
    std::vector<int> ballPRs;
    int levelType = 0;
    int levelModeArgs = 0;
    int star1Score = 0, star2Score = 0, star3Score = 0;
    int scoreTarget = 0; // not used
    std::vector<int> rule;
    std::vector<int> coverCounts, coverPRs;
    std::vector<int> cageCounts, cageLayerPRs, cagePRs;
    std::vector<int> iceCounts, iceLayerPRs, icePRs;
    std::vector<int> lightBugNum, lightBugProbability;
    std::vector<int> lavaBallNum, lavaBallProbability;
    std::vector<int> questionBallNum, questionBallProbability;
    std::vector<int> sharpBallNum, sharpBallProbability;
    std::vector<int> bubbleBallNum, bubbleBallProbability;
    std::vector<int> birdBallPos, birdBallIce;
    std::vector<int> fairyBallPos, fairyBallIce;
    std::string customLevelBalls, customShootballs;
    int shootType = 0;   // not used
    int rollInPos = 150; // not used
};

struct LEGrassData
{
    float scale = 1.0f;
    float rotation = 0.0f; // degrees about z
    platform::Vec3 Position;
};

struct LevelEditorRailData
{
    int id = 0;
    std::vector<platform::Vec3> rail1, rail2;
    std::vector<float> rail1PosUnderBridge, rail2PosUnderBridge; // (first, last) sample pairs
    std::vector<LEGrassData> grassDatas;
    std::vector<platform::Vec3> pos; // shooter seats
};
