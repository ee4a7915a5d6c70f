#include "levels/PassLevelRules.h"

#include <algorithm>

PassLevelDecision PassLevelRules::Decide(const PassLevelState& state, int star)
{
    PassLevelDecision d;
    d.NextCurLevelId = state.CurLevelId;
    // A replay of an older level, or the last level: only the stars count.
    if (state.CurLevelId < state.PassedLevelId || state.CurLevelId >= state.MaxLevel)
        return d;
    d.UnlocksNext = true;
    d.NextCurLevelId = std::min(state.CurLevelId + 1, state.MaxLevel);
    d.PassLevelTask = 1;
    d.LevelStarTask = star;
    d.DifficultLevelTask = state.IsDifficult ? 1 : 0;
    return d;
}
