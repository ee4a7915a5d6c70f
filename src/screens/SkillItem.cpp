/*
 * Runs a booster button, in a game or outside one. Bind finds the layout parts and must come
 * before InitSkillItem, which sets the booster and calls Refresh. Refresh picks a state from
 * level, time limit, stock and selection, and showState displays it; SkillClick then acts on the
 * state shown. Without stock a tap opens the purchase screen, which calls back UseSkill after a
 * purchase. Release cuts the links to the game and its form.
 */
#include "screens/SkillItem.h"

#include "levels/DRSkills.h"
#include "levels/LevelComponent.h"
#include "levels/UIExtension.h"
#include "meta/ItemsComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "play/SkillComponent.h"
#include "play/SurvivalGame.h"
#include "screens/CommonHintParams.h"
#include "screens/GameForm.h"
#include "screens/PurchasePropParams.h"
#include "shell/GameEntry.h"
#include "shell/SpriteAtlasComponent.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {
// showState uses the state's value as an index into objects found in this order, so the order must
// match the SkillState values.
const char* const kStateNames[5] = {"States/Locked", "States/Normal", "States/Add", "States/Select",
                                    "States/InTimeLimit"};

template <class T> T* part(platform::GameObject* root, const char* path)
{
    platform::GameObject* obj = root != nullptr ? root->find(path) : nullptr;
    return obj != nullptr ? obj->getComponent<T>() : nullptr;
}
} // namespace

SkillItem::SkillItem() = default;
// Defined here, where the hint and purchase records are complete types, as destroying the owned
// records needs.
SkillItem::~SkillItem() = default;

void SkillItem::Bind(platform::GameObject* root)
{
    _root = root;
    if (root == nullptr)
        return;
    for (int i = 0; i < 5; ++i)
        _skillStates[static_cast<std::size_t>(i)] = root->find(kStateNames[i]);
    _icon = part<platform::UIImage>(root, "Icon");
    _numText = part<platform::UIText>(root, "States/Normal/Num");
    _priceText = part<platform::UIText>(root, "States/Add/Price/Text");
    _lockText = part<platform::UIText>(root, "States/Locked/Level");
    _lastTime = part<platform::UIText>(root, "States/InTimeLimit/Time");
    _useSkillHint = root->find("Hint");
}

void SkillItem::InitSkillItem(SkillType skillType, bool isInGame, SurvivalGame* game, bool,
                              GameForm* gameForm)
{
    _skllType = skillType;
    auto* skills = GameEntry::Skill();
    _skillData = skills->GetSkillConfig(skillType);
    _itemType = skills->GetItemType(skillType);
    if (_icon != nullptr) {
        _icon->setSprite(SpriteAtlasComponent::ItemTypeName(static_cast<int>(_itemType)));
        _icon->setGrey(false);
    }
    // These are set before Refresh, because chooseState and showState read _isInGame.
    _curgame = game;
    _isInGame = isInGame;
    _gameForm = gameForm;
    HideSkillHint();
    Refresh();
}

SkillItem::SkillState SkillItem::chooseState() const
{
    auto* items = GameEntry::Items();
    // Locked while the last passed level is below the condition: with a condition of 10, level 9
    // passed keeps it locked and level 10 opens it. A booster without a config row is never
    // locked.
    if (_skillData != nullptr && _skillData->Show_type() == 2 && _skillData->Open_type() == 1 &&
        GameEntry::Level()->PassedLevelId() < _skillData->Condition())
        return SkillState::Locked;
    // Checked before the stock, so a time-limited booster can be used even with none in stock.
    if (items->IsInTimeLimit(_itemType))
        return SkillState::InTimeLimit;
    if (items->GetItemNum(_itemType) < 1)
        return SkillState::Add;
    // Selection shows only outside a game; in play the button shows its count.
    if (!GameEntry::Skill()->CheckHasSkill(_skllType) || _isInGame)
        return SkillState::Normal;
    return SkillState::Select;
}

void SkillItem::Refresh()
{
    if (_skllType == SkillType::None)
        return;
    showState(chooseState());
}

void SkillItem::showState(SkillState state)
{
    _curState = state;
    // All state objects go off first, so at most one is visible whatever was shown before.
    for (platform::GameObject* obj : _skillStates)
        if (obj != nullptr)
            obj->setActive(false);
    if (platform::GameObject* obj = _skillStates[static_cast<std::size_t>(state)])
        obj->setActive(true);
    if (_icon != nullptr)
        _icon->setGrey(state == SkillState::Locked);
    auto* items = GameEntry::Items();
    switch (state) {
    case SkillState::Locked:
        if (_lockText != nullptr && _skillData != nullptr)
            _lockText->setText(std::to_string(_skillData->Condition()));
        break;
    case SkillState::Normal:
        if (_numText != nullptr)
            _numText->setText(std::to_string(items->GetItemNum(_itemType)));
        break;
    case SkillState::Add:
        if (_priceText != nullptr)
            // The price buys the whole pack of PurchaseNum: the purchase screen asks this much.
            _priceText->setText(std::to_string(items->GetItemPrice(_itemType)));
        break;
    case SkillState::Select:
        break;
    case SkillState::InTimeLimit:
        // Must be read before UpdatePerSecond, which counts down to it.
        _limitEndTime = items->GetLimitEndTime(_itemType);
        // A free booster is always taken along.
        if (!_isInGame && !GameEntry::Skill()->CheckHasSkill(_skllType))
            GameEntry::Skill()->SelectSkill(_skllType);
        // Fills in the time at once instead of leaving the old text until the next tick.
        UpdatePerSecond();
        break;
    }
}

void SkillItem::SkillClick()
{
    if (_isInGame) {
        if (_curgame == nullptr)
            return;
        const bool guide = _curgame->IsInGuide();
        // In a game, taps count only during play or the guide, and only with balls on the field. A
        // refused tap returns early and leaves the hint as it is.
        if (_curgame->CurGameState() != GameState::Play && !guide)
            return;
        if (_curgame->CurBallCount() <= 0)
            return;
    }
    switch (_curState) {
    case SkillState::Locked: {
        // The record stays with the button for as long as the hint may read it.
        if (!_hintParams)
            _hintParams = std::make_unique<CommonHintParams>();
        _hintParams->WorldPos = _root != nullptr ? _root->transform().position() : platform::Vec3{};
        _hintParams->Content = GameEntry::Localization()->GetString("Common.PropUnlockLevel") + " " +
                               std::to_string(_skillData != nullptr ? _skillData->Condition() : 0);
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::CommonHintForm, _hintParams.get());
        break;
    }
    case SkillState::Normal:
        UseSkill(false);
        break;
    case SkillState::Add: {
        // Made on first use and then reused. The purchase screen keeps a pointer to it, so it has
        // to stay with the button and not be a local.
        if (!_purchaseParams)
            _purchaseParams = std::make_unique<PurchasePropParams>();
        PurchasePropParams& p = *_purchaseParams;
        p.Num = PurchaseNum;
        p.SkillType = _skllType;
        p.SpriteName = SpriteAtlasComponent::ItemTypeName(static_cast<int>(_itemType));
        // Left null outside a game, which tells the purchase screen not to hold play.
        p.Game = _isInGame ? _curgame : nullptr;
        p.PropName = _skillData != nullptr ? _skillData->Name() : std::string();
        // Lets the purchase screen call UseSkill on this button once the booster is bought.
        p.SkillItem = this;
        p.PropDes = _skillData != nullptr ? _skillData->Describe() : std::string();
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PurchasePropForm, &p);
        break;
    }
    case SkillState::Select:
        // A second tap takes the selection back, and the button shows its count again.
        GameEntry::Skill()->UnSelectSkill(_skllType);
        showState(SkillState::Normal);
        break;
    case SkillState::InTimeLimit:
        break;
    }
    HideSkillHint();
}

void SkillItem::UseSkill(bool refreshItems)
{
    // In a game this only opens the confirmation; no stock is taken here. Outside a game the
    // booster is selected at once and refreshItems plays no part.
    if (_isInGame) {
        if (_gameForm == nullptr)
            return;
        // After a purchase the buttons are refreshed before the confirmation opens, so they show
        // the new stock.
        if (refreshItems)
            _gameForm->RefreshSkillItems();
        _gameForm->ShowUseSkillPop(_skllType, _itemType);
        return;
    }
    GameEntry::Skill()->SelectSkill(_skllType);
    showState(SkillState::Select);
}

void SkillItem::UpdatePerSecond()
{
    if (_curState != SkillState::InTimeLimit)
        return;
    const double remaining = std::chrono::duration<double>(_limitEndTime - TimeUtility::Now()).count();
    _lastTimeText = FormatLimitTime(remaining);
    if (_lastTime != nullptr)
        _lastTime->setText(_lastTimeText);
    if (remaining <= 0) {
        // The timed state is left first; Refresh then chooses from what remains, for example Add
        // when there is no stock.
        showState(SkillState::Normal);
        Refresh();
    }
}

std::string SkillItem::FormatLimitTime(double remainingSeconds)
{
    // Fractions are dropped and negative times become zero, so 90.9 seconds gives 01:30 and an
    // expired limit 00:00.
    const long long total = remainingSeconds > 0 ? static_cast<long long>(remainingSeconds) : 0;
    const long long hours = total / 3600;
    const long long minutes = (total / 60) % 60;
    const long long seconds = total % 60;
    char buf[48];
    // Hours appear only when there are any, and from 24 on the format changes instead of wrapping
    // into days: 3661 seconds gives 01:01:01, 86399 gives 23:59:59 and 90000 gives 25h0m0s.
    if (hours <= 0)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, seconds);
    else if (hours > 23)
        std::snprintf(buf, sizeof buf, "%lldh%lldm%llds", hours, minutes, seconds);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return buf;
}

void SkillItem::Release()
{
    // An open purchase screen may still hold this record, so it is emptied, not destroyed. With
    // SkillItem null, the screen grants its purchase without calling back.
    if (_purchaseParams) {
        _purchaseParams->SkillItem = nullptr;
        _purchaseParams->Game = nullptr;
    }
    // From here on, in-game taps and UseSkill return early.
    _curgame = nullptr;
    _gameForm = nullptr;
}

void SkillItem::ShowSkillHint()
{
    if (_useSkillHint != nullptr)
        _useSkillHint->setActive(true);
}

void SkillItem::HideSkillHint()
{
    if (_useSkillHint != nullptr)
        _useSkillHint->setActive(false);
}

bool SkillItem::SkillHintShown() const
{
    return _useSkillHint != nullptr && _useSkillHint->activeSelf();
}

std::string SkillItem::CountLabel() const
{
    return _numText != nullptr ? _numText->text() : std::string();
}

std::string SkillItem::PriceLabel() const
{
    return _priceText != nullptr ? _priceText->text() : std::string();
}
