/*
 * Builds a level's chain in two parts: a hand-written head parsed from text, then the remaining
 * balls generated one position at a time. Before that loop, position lists for specials and covers
 * are drawn from the shared source. Inside it, a Generation polls the lists at each position,
 * falls back to a coloured ball when no special is due, and draws colours, runs and layers from
 * the engine source. The order of draws is part of the result, so reordering calls changes the
 * chain a given seed gives.
 */
#include "levels/GameBallsGenerator.h"

#include "levels/BallData.h"
#include "levels/BallPathValues.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <deque>

namespace {

// Borrowed, not owned: an installed source must outlive the generations that use it, and null
// selects the built-in one.
IBallRandomSource* s_engine = nullptr;
IBallRandomSource* s_shared = nullptr;

SeededBallRandomSource& builtinEngine()
{
    static SeededBallRandomSource source(0x5eed0001u);
    return source;
}

SeededBallRandomSource& builtinShared()
{
    static SeededBallRandomSource source(0x5eed0002u);
    return source;
}

// The working lists of one generation call.
struct Generation
{
    Generation(const BallsConfigData& c, IBallRandomSource& e) : config(c), engine(e) {}

    const BallsConfigData& config;
    IBallRandomSource& engine;
    // Positions still to be served, counted from the first ball after the head; takeIfDue looks
    // only at the front.
    std::deque<int> bird, fairy, lava, question, sharp, bubble, teng, ice, mask, lightBug;
    // Not positions but ice layers, used up in the order the birds or fairies come out.
    std::deque<int> birdIce, fairyIce;
    int runCount = 0;
    // -1 when the last ball was a special or there is none yet, so no run can be continued.
    int previousColour = -1;

    // A percentage roll: succeeds when the percentage is at least the number drawn from 1 to 100.
    bool checkProbality(int p) { return p >= engine.Range(1, 101); }

    // An entry that was passed over stays due, since the test is <= and not ==. This turns equal
    // positions into a group: 5, 5, 5 fill balls 5, 6 and 7 when nothing else claims them. With ==
    // the second 5 would never match and would block the list behind it.
    static bool takeIfDue(std::deque<int>& list, int pos)
    {
        if (!list.empty() && list.front() <= pos) {
            list.pop_front();
            return true;
        }
        return false;
    }

    // Serves at most one special per position, and the order of the tests is the priority. If a
    // bird and a lava ball are both due at 4, the bird gets 4 and the lava ball waits for a later
    // position. -1 means a coloured ball belongs here.
    int getPosTypeId(int pos)
    {
        if (takeIfDue(bird, pos))
            return BallTypeIds::Bird;
        if (takeIfDue(fairy, pos))
            return BallTypeIds::Fairy;
        if (takeIfDue(lava, pos))
            return BallTypeIds::Lava;
        if (takeIfDue(sharp, pos))
            return BallTypeIds::Sharp;
        if (takeIfDue(question, pos))
            return BallTypeIds::Question;
        if (takeIfDue(bubble, pos))
            return BallTypeIds::Bubble;
        return -1;
    }

    // BallTypes holds a switch per colour, colour t at index t - 1. With {1, 0, 1, 1} and previous
    // colour 3 the candidates are 1 and 4, and Range(0, 2) picks an index, its upper end excluded.
    int pickColour(bool excludePrevious)
    {
        int candidates[6];
        int n = 0;
        for (int t = 1; t <= 6; ++t) {
            const size_t i = static_cast<size_t>(t - 1);
            if (i < config.BallTypes.size() && config.BallTypes[i] == 1 &&
                !(excludePrevious && t == previousColour))
                candidates[n++] = t;
        }
        // Levels switch on two colours or more; anything less is refused when the level loads, so
        // these fall-backs only keep a broken level from crashing.
        if (n == 0 && excludePrevious)
            return pickColour(false);
        if (n == 0)
            return 1;
        return candidates[engine.Range(0, n)];
    }

    // runCount counts the repeats so far and indexes BallProbability. {60, 30} gives a second ball
    // of the same colour a 60 percent chance and a third one 30; past the end of the list another
    // colour is picked, so with two colours on such a run has at most three balls.
    int getNormalTypeId()
    {
        if (previousColour != -1) {
            const auto& chances = config.BallProbability;
            if (runCount < static_cast<int>(chances.size()) &&
                checkProbality(chances[static_cast<size_t>(runCount)])) {
                ++runCount;
                return previousColour;
            }
            runCount = 0;
            return pickColour(true);
        }
        runCount = 0;
        return pickColour(false);
    }

    // The second roll is made only after the first fails: {30, 50} gives two layers in 30 percent
    // of cases, three in 35 and one in 35.
    int layers(const std::vector<int>& a)
    {
        if (a.size() != 2)
            return 1;
        if (checkProbality(a[0]))
            return 2;
        if (checkProbality(a[1]))
            return 3;
        return 1;
    }

    // A ball gets one kind of cover at most. A cover that loses out, or falls due at a special
    // ball, stays in its list for a later coloured ball.
    void addCoverNums(BallData& ball, int pos)
    {
        if (takeIfDue(teng, pos))
            ball.TengNum = layers(config.TengLayerProbality);
        else if (takeIfDue(ice, pos))
            ball.IceNum = layers(config.IceLayerProbality);
        else if (takeIfDue(mask, pos))
            ball.MaskNum += 1;
        else if (takeIfDue(lightBug, pos))
            ball.LightBugNum += 1;
    }
};

std::deque<int> toDeque(const std::vector<int>& v)
{
    return std::deque<int>(v.begin(), v.end());
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The parts are views into text and valid only while its characters live. Empty parts are kept:
// "a||b" gives three.
std::vector<std::string_view> split(std::string_view text, char sep)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return parts;
}

} // namespace

// from_chars takes no leading plus, hence the strip, and may stop early, hence the check against
// end: "12a" fails, as does a number outside the int range. After a failure value may still have
// been overwritten.
bool GameBallsGenerator::TryParseInt(std::string_view text, int& value)
{
    text = trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Skipped parts leave no gap, so "1|x|3" gives {1, 3}; blank parts are not listed in skipped.
std::vector<int> GameBallsGenerator::ParseIntList(std::string_view text, std::vector<std::string>* skipped)
{
    std::vector<int> out;
    if (text.empty())
        return out;
    for (std::string_view part : split(text, '|')) {
        int v = 0;
        if (TryParseInt(part, v))
            out.push_back(v);
        else if (skipped && !trim(part).empty())
            skipped->emplace_back(part);
    }
    return out;
}

// "7" is a ball without a cover, "3-2-1" a ball of type 3 with cover kind 2 and one layer; two or
// four parts are refused. The cover kind is not range-checked here, and GeneratorBalls ignores
// unknown kinds.
std::vector<HeadBallToken> GameBallsGenerator::ParseCustomLevelBalls(std::string_view text,
                                                                     std::vector<std::string>* skipped)
{
    std::vector<HeadBallToken> out;
    if (text.empty())
        return out;
    for (std::string_view token : split(text, '|')) {
        const auto parts = split(token, '-');
        HeadBallToken ball;
        bool ok = false;
        if (parts.size() == 1)
            ok = TryParseInt(parts[0], ball.TypeId);
        else if (parts.size() == 3)
            ok = TryParseInt(parts[0], ball.TypeId) && TryParseInt(parts[1], ball.CoverKind) &&
                 TryParseInt(parts[2], ball.CoverNum);
        if (ok && IsKnownBallType(ball.TypeId))
            out.push_back(ball);
        else if (skipped && !trim(token).empty())
            skipped->emplace_back(token);
    }
    return out;
}

namespace {
// Counts come from files: summed wide and held in the int range rather than wrapped.
int clampCount(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
} // namespace

int GameBallsGenerator::SumCountOfArr(const std::vector<int>& arr)
{
    long long sum = 0;
    for (int v : arr)
        sum += v;
    return clampCount(sum);
}

// Covers add nothing because they sit on balls already counted. With TotalNum 50, lava counts {2,
// 3} and one bird the chain has 56 balls.
int GameBallsGenerator::ChainLength(const BallsConfigData& c)
{
    return clampCount(static_cast<long long>(c.TotalNum) + SumCountOfArr(c.LavaBallNum) +
                      SumCountOfArr(c.QuestionBallNum) + SumCountOfArr(c.SharpBallNum) +
                      SumCountOfArr(c.BubbleBallNum) + static_cast<long long>(c.BirdBallPos.size()) +
                      static_cast<long long>(c.FairyBallPos.size()));
}

// Must stay in step with R in GeneratorBalls.
int GameBallsGenerator::GeneratedLength(const BallsConfigData& c)
{
    const int h = static_cast<int>(ParseCustomLevelBalls(c.customLevelBalls).size());
    const int L = ChainLength(c);
    return h >= L ? 0 : L - h;
}

// Splits the total into groups: prs[k] is the percentage of groups of k + 2 balls, and what is
// short of 100 goes to singles. For a total of 35 with {25, 25} the mean group is 1.75 balls, so
// 20 groups are expected: 5 triples, 5 pairs and 10 singles. The sizes add up to the total; a
// total of zero or less gives none.
std::vector<int> GameBallsGenerator::CalcLinkBallGroups(const std::vector<int>& counts,
                                                        const std::vector<int>& prs, float totalProbability)
{
    std::vector<int> groups;
    const int total = SumCountOfArr(counts);
    if (prs.empty()) {
        groups.assign(static_cast<size_t>(total > 0 ? total : 0), 1);
        return groups;
    }
    const float T = totalProbability;
    // Percentages adding up to more than 100 are scaled down by their sum.
    const float D = T >= 100.0f ? T : 100.0f;
    float mean = 0;
    for (size_t k = 0; k < prs.size(); ++k)
        mean += (static_cast<float>(prs[k]) / D) * static_cast<float>(k + 2);
    if (T < 100.0f)
        mean += (100.0f - T) / 100.0f;
    const float expected = static_cast<float>(total) / mean;
    int n = total;
    // Largest size first, with n the balls left; each size rounds down to whole groups and the
    // remainder becomes singles.
    for (size_t k = prs.size(); k-- > 0;) {
        const int s = static_cast<int>(k) + 2;
        const float wantF = (expected * static_cast<float>(s)) * (static_cast<float>(prs[k]) / D);
        // A zero mean (all percentages 0 and a share of singles of 0) cannot happen with T < 100;
        // guard the conversion all the same.
        const int want = std::isfinite(wantF) && wantF < 1.0e9f ? static_cast<int>(wantF) : 0;
        if (s <= n && s <= want) {
            for (int g = 0; g < want / s; ++g) {
                groups.push_back(s);
                n -= s;
                if (n < s)
                    break;
            }
        }
    }
    for (int i = 0; i < n; ++i)
        groups.push_back(1);
    return groups;
}

// countSet is indexed by zone, linkProbabilitySet by group size, so their lengths are unrelated.
// Zones are equally wide and divided into one slot per ball: 100 balls in two zones, with 5 in the
// first, give slots of 10 there. If a group of 3 comes first, it draws one position from 0 to 29,
// stored three times, and the next group starts from 30.
std::vector<int> GameBallsGenerator::GeneratorPosListOfLevelConfig(int levelTotalBallCount,
                                                                   const std::vector<int>& countSet,
                                                                   const std::vector<int>& linkProbabilitySet,
                                                                   IBallRandomSource& shared)
{
    std::vector<int> positions;
    if (countSet.empty())
        return positions;
    float totalProbability = 0;
    for (int p : linkProbabilitySet)
        totalProbability += static_cast<float>(p);
    std::vector<int> groups = CalcLinkBallGroups(countSet, linkProbabilitySet, totalProbability);
    const int zones = static_cast<int>(countSet.size());
    const int zoneWidth = levelTotalBallCount / zones;
    for (int i = 0; i < zones && !groups.empty(); ++i) {
        const int count = countSet[static_cast<size_t>(i)];
        if (count <= 0)
            continue;
        const int slotWidth = zoneWidth / count;
        // Groups come from one pool for the whole level. One larger than the slots left in its
        // zone is still placed whole, so later zones can run out of groups.
        for (int b = 0; b < count && !groups.empty();) {
            const int pick = shared.Range(0, static_cast<int>(groups.size()));
            const int g = groups[static_cast<size_t>(pick)];
            groups.erase(groups.begin() + pick);
            const int pos = i * zoneWidth + b * slotWidth + shared.Range(0, slotWidth * g);
            positions.insert(positions.end(), static_cast<size_t>(g), pos);
            b += g;
        }
    }
    return positions;
}

BallData GameBallsGenerator::generalBallData(int type, bool isTrailBall, float speed, platform::Vec3 bornPos)
{
    BallData ball(0, type);
    ball.IsTrailBall = isTrailBall;
    ball.Speed = speed;
    ball.BornPos = bornPos;
    ball.IsNormal = type >= 1 && type <= 6;
    return ball;
}

void GameBallsGenerator::GeneratorBalls(const BallsConfigData& config, std::vector<BallData>& allBalls,
                                        IBallRandomSource& engine, IBallRandomSource& shared,
                                        platform::Vec3 bornPos)
{
    const float speed = static_cast<float>(config.BallSpeed);
    const std::vector<HeadBallToken> tokens = ParseCustomLevelBalls(config.customLevelBalls);
    for (const HeadBallToken& token : tokens) {
        BallData ball = generalBallData(token.TypeId, true, speed, bornPos);
        switch (token.CoverKind) {
        case 1:
            ball.TengNum = token.CoverNum;
            break;
        case 2:
            ball.IceNum = token.CoverNum;
            break;
        case 3:
            ball.LightBugNum = token.CoverNum;
            break;
        case 4:
            ball.MaskNum = token.CoverNum;
            break;
        default:
            break;
        }
        allBalls.push_back(ball);
    }
    const int head = static_cast<int>(tokens.size());
    const int L = ChainLength(config);
    if (head >= L)
        return;
    const int R = L - head;

    Generation gen(config, engine);
    gen.bird = toDeque(config.BirdBallPos);
    gen.fairy = toDeque(config.FairyBallPos);
    auto list = [&](const std::vector<int>& counts, const std::vector<int>& prs) {
        return toDeque(GeneratorPosListOfLevelConfig(R, counts, prs, shared));
    };
    // These calls draw from one source, so their order decides which numbers each list gets.
    gen.lava = list(config.LavaBallNum, config.LavaBallProbability);
    gen.question = list(config.QuestionBallNum, config.QuestionBallProbability);
    gen.sharp = list(config.SharpBallNum, config.SharpBallProbability);
    gen.bubble = list(config.BubbleBallNum, config.BubbleBallProbability);
    gen.teng = list(config.TengBallNum, config.TengProbality);
    gen.ice = list(config.IceBallNum, config.IceProbability);
    gen.mask = list(config.MaskBallNum, config.MaskProbability);
    gen.lightBug = list(config.LightBugNum, config.LightBugProbability);
    gen.birdIce = toDeque(config.BirdBallIce);
    gen.fairyIce = toDeque(config.FairyBallIce);

    allBalls.reserve(allBalls.size() + static_cast<size_t>(R));
    // pos starts at 0 after the head, so with 6 head balls a bird position of 10 means index 16
    // among the balls this call appends.
    for (int pos = 0; pos < R; ++pos) {
        int type = gen.getPosTypeId(pos);
        if (type != -1) {
            // A special ends the colour run; the next colour may equal the one before the special.
            gen.previousColour = -1;
        } else {
            type = gen.getNormalTypeId();
            gen.previousColour = type;
        }
        BallData ball = generalBallData(type, true, speed, bornPos);
        if (ball.IsNormal) {
            gen.addCoverNums(ball, pos);
        } else if (type == BallTypeIds::Bird && !gen.birdIce.empty()) {
            ball.IceNum = gen.birdIce.front();
            gen.birdIce.pop_front();
        } else if (type == BallTypeIds::Fairy && !gen.fairyIce.empty()) {
            ball.IceNum = gen.fairyIce.front();
            gen.fairyIce.pop_front();
        }
        allBalls.push_back(ball);
    }
}

void GameBallsGenerator::GeneratorBalls(const BallsConfigData& config, std::vector<BallData>& allBalls)
{
    IBallRandomSource& engine = s_engine ? *s_engine : builtinEngine();
    IBallRandomSource& shared = s_shared ? *s_shared : builtinShared();
    const platform::Vec3 born =
        BallPathValues::BallPath.empty() ? platform::Vec3{} : BallPathValues::BallPath.front().Point;
    GeneratorBalls(config, allBalls, engine, shared, born);
}

void GameBallsGenerator::SetRandomSources(IBallRandomSource* engine, IBallRandomSource* shared)
{
    s_engine = engine;
    s_shared = shared;
}
