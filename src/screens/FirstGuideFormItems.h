#pragma once
// The panels of the guide screen: the three booster walkthroughs (press the booster, then touch
// the board) and the target-then-hole explanation. Each is bound to a child of the guide screen.
#include "platform/engine/Math.h"

#include <vector>

namespace platform {
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
} // namespace platform

class FirstGuideForm;
class SurvivalGame;

// Finger, arrow and hint box at a screen point. The box goes above the place or below it, inside
// the band between the in-game screen's bars, never over the place and its hand, and as far as it
// can clear of what the player must keep in sight (the shooter); its x is kept on screen one frame
// later.
struct GuidePointer
{
    platform::GameObject* commonFinger = nullptr;
    platform::RectTransform* arrow = nullptr;
    platform::RectTransform* hintContent = nullptr;
    platform::Vec2 offset{0, 120};
    platform::Vec2 initContentPos{};
    // The box's place in the asset: a pooled screen starts every showing from it.
    platform::Vec2 homeContentPos{};
    // How much further than the asset has it the box stands from the arrow (less than 0: nearer,
    // over the arrow, which is then hidden).
    float extraDistance = 0;
    bool keepInitX = false;
    int pendingFrames = -1;

    void Bind(platform::GameObject& root, const char* fingerPath, const char* arrowPath,
              const char* hintPath);
    static constexpr float HandReach = 150;
    // Half the finger's ring.
    static constexpr float RingRadius = 85;
    // `local` is a point in the form's rectangle; `bottom` and `top` bound the box (a `top` of 0:
    // no bounds); `keepInSight` are rectangles of the form the box should stay off.
    void Place(platform::Vec2 local, float bottom = 0, float top = 0,
               const std::vector<platform::Rect>& keepInSight = {});
    // Runs the on-screen adjustment once its frame has come.
    void Update();
    // The hint box's x for an arrow at `ax` and a box `w` wide (the box stays inside 80..1000).
    static float HintShift(float ax, float w, float keepX);
    // What the finger shows at a place of the form: the clear square round it and the hand below.
    static platform::Rect TargetRect(platform::Vec2 local);

private:
    // The box's rectangle in the form for a place at `local`, below it or above, `extra` further
    // from the arrow than the asset has it.
    platform::Rect boxRect(platform::Vec2 local, bool below, float extra, float boxX) const;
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
    platform::RectTransform* _boardFinger = nullptr;
    platform::Vec2 _boardFingerHome{};
    platform::Vec2 _captionHome{};
    bool _hasCaptionHome = false;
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
