/*
 * Drives the treasure box through its states. SetTaskTreasureBox stores the contents and wires the
 * button, SetTreasureBoxState switches between the closed and open pictures and runs the bounce,
 * and ClickBox chooses preview or claim by state. ClaimTreasureBox leaves the grant to
 * AreaBoxRecord and shows the box open once IsClaimed confirms it. SetArea has to come before a
 * claim, since the record is looked up by that id.
 */
#include "screens/AreaTreasureBoxItem.h"

#include "levels/SoundExtension.h"
#include "levels/UIExtension.h"
#include "meta/AreaBoxRecord.h"
#include "platform/engine/Engine.h"
#include "platform/framework/UIComponent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "shell/GameEntry.h"

void AreaTreasureBoxItem::findChildren()
{
    // A part is searched for again as long as it is null, so a child that appears later is still
    // found.
    if (_normalBox == nullptr)
        _normalBox = gameObject().find("icon");
    if (_openBox == nullptr)
        _openBox = gameObject().find("iconopen");
    if (_clickBtn == nullptr)
        if (platform::GameObject* click = gameObject().find("click"))
            _clickBtn = click->getComponent<platform::Button>();
}

void AreaTreasureBoxItem::SetTaskTreasureBox(std::vector<AwardItemData> awards)
{
    findChildren();
    _awardItemDatas = std::move(awards);
    if (_clickBtn != nullptr) {
        // This method may run again with new contents; without the removal one tap would then call
        // ClickBox several times.
        _clickBtn->onClick.RemoveAllListeners();
        _clickBtn->onClick.AddListener([this] { ClickBox(); });
    }
}

void AreaTreasureBoxItem::SetTreasureBoxState(ItemState state)
{
    findChildren();
    _curState = state;
    auto& tweens = platform::Engine::instance().tweens();
    if (_normalBox != nullptr) {
        // The bounce has no end of its own, so a state change stops it and restores the scale.
        // Otherwise the box could keep moving, or stay stuck at a size between 1 and 1.12.
        tweens.killAll(_normalBox->id());
        _normalBox->transform().setLocalScale({1, 1, 1});
    }
    switch (state) {
    case ItemState::Claimed:
        if (_normalBox != nullptr)
            _normalBox->setActive(false);
        if (_openBox != nullptr)
            _openBox->setActive(true);
        break;
    case ItemState::NotComplete:
        if (_normalBox != nullptr)
            _normalBox->setActive(true);
        if (_openBox != nullptr)
            _openBox->setActive(false);
        break;
    case ItemState::Complete:
        // Due and not yet granted: the closed box bounces to be tapped.
        if (_normalBox != nullptr) {
            _normalBox->setActive(true);
            tweens.scale(*_normalBox, 1.12f, 0.45f)
                .setEase(platform::Ease::InOutSine)
                .setLoops(-1, platform::LoopType::Yoyo);
        }
        if (_openBox != nullptr)
            _openBox->setActive(false);
        break;
    // Other states, such as None, stop the bounce and leave the pictures as they were.
    default:
        break;
    }
}

void AreaTreasureBoxItem::ClickBox()
{
    if (_curState == ItemState::NotComplete) {
        if (auto* ui = GameEntry::UI();
            ui != nullptr && UIExtension::HasFormAsset(UIFormId::CommonAwardForm)) {
            // The form is handed a pointer, so its parameters sit in a member and stay valid after
            // this call returns.
            _preview.WorldPos = gameObject().transform().position();
            _preview.AwardItemDatas = _awardItemDatas;
            UIExtension::OpenUIForm(*ui, UIFormId::CommonAwardForm, &_preview);
        }
    } else if (_curState == ItemState::Complete)
        ClaimTreasureBox(nullptr);
    if (auto* sound = GameEntry::Sound())
        SoundExtension::PlaySound(*sound, static_cast<int>(SoundType::Click));
}

void AreaTreasureBoxItem::ClaimTreasureBox(std::function<void()> callback)
{
    // An open box has nothing to do here unless a caller is waiting for its callback.
    if (_curState == ItemState::Claimed && !callback)
        return;
    // The box may be gone by the time done runs. The lambda therefore resolves this id before it
    // touches a member, and the callback runs either way.
    const platform::ObjectRef self{gameObject().id()};
    auto done = [this, self, callback = std::move(callback)] {
        if (self.get(platform::Engine::instance().scene()) != nullptr && AreaBoxRecord::IsClaimed(_areaId))
            SetTreasureBoxState(ItemState::Claimed);
        if (callback)
            callback();
    };
    // A grant recorded earlier shows at once, without waiting for done.
    if (AreaBoxRecord::IsClaimed(_areaId))
        SetTreasureBoxState(ItemState::Claimed);
    AreaBoxRecord::Claim(_areaId, _awardItemDatas, std::move(done));
}
