#include "screens/FirstGuideFormItems.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "play/SurvivalGame.h"
#include "screens/FirstGuideForm.h"
#include <algorithm>
#include <cmath>

using platform::GameObject;
using platform::Vec2;

namespace {
platform::RectTransform* rectAt(GameObject& root, const char* path)
{
    GameObject* obj = root.find(path);
    return obj != nullptr ? obj->getComponent<platform::RectTransform>() : nullptr;
}

void setActive(GameObject* obj, bool on)
{
    if (obj != nullptr)
        obj->setActive(on);
}
} // namespace

// ---- finger, arrow and hint box ----

void GuidePointer::Bind(GameObject& root, const char* fingerPath, const char* arrowPath, const char* hintPath)
{
    commonFinger = root.find(fingerPath);
    arrow = rectAt(root, arrowPath);
    hintContent = rectAt(root, hintPath);
}

float GuidePointer::HintShift(float ax, float w, float keepX)
{
    if (ax >= 0) {
        const float a = ax + 540 + 0.5f * w - 1000;
        return a >= 0 ? -a : keepX;
    }
    const float a = ax + 540 - 0.5f * w - 80;
    return a <= 0 ? -a : keepX;
}

void GuidePointer::Place(Vec2 local, float topLimit)
{
    if (commonFinger == nullptr)
        return;
    commonFinger->setActive(true);
    if (GameObject* finger = commonFinger->find("Finger")) {
        if (auto* rt = finger->getComponent<platform::RectTransform>())
            rt->setAnchoredPosition(local);
        // On the right half the hand comes from the right, so it never leaves the screen.
        if (GameObject* anim = finger->find("Animation")) {
            platform::Vec3 s = anim->transform().localScale();
            s.x = local.x > 0 ? -std::abs(s.x) : std::abs(s.x);
            anim->transform().setLocalScale(s);
        }
    }
    if (hintContent != nullptr) {
        hintContent->gameObject().transform().setLocalScale({1, 1, 1});
        initContentPos = hintContent->anchoredPosition();
    }
    if (arrow != nullptr) {
        // Near the top the arrow and its box go below the place, pointing up; the box is flipped
        // back so that its text stays upright.
        const bool below = topLimit > 0 && local.y + offset.y + BoxReach > topLimit;
        // Below, the hand hangs under the place: the arrow starts past it.
        arrow->setAnchoredPosition(
            {local.x + offset.x, local.y + (below ? -offset.y - HandReach : offset.y)});
        arrow->gameObject().transform().setLocalScale({1, below ? -1.0f : 1.0f, 1});
        if (hintContent != nullptr && below)
            hintContent->gameObject().transform().setLocalScale({1, -1, 1});
    }
    // The box's width is known once its text has been laid out: one frame later.
    pendingFrames = 1;
}

void GuidePointer::Update()
{
    if (pendingFrames < 0)
        return;
    if (pendingFrames-- > 0)
        return;
    pendingFrames = -1;
    if (arrow == nullptr || hintContent == nullptr)
        return;
    const float ax = arrow->anchoredPosition().x;
    const float w = hintContent->rect().w;
    hintContent->setAnchoredPosition({HintShift(ax, w, keepInitX ? initContentPos.x : 0), initContentPos.y});
}

// ---- freeze ----

void FreezeGuideFormItem::Bind(GameObject& panel)
{
    _panel = &panel;
    _clickSkill = panel.find("ClickSkill");
    _clickPlay = panel.find("ClickPlay");
    if (GameObject* finger = panel.find("ClickPlay/FingerCanvas"))
        _fingerCanvas = finger->getComponent<platform::Canvas>();
}

void FreezeGuideFormItem::Init(FirstGuideForm& form, SurvivalGame* game)
{
    _firstGuideForm = &form;
    _survivalGame = game;
    _inPlay = false;
    setActive(_panel, true);
    setActive(_clickSkill, true);
    setActive(_clickPlay, false);
    form.SpotOn(_clickSkill != nullptr ? _clickSkill->find("Spot") : nullptr);
}

void FreezeGuideFormItem::Hide()
{
    setActive(_panel, false);
    _inPlay = false;
}

void FreezeGuideFormItem::ClickSkillMask()
{
    if (_inPlay || _survivalGame == nullptr)
        return;
    _inPlay = true;
    setActive(_clickSkill, false);
    setActive(_clickPlay, true);
    if (_fingerCanvas != nullptr) {
        _fingerCanvas->setOverrideSorting(true);
        _fingerCanvas->setSortingOrder(31111);
    }
    _survivalGame->UseSkill(SkillType::Freeze);
    _survivalGame->LightPlaySkill(true);
    if (_firstGuideForm != nullptr)
        _firstGuideForm->SpotOn(_clickPlay != nullptr ? _clickPlay->find("FingerCanvas/Finger/Ring")
                                                      : nullptr);
}

void FreezeGuideFormItem::ClickPlayMask()
{
    if (!_inPlay || _firstGuideForm == nullptr)
        return;
    if (_survivalGame != nullptr)
        _survivalGame->LightPlaySkill(false);
    _firstGuideForm->ClosePanel();
}

// ---- missile and hammer ----

MissileGuideFormItem::MissileGuideFormItem() : PointedSkillGuideFormItem(static_cast<int>(SkillType::Missile))
{
}
HammerGuideFormItem::HammerGuideFormItem() : PointedSkillGuideFormItem(static_cast<int>(SkillType::Hammer)) {}

void PointedSkillGuideFormItem::Bind(GameObject& panel)
{
    _panel = &panel;
    _clickSkill = panel.find("ClickSkill");
    _clickPlay = panel.find("ClickPlay");
    _pointer.Bind(panel, "ClickPlay/CommonFinger", "ClickPlay/CommonFinger/Arrow",
                  "ClickPlay/CommonFinger/Arrow/HintContent");
    _pointer.keepInitX = true;
}

void PointedSkillGuideFormItem::Init(FirstGuideForm& form, SurvivalGame* game, Vec2 screenPos)
{
    _firstGuideForm = &form;
    _survivalGame = game;
    _screenPos = screenPos;
    _inPlay = false;
    setActive(_panel, true);
    setActive(_clickSkill, true);
    setActive(_clickPlay, false);
    form.SpotOn(_clickSkill != nullptr ? _clickSkill->find("Spot") : nullptr);
}

void PointedSkillGuideFormItem::Hide()
{
    setActive(_panel, false);
    _pointer.pendingFrames = -1;
    _inPlay = false;
}

void PointedSkillGuideFormItem::ClickSkillMask()
{
    if (_inPlay || _survivalGame == nullptr || _firstGuideForm == nullptr)
        return;
    _inPlay = true;
    setActive(_clickSkill, false);
    setActive(_clickPlay, true);
    _survivalGame->UseSkill(static_cast<SkillType>(_skillType));
    _pointer.Place(_firstGuideForm->ScreenToLocal(_screenPos), _firstGuideForm->TopLimit());
    _firstGuideForm->SpotAt(_firstGuideForm->ScreenToLocal(_screenPos));
}

void PointedSkillGuideFormItem::ClickPlayMask()
{
    if (!_inPlay || _firstGuideForm == nullptr)
        return;
    if (_survivalGame != nullptr)
        _survivalGame->LightPlaySkill(false);
    _firstGuideForm->ClosePanel();
}

// ---- target and hole ----

void TargetAndEndGuideFormItem::Bind(GameObject& panel)
{
    _panel = &panel;
    _targetDisplay = panel.find("TargetDisplay");
    _endDisplay = panel.find("EndDisplay");
    _mask = panel.find("HoleMark");
}

void TargetAndEndGuideFormItem::fadeIn(GameObject& display)
{
    auto* group = display.getComponent<platform::CanvasGroup>();
    if (group == nullptr)
        return;
    group->setAlpha(0);
    auto& tweens = platform::Engine::instance().tweens();
    tweens.killAll(display.id());
    tweens
        .floatTo(
            0, 1, FadeTime, [group](float a) { group->setAlpha(a); }, display.id())
        .setUpdate(true);
}

void TargetAndEndGuideFormItem::Init(FirstGuideForm& form, SurvivalGame* game, Vec2 trailEndPos)
{
    _firstGuideForm = &form;
    _survivalGame = game;
    _trailEndPos = trailEndPos;
    _targetExitCount = 0;
    setActive(_panel, true);
    setActive(_endDisplay, false);
    setActive(_mask, false);
    if (_targetDisplay != nullptr) {
        _targetDisplay->setActive(true);
        fadeIn(*_targetDisplay);
    }
    if (_survivalGame != nullptr)
        _survivalGame->LightGameTarget(true);
}

void TargetAndEndGuideFormItem::Hide()
{
    auto& tweens = platform::Engine::instance().tweens();
    for (GameObject* d : {_targetDisplay, _endDisplay})
        if (d != nullptr)
            tweens.killAll(d->id());
    setActive(_panel, false);
}

bool TargetAndEndGuideFormItem::ShowsTarget() const
{
    return _panel != nullptr && _panel->activeSelf() && _targetDisplay != nullptr &&
           _targetDisplay->activeSelf();
}

bool TargetAndEndGuideFormItem::ShowsEnd() const
{
    return _panel != nullptr && _panel->activeSelf() && _endDisplay != nullptr && _endDisplay->activeSelf();
}

void TargetAndEndGuideFormItem::Update(float realElapseSeconds)
{
    if (!ShowsTarget() && !ShowsEnd())
        return;
    _targetExitCount += realElapseSeconds;
    if (_targetExitCount > ExitTime)
        MaskClick();
}

void TargetAndEndGuideFormItem::MaskClick()
{
    if (_firstGuideForm == nullptr)
        return;
    if (!ShowsTarget()) {
        _firstGuideForm->ClosePanel();
        return;
    }
    _targetDisplay->setActive(false);
    if (_survivalGame != nullptr)
        _survivalGame->LightGameTarget(false);
    _targetExitCount = 0;
    const Vec2 p = _firstGuideForm->ScreenToLocal(_trailEndPos);
    _firstGuideForm->SpotAt(p);
    if (_endDisplay != nullptr) {
        _endDisplay->setActive(true);
        fadeIn(*_endDisplay);
        if (auto* rt = _endDisplay->getComponent<platform::RectTransform>()) {
            // Above the hole as a rule; below it, and inside the screen, where above would not fit.
            Vec2 at{p.x, p.y + 240};
            if (auto* panel = _panel->getComponent<platform::RectTransform>()) {
                const platform::Rect area = panel->rect();
                const platform::Rect box = rt->rect();
                // Clear of the in-game screen's top bar too.
                if (at.y + box.h * 0.5f > std::min(area.y + area.h, _firstGuideForm->TopLimit()))
                    at.y = p.y - 240;
                at.x = std::clamp(at.x, area.x + box.w * 0.5f, area.x + area.w - box.w * 0.5f);
            }
            rt->setAnchoredPosition(at);
        }
    }
    if (_mask != nullptr) {
        _mask->setActive(true);
        if (auto* rt = _mask->getComponent<platform::RectTransform>())
            rt->setAnchoredPosition(p);
    }
}
