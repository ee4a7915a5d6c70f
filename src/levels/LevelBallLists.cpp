/*
 * Keeps the generated chain of a level so that asking for it again returns the same balls, handed
 * out as copies the caller may change. GetBallDatas also sets the current level, which
 * TimedTemplate reads, so it has to run first.
 */
#include "levels/LevelBallLists.h"

#include "levels/GameBallsGenerator.h"

namespace {

const std::vector<BallData> kNoTemplate;

} // namespace

BallData LevelBallLists::MakeTrailBomb(platform::Vec3 bornPos)
{
    BallData bomb(0, BallTypeIds::TrailBomb);
    bomb.IsTrailBall = true;
    bomb.Speed = 3;
    bomb.BornPos = bornPos;
    return bomb;
}

std::vector<BallData> LevelBallLists::GetBallDatas(const LevelConfig& config, int lv, bool timed,
                                                   int passedLevelId, IBallRandomSource& engine,
                                                   IBallRandomSource& shared, platform::Vec3 bornPos)
{
    if (!HasSavedList(lv)) {
        SavedList list;
        GameBallsGenerator::GeneratorBalls(config.generalBalls, list.balls, engine, shared, bornPos);
        // Copied before the bombs are appended, so the timed template holds none.
        if (timed)
            for (const BallData& ball : list.balls)
                list.timedTemplate.push_back(ball.Copy());
        for (int i = 0; i < railBombNum; ++i)
            list.balls.push_back(MakeTrailBomb(bornPos));
        // Drops the saved lists except that of passedLevelId. The new list is stored afterwards,
        // or this loop would erase it too.
        for (auto it = _saved.begin(); it != _saved.end();)
            it = it->first != passedLevelId ? _saved.erase(it) : std::next(it);
        _saved[lv] = std::move(list);
    }
    _currentLevel = lv;
    std::vector<BallData> copies;
    const SavedList& saved = _saved[lv];
    copies.reserve(saved.balls.size());
    for (const BallData& ball : saved.balls)
        copies.push_back(ball.Copy());
    return copies;
}

const std::vector<BallData>& LevelBallLists::TimedTemplate() const
{
    auto it = _saved.find(_currentLevel);
    return it == _saved.end() ? kNoTemplate : it->second.timedTemplate;
}

BallData LevelBallLists::TimedCopy(const BallData& templateBall)
{
    BallData copy = templateBall.Copy();
    copy.IsTimeMode = true;
    return copy;
}

void LevelBallLists::Clear()
{
    _saved.clear();
    _currentLevel = 0;
}

// Bombs are spaced a balls apart, and each step is a + 1 because the bomb before takes a place
// itself: with a = 10 the positions run 10, 21, 32 and so on.
std::vector<int> LevelBallLists::TrailBombPositions(int loadedBallCount)
{
    std::vector<int> positions;
    const int a = loadedBallCount / (railBombNum + 1);
    for (int i = 0; i < railBombNum; ++i)
        positions.push_back(a + i * (a + 1));
    return positions;
}
