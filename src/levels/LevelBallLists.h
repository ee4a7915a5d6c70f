#pragma once
// The ball lists of prepared levels, kept across retries: the newest unlocked level keeps its chain
// while other levels are visited, any level keeps it while it is replayed. A timed level's reserve
// template is kept with its own list, so it always belongs to the level being prepared.
#include "levels/BallData.h"
#include "levels/BallRandomSource.h"
#include "levels/LevelConfig.h"

#include <map>
#include <vector>

class LevelBallLists
{
public:
    static constexpr int railBombNum = 5;

    // Level lv's ball list as fresh copies: the saved list, or a new one (the generated chain and
    // five trail bombs) saved under lv after dropping every saved list but passedLevelId's.
    std::vector<BallData> GetBallDatas(const LevelConfig& config, int lv, bool timed, int passedLevelId,
                                       IBallRandomSource& engine, IBallRandomSource& shared,
                                       platform::Vec3 bornPos);
    // The timed-mode template of the level whose list was handed out last; empty when that level is
    // not timed.
    const std::vector<BallData>& TimedTemplate() const;
    // One ball of a batch of the timed reserve (the template's balls in chain order) from its
    // template ball: a copy marked IsTimeMode.
    static BallData TimedCopy(const BallData& templateBall);

    bool HasSavedList(int lv) const { return _saved.count(lv) != 0; }
    int CurrentLevel() const { return _currentLevel; }
    void Clear();

    static BallData MakeTrailBomb(platform::Vec3 bornPos);
    // Chain positions of the five bombs mixed into a chain of n loaded balls: a, 2a + 1, ...
    // with a = n / 6.
    static std::vector<int> TrailBombPositions(int loadedBallCount);
    // Moves the bombs into the chain at those positions, first bomb first; bombs left over (when
    // there were more than five) stay in `bombs` for the caller to hide.
    template <class T> static void MixTrailBombs(std::vector<T>& balls, std::vector<T>& bombs)
    {
        const int a = static_cast<int>(balls.size()) / (railBombNum + 1);
        for (int i = 0; i < railBombNum && !bombs.empty(); ++i) {
            const size_t at = static_cast<size_t>(a + i * (a + 1));
            if (at > balls.size())
                continue;
            balls.insert(balls.begin() + static_cast<std::ptrdiff_t>(at), std::move(bombs.front()));
            bombs.erase(bombs.begin());
        }
    }

private:
    struct SavedList
    {
        std::vector<BallData> balls;
        std::vector<BallData> timedTemplate;
    };
    std::map<int, SavedList> _saved;
    int _currentLevel = 0;
};
