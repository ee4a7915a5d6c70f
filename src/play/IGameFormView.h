#pragma once
// What the game flow asks of the in-game screen. The screen implements it; the flow finds it among
// the open forms and never includes the screen itself.
#include "shell/SharedTypes.h"

class IGameFormView
{
public:
    virtual ~IGameFormView() = default;

    // The score bar runs up to the three-star score; the star markers sit at the thresholds.
    virtual void RefreshMaxScores(int maxScore) = 0;
    virtual void InitStarPos(int star1, int star2, int star3) = 0;
    virtual void InitTopTarget() = 0;

    // The opening sequence (target banner, bars sliding in, pre-game boosters).
    virtual void StartPregame() = 0;
    virtual bool CheckEndPregame() const = 0;

    virtual void PlayGameAnimation(GameHintState gameHintState) = 0;
    // Once a second in a time level.
    virtual void TimeSliderUpdate() = 0;
    virtual void HideFullEnergy() = 0;
    // The energy guide: the meter fills in a burst, and its close fires the energy shot set-up.
    virtual void EnoughEnergy() {}
    virtual void OnEnergyShoot() {}

    virtual void ShowVictoryHint() = 0;
    virtual void ShowDefeatHint() = 0;
    // Clears HasFinishDefeatAnimation.
    virtual void ResetDefeatHint() = 0;
    virtual bool HasShowedVictoryHint() const = 0;
    // The collect target's last icon has arrived.
    virtual bool HasFinishVictoryAnimation() const = 0;
    virtual bool HasFinishDefeatAnimation() const = 0;

    // Raise the target display or the booster buttons above a guide's mask.
    virtual void LightTarget(bool isLight) = 0;
    virtual void LightSkillPlay(bool isLight) = 0;
    // Acts as a tap on the freeze, missile or hammer button.
    virtual void OnUseInGameSkill(SkillType skillType) = 0;
    virtual void RefreshSkillItems() = 0;
    // A booster entered PreSkill or InSkill, or play resumed after it (Play, skill None): pop-ups and
    // booster items may follow it.
    virtual void OnSkillStateChanged(SkillType /*skillType*/, GameState /*state*/) {}
};
