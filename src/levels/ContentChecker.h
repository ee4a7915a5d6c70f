#pragma once
// Checks the shipped rails and levels through the game's own loaders: files that are refused, rails
// too short or running into themselves away from a bridge, seats on the rail, levels that cannot be
// played or won as written.
#include "levels/LevelCatalog.h"

#include <string>
#include <vector>

struct ContentRules
{
    float BoardHalfWidth = 5.1f; // the board at the smallest camera size, less a ball's radius
    float BoardHalfHeight = 9.4f;
    float OverlapDistance = 0.96f; // centres closer than a ball's width touch
    float OverlapArcGap = 2.0f;    // ...when they are this far apart along the rail
    float SeatClearance = 1.5f;    // shooter seat to the nearest rail point
    float HoleSeatDistance = 3.5f; // the hole to every seat
    float GrassClearance = 0.55f;  // grass to the nearest rail point
    int MinSeats = 1;
    int MaxSeats = 3;
    bool SafeArea = true; // rails, holes, seats and grass clear of the in-game screen's bars
};

struct ContentReport
{
    std::vector<ContentProblem> Issues;
    int LevelsChecked = 0;
    int RailsChecked = 0;
    bool Passed() const { return Issues.empty(); }
};

class ContentChecker
{
public:
    // Every level{N}.json and rail{N}.json of an InGameConfig folder; a count of 0 takes the files
    // present from 1 upward.
    static ContentReport CheckFolder(const std::string& folder, int maxLevel = 0, int maxRail = 0,
                                     const ContentRules& rules = {});
    static std::vector<ContentProblem> CheckRail(const RailConfig& rail, const std::string& source,
                                                 const ContentRules& rules = {});
    static std::vector<ContentProblem> CheckLevel(const LevelConfig& level, const std::string& source);
    // The board as the board camera frames it on the narrowest, the reference and the widest
    // screen the game supports: each piece a bar or a side of the screen covers, by kind and place.
    static std::vector<ContentProblem> CheckSafeArea(const RailConfig& rail, const std::string& source);
    struct Screen
    {
        int Width = 0;
        int Height = 0;
    };
    static const std::vector<Screen>& SafeAreaScreens();
    // The data tables, dictionaries and the action map under <assetsDir>/GameMain, read by the
    // game's own loaders: each file they would refuse is one problem, with the loader's reason.
    // Also the guides (below) and the texts of the in-level screens in every language
    // (FormTextCheck).
    static std::vector<ContentProblem> CheckDataFiles(const std::string& assetsDir);
    // Every first-time guide of the "FirstGuide" table against its level: a level that is missing,
    // named twice, or lacks the element its guide explains.
    static std::vector<ContentProblem> CheckGuides(const std::string& assetsDir);
    // Bridge pairs that run backwards or past the rail's samples.
    static std::vector<ContentProblem> CheckBridgeRanges(const std::vector<float>& bridges, int sampleCount,
                                                         const std::string& source);

    // Geometry shared with the rail generator.
    static std::vector<float> ArcLengths(const std::vector<PathPointConfigData>& points);
    struct CloseApproach
    {
        int First = 0;
        int Second = 0;
        float Distance = 0;
    };
    // Pairs of points closer than `distance` that lie more than `arcGap` apart along the rail;
    // pairs with a point under a bridge are left out when skipUnderGround is set. The search ends
    // after `maxPairs`: a rail folded onto itself has pairs by the million, and a few tell enough.
    static constexpr std::size_t MaxCloseApproaches = 1000;
    static std::vector<CloseApproach> FindCloseApproaches(const std::vector<PathPointConfigData>& points,
                                                          float distance, float arcGap, bool skipUnderGround,
                                                          std::size_t maxPairs = MaxCloseApproaches);
    static float DistanceToRail(const std::vector<PathPointConfigData>& points, platform::Vec3 p);
    static int CountFiles(const std::string& folder, const std::string& prefix);
};
