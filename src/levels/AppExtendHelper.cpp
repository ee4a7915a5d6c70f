/*
 * Turns the level editor's JSON into the game's LevelConfig and RailConfig. Both go the same way:
 * the text is parsed into an editor record, converted into the game's record and checked, and the
 * caller gets either the result or an error that names the source. Levels are checked mainly after
 * the conversion, rails mainly before it, because sampling a rail needs sound control points.
 * LoadEditorLevelConfig puts the file access in front of the level conversion.
 */
#include "levels/AppExtendHelper.h"

#include "levels/GameBallsGenerator.h"
#include "levels/LevelEditorTrakBezierU.h"
#include "platform/engine/LoadLimits.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

using nlohmann::json;
using platform::Vec3;

namespace {

// Reads the keys of one editor record; the first problem found is kept and stops the reading.
class Reader
{
public:
    // Keeps a reference, so the JSON value has to live longer than the reader.
    explicit Reader(const json& object) : _object(object) {}

    const std::string& problem() const { return _problem; }

    // A null value counts as absent. The read functions then leave their target alone, which is
    // how a field keeps its default.
    const json* find(const char* key) const
    {
        auto it = _object.find(key);
        if (it == _object.end() || it->is_null())
            return nullptr;
        return &*it;
    }

    // Later reads still run after a failure, but their messages are dropped. A parse function can
    // therefore read all its fields and test problem() once at the end.
    void fail(const std::string& why)
    {
        if (_problem.empty())
            _problem = why;
    }

    // Whole numbers written as decimals are taken too: 3.0 gives 3, while 3.5 and 3000000000 are
    // refused. On false, `out` is unchanged.
    static bool toInt(const json& v, int& out)
    {
        if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if (i < INT32_MIN || i > INT32_MAX)
                return false;
            out = static_cast<int>(i);
            return true;
        }
        if (v.is_number_float()) {
            const double d = v.get<double>();
            // The range has to be tested before the cast, since converting a double that does not
            // fit an int is undefined.
            if (!std::isfinite(d) || d != std::floor(d) || d < INT32_MIN || d > INT32_MAX)
                return false;
            out = static_cast<int>(d);
            return true;
        }
        return false;
    }

    static bool toFloat(const json& v, float& out)
    {
        if (!v.is_number())
            return false;
        const double d = v.get<double>();
        // The bound lies just below the largest float, about 3.4e38, so the cast below cannot
        // overflow.
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38)
            return false;
        out = static_cast<float>(d);
        return true;
    }

    void readInt(const char* key, int& out)
    {
        if (const json* v = find(key); v && !toInt(*v, out))
            fail(std::string("'") + key + "' must be a whole number");
    }

    void readBool(const char* key, bool& out)
    {
        const json* v = find(key);
        if (!v)
            return;
        // Numbers are accepted as switches as well: 0 is false and any other whole number is true.
        int i = 0;
        if (v->is_boolean())
            out = v->get<bool>();
        else if (toInt(*v, i))
            out = i != 0;
        else
            fail(std::string("'") + key + "' must be true or false");
    }

    void readFloat(const char* key, float& out)
    {
        if (const json* v = find(key); v && !toFloat(*v, out))
            fail(std::string("'") + key + "' must be a number");
    }

    void readString(const char* key, std::string& out)
    {
        const json* v = find(key);
        if (!v)
            return;
        if (v->is_string())
            out = v->get<std::string>();
        else
            fail(std::string("'") + key + "' must be a string");
    }

    // The array replaces the default instead of adding to it, so an empty array empties the list
    // while a missing key keeps it. A bad element leaves the list half filled, as [1, 2, "x"]
    // leaves 1 and 2; the recorded problem then makes the whole parse fail, so no caller sees it.
    void readIntArray(const char* key, std::vector<int>& out)
    {
        const json* v = find(key);
        if (!v)
            return;
        if (!v->is_array())
            return fail(std::string("'") + key + "' must be an array of whole numbers");
        out.clear();
        for (const json& e : *v) {
            int i = 0;
            if (!toInt(e, i))
                return fail(std::string("'") + key + "' must be an array of whole numbers");
            out.push_back(i);
        }
    }

    void readFloatArray(const char* key, std::vector<float>& out)
    {
        const json* v = find(key);
        if (!v)
            return;
        if (!v->is_array())
            return fail(std::string("'") + key + "' must be an array of numbers");
        out.clear();
        for (const json& e : *v) {
            float f = 0;
            if (!toFloat(e, f))
                return fail(std::string("'") + key + "' must be an array of numbers");
            out.push_back(f);
        }
    }

    // A reader of its own collects the problem of the point, and `where` is put in front before it
    // is passed on, as in "'rail1'[2]: 'y' must be a number". A missing coordinate keeps the value
    // `out` came with.
    bool toVec3(const json& v, Vec3& out, const std::string& where)
    {
        if (!v.is_object()) {
            fail(where + " must be an object with x, y and z");
            return false;
        }
        Reader r(v);
        r.readFloat("x", out.x);
        r.readFloat("y", out.y);
        r.readFloat("z", out.z);
        if (!r.problem().empty()) {
            fail(where + ": " + r.problem());
            return false;
        }
        return true;
    }

    void readVec3Array(const char* key, std::vector<Vec3>& out)
    {
        const json* v = find(key);
        if (!v)
            return;
        if (!v->is_array())
            return fail(std::string("'") + key + "' must be an array of points");
        out.clear();
        size_t i = 0;
        for (const json& e : *v) {
            Vec3 p;
            // toVec3 has already recorded the problem, so returning is enough. The index in the
            // message starts at 0.
            if (!toVec3(e, p, std::string("'") + key + "'[" + std::to_string(i++) + "]"))
                return;
            out.push_back(p);
        }
    }

private:
    const json& _object;
    std::string _problem;
};

std::string sourceOr(std::string_view source, const std::string& fallback)
{
    return source.empty() ? fallback : std::string(source);
}

// `out` is fit for use only after true. The size is tested first so that an oversized text is
// never parsed.
bool parseObject(std::string_view text, json& out, std::string& why)
{
    if (text.size() > platform::limits::MaxFileBytes) {
        why = "the file is larger than " + std::to_string(platform::limits::MaxFileBytes) + " bytes";
        return false;
    }
    try {
        out = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // Syntax errors, and numbers such as 1e400 that no double holds.
        why = std::string("malformed JSON (") + e.what() + ")";
        return false;
    }
    // A bare array or number is valid JSON too, but Reader looks its values up by key.
    if (!out.is_object()) {
        why = "the file does not hold a JSON object";
        return false;
    }
    return true;
}

// Bridges lie flat in the list as first, last, first, last, so an odd size means one end is
// missing. An empty list is fine and stands for no bridges.
std::string describeBridgeProblem(const char* key, const std::vector<float>& bridges)
{
    if (bridges.size() % 2 != 0)
        return std::string("'") + key + "' has " + std::to_string(bridges.size()) +
               " entries; every bridge needs a first and a last sample";
    return {};
}

} // namespace

// Checks types only. Missing keys keep the defaults of the record and unknown keys are ignored, so
// a misspelt key passes without a message. Whether the values make a playable level is for
// CheckPlayableLevel to decide.
ConfigResult<LevelEditorConfigData> AppExtendHelper::ParseLevelEditorConfigData(std::string_view text,
                                                                                const std::string& source)
{
    json j;
    std::string why;
    if (!parseObject(text, j, why))
        return ConfigResult<LevelEditorConfigData>::Fail(source + ": " + why);
    LevelEditorConfigData d;
    Reader r(j);
    r.readInt("_levelId", d._levelId);
    r.readInt("railId", d.railId);
    r.readBool("isDifficult", d.isDifficult);
    r.readInt("speed", d.speed);
    r.readInt("num", d.num);
    r.readInt("popNum", d.popNum);
    r.readIntArray("ballColors", d.ballColors);
    r.readIntArray("ballPRs", d.ballPRs);
    r.readInt("levelType", d.levelType);
    r.readInt("levelModeArgs", d.levelModeArgs);
    r.readInt("star1Score", d.star1Score);
    r.readInt("star2Score", d.star2Score);
    r.readInt("star3Score", d.star3Score);
    r.readInt("scoreTarget", d.scoreTarget);
    r.readIntArray("rule", d.rule);
    r.readIntArray("coverCounts", d.coverCounts);
    r.readIntArray("coverPRs", d.coverPRs);
    r.readIntArray("cageCounts", d.cageCounts);
    r.readIntArray("cageLayerPRs", d.cageLayerPRs);
    r.readIntArray("cagePRs", d.cagePRs);
    r.readIntArray("iceCounts", d.iceCounts);
    r.readIntArray("iceLayerPRs", d.iceLayerPRs);
    r.readIntArray("icePRs", d.icePRs);
    r.readIntArray("lightBugNum", d.lightBugNum);
    r.readIntArray("lightBugProbability", d.lightBugProbability);
    r.readIntArray("lavaBallNum", d.lavaBallNum);
    r.readIntArray("lavaBallProbability", d.lavaBallProbability);
    r.readIntArray("questionBallNum", d.questionBallNum);
    r.readIntArray("questionBallProbability", d.questionBallProbability);
    r.readIntArray("sharpBallNum", d.sharpBallNum);
    r.readIntArray("sharpBallProbability", d.sharpBallProbability);
    r.readIntArray("bubbleBallNum", d.bubbleBallNum);
    r.readIntArray("bubbleBallProbability", d.bubbleBallProbability);
    r.readIntArray("birdBallPos", d.birdBallPos);
    r.readIntArray("birdBallIce", d.birdBallIce);
    r.readIntArray("fairyBallPos", d.fairyBallPos);
    r.readIntArray("fairyBallIce", d.fairyBallIce);
    r.readString("customLevelBalls", d.customLevelBalls);
    r.readString("customShootballs", d.customShootballs);
    r.readInt("shootType", d.shootType);
    r.readInt("rollInPos", d.rollInPos);
    if (!r.problem().empty())
        return ConfigResult<LevelEditorConfigData>::Fail(source + ": " + r.problem());
    return d;
}

ConfigResult<LevelEditorRailData> AppExtendHelper::ParseLevelEditorRailData(std::string_view text,
                                                                            const std::string& source)
{
    json j;
    std::string why;
    if (!parseObject(text, j, why))
        return ConfigResult<LevelEditorRailData>::Fail(source + ": " + why);
    LevelEditorRailData d;
    Reader r(j);
    // The one key that must be present here, and a null counts as missing. Too few points in
    // 'rail1' are found later, by the rail conversion.
    if (!r.find("id"))
        r.fail("the rail has no 'id'");
    r.readInt("id", d.id);
    r.readVec3Array("rail1", d.rail1);
    r.readVec3Array("rail2", d.rail2);
    r.readFloatArray("rail1PosUnderBridge", d.rail1PosUnderBridge);
    r.readFloatArray("rail2PosUnderBridge", d.rail2PosUnderBridge);
    r.readVec3Array("pos", d.pos);
    if (const json* grass = r.find("grassDatas")) {
        if (!grass->is_array())
            r.fail("'grassDatas' must be an array");
        else {
            size_t i = 0;
            for (const json& g : *grass) {
                const std::string where = "'grassDatas'[" + std::to_string(i++) + "]";
                if (!g.is_object()) {
                    r.fail(where + " must be an object");
                    break;
                }
                LEGrassData e;
                // Each entry gets its own reader, so its problem can be reported with the index,
                // as in "'grassDatas'[3]: 'scale' must be a number".
                Reader gr(g);
                gr.readFloat("scale", e.scale);
                gr.readFloat("rotation", e.rotation);
                // Called on `gr`, not on `r`, so that a bad position lands in the problem of this
                // entry and is seen by the test below.
                if (const json* p = gr.find("Position"))
                    gr.toVec3(*p, e.Position, "'Position'");
                if (!gr.problem().empty()) {
                    r.fail(where + ": " + gr.problem());
                    break;
                }
                d.grassDatas.push_back(e);
            }
        }
    }
    if (!r.problem().empty())
        return ConfigResult<LevelEditorRailData>::Fail(source + ": " + r.problem());
    return d;
}

// Moves the colour switches from the editor's order into the game's. The input {1, 0, 1, 1, 0, 0}
// becomes {0, 1, 1, 0, 1, 0}. The result has six entries whatever the input: positions that are
// missing read as 0, and anything past the sixth is ignored.
std::vector<int> AppExtendHelper::convertBallColors(const std::vector<int>& c)
{
    auto at = [&](size_t i) { return i < c.size() ? c[i] : 0; };
    return {at(1), at(3), at(0), at(5), at(2), at(4)};
}

// Copies field by field and checks nothing, so the result still has to pass CheckPlayableLevel.
LevelConfig AppExtendHelper::ConvertLevelEditorConfigData2LevelConfig(const LevelEditorConfigData& d,
                                                                      int levelId)
{
    LevelConfig level;
    // The id comes from the caller; the '_levelId' in the file is not used here.
    level.Id = levelId;
    level.RailId = d.railId;
    level.LevelMode = d.levelType;
    level.LevelModeArgs = d.levelModeArgs;
    level.IsDifficult = d.isDifficult;
    BallsConfigData& b = level.generalBalls;
    b.Star1Score = d.star1Score;
    b.Star2Score = d.star2Score;
    b.Star3Score = d.star3Score;
    b.BallSpeed = d.speed;
    b.PopNum = d.popNum;
    b.TotalNum = d.num;
    b.Rule = d.rule;
    b.BallTypes = convertBallColors(d.ballColors);
    b.BallProbability = d.ballPRs;
    b.IceBallNum = d.iceCounts;
    b.IceProbability = d.icePRs;
    b.IceLayerProbality = d.iceLayerPRs;
    // The editor's cage lists go to the Teng fields and its cover lists to the Mask fields. All of
    // them are plain int lists, so a mix-up would still compile.
    b.TengBallNum = d.cageCounts;
    b.TengProbality = d.cagePRs;
    b.TengLayerProbality = d.cageLayerPRs;
    b.MaskBallNum = d.coverCounts;
    b.MaskProbability = d.coverPRs;
    b.LightBugNum = d.lightBugNum;
    b.LightBugProbability = d.lightBugProbability;
    b.LavaBallNum = d.lavaBallNum;
    b.LavaBallProbability = d.lavaBallProbability;
    b.QuestionBallNum = d.questionBallNum;
    b.QuestionBallProbability = d.questionBallProbability;
    b.SharpBallNum = d.sharpBallNum;
    b.SharpBallProbability = d.sharpBallProbability;
    b.BubbleBallNum = d.bubbleBallNum;
    b.BubbleBallProbability = d.bubbleBallProbability;
    b.BirdBallPos = d.birdBallPos;
    b.BirdBallIce = d.birdBallIce;
    b.FairyBallPos = d.fairyBallPos;
    b.FairyBallIce = d.fairyBallIce;
    b.customLevelBalls = d.customLevelBalls;
    b.customShootballs = d.customShootballs;
    return level;
}

// Returns an empty string for a playable level, otherwise the text of the first check that failed.
// `kind` may be null and is written only on failure. The order matters in places: the mode is
// known to be valid before its arguments are judged, and the counts are bounded before the custom
// balls are parsed. Messages quote the editor's key names, not the game's, so that the value can
// be found in the JSON.
std::string AppExtendHelper::CheckPlayableLevel(const LevelConfig& level, ContentIssueKind* kind)
{
    auto fail = [&](ContentIssueKind k, std::string why) {
        if (kind)
            *kind = k;
        return why;
    };
    const BallsConfigData& b = level.generalBalls;
    int colours = 0;
    // Only an exact 1 counts as switched on: {0, 1, 1, 0, 1, 0} has three colours and passes, {1,
    // 0, 0, 0, 0, 0} has one and is refused.
    for (int on : b.BallTypes)
        colours += on == 1 ? 1 : 0;
    if (colours < 2)
        return fail(ContentIssueKind::TooFewColours,
                    "the level switches on " + std::to_string(colours) +
                        " colour(s) in 'ballColors'; a chain needs at least two");
    if (level.LevelMode < 0 || level.LevelMode > 2)
        return fail(ContentIssueKind::UnknownMode, "'levelType' " + std::to_string(level.LevelMode) +
                                                       " is not a mode (0 clear all, 1 collect, 2 timed)");
    if (b.BallSpeed < 1)
        return fail(ContentIssueKind::BadValue,
                    "'speed' " + std::to_string(b.BallSpeed) + " never moves the chain");
    if (b.PopNum < 1)
        return fail(ContentIssueKind::BadValue, "'popNum' " + std::to_string(b.PopNum) + " rolls no ball in");
    if (b.TotalNum < 0)
        return fail(ContentIssueKind::BadValue, "'num' is negative");
    // Each entry is checked by itself, 0 and 100 included. The sum of a list is not looked at, and
    // an empty list passes.
    for (auto [key, list] :
         {std::pair{"ballPRs", &b.BallProbability}, std::pair{"icePRs", &b.IceProbability},
          std::pair{"iceLayerPRs", &b.IceLayerProbality}, std::pair{"cagePRs", &b.TengProbality},
          std::pair{"cageLayerPRs", &b.TengLayerProbality}, std::pair{"coverPRs", &b.MaskProbability},
          std::pair{"lightBugProbability", &b.LightBugProbability},
          std::pair{"lavaBallProbability", &b.LavaBallProbability},
          std::pair{"questionBallProbability", &b.QuestionBallProbability},
          std::pair{"sharpBallProbability", &b.SharpBallProbability},
          std::pair{"bubbleBallProbability", &b.BubbleBallProbability}})
        for (int p : *list)
            if (p < 0 || p > 100)
                return fail(ContentIssueKind::BadValue,
                            std::string("'") + key + "' holds " + std::to_string(p) + ", not a percentage");
    for (int r : b.Rule)
        if (r != 0 && r != 1)
            return fail(ContentIssueKind::BadValue, "'rule' holds " + std::to_string(r) +
                                                        "; each entry switches a rule off (0) or on (1)");
    if (b.Star1Score < 0 || b.Star2Score < 0 || b.Star3Score < 0)
        return fail(ContentIssueKind::BadValue, "a star score is negative");
    // A 0 for the second or third star means it is not set and skips its test. The third is held
    // against the higher of the other two, so 100, 0, 50 is refused although the second is 0,
    // while 100, 0, 150 passes. Equal scores pass.
    if ((b.Star2Score > 0 && b.Star2Score < b.Star1Score) ||
        (b.Star3Score > 0 && b.Star3Score < std::max(b.Star1Score, b.Star2Score)))
        return fail(ContentIssueKind::BadValue, "the star scores " + std::to_string(b.Star1Score) + ", " +
                                                    std::to_string(b.Star2Score) + ", " +
                                                    std::to_string(b.Star3Score) + " do not rise");
    if (level.LevelMode == 2 && level.LevelModeArgs < 1)
        return fail(ContentIssueKind::BadTarget,
                    "a timed level of " + std::to_string(level.LevelModeArgs) + " seconds is won at once");
    if (level.LevelMode == 1 && b.BirdBallPos.empty() && b.FairyBallPos.empty())
        return fail(ContentIssueKind::BadTarget, "a collect level with no bird and no fairy is won at once");
    // Far beyond any chain a board can hold; keeps a typo from exhausting memory or stalling a level.
    constexpr long long kMostBalls = platform::limits::MaxBallsPerLevel;
    // Added up in 64 bits, because a few large ints from the file would overflow an int. Special
    // balls count on top of 'num': 60 balls, two birds and 'iceCounts' of 3 and 4 make 69.
    long long balls = b.TotalNum + static_cast<long long>(b.BirdBallPos.size() + b.FairyBallPos.size());
    for (const std::vector<int>* counts :
         {&b.IceBallNum, &b.TengBallNum, &b.MaskBallNum, &b.LightBugNum, &b.LavaBallNum, &b.QuestionBallNum,
          &b.SharpBallNum, &b.BubbleBallNum})
        for (int c : *counts) {
            // Has to come before the addition, as a negative count would lower the sum and hide an
            // excess elsewhere.
            if (c < 0)
                return fail(ContentIssueKind::BadValue, "a per-zone count is negative");
            balls += c;
        }
    if (balls > kMostBalls)
        return fail(ContentIssueKind::BadValue, "the chain asks for " + std::to_string(balls) +
                                                    " balls, more than " + std::to_string(kMostBalls));
    // Bounds the length before the text is split into tokens, allowing 16 characters for each
    // ball.
    if (b.customLevelBalls.size() > 16 * static_cast<size_t>(kMostBalls))
        return fail(ContentIssueKind::BadValue, "'customLevelBalls' is longer than any chain");
    std::vector<std::string> skipped;
    const auto head = GameBallsGenerator::ParseCustomLevelBalls(b.customLevelBalls, &skipped);
    // The custom balls come on top of the rest of the chain, so the two share one limit.
    if (static_cast<long long>(head.size()) + balls > kMostBalls)
        return fail(ContentIssueKind::BadValue, "'customLevelBalls' and the chain ask for " +
                                                    std::to_string(head.size() + balls) +
                                                    " balls, more than " + std::to_string(kMostBalls));
    // All unknown tokens are named in one message, each in quotes and parted by commas, so they
    // can be mended in one go.
    if (!skipped.empty()) {
        std::string list;
        for (const std::string& s : skipped)
            list += (list.empty() ? "\"" : ", \"") + s + "\"";
        return fail(ContentIssueKind::UnknownHeadToken,
                    "'customLevelBalls' has tokens that are no known ball: " + list);
    }
    return {};
}

// The way from level text to a checked LevelConfig: parse, refuse an unknown 'shootType', convert,
// then check for playability. `levelId` becomes the id of the level and, when no source name is
// given, also names it in messages, as "level7.json" for 7.
ConfigResult<LevelConfig> AppExtendHelper::ConvertLevelJsonConfigData2LevelConfig(std::string_view josnData,
                                                                                  int levelId,
                                                                                  std::string_view sourceName)
{
    const std::string source = sourceOr(sourceName, "level" + std::to_string(levelId) + ".json");
    auto data = ParseLevelEditorConfigData(josnData, source);
    // The parser has already put the source in front of its message, so it is passed on as it is.
    // The failures below add the source themselves.
    if (!data)
        return ConfigResult<LevelConfig>::Fail(data.error(), data.kind());
    // Not read by the game; any value but 0 comes from an editor this game does not know.
    if (data->shootType != 0)
        return ConfigResult<LevelConfig>::Fail(source + ": 'shootType' " + std::to_string(data->shootType) +
                                                   " is unknown",
                                               ContentIssueKind::BadValue);
    LevelConfig level = ConvertLevelEditorConfigData2LevelConfig(*data, levelId);
    ContentIssueKind kind = ContentIssueKind::None;
    if (std::string why = CheckPlayableLevel(level, &kind); !why.empty())
        return ConfigResult<LevelConfig>::Fail(source + ": " + why, kind);
    return level;
}

// Both ends of a bridge belong to it: with {10, 20} the samples 10 to 20 are under it and 21 is
// not. Sample 0 never is, even when a bridge starts at 0. The loop bound keeps an unpaired last
// entry from being read past the end.
bool AppExtendHelper::IsInUnderRoadPos(int k, const std::vector<float>& underBridge)
{
    if (k < 1)
        return false;
    const float fk = static_cast<float>(k);
    for (size_t i = 0; i + 1 < underBridge.size(); i += 2)
        if (underBridge[i] <= fk && fk <= underBridge[i + 1])
            return true;
    return false;
}

// Samples the curve through the control points and marks those under a bridge. The bridge bounds
// are indices into this very list of samples, so a change to RailPointSize or to the sampling
// would shift the bridges along the rail.
std::vector<PathPointConfigData> AppExtendHelper::GenerateBallPath(const std::vector<Vec3>& rail,
                                                                   const std::vector<float>& underBridge)
{
    const std::vector<Vec3> samples = LevelEditorTrakBezierU::GetPointsOnlyDraw(rail, RailPointSize);
    std::vector<PathPointConfigData> points;
    points.reserve(samples.size());
    for (size_t k = 0; k < samples.size(); ++k) {
        PathPointConfigData p;
        p.PathPoint = samples[k];
        p.IsUnderGround = !underBridge.empty() && IsInUnderRoadPos(static_cast<int>(k), underBridge);
        points.push_back(p);
    }
    return points;
}

// The editor stores a single angle, which becomes the z part of the rotation vector. The braces
// fill GrassData by position, so the order of its fields matters here.
std::vector<GrassData> AppExtendHelper::LEGrassData2List(const std::vector<LEGrassData>& grass)
{
    std::vector<GrassData> out;
    out.reserve(grass.size());
    for (const LEGrassData& g : grass)
        out.push_back({g.scale, g.Position, Vec3(0, 0, g.rotation)});
    return out;
}

// Editor and game use the same point type, so this is a plain copy.
std::vector<Vec3> AppExtendHelper::Point2ListVector3(const std::vector<Vec3>& points)
{
    return points;
}

// Expects a record that has passed the checks of ConvertRailJosnConfigData2RailConfig. It has no
// way to report a failure.
RailConfig AppExtendHelper::ConvertRailEditorConfigData2RailConfig(const LevelEditorRailData& d)
{
    RailConfig rail;
    rail.Id = d.id;
    rail.Rail1 = GenerateBallPath(d.rail1, d.rail1PosUnderBridge);
    rail.Rail2 = GenerateBallPath(d.rail2, d.rail2PosUnderBridge);
    rail.grassDatas = LEGrassData2List(d.grassDatas);
    rail.shooterSeatPos = Point2ListVector3(d.pos);
    return rail;
}

// The way from rail text to a checked RailConfig. Counts, control points and bridges are judged on
// the editor record, before the curve is sampled; only the length needs the finished path. The
// first failing check decides the message and the kind.
ConfigResult<RailConfig> AppExtendHelper::ConvertRailJosnConfigData2RailConfig(std::string_view jsonData,
                                                                               std::string_view sourceName)
{
    const std::string source = sourceOr(sourceName, "rail file");
    auto data = ParseLevelEditorRailData(jsonData, source);
    if (!data)
        return ConfigResult<RailConfig>::Fail(data.error(), data.kind());
    using platform::limits::MaxPointsPerRail;
    // Required of the first rail only. The second may be left empty.
    if (data->rail1.size() < 3)
        return ConfigResult<RailConfig>::Fail(source + ": 'rail1' has " + std::to_string(data->rail1.size()) +
                                                  " control point(s); a rail needs at least three",
                                              ContentIssueKind::TooFewControlPoints);
    // Limits the control points before sampling, which turns them into a far longer list. The
    // count of 'pos' and 'grassDatas' is held to the same limit.
    for (auto [key, count] :
         {std::pair{"rail1", data->rail1.size()}, std::pair{"rail2", data->rail2.size()},
          std::pair{"grassDatas", data->grassDatas.size()}, std::pair{"pos", data->pos.size()}})
        if (count > MaxPointsPerRail)
            return ConfigResult<RailConfig>::Fail(source + ": '" + key + "' has " + std::to_string(count) +
                                                      " entries, more than " +
                                                      std::to_string(MaxPointsPerRail),
                                                  ContentIssueKind::BadValue);
    for (const auto* rail : {&data->rail1, &data->rail2}) {
        // Counts the points that differ from the one just before, not the unique ones: A, A, B, A
        // gives 3 and passes, while A, A, B, B gives 2 and is refused. An empty second rail is
        // skipped by the test below.
        size_t distinct = 0;
        for (size_t i = 0; i < rail->size(); ++i)
            if (i == 0 || !((*rail)[i] == (*rail)[i - 1]))
                ++distinct;
        if (!rail->empty() && distinct < 3)
            return ConfigResult<RailConfig>::Fail(
                source + ": '" + (rail == &data->rail1 ? "rail1" : "rail2") + "' has " +
                    std::to_string(distinct) + " distinct control point(s); a rail needs at least three",
                ContentIssueKind::TooFewControlPoints);
    }
    // Applies to each axis by itself, and exactly 1000 is still accepted. Values that are not
    // finite were already refused while parsing.
    for (const auto* rail : {&data->rail1, &data->rail2})
        for (const Vec3& p : *rail)
            if (std::fabs(p.x) > 1000 || std::fabs(p.y) > 1000 || std::fabs(p.z) > 1000)
                return ConfigResult<RailConfig>::Fail(source + ": a control point lies far outside any board",
                                                      ContentIssueKind::RailOffBoard);
    // Comes before the range check so that the loop there finds complete pairs only.
    for (auto [key, list] : {std::pair{"rail1PosUnderBridge", &data->rail1PosUnderBridge},
                             std::pair{"rail2PosUnderBridge", &data->rail2PosUnderBridge}})
        if (std::string why = describeBridgeProblem(key, *list); !why.empty())
            return ConfigResult<RailConfig>::Fail(source + ": " + why, ContentIssueKind::UnpairedBridge);
    // Bridges are numbered from 0 in the message: in {5, 9, 30, 20} it is bridge 1 that ends
    // before it starts. Equal ends are accepted.
    for (auto [key, list] : {std::pair{"rail1PosUnderBridge", &data->rail1PosUnderBridge},
                             std::pair{"rail2PosUnderBridge", &data->rail2PosUnderBridge}})
        for (size_t i = 0; i + 1 < list->size(); i += 2)
            if ((*list)[i] > (*list)[i + 1])
                return ConfigResult<RailConfig>::Fail(source + ": '" + key + "' bridge " +
                                                          std::to_string(i / 2) + " ends before it starts",
                                                      ContentIssueKind::BadBridgeRange);
    RailConfig rail = ConvertRailEditorConfigData2RailConfig(*data);
    // The ball path lies 100 samples per world unit of rail: measure it before anything builds it.
    double length = 0;
    // Adds the straight distances between neighbouring samples, which approximates the length of
    // the curve.
    for (size_t k = 1; k < rail.Rail1.size(); ++k)
        length += Vec3::distance(rail.Rail1[k - 1].PathPoint, rail.Rail1[k].PathPoint);
    // A path of 25 units stands for 2500 ball path samples. The number of curve samples is held to
    // the limit as well, since many of them can lie close together on a short rail.
    if (rail.Rail1.size() >= platform::limits::MaxSamplesPerPath ||
        length * 100.0 > static_cast<double>(platform::limits::MaxSamplesPerPath))
        return ConfigResult<RailConfig>::Fail(source + ": 'rail1' is too long for a board (more than " +
                                                  std::to_string(platform::limits::MaxSamplesPerPath) +
                                                  " ball path samples)",
                                              ContentIssueKind::BadValue);
    return rail;
}

// Gives an absolute path without the ".." steps. They are folded by text alone, so the file need
// not exist and links are not followed.
std::string AppExtendHelper::EditorLevelPath(int levelId)
{
    std::filesystem::path p = std::filesystem::path(DataFolder) / ".." / ".." /
                              std::filesystem::path(u8"关卡编辑器") / "TrakLevelEditor_Data" /
                              "StreamingAssets" / ("level" + std::to_string(levelId) + ".json");
    // With an error code absolute() does not throw; if it fails, the path as first put together is
    // used instead.
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(p, ec);
    return (ec ? p : full).lexically_normal().string();
}

// Keeps the kinds apart: MissingFile if there is no regular file at the path, otherwise the kind
// the conversion reported.
ConfigResult<LevelConfig> AppExtendHelper::LoadEditorLevelConfig(int levelId)
{
    const std::string path = EditorLevelPath(levelId);
    std::error_code ec;
    // The error code keeps this from throwing, so a path that cannot be examined ends up here like
    // a missing file. A folder of that name does too.
    if (!std::filesystem::is_regular_file(path, ec))
        return ConfigResult<LevelConfig>::Fail("关卡" + std::to_string(levelId) + "配置不存在,路径[" + path +
                                                   "]",
                                               ContentIssueKind::MissingFile);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The path serves as the source name, so it stands in the messages of the conversion.
    auto level = ConvertLevelJsonConfigData2LevelConfig(text.str(), levelId, path);
    if (level)
        return level;
    // Wraps the text of the inner error but hands its kind on unchanged, so callers can still tell
    // the causes apart.
    return ConfigResult<LevelConfig>::Fail("关卡" + std::to_string(levelId) + "配置读取失败! 文件路径[" +
                                               path + "] 异常信息:" + level.error() + " ",
                                           level.kind());
}
