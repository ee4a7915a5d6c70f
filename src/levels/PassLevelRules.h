#pragma once
// What winning a level changes: its stars are recorded; the newest unlocked level (but not the last
// one) also advances the level tasks, is reported to analytics and unlocks the next level.
struct PassLevelState
{
    int CurLevelId = 1;
    int PassedLevelId = 1; // highest unlocked level
    int MaxLevel = 1;
    bool IsDifficult = false;
};

struct PassLevelDecision
{
    bool UnlocksNext = false;   // becomes IsOpenCurLevel
    int NextCurLevelId = 1;     // CurLevelId afterwards
    int PassLevelTask = 0;      // advance of the PassLevel task
    int LevelStarTask = 0;      // advance of the GetLevelStar task
    int DifficultLevelTask = 0; // advance of the PassDifficultLevel task
};

class PassLevelRules
{
public:
    // Task achievement ids of the task table.
    static constexpr int TaskPassLevel = 6;
    static constexpr int TaskGetLevelStar = 7;
    static constexpr int TaskPassDifficultLevel = 15;

    static PassLevelDecision Decide(const PassLevelState& state, int star);

    // Runs the rule on the player record (SetLevelId, SetCurLevelId, SetCurPassedMaxId, SaveUserData,
    // as UserDataComponent offers them) and on the progress reporters (AddTaskProgress(type, count),
    // RecordPassLevel(levelId)). Returns the decision for IsOpenCurLevel and CurLevelId.
    template <class Record, class Progress>
    static PassLevelDecision Apply(const PassLevelState& state, int star, Record& record, Progress& progress)
    {
        record.SetLevelId(state.CurLevelId, star);
        const PassLevelDecision d = Decide(state, star);
        if (d.UnlocksNext) {
            progress.AddTaskProgress(TaskPassLevel, d.PassLevelTask);
            progress.AddTaskProgress(TaskGetLevelStar, d.LevelStarTask);
            progress.RecordPassLevel(state.CurLevelId);
            if (d.DifficultLevelTask > 0)
                progress.AddTaskProgress(TaskPassDifficultLevel, d.DifficultLevelTask);
            record.SetCurLevelId(d.NextCurLevelId);
            record.SetCurPassedMaxId(d.NextCurLevelId);
        }
        record.SaveUserData();
        return d;
    }
};
