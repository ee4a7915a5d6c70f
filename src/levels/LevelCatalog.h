#pragma once
// Every level and rail configuration of the game, filled from the asset texts as they arrive, with
// the lookups the level component answers. A file that cannot be used is refused with its reason,
// and still counts as answered, so the load always completes.
#include "levels/ConfigResult.h"
#include "levels/LevelConfig.h"
#include "levels/RailConfig.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct ContentProblem
{
    ContentIssueKind Kind = ContentIssueKind::None;
    std::string Source; // "level12.json", "rail3.json"
    std::string Reason;
    std::string Text() const { return Source + ": " + Reason; }
};

class LevelCatalog
{
public:
    static constexpr int DefaultMaxRail = 74;

    // Starts waiting for levels 1..maxLevel and rails 1..maxRail; forgets what was stored.
    void BeginLoad(int maxLevel, int maxRail = DefaultMaxRail);
    // One call per requested asset, in any order.
    void OnLevelLoaded(int levelId, std::string_view text, std::string_view sourceName = {});
    void OnRailLoaded(int fileNumber, std::string_view text, std::string_view sourceName = {});
    void OnLevelLoadFailed(int levelId, std::string_view reason, std::string_view sourceName = {});
    void OnRailLoadFailed(int fileNumber, std::string_view reason, std::string_view sourceName = {});
    // Every requested asset has answered; call FinishLoad, then report completion.
    bool IsLoadComplete() const;
    // Refuses the levels whose rail is missing or whose ball path is too short for their chain.
    void FinishLoad();

    // Reads every file of an "InGameConfig" folder at once (tools and tests).
    void LoadFolder(const std::string& folder, int maxLevel, int maxRail = DefaultMaxRail);
    // Reads one whole level or rail file; false when it is missing or unreadable.
    static bool ReadFile(const std::string& path, std::string& text);

    const std::vector<ContentProblem>& Problems() const { return _problems; }
    int MaxLevel() const { return _maxLevel; }
    int MaxRail() const { return _maxRail; }
    const std::map<int, LevelConfig>& Levels() const { return _levels; }
    const std::map<int, RailConfig>& Rails() const { return _rails; }

    const LevelConfig* FindLevel(int levelId) const;
    // Why the level cannot be played ("level5.json: 'ballPRs' holds -2, not a percentage"); empty
    // when it can.
    std::string WhyLevelRefused(int levelId) const;
    const RailConfig* FindRail(int railId) const;
    // The rail with that id, or rail 1 when there is none; none when rail 1 is missing too.
    const RailConfig* GetRailConfig(int railId) const;
    // Samples of the rail's ball path (0 for a missing rail).
    int BallPathLength(int railId) const;

    bool IsDifficult(int levelId) const;
    int GetLvMode(int levelId) const;
    int GetLvModeArgs(int levelId) const;
    // The bird and fairy positions of the level (their counts are the numbers to collect).
    void GetCollectData(std::vector<int>& birds, std::vector<int>& fairy, int levelId) const;

    // Why a chain with this pop number cannot be played on a ball path of this many samples, or empty.
    static std::string CheckBallPathForLevel(int pathLength, int popNum);
    static std::string LevelFileName(int levelId) { return "level" + std::to_string(levelId) + ".json"; }
    static std::string RailFileName(int railId) { return "rail" + std::to_string(railId) + ".json"; }

private:
    void refuse(ContentIssueKind kind, std::string source, std::string reason);

    int _maxLevel = 0;
    int _maxRail = DefaultMaxRail;
    int _levelAnswers = 0;
    int _railAnswers = 0;
    std::map<int, LevelConfig> _levels;
    std::map<int, RailConfig> _rails;
    std::map<int, std::string> _railSources;
    mutable std::map<int, int> _pathLengths;
    std::vector<ContentProblem> _problems;
};
