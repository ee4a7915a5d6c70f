#pragma once
// Conversions from the level editor's JSON files to the configurations the game plays, and the
// debug mode that reads a level straight from the editor's folder.
#include "levels/ConfigResult.h"
#include "levels/LevelConfig.h"
#include "levels/LevelEditorConfigData.h"
#include "levels/RailConfig.h"

#include <string>
#include <string_view>
#include <vector>

class AppExtendHelper
{
public:
    static inline bool isDebugMode = false;
    // The application's data folder; the editor's folder is found relative to it in debug mode.
    static inline std::string DataFolder = ".";

    // Level levelId from the editor's folder, or the reason it could not be read.
    static ConfigResult<LevelConfig> LoadEditorLevelConfig(int levelId);
    static std::string EditorLevelPath(int levelId);

    // A level file's text as a level, refused with "<source>: <reason>" when the text is not JSON,
    // a key has the wrong type, or the level cannot be played (fewer than two colours, an unknown
    // mode, chain-head tokens that give no ball). The source defaults to "level<id>.json".
    static ConfigResult<LevelConfig> ConvertLevelJsonConfigData2LevelConfig(std::string_view josnData,
                                                                            int levelId,
                                                                            std::string_view sourceName = {});
    // A rail file's text as a rail, refused when it is not JSON, has no id, fewer than three control
    // points on its first rail, or a bridge list with an unpaired entry.
    static ConfigResult<RailConfig> ConvertRailJosnConfigData2RailConfig(std::string_view jsonData,
                                                                         std::string_view sourceName = {});

    // The steps of the conversions.
    static ConfigResult<LevelEditorConfigData> ParseLevelEditorConfigData(std::string_view text,
                                                                          const std::string& source);
    static ConfigResult<LevelEditorRailData> ParseLevelEditorRailData(std::string_view text,
                                                                      const std::string& source);
    static LevelConfig ConvertLevelEditorConfigData2LevelConfig(const LevelEditorConfigData& data,
                                                                int levelId);
    static RailConfig ConvertRailEditorConfigData2RailConfig(const LevelEditorRailData& data);
    // Editor colour order (red, blue, yellow, green, purple, orange) to ball type order.
    static std::vector<int> convertBallColors(const std::vector<int>& ballColors);
    // Samples a rail's control points every 0.1 and flags the samples under a bridge.
    static std::vector<PathPointConfigData> GenerateBallPath(const std::vector<platform::Vec3>& rail,
                                                             const std::vector<float>& underBridge);
    // Sample k lies within some (first, last) pair; sample 0 never does.
    static bool IsInUnderRoadPos(int k, const std::vector<float>& underBridge);
    static std::vector<GrassData> LEGrassData2List(const std::vector<LEGrassData>& grass);
    static std::vector<platform::Vec3> Point2ListVector3(const std::vector<platform::Vec3>& points);

    // Why a converted level cannot be played, or empty.
    static std::string CheckPlayableLevel(const LevelConfig& level, ContentIssueKind* kind = nullptr);

    static constexpr float RailPointSize = 0.1f;
};
