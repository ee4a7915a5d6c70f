#pragma once
// The panels of the guide screen: the three booster walkthroughs (press the booster, then touch
// the board) and the target-then-hole explanation. Each is bound to a child of the guide screen.
#include "platform/engine/Math.h"

namespace platform {
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
} // namespace platform

class FirstGuideForm;
class SurvivalGame;

// Finger, arrow and hint box at a screen point, the box kept on screen one frame later.
struct GuidePointer
{
    platform::GameObject* commonFinger = nullptr;
    platform::RectTransform* arrow = nullptr;
    platform::RectTransform* hintContent = nullptr;
    platform::Vec2 offset{0, 120};
    platform::Vec2 initContentPos{};
    bool keepInitX = false;
    int pendingFrames = -1;

    void Bind(platform::GameObject& root, const char* fingerPath, const char* arrowPath,
              const char* hintPath);
    // How far above the place the arrow and its box reach.
    static constexpr float BoxReach = 440;
    static constexpr float HandReach = 150;
    // `local` is a point in the form's rectangle; a box that would pass `topLimit` (0: no limit)
    // goes below the place instead.
    void Place(platform::Vec2 local, float topLimit = 0);
    // Runs the on-screen adjustment once its frame has come.
    void Update();
    // The hint box's x for an arrow at `ax` and a box `w` wide (the box stays inside 80..1000).
    static float HintShift(float ax, float w, float keepX);
};

class FreezeGuideFormItem
{
public:
    void Bind(platform::GameObject& panel);
    void Init(FirstGuideForm& form, SurvivalGame* game);
    void Hide();
    void ClickSkillMask();
    void ClickPlayMask();
    bool InPlayStep() const { return _inPlay; }

private:
    platform::GameObject* _panel = nullptr;
    platform::GameObject* _clickSkill = nullptr;
    platform::GameObject* _clickPlay = nullptr;
    platform::Canvas* _fingerCanvas = nullptr;
    FirstGuideForm* _firstGuideForm = nullptr;
    SurvivalGame* _survivalGame = nullptr;
    bool _inPlay = false;
};

// The missile and hammer walkthroughs: alike but for the booster they press.
class PointedSkillGuideFormItem
{
public:
    explicit PointedSkillGuideFormItem(int skillType) : _skillType(skillType) {}
    void Bind(platform::GameObject& panel);
    void Init(FirstGuideForm& form, SurvivalGame* game, platform::Vec2 screenPos);
    void Hide();
    void ClickSkillMask();
    void ClickPlayMask();
    void Update() { _pointer.Update(); }
    bool InPlayStep() const { return _inPlay; }
    platform::Vec2 ScreenPos() const { return _screenPos; }

private:
    int _skillType;
    platform::GameObject* _panel = nullptr;
    platform::GameObject* _clickSkill = nullptr;
    platform::GameObject* _clickPlay = nullptr;
    GuidePointer _pointer;
    FirstGuideForm* _firstGuideForm = nullptr;
    SurvivalGame* _survivalGame = nullptr;
    platform::Vec2 _screenPos{};
    bool _inPlay = false;
};

class MissileGuideFormItem final : public PointedSkillGuideFormItem
{
public:
    MissileGuideFormItem();
};

class HammerGuideFormItem final : public PointedSkillGuideFormItem
{
public:
    HammerGuideFormItem();
};

class TargetAndEndGuideFormItem
{
public:
    static constexpr float ExitTime = 5;
    static constexpr float FadeTime = 0.3f;

    void Bind(platform::GameObject& panel);
    void Init(FirstGuideForm& form, SurvivalGame* game, platform::Vec2 trailEndPos);
    void Hide();
    void Update(float realElapseSeconds);
    void MaskClick();
    bool ShowsTarget() const;
    bool ShowsEnd() const;

private:
    void fadeIn(platform::GameObject& display);

    platform::GameObject* _panel = nullptr;
    FirstGuideForm* _firstGuideForm = nullptr;
    platform::GameObject* _targetDisplay = nullptr;
    platform::GameObject* _endDisplay = nullptr;
    platform::GameObject* _mask = nullptr;
    float _targetExitCount = 0;
    SurvivalGame* _survivalGame = nullptr;
    platform::Vec2 _trailEndPos{};
};
