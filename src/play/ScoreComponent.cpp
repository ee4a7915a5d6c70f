/*
 * Keeps the running score of a level and turns scoring events into points, floating texts and
 * sounds. InitScoreData has to load the score rows first, because AddScore ignores types without a
 * row and the star estimates count them as 0. InitGameScore then resets the score and sets the
 * thresholds that GetStar compares against. Clears that follow each other quickly earn grades
 * through a time window which update() runs down. CalculateStarScore estimates the thresholds from
 * a level's configuration and does not touch the running score.
 */
#include "play/ScoreComponent.h"

#include "levels/LevelConfig.h"
#include "levels/SoundExtension.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/SoundComponent.h"
#include "platform/framework/TextFormat.h"
#include "play/Ball.h"
#include "shell/EntityExtension.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// Display kinds of the table's Type column.
constexpr int kCollectText = 1;
constexpr int kNormalText = 2;
constexpr int kSkillText = 3;
constexpr int kComboText = 4;
constexpr int kTrailText = 5;
constexpr int kAceText = 6;

constexpr float kScoreTextZ = -10.0f;

std::string plus(int points)
{
    return platform::Format("+{0}", points);
}

long long sum(const std::vector<int>& values)
{
    // The 0LL start makes the running total 64 bits wide; a plain 0 would add in int and could
    // overflow.
    return std::accumulate(values.begin(), values.end(), 0LL);
}

// Scores are ints of zero and up; the sums of odd data are worked out wide and held in that range.
int clampToInt(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, 0, std::numeric_limits<int>::max()));
}

// count x points, each factor and the product held in 0..INT_MAX, so a dozen of them still add up
// without overflow.
long long term(long long count, long long points)
{
    // Both factors are narrowed before multiplying, so the product stays below 2 to the 62nd and
    // can't overflow before the outer clamp.
    return clampToInt(static_cast<long long>(clampToInt(count)) * clampToInt(points));
}

// Cover layers of n covered balls: one layer by default, two with chance p0 %, three with chance
// p1 %. Worked out on the whole percentages so the floor is exact (float products such as 10 x 0.3
// land just under the whole number).
long long coverLayers(const std::vector<int>& counts, const std::vector<int>& layerPercents)
{
    // Percentages outside 0..100 are a damaged file; held there, the products stay in range.
    const long long n = std::clamp<long long>(sum(counts), 0, std::numeric_limits<int>::max());
    // With fewer than two percentages both stay 0, which leaves one layer per ball.
    long long p0 = 0, p1 = 0;
    if (layerPercents.size() >= 2) {
        p0 = std::clamp(layerPercents[0], 0, 100);
        p1 = std::clamp(layerPercents[1], 0, 100);
    }
    // The sum is kept in hundredths of a layer. For n = 10, p0 = 30 and p1 = 10 it is 600 + 600 +
    // 300 = 1500, so 15 layers: 10 basic ones, 3 extra from the doubles and 2 from the triples.
    const long long hundredths = 2 * n * p0 + n * (100 - p0 - p1) + 3 * n * p1;
    long long layers = hundredths / 100;
    if (hundredths % 100 != 0 && hundredths < 0)
        --layers; // floor, not truncation, for odd data
    return layers;
}

} // namespace

ScoreComponent::ScoreComponent()
{
    wantsUpdate_ = true;
}

void ScoreComponent::InitScoreData()
{
    // Emptying first means a reload keeps no old rows; if the table is absent, the map stays
    // empty.
    _scoreDatas.clear();
    auto* tables = GameEntry::DataTable();
    auto* table = tables != nullptr ? tables->GetDataTable<DRScore>() : nullptr;
    if (table == nullptr)
        return;
    // EndCount is the exclusive end, and ids without a row are skipped. Rows are copied into the
    // map, so a pointer from GetScoreData holds until the next InitScoreData.
    for (int id = static_cast<int>(ScoreType::NormalBall); id < static_cast<int>(ScoreType::EndCount); ++id) {
        if (const DRScore* row = table->GetDataRow(id))
            _scoreDatas.emplace(static_cast<ScoreType>(id), *row);
    }
}

const DRScore* ScoreComponent::GetScoreData(ScoreType scoreType) const
{
    auto it = _scoreDatas.find(scoreType);
    return it == _scoreDatas.end() ? nullptr : &it->second;
}

int ScoreComponent::GetScore(ScoreType scoreType) const
{
    const DRScore* row = GetScoreData(scoreType);
    return row != nullptr ? row->Score() : 0;
}

void ScoreComponent::SetCurGameScore(int value)
{
    // The value is stored before the event fires, so a listener that reads the score back sees the
    // new one. The event fires even if the value is unchanged.
    _curGameScore = value;
    if (auto* events = GameEntry::Event())
        events->Fire(this, ScoreUpdateEventArgs::Create());
}

void ScoreComponent::InitGameScore(int maxScore, int midScore, int minScore)
{
    SetCurGameScore(0);
    MaxScore = maxScore;
    _midScore = midScore;
    _minScore = minScore;
}

int ScoreComponent::GetStar() const
{
    // The thresholds are tested from the highest down, and reaching one exactly is enough for its
    // star.
    if (_curGameScore >= MaxScore)
        return 3;
    if (_curGameScore >= _midScore)
        return 2;
    if (_curGameScore >= _minScore)
        return 1;
    return 0;
}

void ScoreComponent::ResetGradeScore()
{
    // With the window closed, the next clear starts a new streak instead of continuing one from
    // before.
    _canGradeTime = 0;
    _threeClearTimes = 0;
}

void ScoreComponent::AddScore(ScoreType scoreType, platform::Vec3 pos, int scoreNum)
{
    const DRScore* row = GetScoreData(scoreType);
    if (row == nullptr)
        return; // a type the table does not score (None, EndCount, a missing row)
    const int type = row->Type();
    int points = row->Score();
    // For a combo text scoreNum is the combo's number, not a multiplier: it picks the look and
    // sound, and the points are shown but not added. For the other kinds a row of 10 points with
    // scoreNum 3 adds 30.
    if (type != kComboText) {
        points *= scoreNum;
        SetCurGameScore(_curGameScore + points);
    }

    // The templates by name, made once: a score shown is no string to build.
    static const std::string kCollect = "Effect/FloatChar/collectScore",
                             kNormal = "Effect/FloatChar/normalScore", kSkill = "Effect/FloatChar/skillScore",
                             kTrail = "Effect/FloatChar/trailScore", kAce = "Effect/FloatChar/aceScore",
                             kVictory = "Effect/FloatChar/victoryscore0";
    static const std::string kCombo[3] = {"Effect/FloatChar/comboxScore2", "Effect/FloatChar/comboxScore3",
                                          "Effect/FloatChar/comboxScore4"};
    // Display kinds without a case below keep this template and show no text of their own, though
    // their points have been added.
    const std::string* assetName = &kVictory;
    std::string showScore;
    std::string shownNum;
    float y = pos.y;
    switch (type) {
    case kCollectText:
        assetName = &kCollect;
        showScore = plus(points);
        break;
    case kNormalText:
        assetName = &kNormal;
        showScore = plus(points);
        break;
    case kSkillText:
        assetName = &kSkill;
        showScore = "Use Prop";
        shownNum = plus(points);
        y += 2;
        break;
    case kComboText: {
        // Three looks cover all combos: numbers below 2 use the first, 2 the second, and 3 or more
        // the third. Subtracting 2 from the look gives the array index 0 to 2.
        const int look = scoreNum < 2 ? 2 : (scoreNum == 2 ? 3 : 4);
        assetName = &kCombo[look - 2];
        showScore = "COMBO";
        shownNum = plus(points);
        // Combos 1 to 7 map to sounds by offset, so 3 plays Combo1 + 2; this needs the seven enum
        // values to be consecutive. The value -1 plays the ace sound, while 0 and numbers above 7
        // stay silent.
        if (scoreNum >= 1 && scoreNum <= 7)
            playSound(static_cast<SoundType>(static_cast<int>(SoundType::Combo1) + scoreNum - 1));
        else if (scoreNum == -1)
            playSound(SoundType::Ace);
        break;
    }
    case kTrailText:
        assetName = &kTrail;
        showScore = plus(points);
        break;
    case kAceText:
        assetName = &kAce;
        showScore = "Ace!";
        shownNum = plus(points);
        playSound(SoundType::Ace);
        break;
    default:
        break;
    }
    // The multiplier text is one above scoreNum, so 2 reads "x3", and it is passed on for every
    // display kind.
    const std::string multiply = platform::Format("x{0}", scoreNum + 1);
    showScoreEffect(platform::Vec3(pos.x, y, kScoreTextZ), showScore, *assetName, shownNum, multiply);
}

void ScoreComponent::CheckShowGradeScore(platform::Vec3 pos)
{
    if (_canGradeTime > 0) {
        // The value n counts the clears already in the streak. The first clear shows nothing, the
        // second (n = 1) is Good, the third Great, and the fourth and later ones Perfect.
        const int n = _threeClearTimes;
        _threeClearTimes = n + 1;
        if (n + 1 > 1) {
            static const std::string kLabels[3] = {"Good", "Great", "Perfect"};
            static const std::string kAssets[3] = {"Effect/FloatChar/Good", "Effect/FloatChar/Great",
                                                   "Effect/FloatChar/Perfect"};
            static const std::string kNone;
            ScoreType grade = ScoreType::Perfect;
            SoundType sound = SoundType::Perfect;
            int which = 2;
            if (n == 1) {
                grade = ScoreType::Good;
                sound = SoundType::Good;
                which = 0;
            } else if (n == 2) {
                grade = ScoreType::Great;
                sound = SoundType::Great;
                which = 1;
            }
            playSound(sound);
            showScoreEffect(platform::Vec3(pos.x, pos.y, kScoreTextZ), kLabels[which], kAssets[which], kNone,
                            kNone);
            // The grade's points count as they stand, whatever the row's display kind.
            if (const DRScore* row = GetScoreData(grade))
                SetCurGameScore(_curGameScore + row->Score());
        }
    } else {
        // The window had run out, so this clear counts as the first of a new streak.
        _threeClearTimes = 1;
    }
    // Each clear reopens the full window, graded or not, so a streak lasts as long as no single
    // gap outlives the interval.
    _canGradeTime = _threeClearInterval;
}

void ScoreComponent::update(float dt)
{
    // The last step may take the time slightly below zero, which is why the window is tested with
    // > 0 and not against 0 exactly.
    if (_canGradeTime > 0)
        _canGradeTime -= dt;
}

std::array<int, 3> ScoreComponent::CalculateStarScore(const LevelConfig& level, int ballCount) const
{
    int s1 = CalculateStar1Score(level);
    // Integer division gives the number of whole ball places along the path, used below to
    // estimate the end-of-level bonus.
    const int slots = static_cast<int>(Ball::BallPath.size()) / Ball::BallRadiusIndex;
    long long bonus = 0;
    // A clear-all level counts half the places as trail scores, collection and timed levels a
    // quarter as victory balls; other modes get no bonus.
    if (level.LevelMode == static_cast<int>(TargetType::ClearAll))
        bonus = term(slots / 2, GetScore(ScoreType::VictoryTrail));
    else if (level.LevelMode == static_cast<int>(TargetType::Collections) ||
             level.LevelMode == static_cast<int>(TargetType::TimeOut))
        bonus = term(slots / 4, GetScore(ScoreType::VictoryBall));
    // The smaller divisor expects more Great grades of a difficult level: 48 balls count as 8
    // instead of 6.
    const int divisor = level.IsDifficult ? 6 : 8;
    const int total = clampToInt(s1 + bonus + term(ballCount / divisor, GetScore(ScoreType::Great)));
    // The cap keeps the three-star score within the estimated total. With s1 = 900 and a total of
    // 1500, s1 drops to 500 and the stars stand at 500, 1000 and 1500; uncapped, the third would
    // be 2700.
    if (s1 > total / 3)
        s1 = total / 3;
    // The result is ascending, while InitGameScore takes its thresholds from the highest down, so
    // passing them on means reversing the order.
    return {s1, 2 * s1, 3 * s1};
}

int ScoreComponent::CalculateStar1Score(const LevelConfig& level) const
{
    const BallsConfigData& balls = level.generalBalls;
    long long normalBalls = balls.TotalNum;
    if (level.LevelMode == static_cast<int>(TargetType::TimeOut)) {
        // 32 balls every 20 seconds; 90 s counts 144, not the 128 of whole twenties.
        normalBalls =
            static_cast<long long>(std::floor(static_cast<double>(level.LevelModeArgs) / 20.0 * 32.0));
    }
    long long score = term(normalBalls, GetScore(ScoreType::NormalBall));

    if (!balls.IceBallNum.empty())
        score += term(coverLayers(balls.IceBallNum, balls.IceLayerProbality), GetScore(ScoreType::IceBall));
    if (!balls.TengBallNum.empty())
        score +=
            term(coverLayers(balls.TengBallNum, balls.TengLayerProbality), GetScore(ScoreType::TengBall));

    score += term(sum(balls.MaskBallNum), GetScore(ScoreType::MaskBall));
    score += term(sum(balls.LightBugNum), GetScore(ScoreType::LightBugBall));
    score += term(sum(balls.LavaBallNum), GetScore(ScoreType::LavaBall));
    score += term(sum(balls.SharpBallNum), GetScore(ScoreType::SharpBall));
    score += term(sum(balls.BubbleBallNum), GetScore(ScoreType::BubbleBall));
    // A question ball counts its own score plus that of a normal ball: 4 of them at 20 and 10
    // points give 120.
    score += term(sum(balls.QuestionBallNum), static_cast<long long>(GetScore(ScoreType::QuestionBall)) +
                                                  GetScore(ScoreType::NormalBall));

    // Fairy and bird balls are configured by position, so the length of each list is the count.
    score += term(static_cast<long long>(balls.FairyBallPos.size()), GetScore(ScoreType::FairyBall));
    score += term(static_cast<long long>(balls.BirdBallPos.size()), GetScore(ScoreType::BirdBall));
    return clampToInt(score);
}

void ScoreComponent::showScoreEffect(platform::Vec3 position, const std::string& showScore,
                                     const std::string& assetName, const std::string& scoreNum,
                                     const std::string& multiply) const
{
    // A callback that has been set replaces the entity module entirely: it receives the same
    // values and no effect entity is requested here.
    if (_showScoreEffect) {
        _showScoreEffect(position, showScore, assetName, scoreNum, multiply);
        return;
    }
    if (auto* entities = GameEntry::Entity())
        EntityExtension::ShowScoreEffect(*entities, position, showScore, assetName, scoreNum, multiply);
}

void ScoreComponent::playSound(SoundType sound) const
{
    // As with the score texts, a set callback takes the sound instead of the sound module.
    if (_playSound) {
        _playSound(sound);
        return;
    }
    if (auto* soundModule = GameEntry::Sound())
        SoundExtension::PlaySound(*soundModule, static_cast<int>(sound));
}
