/*
 * Runs the panels of the guide screen: it places a finger, arrow and hint box at a point of the
 * board and moves the walkthroughs from one step to the next. A panel is bound once to its
 * objects, then Init shows its first step. For a booster, ClickSkillMask uses it and opens the
 * board step, and ClickPlayMask closes the screen. The target panel moves on by a touch or by its
 * own timer. Positions, limits and the clear square come from the FirstGuideForm given to Init,
 * whose ClosePanel ends each walkthrough.
 */
#include "screens/FirstGuideFormItems.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "play/SurvivalGame.h"
#include "screens/FirstGuideForm.h"
#include "screens/GuideBoxPlacement.h"
#include <algorithm>
#include <cmath>
#include <string>

using platform::GameObject;
using platform::Vec2;

namespace {
// A missing child, or one without a RectTransform, gives null. The callers store that null and
// test it before use, so a panel lacking a part still runs its steps.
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
    // The box's home is read here, before Place moves anything. Place starts again from it each
    // time, so Bind must come before the first Place.
    commonFinger = root.find(fingerPath);
    arrow = rectAt(root, arrowPath);
    hintContent = rectAt(root, hintPath);
    if (hintContent != nullptr)
        homeContentPos = hintContent->anchoredPosition();
}

// Returns the box's x relative to the arrow, not to the form. Only the side the arrow leans to is
// tested: the right edge for ax of 0 or more, the left edge otherwise. keepX comes back when that
// edge is inside.
float GuidePointer::HintShift(float ax, float w, float keepX)
{
    // Adding 540 turns a centre-based x into one counted from the left edge. With ax 300 and w 500
    // the right edge is at 1090, 90 past 1000, so the box shifts by -90.
    if (ax >= 0) {
        const float a = ax + 540 + 0.5f * w - 1000;
        return a >= 0 ? -a : keepX;
    }
    // The mirror case: ax -300 and w 500 put the left edge at -10, 90 short of 80, so the box
    // shifts by +90.
    const float a = ax + 540 - 0.5f * w - 80;
    return a <= 0 ? -a : keepX;
}

// y grows upwards and a rectangle starts at its lower left corner. With a radius of 110 and a hand
// reach of 150, the place (0, 0) gives x from -110 to 110 and y from -150 to 110.
platform::Rect GuidePointer::TargetRect(Vec2 local)
{
    const float r = FirstGuideForm::SpotRadius;
    return {local.x - r, local.y - std::max(r, HandReach), 2 * r, r + std::max(r, HandReach)};
}

// Needs arrow and hintContent to be set, and initContentPos already reset by Place. boxX is the
// box's centre in the form, so callers add the arrow's x to the result of HintShift.
platform::Rect GuidePointer::boxRect(Vec2 local, bool below, float extra, float boxX) const
{
    const platform::Rect box = hintContent->rect();
    // The foot is where the arrow starts: 120 above the place, or 120 plus the hand's 150, so 270,
    // below it. The box's centre then lies one arrow height plus the asset's own distance further
    // on.
    const float foot = below ? local.y - offset.y - HandReach : local.y + offset.y;
    const float reach = arrow->rect().h + initContentPos.y + extra;
    const float cy = below ? foot - reach : foot + reach;
    return {boxX - box.w * 0.5f, cy - box.h * 0.5f, box.w, box.h};
}

void GuidePointer::Place(Vec2 local, float bottom, float top, const std::vector<platform::Rect>& keepInSight)
{
    if (commonFinger == nullptr)
        return;
    commonFinger->setActive(true);
    if (GameObject* finger = commonFinger->find("Finger")) {
        if (auto* rt = finger->getComponent<platform::RectTransform>())
            rt->setAnchoredPosition(local);
        // On the right half the hand comes from the right, so it never leaves the screen.
        if (GameObject* anim = finger->find("Animation")) {
            // The sign is set from the absolute value, so placing the finger twice on the same
            // side does not turn the hand back.
            platform::Vec3 s = anim->transform().localScale();
            s.x = local.x > 0 ? -std::abs(s.x) : std::abs(s.x);
            anim->transform().setLocalScale(s);
        }
    }
    // Everything an earlier Place may have changed goes back to the asset's state first: the
    // distance, the box's flip and its position. boxRect reads initContentPos, so this must come
    // before the choice of side.
    initContentPos = homeContentPos;
    extraDistance = 0;
    if (hintContent != nullptr) {
        hintContent->gameObject().transform().setLocalScale({1, 1, 1});
        hintContent->setAnchoredPosition(homeContentPos);
    }
    if (arrow != nullptr) {
        const float ax = local.x + offset.x;
        // This simple test decides the side only when there is no hint box; with one, the
        // placement below overrules it.
        bool below = top > 0 && local.y + offset.y > top;
        float boxX = 0;
        if (hintContent != nullptr) {
            boxX = HintShift(ax, hintContent->rect().w, keepInitX ? initContentPos.x : 0);
            // Where room is short the box may come up to the place itself.
            const platform::Rect target = TargetRect(local);
            const platform::Rect above = boxRect(local, false, 0, ax + boxX);
            const platform::Rect under = boxRect(local, true, 0, ax + boxX);
            // The last number of each start is the gap between the box and the target rectangle,
            // which is how far the box may be pulled in. The order matters: index 1 is read below
            // as "under".
            const std::vector<GuideBoxPlacement::Start> starts = {
                {above, 1, above.y - (target.y + target.h)}, {under, -1, target.y - (under.y + under.h)}};
            const GuideBoxPlacement::Result placed =
                GuideBoxPlacement::Choose(starts, bottom, top, {target}, keepInSight);
            below = placed.start == 1;
            // The shift is measured upwards, extraDistance away from the arrow, so the sign turns
            // over for a box below the place.
            extraDistance = below ? -placed.shift : placed.shift;
        }
        // Below, the hand hangs under the place: the arrow starts past it, pointing up; the box is
        // flipped back so that its text stays upright. A box pulled in takes the arrow along while
        // the arrow stays off the ring and the hand; nearer still, the arrow goes.
        const float pull = std::max(0.0f, -extraDistance);
        // Above a place the arrow may come 35 nearer (120 less the ring's 85). A pull of 20 moves
        // the foot from 120 to 100 and brings extraDistance back to 0, as the box travels with the
        // arrow. A pull of 50 is too much: the arrow stays at 120, its image goes off, and the box
        // alone keeps the -50.
        const float room = below ? offset.y : offset.y - RingRadius;
        const float arrowPull = pull <= room ? pull : 0;
        const float foot = local.y + (below ? -offset.y - HandReach + arrowPull : offset.y - arrowPull);
        extraDistance += arrowPull;
        arrow->setAnchoredPosition({ax, foot});
        arrow->gameObject().transform().setLocalScale({1, below ? -1.0f : 1.0f, 1});
        // An arrow left lying on the shooter would seem to point at it: the finger shows the place.
        const platform::Rect a = arrow->rect();
        const platform::Rect drawn{ax - a.w * 0.5f, below ? foot - a.h : foot, a.w, a.h};
        // Only the image is switched off. The hint box can be a child of the arrow, as in the
        // booster panels, and would vanish with it if the whole object were deactivated.
        if (auto* image = arrow->gameObject().getComponent<platform::UIImage>())
            image->setEnabled(pull <= room && !GuideBoxPlacement::OverlapsAny(drawn, keepInSight));
        if (hintContent != nullptr) {
            if (below)
                hintContent->gameObject().transform().setLocalScale({1, -1, 1});
            hintContent->setAnchoredPosition({boxX, initContentPos.y + extraDistance});
        }
    }
    // The box's width is known once its text has been laid out: one frame later.
    pendingFrames = 1;
}

// After Place the first call only counts down, and the second moves the box. Only x is worked out
// again, from the width after layout; the side and the height stay as Place chose them, which is
// why extraDistance is kept in a field.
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
    hintContent->setAnchoredPosition(
        {HintShift(ax, w, keepInitX ? initContentPos.x : 0), initContentPos.y + extraDistance});
}

// ---- freeze ----

void FreezeGuideFormItem::Bind(GameObject& panel)
{
    _panel = &panel;
    _clickSkill = panel.find("ClickSkill");
    _clickPlay = panel.find("ClickPlay");
    if (GameObject* finger = panel.find("ClickPlay/FingerCanvas"))
        _fingerCanvas = finger->getComponent<platform::Canvas>();
    // The finger's home is read once, before any showing moves it. Later shifts are added to this
    // home and not to the current place, so they do not pile up.
    _boardFinger = rectAt(panel, "ClickPlay/FingerCanvas/Finger");
    if (_boardFinger != nullptr)
        _boardFingerHome = _boardFinger->anchoredPosition();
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
    form.PlaceCaption("FreezeGuide/ClickSkill/Caption",
                      {"FreezeGuide/ClickSkill/Spot", "FreezeGuide/ClickSkill/Finger"});
}

void FreezeGuideFormItem::Hide()
{
    setActive(_panel, false);
    _inPlay = false;
}

void FreezeGuideFormItem::ClickSkillMask()
{
    // The _inPlay flag lets the booster be used once per showing; Init and Hide clear it.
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
    if (_firstGuideForm != nullptr) {
        // Any touch of the board will do: the finger and its caption move together, the caption
        // kept off the shooter and the booster card first, the finger where it can too.
        auto* caption = _clickPlay != nullptr ? rectAt(*_clickPlay, "FingerCanvas/Caption") : nullptr;
        if (_boardFinger != nullptr && caption != nullptr) {
            // The caption's home is taken at the first press only. At a later showing the caption
            // may still stand where the last one moved it.
            if (!_hasCaptionHome) {
                _captionHome = caption->anchoredPosition();
                _hasCaptionHome = true;
            }
            const float bottom = _firstGuideForm->BottomLimit(), top = _firstGuideForm->TopLimit();
            const std::vector<platform::Rect> keep = _firstGuideForm->KeepInSight();
            const platform::Rect finger = GuidePointer::TargetRect(_boardFingerHome);
            const platform::Rect box = caption->rect();
            const platform::Rect text{_captionHome.x - box.w * 0.5f, _captionHome.y - box.h * 0.5f, box.w,
                                      box.h};
            // Adds up how far a rectangle sticks out past either limit: with a bottom of -600, a
            // rectangle starting at -650 and ending inside counts 50.
            auto outside = [&](const platform::Rect& r) {
                return std::max(0.0f, bottom - r.y) + std::max(0.0f, r.y + r.h - top);
            };
            float best = 0, bestCost = 0;
            bool found = false;
            // Tries every step down and up by as much as the whole band. If the band is upside
            // down the loop does not run, and finger and caption stay at home.
            for (float d = bottom - top; d <= top - bottom; d += GuideBoxPlacement::Step) {
                const platform::Rect f{finger.x, finger.y + d, finger.w, finger.h};
                const platform::Rect t{text.x, text.y + d, text.w, text.h};
                float out = outside(f) + outside(t);
                if (out <= GuideBoxPlacement::BoundSlack)
                    out = 0;
                // The weights rank the wishes: inside the limits first, then the caption off the
                // kept rectangles, then the finger, then the shortest move. A shift of 200 that
                // leaves only the finger overlapping costs 10200 and beats a caption overlap at
                // home, 20000. One unit outside costs 100000, more than both overlaps together.
                // The ranking holds while shifts stay under 10000.
                const float cost = std::round(out) * 100000 +
                                   (GuideBoxPlacement::OverlapsAny(t, keep) ? 20000 : 0) +
                                   (GuideBoxPlacement::OverlapsAny(f, keep) ? 10000 : 0) + std::abs(d);
                if (!found || cost < bestCost) {
                    found = true;
                    bestCost = cost;
                    best = d;
                }
            }
            _boardFinger->setAnchoredPosition({_boardFingerHome.x, _boardFingerHome.y + best});
            caption->setAnchoredPosition({_captionHome.x, _captionHome.y + best});
        }
        // The ring is a child of the finger, so the clear square must be set after the finger has
        // moved.
        _firstGuideForm->SpotOn(_clickPlay != nullptr ? _clickPlay->find("FingerCanvas/Finger/Ring")
                                                      : nullptr);
    }
}

void FreezeGuideFormItem::ClickPlayMask()
{
    // Touches of the board count only after the booster has been pressed. The light that
    // ClickSkillMask switched on goes off before the screen closes.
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
// The base class keeps the booster as an int, and ClickSkillMask casts it back to SkillType.
HammerGuideFormItem::HammerGuideFormItem() : PointedSkillGuideFormItem(static_cast<int>(SkillType::Hammer)) {}

void PointedSkillGuideFormItem::Bind(GameObject& panel)
{
    _panel = &panel;
    _clickSkill = panel.find("ClickSkill");
    _clickPlay = panel.find("ClickPlay");
    _pointer.Bind(panel, "ClickPlay/CommonFinger", "ClickPlay/CommonFinger/Arrow",
                  "ClickPlay/CommonFinger/Arrow/HintContent");
    // Where the box fits on screen it keeps its x from the asset instead of being centred on the
    // arrow.
    _pointer.keepInitX = true;
}

void PointedSkillGuideFormItem::Init(FirstGuideForm& form, SurvivalGame* game, Vec2 screenPos)
{
    _firstGuideForm = &form;
    _survivalGame = game;
    // Kept as a screen point and turned into the form's coordinates only when the booster is
    // pressed.
    _screenPos = screenPos;
    _inPlay = false;
    setActive(_panel, true);
    setActive(_clickSkill, true);
    setActive(_clickPlay, false);
    form.SpotOn(_clickSkill != nullptr ? _clickSkill->find("Spot") : nullptr);
    if (_panel != nullptr) {
        // PlaceCaption wants paths below the form, and the panel's own name as prefix lets one
        // body serve both boosters. The joined strings are temporaries, so the pointers are good
        // only during the call.
        const std::string root = _panel->name() + "/ClickSkill/";
        form.PlaceCaption((root + "Caption").c_str(), {(root + "Spot").c_str(), (root + "Finger").c_str()});
    }
}

void PointedSkillGuideFormItem::Hide()
{
    setActive(_panel, false);
    // Cancels a width adjustment still waiting, so that Update does not move the box of a hidden
    // panel.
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
    // The finger and the clear square use the same converted point, so the hole in the mask lies
    // round the place the finger shows.
    _pointer.Place(_firstGuideForm->ScreenToLocal(_screenPos), _firstGuideForm->BottomLimit(),
                   _firstGuideForm->TopLimit(), _firstGuideForm->KeepInSight());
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

// Alpha drops to 0 at once, so the display does not flash at full strength before the tween's
// first step. A display without a CanvasGroup simply appears.
void TargetAndEndGuideFormItem::fadeIn(GameObject& display)
{
    auto* group = display.getComponent<platform::CanvasGroup>();
    if (group == nullptr)
        return;
    group->setAlpha(0);
    auto& tweens = platform::Engine::instance().tweens();
    tweens.killAll(display.id());
    // The tween carries the display's id, by which a new fade and Hide can stop it. It holds a
    // bare pointer to the group, so it must not outlive the display.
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
        form.PlaceCaption("TargetAndEndGuide/TargetDisplay", {});
    }
    if (_survivalGame != nullptr)
        _survivalGame->LightGameTarget(true);
}

void TargetAndEndGuideFormItem::Hide()
{
    // Stops fades still under way on either display, so none goes on changing a hidden panel.
    auto& tweens = platform::Engine::instance().tweens();
    for (GameObject* d : {_targetDisplay, _endDisplay})
        if (d != nullptr)
            tweens.killAll(d->id());
    setActive(_panel, false);
}

// The step is read from the active flags and not stored apart. The panel is tested too, because a
// child's own flag stays on when only its parent is switched off.
bool TargetAndEndGuideFormItem::ShowsTarget() const
{
    return _panel != nullptr && _panel->activeSelf() && _targetDisplay != nullptr &&
           _targetDisplay->activeSelf();
}

bool TargetAndEndGuideFormItem::ShowsEnd() const
{
    return _panel != nullptr && _panel->activeSelf() && _endDisplay != nullptr && _endDisplay->activeSelf();
}

// The time starts again at the second step, so an untouched guide shows each step for about five
// seconds and then closes.
void TargetAndEndGuideFormItem::Update(float realElapseSeconds)
{
    if (!ShowsTarget() && !ShowsEnd())
        return;
    _targetExitCount += realElapseSeconds;
    if (_targetExitCount > ExitTime)
        MaskClick();
}

// Serves both a touch and the timeout. The first call swaps the target for the hole, and a call
// when no target is showing closes the screen.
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
            // Above the hole as a rule, below it where above would not fit; inside the screen, clear
            // of the mark round the hole and, where it can, of the shooter.
            const platform::Rect box = rt->rect();
            float x = p.x;
            if (auto* panel = _panel->getComponent<platform::RectTransform>()) {
                const platform::Rect area = panel->rect();
                // Keeps the whole box inside the panel. In a panel from -540 to 540 a box 600 wide
                // may have its centre between -240 and 240, so a hole at x 400 gives 240. The box
                // must not be wider than the panel, since std::clamp needs its lower bound no
                // greater than its upper.
                x = std::clamp(x, area.x + box.w * 0.5f, area.x + area.w - box.w * 0.5f);
            }
            auto boxAt = [&](float y) {
                return platform::Rect{x - box.w * 0.5f, y - box.h * 0.5f, box.w, box.h};
            };
            // Stays empty when there is no mark; the box then has no pointed place to keep off.
            std::vector<platform::Rect> pointed;
            if (auto* mark = _mask != nullptr ? _mask->getComponent<platform::RectTransform>() : nullptr)
                pointed.push_back({p.x - mark->rect().w * 0.5f, p.y - mark->rect().h * 0.5f, mark->rect().w,
                                   mark->rect().h});
            const GuideBoxPlacement::Result placed = GuideBoxPlacement::Choose(
                {{boxAt(p.y + 240), 1}, {boxAt(p.y - 240), -1}}, _firstGuideForm->BottomLimit(),
                _firstGuideForm->TopLimit(), pointed, _firstGuideForm->KeepInSight());
            // The shift is counted from the start that was chosen, so the same 240 has to be added
            // or taken away here as in the two starts above. With p.y 500, start 1 and a shift of
            // -30, the box ends at 230.
            rt->setAnchoredPosition({x, p.y + (placed.start == 1 ? -240.0f : 240.0f) + placed.shift});
        }
    }
    if (_mask != nullptr) {
        _mask->setActive(true);
        if (auto* rt = _mask->getComponent<platform::RectTransform>())
            rt->setAnchoredPosition(p);
    }
}
