/*
 * Shows one guide over the board, chosen by the params given at opening, with a dark mask of four
 * panels that can leave a square clear. OnOpen puts every part back, switches on those of the one
 * type, then opens the spot and starts the looping hints. Positions are worked out in the form's
 * own coordinates, between the limits set by the bottom and top bars. OnUpdate drives the pointer,
 * the walkthrough items and the timed close. ClosePanel ends the guide: it closes the screen,
 * gives up the pause and tells the game which type has ended.
 */
#include "screens/FirstGuideForm.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/UIComponent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
#include "play/FirstGuideParams.h"
#include "play/SurvivalGame.h"
#include "screens/GameForm.h"
#include "screens/GuideBoxPlacement.h"
#include "shell/BoardSafeArea.h"
#include "shell/GameConst.h"
#include "shell/GameEntry.h"
#include "shell/PauseOwners.h"

#include <algorithm>
#include <cmath>
#include <vector>

using platform::GameObject;
using platform::Rect;
using platform::Vec2;

namespace {
void setActive(GameObject* obj, bool on)
{
    if (obj != nullptr)
        obj->setActive(on);
}

// Names the types that do without the touch area. Any other value, None included, counts as a
// finger guide: it closes on a tap and, except for Energy, may get its clear square at the end of
// OnOpen. A new type with masks of its own has to be listed here.
bool isFingerGuide(FirstGuideType t)
{
    switch (t) {
    case FirstGuideType::TargetAndEndGuide:
    case FirstGuideType::FreezeGuide:
    case FirstGuideType::MissileGuide:
    case FirstGuideType::HammerGuide:
    case FirstGuideType::TimeModeGuide:
    case FirstGuideType::CollectModeGuide:
        return false;
    default:
        return true;
    }
}
} // namespace

void FirstGuideForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    GameObject& root = gameObject();
    _touchArea = root.find("TouchArea");
    _commonFinger = root.find("CommonFinger");
    _energyFinger = root.find("EnergyFinger");
    _commonTarget = root.find("CommonTarget");
    _describeText = componentAt<platform::UIText>("CommonFinger/Arrow/HintContent/Describe");
    _pointer.Bind(root, "CommonFinger", "CommonFinger/Arrow", "CommonFinger/Arrow/HintContent");
    _shootEmptyPoint = componentAt<platform::RectTransform>("ShootEmptyPoint");
    _targetGuideDescribe = componentAt<platform::UIText>("CommonTarget/Describe");
    _endBombHint = root.find("EndBombHint");
    _closeHint = componentAt<platform::CanvasGroup>("TouchArea/CloseHint");
    _closeHintRect = componentAt<platform::RectTransform>("TouchArea/CloseHint");
    // Read once, before placeCloseHint has moved the hint. Each opening returns to this place and
    // the search for a free one starts from it.
    if (_closeHintRect != nullptr)
        _closeHintHome = _closeHintRect->anchoredPosition();
    // The order matters: placeSpot builds its rectangles as top, bottom, left, right, and
    // placeCloseHint reads the panels by the same indexes.
    const char* const dimParts[4] = {"Dim/Top", "Dim/Bottom", "Dim/Left", "Dim/Right"};
    for (std::size_t i = 0; i < _dimParts.size(); ++i) {
        _dimParts[i] = componentAt<platform::RectTransform>(dimParts[i]);
        if (auto* image = componentAt<platform::UIImage>(dimParts[i]))
            image->setColor(GameConst::MaskColor);
    }
    if (GameObject* p = root.find("TargetAndEndGuide"))
        _targetAndEndGuideFormItem.Bind(*p);
    if (GameObject* p = root.find("FreezeGuide"))
        _freezeGuideFormItem.Bind(*p);
    if (GameObject* p = root.find("MissileGuide"))
        _missileGuideFormItem.Bind(*p);
    if (GameObject* p = root.find("HammerGuide"))
        _hammerGuideFormItem.Bind(*p);
}

void FirstGuideForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    _closed = false;
    _closeTimeCount = 0;
    // Opened without params, the screen falls back to type None, a zero position and no text,
    // which the default case below handles.
    const auto* params = static_cast<const FirstGuideParams*>(userData);
    _survivalGame = params != nullptr ? params->CurGame : nullptr;
    _firstGuideType = params != nullptr ? params->FirstGuideType : FirstGuideType::None;
    _screenPos = params != nullptr ? params->ScreenPosition : Vec2{};
    _describeStr = params != nullptr ? params->Describe : std::string();

    // The same screen object serves many showings, so whatever an earlier guide left on is put
    // back before this one turns on its own parts.
    setActive(_energyFinger, false);
    setActive(_commonFinger, false);
    _targetAndEndGuideFormItem.Hide();
    setActive(_commonTarget, false);
    _freezeGuideFormItem.Hide();
    _missileGuideFormItem.Hide();
    _hammerGuideFormItem.Hide();
    setActive(_endBombHint, false);
    pointAtNothing(false);
    placeSpot(false);
    _pointer.pendingFrames = -1;
    if (_closeHintRect != nullptr)
        _closeHintRect->setAnchoredPosition(_closeHintHome);
    // Only the finger guides close on a touch anywhere; the others have their own masks.
    setActive(_touchArea, isFingerGuide(_firstGuideType));

    switch (_firstGuideType) {
    case FirstGuideType::Energy:
        setActive(_energyFinger, true);
        // The spot comes first, because PlaceCaption counts the clear square among the things
        // pointed at.
        SpotOn(gameObject().find("EnergyFinger/Finger/Ring"));
        PlaceCaption("EnergyFinger/Caption", {"EnergyFinger/Finger/Ring", "EnergyFinger/Finger/Animation"});
        break;
    case FirstGuideType::TargetAndEndGuide:
        _targetAndEndGuideFormItem.Init(*this, _survivalGame, _screenPos);
        break;
    case FirstGuideType::ShootUselessGuide:
    case FirstGuideType::ShootUselessGuide_1: {
        // The spot is laid out for a phone; on a wider screen it would sink under the bottom bar.
        Vec2 spot = _shootEmptyPoint != nullptr ? _shootEmptyPoint->anchoredPosition() : Vec2{};
        // This can only raise the spot. It leaves room above the bar for half the clear square or
        // for the hand, whichever is larger.
        spot.y = std::max(spot.y, BottomLimit() + std::max(SpotRadius, GuidePointer::HandReach));
        showFinger(spot);
    } break;
    case FirstGuideType::FreezeGuide:
        _freezeGuideFormItem.Init(*this, _survivalGame);
        break;
    case FirstGuideType::MissileGuide:
        _missileGuideFormItem.Init(*this, _survivalGame, _screenPos);
        break;
    case FirstGuideType::HammerGuide:
        _hammerGuideFormItem.Init(*this, _survivalGame, _screenPos);
        break;
    case FirstGuideType::EndBombGuide:
        showEndBombHint();
        break;
    case FirstGuideType::TimeModeGuide:
    case FirstGuideType::CollectModeGuide:
        setActive(_commonTarget, true);
        if (_targetGuideDescribe != nullptr)
            _targetGuideDescribe->setText(_describeStr);
        PlaceCaption("CommonTarget", {});
        _closeTimeCount = 0;
        break;
    default:
        // Nothing on the board to point at (the chain hidden under a bar): the text alone, mid-screen.
        if (_screenPos.x == 0 && _screenPos.y == 0) {
            showFinger({0, -240});
            pointAtNothing(true);
        } else
            showFinger(ScreenToLocal(_screenPos));
        break;
    }
    // The finger guides show what they point at through the mask.
    if (isFingerGuide(_firstGuideType) && _firstGuideType != FirstGuideType::Energy) {
        // The end bomb guide takes the ring's place, already lifted off the bottom bar by
        // showEndBombHint. The others take the finger's place, unless the position is zero and
        // nothing is pointed at. The two useless-shot guides are let through even then, since
        // their spot comes from the layout and not from the params.
        if (_firstGuideType == FirstGuideType::EndBombGuide) {
            if (auto* hint = componentAt<platform::RectTransform>("EndBombHint/Hint"))
                placeSpot(true, hint->anchoredPosition());
        } else if (auto* finger = componentAt<platform::RectTransform>("CommonFinger/Finger");
                   finger != nullptr && (_commonFinger == nullptr || _commonFinger->activeSelf()) &&
                   (_screenPos.x != 0 || _screenPos.y != 0 ||
                    _firstGuideType == FirstGuideType::ShootUselessGuide ||
                    _firstGuideType == FirstGuideType::ShootUselessGuide_1))
            placeSpot(true, finger->anchoredPosition());
    }
    startHint();
    _closeHintFrames = 2;
}

void FirstGuideForm::showEndBombHint()
{
    setActive(_endBombHint, true);
    auto* hint = componentAt<platform::RectTransform>("EndBombHint/Hint");
    if (hint == nullptr)
        return;
    // The mine lies by the hole, which may be under the bottom bar: the ring stays on the board,
    // and the box inside the screen, above the ring (below it near the top).
    Vec2 p = ScreenToLocal(_screenPos);
    p.y = std::max(p.y, BottomLimit());
    hint->setAnchoredPosition(p);
    if (auto* text = componentAt<platform::UIText>("EndBombHint/Hint/Box/Describe"))
        text->setText(_describeStr);
    auto* box = componentAt<platform::RectTransform>("EndBombHint/Hint/Box");
    auto* arrow = componentAt<platform::RectTransform>("EndBombHint/Hint/Arrow");
    if (box == nullptr || arrow == nullptr)
        return;
    constexpr float arrowY = 110;
    constexpr float boxY = 315;
    const platform::Rect b = box->rect();
    const float x = GuidePointer::HintShift(p.x, b.w, 0);
    // Box and arrow are placed relative to the hint, which stands at p, while the choice below
    // works in form coordinates. So p is added here and left out again when the box is set.
    auto boxAt = [&](float y) { return platform::Rect{p.x + x - b.w * 0.5f, y - b.h * 0.5f, b.w, b.h}; };
    std::vector<platform::Rect> pointed;
    if (auto* ring = componentAt<platform::RectTransform>("EndBombHint/Hint/Ring"))
        pointed.push_back(
            {p.x - ring->rect().w * 0.5f, p.y - ring->rect().h * 0.5f, ring->rect().w, ring->rect().h});
    // The first candidate is the box above the ring, the second the box below, so a start of 1
    // means below. With p.y at 100 their centres are 415 and -215.
    const GuideBoxPlacement::Result placed = GuideBoxPlacement::Choose(
        {{boxAt(p.y + boxY), 1}, {boxAt(p.y - boxY), -1}}, BottomLimit(), TopLimit(), pointed, KeepInSight());
    const bool below = placed.start == 1;
    arrow->setAnchoredPosition({0, below ? -arrowY : arrowY});
    // Scale and position are set for both sides, so a showing above the ring undoes the flip left
    // by an earlier one below it.
    arrow->gameObject().transform().setLocalScale({1, below ? -1.0f : 1.0f, 1});
    box->setAnchoredPosition({x, (below ? -boxY : boxY) + placed.shift});
}

// Converts two opposite corners and rebuilds the rectangle from the smaller coordinates and the
// absolute differences, so width and height stay positive even if the conversion turns an axis
// round. The layout has to be up to date, since the world rectangle is read as it stands.
Rect FirstGuideForm::LocalRect(const platform::RectTransform& rect) const
{
    const Rect r = rect.worldRect();
    const Vec2 a = ScreenToLocal({r.x, r.y});
    const Vec2 b = ScreenToLocal({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void FirstGuideForm::PlaceCaption(const char* captionPath, std::initializer_list<const char*> pointedPaths)
{
    auto* caption = componentAt<platform::RectTransform>(captionPath);
    if (caption == nullptr)
        return;
    // A pooled screen starts each showing from the asset's place.
    auto home = std::find_if(_captionHomes.begin(), _captionHomes.end(),
                             [&](const auto& h) { return h.first == caption; });
    // The first call stores the position before any shift has been applied, and later calls begin
    // from it, so shifts do not add up. A home y of 300 with a shift of 40 gives 340 each time,
    // not 380 on the second showing.
    if (home == _captionHomes.end())
        home = _captionHomes.insert(_captionHomes.end(), {caption, caption->anchoredPosition()});
    caption->setAnchoredPosition(home->second);
    // Needed after the move back: the rectangles below are read from the finished layout.
    platform::UISystem::get().layout();
    std::vector<Rect> pointed;
    for (const char* path : pointedPaths)
        if (auto* rt = componentAt<platform::RectTransform>(path);
            rt != nullptr && rt->gameObject().activeInHierarchy())
            pointed.push_back(LocalRect(*rt));
    if (_hasSpot)
        pointed.push_back(
            {_spotCentre.x - SpotRadius, _spotCentre.y - SpotRadius, 2 * SpotRadius, 2 * SpotRadius});
    const Rect r = LocalRect(*caption);
    // The same rectangle is offered twice, with 1 and with -1, so it makes no difference here
    // which start was chosen and the shift alone is used.
    const GuideBoxPlacement::Result placed =
        GuideBoxPlacement::Choose({{r, 1}, {r, -1}}, BottomLimit(), TopLimit(), pointed, KeepInSight());
    caption->setAnchoredPosition({home->second.x, home->second.y + placed.shift});
}

// Centres the clear square on a control. The square keeps its fixed size whatever the size of the
// control, and a missing control shuts the spot instead of leaving the previous one open.
void FirstGuideForm::SpotOn(GameObject* control)
{
    auto* rt = control != nullptr ? control->getComponent<platform::RectTransform>() : nullptr;
    if (rt == nullptr) {
        placeSpot(false);
        return;
    }
    platform::UISystem::get().layout();
    const platform::Rect r = rt->worldRect();
    placeSpot(true, ScreenToLocal({r.x + r.w * 0.5f, r.y + r.h * 0.5f}));
}

void FirstGuideForm::placeSpot(bool on, Vec2 local)
{
    auto* rt = gameObject().getComponent<platform::RectTransform>();
    if (rt == nullptr)
        return;
    // Kept for later: PlaceCaption and placeCloseHint both ask whether a spot is open.
    _hasSpot = on;
    _spotCentre = local;
    const platform::Rect r = rt->rect();
    const float right = r.x + r.w;
    const float top = r.y + r.h;
    // Without a spot the top part covers everything.
    float x0 = r.x, x1 = r.x, y0 = r.y, y1 = r.y;
    if (on) {
        // Clamped to the form, so a spot hanging over an edge gives a panel of zero size there and
        // not a negative one.
        x0 = std::clamp(local.x - SpotRadius, r.x, right);
        x1 = std::clamp(local.x + SpotRadius, r.x, right);
        y0 = std::clamp(local.y - SpotRadius, r.y, top);
        y1 = std::clamp(local.y + SpotRadius, r.y, top);
    }
    // Top and bottom take the full width, left and right the height between them, so the four
    // cover the form without overlap. Take a form from -540 to 540 and -960 to 960, a spot at (0,
    // 100) and a radius of 150: the top is 1080 by 710, the bottom 1080 by 910, and each side 390
    // by 300.
    const platform::Rect parts[4] = {{r.x, y1, r.w, top - y1},
                                     {r.x, r.y, r.w, y0 - r.y},
                                     {r.x, y0, x0 - r.x, y1 - y0},
                                     {x1, y0, right - x1, y1 - y0}};
    for (std::size_t i = 0; i < _dimParts.size(); ++i)
        if (_dimParts[i] != nullptr) {
            // Turns form coordinates into offsets from the form's lower left corner. In the
            // example above the top panel, which begins at y 250, goes to (0, 1210).
            _dimParts[i]->setAnchoredPosition({parts[i].x - r.x, parts[i].y - r.y});
            _dimParts[i]->setSizeDelta({parts[i].w, parts[i].h});
        }
}

// Finds a place for the closing hint where it covers none of the things the guide shows. It
// compares rectangles in screen pixels but moves the hint in form units. Guides without the touch
// area have no such hint, so it returns early for them.
void FirstGuideForm::placeCloseHint()
{
    platform::RectTransform* hint = _closeHintRect;
    if (hint == nullptr || _touchArea == nullptr || !_touchArea->activeSelf())
        return;
    platform::UISystem::get().layout();
    // What the player must read or see: the boxes, the finger and the ring.
    std::vector<platform::Rect> keepClear;
    for (const char* path :
         {"CommonFinger/Arrow/HintContent", "CommonFinger/Arrow", "CommonFinger/Finger/Ring",
          "CommonFinger/Finger/Animation", "EndBombHint/Hint/Box", "EndBombHint/Hint/Arrow",
          "EndBombHint/Hint/Ring", "EnergyFinger/Caption", "EnergyFinger/Finger/Ring"})
        if (GameObject* obj = gameObject().find(path); obj != nullptr && obj->activeInHierarchy()) {
            // An arrow left out of sight needs no room.
            if (auto* image = obj->getComponent<platform::UIImage>(); image != nullptr && !image->enabled())
                continue;
            if (auto* rt = obj->getComponent<platform::RectTransform>())
                keepClear.push_back(rt->worldRect());
        }
    // And the board the dark mask leaves clear: the gap between its four parts.
    if (_hasSpot && _dimParts[0] != nullptr && _dimParts[1] != nullptr && _dimParts[2] != nullptr &&
        _dimParts[3] != nullptr) {
        // Taken from the panels and not from the stored spot, because the panels' world rectangles
        // are in the same screen pixels as the rest of the list.
        const Rect top = _dimParts[0]->worldRect(), bottom = _dimParts[1]->worldRect();
        const Rect left = _dimParts[2]->worldRect(), right = _dimParts[3]->worldRect();
        keepClear.push_back({left.x + left.w, bottom.y + bottom.h, right.x - (left.x + left.w),
                             top.y - (bottom.y + bottom.h)});
    }
    // The hint has to stand at home, and be laid out there, before it is measured: clearAt works
    // out each candidate from this rectangle.
    hint->setAnchoredPosition(_closeHintHome);
    platform::UISystem::get().layout();
    const platform::Rect home = hint->worldRect();
    const float unit = hint->rect().h > 0 ? home.h / hint->rect().h : 1; // screen pixels per form unit
    auto clearAt = [&](float y) {
        platform::Rect r = home;
        // The move is in form units and the rectangle in pixels. If 80 units are 40 pixels high,
        // unit is 0.5, and a place 100 units higher shifts the rectangle by 50 pixels.
        r.y += (y - _closeHintHome.y) * unit;
        return !GuideBoxPlacement::OverlapsAny(r, keepClear);
    };
    // Its own place, then the nearest place lower or higher between the bars; failing all, its own
    // place.
    auto* form = gameObject().getComponent<platform::RectTransform>();
    const float height = form != nullptr ? form->rect().h : 1920;
    const float half = hint->rect().h * 0.5f;
    const float topBar = TopBarOf(height);
    // Here y is the height of the hint's centre above the bottom edge, so half its height is kept
    // free towards either bar.
    auto inBand = [&](float y) { return y - half >= BottomBarHeight && y + half <= height - topBar; };
    // Distance grows in steps of 10, with the lower place tried before the higher one. From a home
    // of 300 the order is 300, 290, 310, 280, 320 and so on, and the first free place wins.
    for (float d = 0; d <= height; d += 10)
        for (float y : {_closeHintHome.y - d, _closeHintHome.y + d})
            if (inBand(y) && clearAt(y)) {
                hint->setAnchoredPosition({_closeHintHome.x, y});
                return;
            }
}

void FirstGuideForm::OnClose(bool isShutdown, void* userData)
{
    // These loops have no end of their own and would go on changing the objects of a closed
    // screen. The paths have to match those in startHint: an animation added there needs its kill
    // here.
    auto& tweens = platform::Engine::instance().tweens();
    if (_closeHint != nullptr)
        tweens.killAll(_closeHint->gameObject().id());
    if (GameObject* anim = gameObject().find("CommonFinger/Finger/Animation"))
        tweens.killAll(anim->id());
    if (GameObject* anim = gameObject().find("EnergyFinger/Finger/Animation"))
        tweens.killAll(anim->id());
    for (const char* p :
         {"MissileGuide/ClickPlay/CommonFinger/Finger/Animation",
          "HammerGuide/ClickPlay/CommonFinger/Finger/Animation", "FreezeGuide/ClickSkill/Finger",
          "MissileGuide/ClickSkill/Finger", "HammerGuide/ClickSkill/Finger"})
        if (GameObject* anim = gameObject().find(p))
            tweens.killAll(anim->id());
    _targetAndEndGuideFormItem.Hide();
    // However the screen goes, its hold on the game goes with it (by name: the game may be gone).
    PauseOwners::Release(SurvivalGame::PauseOwnerGuide);
    _closed = true;
    _survivalGame = nullptr;
    UGuiForm::OnClose(isShutdown, userData);
}

void FirstGuideForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (_closed)
        return;
    _pointer.Update();
    // The count starts at 2 in OnOpen, so the hint is placed on the third update, after the
    // pointer has had its own updates. It then stands at -1 and the call is not repeated until the
    // next opening.
    if (_closeHintFrames >= 0 && _closeHintFrames-- == 0)
        placeCloseHint();
    _missileGuideFormItem.Update();
    _hammerGuideFormItem.Update();
    _targetAndEndGuideFormItem.Update(realElapseSeconds);
    // Asked again in case one of the updates above closed the screen.
    if (_closed)
        return;
    if (_firstGuideType == FirstGuideType::TimeModeGuide ||
        _firstGuideType == FirstGuideType::CollectModeGuide) {
        // Real time, so the count goes on while the game is paused.
        _closeTimeCount += realElapseSeconds;
        if (_closeTimeCount >= TargetCloseTime) {
            ClosePanel();
            // ClosePanel has set the type to None, so this branch is not entered again before the
            // next opening, which starts the count from zero.
            _closeTimeCount = -1000;
        }
    }
}

bool FirstGuideForm::OnUIAction(const std::string& action, const std::string& argument, GameObject& sender)
{
    if (action == "ClosePanel")
        ClosePanel();
    else if (action == "ClickSkillMask" || action == "ClickPlayMask") {
        // The argument names the booster whose walkthrough was tapped. A name not listed here does
        // nothing, yet the action still counts as handled.
        const bool skill = action == "ClickSkillMask";
        if (argument == "Freeze")
            skill ? _freezeGuideFormItem.ClickSkillMask() : _freezeGuideFormItem.ClickPlayMask();
        else if (argument == "Missile")
            skill ? _missileGuideFormItem.ClickSkillMask() : _missileGuideFormItem.ClickPlayMask();
        else if (argument == "Hammer")
            skill ? _hammerGuideFormItem.ClickSkillMask() : _hammerGuideFormItem.ClickPlayMask();
    } else if (action == "MaskClick")
        _targetAndEndGuideFormItem.MaskClick();
    else
        return UGuiForm::OnUIAction(action, argument, sender);
    return true;
}

void FirstGuideForm::ClosePanel()
{
    if (_closed)
        return;
    // Both are copied before Close, because OnClose may run inside it and clears the game pointer,
    // and the type is wiped on the next line.
    SurvivalGame* game = _survivalGame;
    const FirstGuideType type = _firstGuideType;
    _firstGuideType = FirstGuideType::None;
    Close(true);
    // Close may have run OnClose already; either way the hand-over happens once, after the close.
    _closed = true;
    if (game != nullptr) {
        // The hold is given up before the game hears that the guide has ended. The other way
        // round, a pause taken under the same name in answer to EndFirstGuide would be released
        // here.
        game->EndPause(SurvivalGame::PauseOwnerGuide);
        game->EndFirstGuide(type);
    }
}

void FirstGuideForm::doCloseHint(platform::CanvasGroup& canvasGroup)
{
    auto& tweens = platform::Engine::instance().tweens();
    const platform::ObjectId owner = canvasGroup.gameObject().id();
    // A second opening restarts the loop; it never runs twice.
    tweens.killAll(owner);
    canvasGroup.gameObject().setActive(true);
    canvasGroup.setAlpha(0);
    platform::CanvasGroup* group = &canvasGroup;
    // The loop is registered under the id of the hint's own object. OnClose kills it and
    // HintRunning asks about it by that same id.
    tweens
        .floatTo(
            0, 1, HintFadeTime, [group](float a) { group->setAlpha(a); }, owner)
        .setLoops(-1, platform::LoopType::Yoyo)
        .setUpdate(true);
}

bool FirstGuideForm::HintRunning() const
{
    return _closeHint != nullptr &&
           platform::Engine::instance().tweens().isTweening(_closeHint->gameObject().id());
}

Vec2 FirstGuideForm::ScreenToLocal(Vec2 screen) const
{
    auto* rt = gameObject().getComponent<platform::RectTransform>();
    return rt != nullptr ? rt->screenToLocal(screen) : screen;
}

// The lowest y, in form coordinates, that is clear of the bottom bar. The rectangle's y is its
// lower edge: a form from -960 to 960 with a bar of 200 gives -760.
float FirstGuideForm::BottomLimit() const
{
    auto* rt = gameObject().getComponent<platform::RectTransform>();
    return rt != nullptr ? rt->rect().y + BottomBarHeight : 0;
}

// Collects, in form coordinates, what a guide box should leave visible. Without a game the list is
// empty. It is built afresh for each placement, so it follows what is on screen at that moment.
std::vector<platform::Rect> FirstGuideForm::KeepInSight() const
{
    std::vector<platform::Rect> keep;
    if (_survivalGame == nullptr)
        return keep;
    // The shooter: every guide's lesson ends in a shot or a swap the player watches it make.
    auto addScreenRect = [&](const Rect& s) {
        // An empty rectangle means there is nothing to keep visible.
        if (s.w <= 0 || s.h <= 0)
            return;
        const Vec2 a = ScreenToLocal({s.x, s.y});
        const Vec2 b = ScreenToLocal({s.x + s.w, s.y + s.h});
        keep.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    };
    addScreenRect(_survivalGame->ShooterScreenRect());
    // The in-game screen's booster card, while a walkthrough has it open: it says what the booster does.
    if (auto* ui = GameEntry::UI())
        for (platform::UIFormLogic* f : ui->GetAllLoadedUIForms())
            if (auto* game = dynamic_cast<GameForm*>(f); game != nullptr && game->Available())
                if (GameObject* pop = game->gameObject().find("SkillPop");
                    pop != nullptr && pop->activeInHierarchy())
                    if (auto* rt = pop->getComponent<platform::RectTransform>()) {
                        // The card may have been opened just now, so the layout is brought up to
                        // date before its rectangle is read.
                        platform::UISystem::get().layout();
                        addScreenRect(rt->worldRect());
                    }
    return keep;
}

float FirstGuideForm::TopBarOf(float canvasHeight)
{
    // A tall screen lowers the in-game screen's top bar to clear a notch.
    return BoardSafeArea(BoardSafeArea::ReferenceWidth, canvasHeight).TopBarUnits();
}

float FirstGuideForm::TopLimit() const
{
    // The top bar of the in-game screen stays readable.
    auto* rt = gameObject().getComponent<platform::RectTransform>();
    // Top edge less the bar: a form from -960 to 960 with a bar of 180 gives 780.
    return rt != nullptr ? rt->rect().y + rt->rect().h - TopBarOf(rt->rect().h) : 0;
}

void FirstGuideForm::pointAtNothing(bool nothing)
{
    if (GameObject* finger = gameObject().find("CommonFinger/Finger"))
        finger->setActive(!nothing);
    // The text box is a child of the arrow, so switching the arrow object off would take the text
    // with it. Disabling its image alone hides the arrow and leaves the text.
    if (auto* arrow = componentAt<platform::UIImage>("CommonFinger/Arrow"))
        arrow->setEnabled(!nothing);
}

void FirstGuideForm::showFinger(Vec2 local)
{
    _pointer.Place(local, BottomLimit(), TopLimit(), KeepInSight());
    if (_describeText != nullptr)
        _describeText->setText(_describeStr);
    // Without a description both the box and the arrow go, and the finger points alone.
    if (auto* hint = gameObject().find("CommonFinger/Arrow/HintContent"))
        hint->setActive(!_describeStr.empty());
    if (auto* arrow = gameObject().find("CommonFinger/Arrow"))
        arrow->setActive(!_describeStr.empty());
}

void FirstGuideForm::startHint()
{
    auto& tweens = platform::Engine::instance().tweens();
    // The finger taps: in unscaled time, the game stands still.
    for (const char* p :
         {"CommonFinger/Finger/Animation", "EnergyFinger/Finger/Animation",
          "MissileGuide/ClickPlay/CommonFinger/Finger/Animation",
          "HammerGuide/ClickPlay/CommonFinger/Finger/Animation", "FreezeGuide/ClickSkill/Finger",
          "MissileGuide/ClickSkill/Finger", "HammerGuide/ClickSkill/Finger"})
        if (GameObject* anim = gameObject().find(p)) {
            tweens.killAll(anim->id());
            platform::Vec3 s = anim->transform().localScale();
            // A killed loop may have stopped halfway, so the scale goes back to full size first.
            // The sign of x is kept for a mirrored finger: one left at -0.9 returns to -1 and then
            // swings between -1 and -0.85.
            const float sx = s.x < 0 ? -1.0f : 1.0f;
            anim->transform().setLocalScale({sx, 1, 1});
            tweens.scale(*anim, platform::Vec3{sx * 0.85f, 0.85f, 1}, 0.45f)
                .setLoops(-1, platform::LoopType::Yoyo)
                .setUpdate(true);
        }
    // The hint belongs to the touch area, so guides that work without it do not start the fade.
    if (_closeHint != nullptr && _touchArea != nullptr && _touchArea->activeSelf())
        doCloseHint(*_closeHint);
}
