#pragma once
// The score of the level being played, its three star thresholds and the grade labels ("Good",
// "Great", "Perfect") earned by quick successive clears. Points per score type come from the
// "Score" table; its Type column picks the floating text and whether the points count.
#include "levels/DRScore.h"
#include "platform/engine/Math.h"
#include "platform/framework/FrameworkComponent.h"
#include "shell/SharedTypes.h"

#include <array>
#include <functional>
#include <map>
#include <string>

struct LevelConfig;

class ScoreComponent : public platform::FrameworkComponent
{
public:
    // A floating score text: position (z already -10), main text, template name, number text and
    // multiply text.
    using ScoreEffectHandler = std::function<void(platform::Vec3 position, const std::string& showScore,
                                                  const std::string& assetName, const std::string& scoreNum,
                                                  const std::string& multiply)>;
    using SoundHandler = std::function<void(SoundType sound)>;

    ScoreComponent();

    // Start-up: copies the rows 1..27 of the "Score" table. Ids the table lacks are left out.
    void InitScoreData();

    // The points of a score type; 0 for a type without a row.
    int GetScore(ScoreType scoreType) const;
    // The row of a score type, or nullptr.
    const DRScore* GetScoreData(ScoreType scoreType) const;

    int CurGameScore() const { return _curGameScore; }
    // Stores the score and raises ScoreUpdateEventArgs.
    void SetCurGameScore(int value);

    // When the level's rail loads: the score goes back to 0 and the thresholds are set.
    void InitGameScore(int maxScore, int midScore, int minScore);
    // 3, 2, 1 or 0 stars for the current score.
    int GetStar() const;
    int MidScore() const { return _midScore; }
    int MinScore() const { return _minScore; }

    // When a level's data is released: the run of quick clears ends.
    void ResetGradeScore();

    // A score-earning moment: adds the type's points times scoreNum (combo rows add none), shows its
    // floating text at pos and plays its sound.
    void AddScore(ScoreType scoreType, platform::Vec3 pos, int scoreNum);
    // A shot's insertion made a clear: a clear within 1.6 s of the previous one earns a grade.
    void CheckShowGradeScore(platform::Vec3 pos);

    // Seconds left in which a further clear earns a grade, and clears in the current run.
    float CanGradeTime() const { return _canGradeTime; }
    int ThreeClearTimes() const { return _threeClearTimes; }

    // Star thresholds computed from a level's ball counts, for levels whose Star1Score is 0:
    // {one star, two stars, three stars}, always in the ratio 1 : 2 : 3. Reads the running level's
    // ball path (Ball::BallPath) for the victory bonus.
    std::array<int, 3> CalculateStarScore(const LevelConfig& level, int ballCount) const;
    // The one-star base: the points the level's balls, covers and collectables can earn.
    int CalculateStar1Score(const LevelConfig& level) const;

    // Where floating texts and sounds go (tests, tools); by default the texts are shown as entities
    // (EntityExtension::ShowScoreEffect) and the sounds played through the sound table. An empty
    // handler restores the default.
    void SetScoreEffectHandler(ScoreEffectHandler handler) { _showScoreEffect = std::move(handler); }
    void SetSoundHandler(SoundHandler handler) { _playSound = std::move(handler); }

    // Lowers the grade time by the frame's scaled time.
    void update(float dt) override;

private:
    std::map<ScoreType, DRScore> _scoreDatas;
    float _threeClearInterval = 1.6f;
    float _canGradeTime = 0;
    int _threeClearTimes = 0;
    int _curGameScore = 0;

public:
    // The three-star threshold.
    int MaxScore = 0;

private:
    int _midScore = 0; // two stars
    int _minScore = 0; // one star

    void showScoreEffect(platform::Vec3 position, const std::string& showScore, const std::string& assetName,
                         const std::string& scoreNum, const std::string& multiply) const;
    void playSound(SoundType sound) const;

    ScoreEffectHandler _showScoreEffect;
    SoundHandler _playSound;
};
