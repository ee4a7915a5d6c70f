/*
 * Collects level and rail configurations from asset texts, parses them through AppExtendHelper and
 * keeps a reason for each one it refuses. A load runs from BeginLoad through one answer per
 * requested asset to FinishLoad, which needs the rails in place because it checks each level
 * against its rail's ball path. Levels are stored by the number they were requested under, rails
 * by the id written inside the file. The lookups read those maps, and WhyLevelRefused searches the
 * collected problems by file name.
 */
#include "levels/LevelCatalog.h"

#include "levels/AppExtendHelper.h"
#include "levels/BallPathBuilder.h"
#include "platform/framework/ResourceComponent.h"

#include <filesystem>

namespace {

// The path constants every level relies on.
constexpr int kBallRadiusIndex = 96;
// Works out to 960 samples, ten ball widths of 96 along the path.
constexpr int kSupplyBallIndex = kBallRadiusIndex * 10;

// "level12.json: reason" back into its parts.
ContentProblem split(ContentIssueKind kind, const std::string& text, const std::string& source)
{
    // With source "rail3.json", the text "rail3.json: bad id" yields the reason "bad id", so
    // Text() does not print the file name twice.
    const std::string prefix = source + ": ";
    if (text.compare(0, prefix.size(), prefix) == 0)
        return {kind, source, text.substr(prefix.size())};
    // A text without the prefix is kept whole as the reason.
    return {kind, source, text};
}

} // namespace

void LevelCatalog::BeginLoad(int maxLevel, int maxRail)
{
    _maxLevel = maxLevel;
    _maxRail = maxRail;
    _levelAnswers = 0;
    _railAnswers = 0;
    _levels.clear();
    _rails.clear();
    _railSources.clear();
    // Cached lengths belong to the rails just forgotten; keeping them would judge new rails by old
    // paths.
    _pathLengths.clear();
    _problems.clear();
}

void LevelCatalog::refuse(ContentIssueKind kind, std::string source, std::string reason)
{
    _problems.push_back({kind, std::move(source), std::move(reason)});
}

void LevelCatalog::OnLevelLoaded(int levelId, std::string_view text, std::string_view sourceName)
{
    ++_levelAnswers;
    // The fallback name has the form WhyLevelRefused searches for; a refusal stored under another
    // name is not found there.
    const std::string source = sourceName.empty() ? LevelFileName(levelId) : std::string(sourceName);
    auto level = AppExtendHelper::ConvertLevelJsonConfigData2LevelConfig(text, levelId, source);
    if (!level) {
        _problems.push_back(split(level.kind(), level.error(), source));
        return;
    }
    _levels[levelId] = std::move(*level);
}

void LevelCatalog::OnRailLoaded(int fileNumber, std::string_view text, std::string_view sourceName)
{
    ++_railAnswers;
    const std::string source = sourceName.empty() ? RailFileName(fileNumber) : std::string(sourceName);
    auto rail = AppExtendHelper::ConvertRailJosnConfigData2RailConfig(text, source);
    if (!rail) {
        _problems.push_back(split(rail.kind(), rail.error(), source));
        return;
    }
    // The id inside the file decides the key, so rail5.json may well define rail 12.
    const int id = rail->Id;
    // The first file to arrive with an id keeps it. As answers come in any order, which of two
    // duplicates is refused depends on arrival.
    if (auto it = _railSources.find(id); it != _railSources.end()) {
        refuse(ContentIssueKind::DuplicateRailId, source,
               "rail id " + std::to_string(id) + " is already used by " + it->second);
        return;
    }
    _railSources[id] = source;
    _rails[id] = std::move(*rail);
}

void LevelCatalog::OnLevelLoadFailed(int levelId, std::string_view reason, std::string_view sourceName)
{
    ++_levelAnswers;
    refuse(ContentIssueKind::MissingFile,
           sourceName.empty() ? LevelFileName(levelId) : std::string(sourceName), std::string(reason));
}

void LevelCatalog::OnRailLoadFailed(int fileNumber, std::string_view reason, std::string_view sourceName)
{
    ++_railAnswers;
    refuse(ContentIssueKind::MissingFile,
           sourceName.empty() ? RailFileName(fileNumber) : std::string(sourceName), std::string(reason));
}

bool LevelCatalog::IsLoadComplete() const
{
    // With both maxima at zero this holds straight after BeginLoad.
    return _levelAnswers >= _maxLevel && _railAnswers >= _maxRail;
}

// The death warning must lie beyond sample 960 and also beyond the end of the roll-in. With popNum
// 20 the roll-in ends at 96 * 20 = 1920, so a warning at 1920 is refused and one at 1921 passes.
std::string LevelCatalog::CheckBallPathForLevel(int pathLength, int popNum)
{
    const BallPathMetrics m = BallPathBuilder::Measure(pathLength, kBallRadiusIndex);
    if (pathLength < 2)
        return "the rail gives no ball path";
    if (m.DeathHintIndex <= kSupplyBallIndex)
        return "the ball path has " + std::to_string(pathLength) + " samples: the death warning (" +
               std::to_string(m.DeathHintIndex) + ") starts before the supply line (" +
               std::to_string(kSupplyBallIndex) + ")";
    // Worked out wide: a pop number near the int range would wrap round and pass.
    const long long supplyEnd = static_cast<long long>(kBallRadiusIndex) * popNum;
    if (supplyEnd >= m.DeathHintIndex)
        return "the roll-in of " + std::to_string(popNum) + " balls ends at " + std::to_string(supplyEnd) +
               ", past the death warning (" + std::to_string(m.DeathHintIndex) + ") of a " +
               std::to_string(pathLength) + "-sample ball path";
    return {};
}

// The result is cached until the next BeginLoad, including the 0 of a missing rail, so ask only
// after the rails have arrived.
int LevelCatalog::BallPathLength(int railId) const
{
    if (auto it = _pathLengths.find(railId); it != _pathLengths.end())
        return it->second;
    const RailConfig* rail = FindRail(railId);
    const int length = rail ? static_cast<int>(BallPathBuilder::Build(rail->Rail1).size()) : 0;
    _pathLengths[railId] = length;
    return length;
}

void LevelCatalog::FinishLoad()
{
    for (auto it = _levels.begin(); it != _levels.end();) {
        const LevelConfig& level = it->second;
        std::string why;
        ContentIssueKind kind = ContentIssueKind::MissingRail;
        // The missing rail is tested first, so the path check runs only for a rail that exists and
        // each refused level gets one reason.
        if (!FindRail(level.RailId))
            why = "rail " + std::to_string(level.RailId) + " does not exist";
        else if (std::string shortPath =
                     CheckBallPathForLevel(BallPathLength(level.RailId), level.generalBalls.PopNum);
                 !shortPath.empty()) {
            kind = ContentIssueKind::RailTooShort;
            why = "rail " + std::to_string(level.RailId) + ": " + shortPath;
        }
        if (why.empty()) {
            ++it;
            continue;
        }
        // The problem is recorded before the erase, because the iterator and the level reference
        // die with the entry.
        refuse(kind, LevelFileName(it->first), why);
        // erase returns the following entry, which is why the loop header does not advance the
        // iterator.
        it = _levels.erase(it);
    }
}

void LevelCatalog::LoadFolder(const std::string& folder, int maxLevel, int maxRail)
{
    BeginLoad(maxLevel, maxRail);
    std::string text;
    for (int n = 1; n <= maxLevel; ++n) {
        const std::string name = LevelFileName(n);
        if (ReadFile((std::filesystem::path(folder) / name).string(), text))
            OnLevelLoaded(n, text, name);
        else
            OnLevelLoadFailed(n, "the file is missing or unreadable", name);
    }
    for (int n = 1; n <= maxRail; ++n) {
        const std::string name = RailFileName(n);
        if (ReadFile((std::filesystem::path(folder) / name).string(), text))
            OnRailLoaded(n, text, name);
        else
            OnRailLoadFailed(n, "the file is missing or unreadable", name);
    }
    // Each file has been answered by now, so the final check can follow directly without asking
    // IsLoadComplete.
    FinishLoad();
}

const LevelConfig* LevelCatalog::FindLevel(int levelId) const
{
    auto it = _levels.find(levelId);
    return it == _levels.end() ? nullptr : &it->second;
}

std::string LevelCatalog::WhyLevelRefused(int levelId) const
{
    if (FindLevel(levelId) != nullptr)
        return {};
    const std::string source = LevelFileName(levelId);
    // The first problem recorded for the file is the one reported.
    for (const ContentProblem& p : _problems)
        if (p.Source == source)
            return p.Text();
    // Reached for a number that was never requested or has not answered yet.
    return source + ": not among the loaded levels";
}

const RailConfig* LevelCatalog::FindRail(int railId) const
{
    auto it = _rails.find(railId);
    return it == _rails.end() ? nullptr : &it->second;
}

const RailConfig* LevelCatalog::GetRailConfig(int railId) const
{
    if (const RailConfig* rail = FindRail(railId))
        return rail;
    return FindRail(1);
}

bool LevelCatalog::IsDifficult(int levelId) const
{
    const LevelConfig* level = FindLevel(levelId);
    return level && level->IsDifficult;
}

// An unloaded level also answers 0, so use FindLevel to tell the two apart.
int LevelCatalog::GetLvMode(int levelId) const
{
    const LevelConfig* level = FindLevel(levelId);
    return level ? level->LevelMode : 0;
}

int LevelCatalog::GetLvModeArgs(int levelId) const
{
    const LevelConfig* level = FindLevel(levelId);
    return level ? level->LevelModeArgs : 0;
}

void LevelCatalog::GetCollectData(std::vector<int>& birds, std::vector<int>& fairy, int levelId) const
{
    // Cleared before the lookup, so an unknown level leaves both lists empty instead of holding an
    // earlier level's positions.
    birds.clear();
    fairy.clear();
    if (const LevelConfig* level = FindLevel(levelId)) {
        birds = level->generalBalls.BirdBallPos;
        fairy = level->generalBalls.FairyBallPos;
    }
}

// Status and error text are dropped here; LoadFolder records its own reason for a failed read.
bool LevelCatalog::ReadFile(const std::string& path, std::string& text)
{
    platform::LoadResourceStatus status;
    std::string error;
    return platform::ResourceComponent::ReadFile(path, text, status, error);
}
