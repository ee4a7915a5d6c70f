#pragma once
// Where the marble play reaches the rest of the game: scores, sounds, effects, energy, the camera,
// collectables, timers and hiding entities. The default goes through GameEntry (and does nothing for
// a component that is not there); a test installs its own recorder with Set.
#include "platform/engine/Math.h"
#include "shell/SharedTypes.h"

#include <functional>

class Ball;
class BallController;

class ChainServices
{
public:
    virtual ~ChainServices() = default;

    // The one in use: the installed one, else the default.
    static ChainServices& Get();
    // nullptr goes back to the default. The caller keeps ownership.
    static void Set(ChainServices* services);

    virtual void AddScore(ScoreType scoreType, platform::Vec3 pos, int scoreNum);
    // A shot's clear earns a grade label when it follows the last one quickly.
    virtual void CheckShowGradeScore(platform::Vec3 pos);
    virtual void PlaySound(SoundType sound);
    virtual void ShowEffect(EffectType effectType, platform::Vec3 pos, float releaseTime);
    virtual void ShowRuleEffect(EffectRuleType ruleType, float releaseTime);
    virtual void CameraShake(float duration, float strength);
    // One cleared ball's energy, flown from the ball's world position.
    virtual void AddEnergy(platform::Vec3 worldPos);
    // A bird or fairy reached its end: the screen flies it from the ball's world position.
    virtual void FireCollected(CollectionType collectionType, platform::Vec3 worldPos);
    virtual void CollectBird();
    virtual void CollectFairy();
    // The target component's verdict for the collect and time-out goals.
    virtual bool CheckTargetVictory();
    // Moves the ball out of sight and hides its entity.
    virtual void HideBall(Ball& ball);
    virtual void ShowLightBug(int ballTypeId, platform::Vec3 pos, BallController* controller);
    // A missile flies to the target and calls onLand when it arrives.
    virtual void ShowMissile(platform::Vec3 target, std::function<void()> onLand);
    // A one-shot call after delay seconds of the game's scaled clock.
    virtual void AddTimer(float delay, std::function<void()> call);
    virtual void FireStartDoSkill();
    // A rule the level allows, picked at random (None when it allows none).
    virtual EffectRuleType GetCurRule();
    // An integer in [min, maxExclusive).
    virtual int RandomRange(int min, int maxExclusive);
    // The game camera's world point for a screen point (depth in z).
    virtual platform::Vec3 ScreenToWorld(platform::Vec3 screenPos);
};
