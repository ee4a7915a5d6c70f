/*
 * Runs as a state machine stepped by OnUpdate, with one clock, _timeCount, that restarts at
 * opening, when the screen becomes ready and at the accepted tap. The opening phase scales the
 * reward panel in, with or without a box, and then unlocks ClosePanel. That call turns the shown
 * items into Flight records; updateFlights launches their icon copies over time, moves them, and
 * calls finish once the last has had time to land. Copies are tracked by scene id, while flights
 * point at the panel's items. _eventsFired is shared by finish and OnClose so that the item events
 * go out from one of them only.
 */
#include "screens/GetAwardForm.h"

#include "meta/AwardComponent.h"
#include "meta/ItemsComponent.h"
#include "platform/engine/Scene.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "screens/AwardItem.h"
#include "screens/Awards.h"
#include "shell/GameEntry.h"
#include "shell/SharedTypes.h"

#include <algorithm>
#include <cmath>

namespace {

// The opening, in seconds of real time: a plain reward pops in; a box comes out, opens, and the
// rewards rise out of it.
constexpr float kPlainScaleTime = 0.2f;
// A plain reward accepts the tap after 1.2 seconds: the pop, then a second to look at it.
constexpr float kPlainReady = kPlainScaleTime + 1.0f;
constexpr float kBoxOpen = 1.6f;
constexpr float kBoxRise = 0.4f;
// With a box the tap is accepted after 1.6 + 0.4 + 1.0 = 3 seconds.
constexpr float kBoxReady = kBoxOpen + kBoxRise + 1.0f;
// Delay between the first copies of neighbouring items; kCopyGap is the delay between copies of
// one item.
constexpr float kFlightGap = 0.15f;
constexpr float kCopyGap = 0.1f;

// Does not clamp t; the callers cap it at 1 so that nothing overshoots its target.
platform::Vec3 lerp(platform::Vec3 a, platform::Vec3 b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

void setScale(platform::GameObject* go, float s)
{
    if (go != nullptr)
        go->transform().setLocalScale({s, s, 1});
}

} // namespace

// Zero or a negative count still gives one copy. updateFlights depends on this, since an item is
// counted as done only when its last copy is launched.
int GetAwardForm::CopiesFor(int count)
{
    return count < 2 ? 1 : std::min(count, 10);
}

void GetAwardForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    _MaskCanvas = componentAt<platform::CanvasGroup>("Mask");
    _awards = componentAt<Awards>("Content/Items");
    _coinPos = gameObject().find("Content/CoinPos");
    _heartPos = gameObject().find("Content/HeartPos");
    _closeHint = componentAt<platform::CanvasGroup>("Content/CloseHint");
    // The index in the array is the box kind, so Box0 must be the object for kind 0.
    for (int i = 0; i < BoxKinds; ++i)
        _treasureBoxs[static_cast<std::size_t>(i)] =
            gameObject().find("Content/TreasureBoxes/Box" + std::to_string(i));
    _treasurePos = gameObject().find("Content/TreasurePos");
    _awardPos = gameObject().find("Content/AwardPos");
    _titleTxt = componentAt<platform::UIText>("Content/Header/Title");
}

int GetAwardForm::ShownSlots() const
{
    return _awards != nullptr ? static_cast<int>(_awards->Items().size()) : 0;
}

void GetAwardForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    _params = static_cast<const GetAwardParams*>(userData);
    // ClosePanel switches the grid off, so it has to be switched on again before new items are
    // laid out.
    if (_awards != nullptr)
        if (auto* grid = _awards->gameObject().getComponent<platform::GridLayoutGroup>())
            grid->setEnabled(true);
    if (_MaskCanvas != nullptr)
        _MaskCanvas->setAlpha(1);
    for (platform::GameObject* box : _treasureBoxs)
        if (box != nullptr)
            box->setActive(false);
    _canClose = false;
    _isClose = false;
    _eventsFired = false;
    _rewardsShown = false;
    _rewardSound = false;
    _launched = 0;
    _timeCount = 0;
    _phase = Phase::Opening;
    if (_closeHint != nullptr) {
        _closeHint->setAlpha(0);
        _closeHint->gameObject().setActive(false);
    }
    if (_awards != nullptr) {
        setScale(&_awards->gameObject(), 0);
        // The panel starts empty and at scale zero; a box opening fills it only once the box is
        // open.
        _awards->ShowAward({});
    }
    _itemIds.clear();
    _boxKind = -1;
    if (_params != nullptr) {
        // The ids are copied so that firing the events later does not need _params.
        for (const AwardItemData& a : _params->AwardItemDatas)
            _itemIds.push_back(a.Id);
        _boxKind = static_cast<int>(_params->TreasureBoxType);
        // A kind beyond the box table is treated as no box. From here on, any negative _boxKind
        // means the plain opening.
        if (_boxKind >= BoxKinds)
            _boxKind = -1;
    }
    if (_titleTxt != nullptr) {
        const std::string title = _params != nullptr ? _params->RewardTitle : std::string();
        _titleTxt->setText(title.empty() ? GameEntry::Localization()->GetString("GetAwardForm.Title")
                                         : title);
    }
    if (_boxKind < 0) {
        // The items are filled in at once but stay invisible at scale zero until updateOpening
        // grows the panel.
        showRewards();
    } else {
        PlayUISound(static_cast<int>(SoundType::RewardBoxOut));
        if (platform::GameObject* box = _treasureBoxs[static_cast<std::size_t>(_boxKind)]) {
            box->setActive(true);
            if (platform::GameObject* open = box->find("Open"))
                open->setActive(false);
            if (platform::GameObject* closed = box->find("Closed"))
                closed->setActive(true);
        }
    }
}

void GetAwardForm::showRewards()
{
    // Set before the null checks, so that updateOpening does not come back here and replay the
    // sound each frame when there is nothing to show.
    _rewardsShown = true;
    if (_awards == nullptr || _params == nullptr)
        return;
    _awards->ShowAward(_params->AwardItemDatas);
    // Rewards from a box start at the box and are moved to the award position by updateOpening;
    // plain ones start at the award position.
    if (_boxKind >= 0 && _treasurePos != nullptr)
        _awards->gameObject().transform().setLocalPosition(_treasurePos->transform().localPosition());
    else if (_awardPos != nullptr)
        _awards->gameObject().transform().setLocalPosition(_awardPos->transform().localPosition());
}

void GetAwardForm::updateOpening()
{
    platform::GameObject* panel = _awards != nullptr ? &_awards->gameObject() : nullptr;
    const float t = _timeCount;
    if (_boxKind < 0) {
        setScale(panel, std::min(1.0f, t / kPlainScaleTime));
        // This branch runs on every frame until the screen is ready, so the flag keeps the sound
        // to one play.
        if (t >= kPlainScaleTime && !_rewardSound) {
            _rewardSound = true;
            PlayUISound(static_cast<int>(SoundType::Reward));
        }
        if (t < kPlainReady)
            return;
    } else {
        // The box wobbles, then opens.
        if (platform::GameObject* box = _treasureBoxs[static_cast<std::size_t>(_boxKind)]) {
            // The swing widens as the opening nears: at most 3 degrees at 0.8 seconds, close to 6
            // at 1.6, then the box stands straight.
            const float wobble = t < kBoxOpen ? std::sin(t * 18.0f) * 6.0f * (t / kBoxOpen) : 0.0f;
            box->transform().setLocalEulerAngles({0, 0, wobble});
            // The open picture replaces the closed one at 1.3 seconds, 0.3 before the rewards
            // start to rise.
            const bool opened = t >= kBoxOpen - 0.3f;
            if (platform::GameObject* open = box->find("Open"))
                open->setActive(opened);
            if (platform::GameObject* closed = box->find("Closed"))
                closed->setActive(!opened);
        }
        if (t < kBoxOpen)
            return;
        if (!_rewardsShown) {
            PlayUISound(static_cast<int>(SoundType::Reward));
            showRewards();
        }
        // At 1.8 seconds k is 0.5: the panel is at half size and halfway between the box and its
        // final place.
        const float k = std::min(1.0f, (t - kBoxOpen) / kBoxRise);
        setScale(panel, k);
        if (panel != nullptr && _treasurePos != nullptr && _awardPos != nullptr)
            panel->transform().setLocalPosition(
                lerp(_treasurePos->transform().localPosition(), _awardPos->transform().localPosition(), k));
        if (t < kBoxReady)
            return;
    }
    _phase = Phase::Ready;
    // Restarting the clock makes the hint's fade begin from zero alpha.
    _timeCount = 0;
    _canClose = true;
    if (_closeHint != nullptr)
        _closeHint->gameObject().setActive(true);
}

void GetAwardForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // The clock advances before the phase is handled, so each phase sees the time including this
    // frame.
    _timeCount += realElapseSeconds;
    switch (_phase) {
    case Phase::Opening:
        updateOpening();
        break;
    case Phase::Ready:
        // The hint fades in over a second and out over the next, again and again.
        if (_closeHint != nullptr) {
            // A two-second triangle wave: 0.5 gives alpha 0.5, 1 gives 1, and 1.5 gives 0.5 again.
            const float c = std::fmod(_timeCount, 2.0f);
            _closeHint->setAlpha(c < 1.0f ? c : 2.0f - c);
        }
        break;
    case Phase::Flying:
    case Phase::Finishing:
        updateFlights(realElapseSeconds);
        break;
    }
}

void GetAwardForm::ClosePanel()
{
    // _canClose stays true after the tap, so _isClose is what rejects a second one.
    if (!_canClose || _isClose)
        return;
    _isClose = true;
    if (_closeHint != nullptr) {
        _closeHint->setAlpha(0);
        _closeHint->gameObject().setActive(false);
    }
    if (_MaskCanvas != nullptr)
        _MaskCanvas->setAlpha(0);
    // The items stay where the grid put them while their icons leave.
    if (_awards != nullptr)
        if (auto* grid = _awards->gameObject().getComponent<platform::GridLayoutGroup>())
            grid->setEnabled(false);
    for (platform::GameObject* box : _treasureBoxs)
        if (box != nullptr)
            box->setActive(false);
    PlayUISound(static_cast<int>(SoundType::Click));
    _flyItems.clear();
    if (_awards != nullptr)
        for (std::size_t i = 0; i < _awards->Items().size(); ++i) {
            AwardItem* item = _awards->Items()[i];
            // Both kinds of life go to the heart display; every other type, not only coins, goes
            // to the coin display.
            const ItemType type = item->GetItemType();
            platform::GameObject* dest =
                type == ItemType::Life || type == ItemType::LimitLife ? _heartPos : _coinPos;
            Flight f;
            f.item = item;
            f.to = dest != nullptr ? dest->transform().position() : platform::Vec3{};
            f.copies = CopiesFor(item->GetItemCount());
            // The third item, index 2, sends its first copy 0.3 seconds after the tap.
            f.start = kFlightGap * static_cast<float>(i);
            _flyItems.push_back(f);
        }
    // Counts the items that still have copies to launch, not the copies themselves.
    _awardCount = static_cast<int>(_flyItems.size());
    // Flight start times are measured from the tap, so the clock must restart here.
    _timeCount = 0;
    if (_awardCount == 0) {
        // Nothing to fly: the screen goes at once.
        _eventsFired = true;
        Close(true);
        return;
    }
    _phase = Phase::Flying;
}

// Creates one flying icon as a child of the form, matching the item's icon in size, sprite, place
// and rotation. updateFlights calls it once for each copy.
void GetAwardForm::launch(Flight& f)
{
    platform::UIImage* icon = f.item->GetIcon();
    if (f.launched == 0) {
        // Switched before the sprite is read below, so that each copy of a coin reward shows a
        // single coin.
        if (f.item->GetItemType() == ItemType::GoldCoins && icon != nullptr)
            icon->setSprite("SingleCoin");
    }
    platform::GameObject& copy = gameObject().scene().create("Flying", &gameObject());
    auto& rt = copy.addComponent<platform::RectTransform>();
    if (icon != nullptr)
        if (auto* src = icon->gameObject().getComponent<platform::RectTransform>())
            rt.setSizeDelta(src->sizeDelta());
    auto& img = copy.addComponent<platform::UIImage>();
    if (icon != nullptr)
        img.setSprite(icon->spriteName());
    img.setPreserveAspect(true);
    // A flying icon must not catch taps meant for what lies under it.
    img.setRaycastTarget(false);
    platform::Transform& from =
        icon != nullptr ? icon->gameObject().transform() : f.item->gameObject().transform();
    copy.transform().setPosition(from.position());
    copy.transform().setRotation(from.rotation());
    const platform::Vec3 scale = from.lossyScale();
    // The local scale is the icon's world scale divided by the form's, so the copy looks the same
    // size under its new parent: an icon at 1 in a form at 2 gets 0.5. A zero parent scale falls
    // back to 1 to avoid dividing by zero.
    const platform::Vec3 parentScale = gameObject().transform().lossyScale();
    Copy c;
    c.id = copy.id();
    c.from = from.position();
    c.to = f.to;
    c.scale = {parentScale.x != 0 ? scale.x / parentScale.x : 1,
               parentScale.y != 0 ? scale.y / parentScale.y : 1, 1};
    copy.transform().setLocalScale(c.scale);
    _copies.push_back(c);
    ++f.launched;
    ++_launched;
    // The item disappears as its first copy leaves. It is only deactivated, because later copies
    // still read its icon and position; OnClose activates it again.
    if (f.launched == 1)
        f.item->gameObject().setActive(false);
}

// Moves the copies already in the air before launching new ones, so a fresh copy stays at its icon
// until the next frame.
void GetAwardForm::updateFlights(float dt)
{
    auto& scene = gameObject().scene();
    for (auto it = _copies.begin(); it != _copies.end();) {
        it->age += dt;
        // Looked up by id each frame, so a copy whose object is already gone is dropped from the
        // list instead of being used.
        platform::GameObject* go = scene.get(it->id);
        const float k = std::min(1.0f, it->age / FlightSeconds);
        if (go != nullptr) {
            go->transform().setPosition(lerp(it->from, it->to, k));
            // The copy shrinks steadily to half its starting size by the time it lands.
            const float s = 1.0f - 0.5f * k;
            go->transform().setLocalScale({it->scale.x * s, it->scale.y * s, 1});
        }
        if (k >= 1.0f || go == nullptr) {
            if (go != nullptr)
                scene.destroy(*go);
            it = _copies.erase(it);
        } else {
            ++it;
        }
    }
    if (_phase == Phase::Finishing) {
        if (_timeCount >= _finishAt)
            finish();
        return;
    }
    for (Flight& f : _flyItems) {
        // A loop rather than a single test, so a long frame launches all the copies that fell due
        // in it. Item 0 with three copies launches at 0, 0.1 and 0.2 seconds; item 1 begins at
        // 0.15.
        while (f.launched < f.copies && _timeCount >= f.start + kCopyGap * static_cast<float>(f.launched)) {
            launch(f);
            // The count drops only when this item has just launched its last copy, because the
            // right side of the test is not evaluated otherwise.
            if (f.launched == f.copies && --_awardCount == 0) {
                // The last item's last copy lands, then the screen goes.
                _phase = Phase::Finishing;
                // The last copy needs 0.6 seconds to land; the other 0.6 is a short rest before
                // the screen closes.
                _finishAt = _timeCount + FlightSeconds + 0.6f;
                return;
            }
        }
    }
}

void GetAwardForm::finish()
{
    killFlights();
    _flyItems.clear();
    // Only now do the counters show what was granted.
    if (!_eventsFired) {
        // Set before the events and before Close, so that OnClose does not fire them a second
        // time.
        _eventsFired = true;
        if (auto* items = GameEntry::Items())
            for (int id : _itemIds)
                items->FireEvents(id);
    }
    Close(true);
}

void GetAwardForm::killFlights()
{
    auto& scene = gameObject().scene();
    for (const Copy& c : _copies)
        if (platform::GameObject* go = scene.get(c.id))
            scene.destroy(*go);
    // With the list emptied, the second call, from OnClose after finish, finds nothing to do.
    _copies.clear();
}

void GetAwardForm::OnClose(bool isShutdown, void* userData)
{
    // Flights hold pointers to the panel's items, so they are dropped before the form is closed.
    killFlights();
    _flyItems.clear();
    // Closed before its flights ended (a procedure change): the counters still catch up.
    if (!_eventsFired && !isShutdown) {
        _eventsFired = true;
        if (auto* items = GameEntry::Items())
            for (int id : _itemIds)
                items->FireEvents(id);
    }
    // Undoes the hiding done by launch, so the items are visible when the panel is used again.
    if (_awards != nullptr)
        for (AwardItem* item : _awards->Items())
            item->gameObject().setActive(true);
    // Kept in a local because the award component is told last, with the same pointer, when the
    // form's own state is already reset and the base form has closed.
    const GetAwardParams* shown = _params;
    _params = nullptr;
    _phase = Phase::Opening;
    _canClose = false;
    UGuiForm::OnClose(isShutdown, userData);
    if (auto* award = GameEntry::Award())
        award->OnGetAwardFormClosed(shown);
}

bool GetAwardForm::OnUIAction(const std::string& action, const std::string& argument,
                              platform::GameObject& sender)
{
    // Both names lead to the same tap handling. The action counts as handled even when ClosePanel
    // ignores it because it came too early or twice.
    if (action == "ClosePanel" || action == "CloseAward") {
        ClosePanel();
        return true;
    }
    return UGuiForm::OnUIAction(action, argument, sender);
}
