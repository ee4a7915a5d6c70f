#pragma once
// A bot that plays the game through the player's own input path: it pushes pointer presses into the
// backend's event queue, the way a touch arrives. In play it scores every ball it could hit with the
// current and the next bullet, leads the moving chain, follows the line of fire to the ball that
// would really be hit, swaps when the next bullet is better, and fires. It handles the menu, the
// victory, revive and defeat screens by policy, writes one line per level to stdout,
//   level N: victory|defeat score S stars K shots M time T
// and quits when its levels are done. A watchdog reports a game that stops making progress, with a
// dump of its state, and quits with status 3. A level the loader refused ends the run with
//   level N: refused <file>: <reason>
// and status 5.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "shell/SharedTypes.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

class Ball;
class BallController;
class Shooter;
class SurvivalGame;

namespace platform {
class UIFormLogic;
}

struct AutoplayResult
{
    int Level = 0;
    bool Victory = false;
    int Score = 0;
    int Stars = 0;
    int Shots = 0;
    float Time = 0;   // seconds of play
    int Boosters = 0; // boosters used: pre-level ones, in-play ones done, energy shots
    int Guides = 0;   // first-time guides tapped through (written only when there were some)
    // How near the chain came to the hole: 1 - the head's furthest path index / the hole's, so 0 is
    // a ball at the hole.
    float Margin = 1;
};

struct AutoplayConfig
{
    // Levels to play in a row; after the last one the bot quits (or just stops, see QuitWhenDone).
    int Levels = 1;
    // Revives taken in one attempt of a level before giving up.
    int RevivesPerLevel = 1;
    // False: the bot never fires (to watch a level being lost).
    bool Fire = true;
    // Weaker bots, for the difficulty report: no swapping, a random aiming error (degrees either
    // way, from a generator seeded with AimSeed), and a slower hand (seconds between shots).
    bool Swap = true;
    float AimErrorDegrees = 0;
    unsigned AimSeed = 1;
    float ShotInterval = 0.05f;
    // Use the boosters held: freeze near the hole, hammer on the head, missile on the most frequent
    // colour, the energy shot when full, and the pre-level ones on a level after a lost one.
    bool UseBoosters = true;
    // Before the first level, each booster of the record is topped up to this many (0: none).
    int BoosterStock = 0;
    bool QuitWhenDone = true;
    bool PrintLines = true;
    // Also print "level N: margin M" after each level's line (the difficulty report reads it).
    bool PrintMargin = false;
    // Simulated seconds without progress (a state change, a shot, a score change) before the
    // watchdog reports the game stuck, and the longest a level may take.
    float WatchdogSeconds = 60;
    float LevelTimeLimit = 1200;
    // Called when a level ends (tests, the benchmark).
    std::function<void(const AutoplayResult&)> OnLevelEnd;
};

class Autoplay final : public platform::Component
{
public:
    // The configuration a new bot takes (main sets it from the environment).
    static AutoplayConfig& DefaultConfig();

    explicit Autoplay(AutoplayConfig config = DefaultConfig());

    void update(float dt) override;

    const std::vector<AutoplayResult>& Results() const { return _results; }
    bool Done() const { return _done; }
    bool Stuck() const { return _stuck; }
    // The level whose start screen said it cannot be played (0: none).
    int RefusedLevel() const { return _refusedLevel; }
    static constexpr int RefusedLevelStatus = 5;
    // One line per level, as printed.
    static std::string FormatResult(const AutoplayResult& result);
    // What the watchdog prints: procedure, game state and flags, shooter, chain, open forms.
    std::string StateDump() const;

    // ---- the planner, public for tests ----
    struct Aim
    {
        bool Valid = false;
        platform::Vec3 Target{}; // world point to fire at (the predicted hit ball's centre)
        float Score = -1e9f;
        int HitIndex = -1; // chain list position of the ball that would be hit
    };
    // The best shot of a bullet of that colour from the shooter's centre, the chain moving at its
    // current speed and the bullet flying at bulletSpeed world units per second.
    // The lists a plan works in, kept from one plan to the next so planning allocates nothing.
    struct PlanScratch
    {
        std::vector<int> RunStart, RunEnd;
        std::vector<platform::Vec3> Predicted;
        std::vector<char> Hittable;
        // Room for a long chain from the start: a chain longer than any before would allocate.
        void Reserve(std::size_t balls)
        {
            RunStart.reserve(balls);
            RunEnd.reserve(balls);
            Predicted.reserve(balls);
            Hittable.reserve(balls);
        }
    };
    static Aim PlanShot(const BallController& controller, platform::Vec3 shooterCenter, int colour,
                        float bulletSpeed, PlanScratch& scratch);

private:
    enum class Phase
    {
        Idle,
        WaitShot, // a shot was tapped; see whether it left
        WaitSwap,
    };

    void updateMenu();
    // True while a booster is under way (the frame belongs to it).
    bool useBoosters(SurvivalGame& game);
    bool startBooster(SurvivalGame& game, SkillType type);
    // The screen point of a chain ball, when it is on screen.
    static bool screenPointOf(const Ball& ball, platform::Vec2& out);
    void updateGame(SurvivalGame& game);
    void play(SurvivalGame& game, Shooter& shooter);
    bool handleForms(SurvivalGame& game);
    // A first-time guide is on screen: taps through it as it asks. True while one is open.
    bool handleGuide(SurvivalGame& game);
    void levelEnded(SurvivalGame& game, bool victory);
    void finish();
    void levelRefused(int level);
    void checkWatchdog(SurvivalGame* game);
    void resetLevel();

    // Input through the backend, in engine screen space (bottom-left origin).
    void tap(platform::Vec2 screen);
    bool clickButton(platform::UIFormLogic& form, const char* path);
    static platform::UIFormLogic* findForm(const char* name);
    // A screen point along the ray from the shooter through target that fires rather than swaps,
    // moves the shooter or lands on the interface; false when there is none.
    bool aimPoint(platform::Vec3 shooterCenter, platform::Vec3 target, platform::Vec2& out);

    AutoplayConfig _config;
    PlanScratch _plan;
    std::vector<platform::Collider2D*> _found; // colliders under an aim point
    std::vector<AutoplayResult> _results;
    bool _done = false;
    bool _stuck = false;
    int _refusedLevel = 0;
    double _now = 0;
    double _lastProgress = 0;
    double _levelStart = 0;
    double _formSeen = 0;             // when the current screen was first seen
    const void* _guideForm = nullptr; // the guide being answered, and its step
    int _guideType = -1;
    int _guideStep = 0;
    double _guideNext = 0;
    int _guidesAnswered = 0;
    std::string _formName;  // the screen being handled
    double _nextAction = 0; // no input before this
    Phase _phase = Phase::Idle;
    double _phaseSince = 0;
    int _shots = 0;
    int _revives = 0;
    int _levelsStarted = 0;
    int _plannedLevel = 0; // the level the menu should start next
    bool _levelRecorded = false;
    bool _inGame = false;
    int _lastState = -1;
    int _lastScore = -1;
    int _lastBallCount = -1;
    int _furthestHead = 0; // path index the chain's head reached in this level
    float _bulletSpeed = 40;
    platform::ObjectId _trackedBullet = 0;
    int _boostersUsed = 0;
    bool _preBoostersCounted = false;
    SkillType _skillInUse = SkillType::None;
    double _skillSince = 0;
    bool _skillTapped = false;
    bool _skillStarted = false;   // the booster reached PreSkill
    bool _skillConfirmed = false; // the freeze's use button was pressed
    double _nextBooster = 0;
    bool _stocked = false;
    std::mt19937 _aimError;
};
