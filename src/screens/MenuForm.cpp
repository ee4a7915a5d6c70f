/*
 * Drives the menu screen and its page strip. OnInit looks up the widgets, OnOpen resets them to
 * the home page and decides between starting a level, the unlock sequence and the daily rewards,
 * and OnClose releases what OnOpen set up. Bottom-bar taps merely set _targetPagePos; OnUpdate
 * then glides the strip there. OnUIAction turns action names from the layout into calls, chiefly
 * on the home page. OpenPlayGame and StartLevel are static, so area tiles and the home page can
 * call them without holding the form.
 */
#include "screens/MenuForm.h"

#include "levels/LevelComponent.h"
#include "levels/UIExtension.h"
#include "meta/DailyRewardsComponent.h"
#include "meta/LifeComponent.h"
#include "meta/TaskComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/RectTransform.h"
#include "play/TargetComponent.h"
#include "screens/ActivityDailyRewardEnter.h"
#include "screens/CoinItme.h"
#include "screens/IMenuProcedure.h"
#include "screens/LocalizationUguiText.h"
#include "screens/MenuGameResultParams.h"
#include "screens/MenuHomePage.h"
#include "screens/MenuShopPage.h"
#include "screens/MenuTaskPage.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/SharedTypes.h"
#include "shell/UserDataComponent.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
// The index doubles as the MenuButtonType value in OnInit, so the order must stay that of the
// enum: Task, Home, Shop.
constexpr const char* kButtons[3] = {"Content/Bottom/Task", "Content/Bottom/Home", "Content/Bottom/Shop"};
// Entry 0 has no "+" (it sits on the shop page itself); the others lead to the shop.
constexpr const char* kDailyEntry = "Content/Pages/HomePage/DailyEntry";
constexpr const char* kCoins[2] = {"Content/Pages/ShopPage/Coin", "Content/Pages/HomePage/Top/Coin"};
} // namespace

// Gives x = 1080 for Task, 0 for Home and -1080 for Shop: the strip moves opposite to the page it
// brings into view.
platform::Vec2 MenuForm::PagePos(MenuButtonType type)
{
    return {1080.0f - static_cast<float>(static_cast<int>(type)) * 1080.0f, 0};
}

void MenuForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    _pageRect = componentAt<platform::RectTransform>("Content/Pages");
    _homePgae = componentAt<MenuHomePage>("Content/Pages/HomePage");
    _taskRedPoint = gameObject().find("Content/Bottom/Task/RedPoint");
    _functionMask = gameObject().find("Content/FunctionMask");
    _activityDailyRewardEnter = componentAt<ActivityDailyRewardEnter>(kDailyEntry);
    _coinItems.clear();
    for (const char* path : kCoins)
        if (CoinItme* coin = componentAt<CoinItme>(path))
            _coinItems.push_back(coin);
    _selectType = MenuButtonType::Home;
    for (int i = 0; i < 3; ++i) {
        _bottomBtns[static_cast<std::size_t>(i)] = componentAt<MenuButton>(kButtons[i]);
        if (MenuButton* b = _bottomBtns[static_cast<std::size_t>(i)]) {
            b->InitButton(this, static_cast<MenuButtonType>(i));
            b->SetSelected(_selectType);
        }
    }
}

void MenuForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    // A menu closed in the middle of the unlock sequence leaves the mask up, because
    // MenuHomePage::Release does not lift it; it comes down here before a new sequence may raise
    // it.
    SetFunctionMask(false);
    auto* params = static_cast<MenuGameResultParams*>(userData);
    // A level to start at once (--level, or "next" after a replayed level); a won level that
    // opened a new one plays its sequence instead, which ends on the next level's start.
    const bool sequence = params != nullptr && params->ShowStarAnimation;
    if (_homePgae != nullptr)
        _homePgae->InitHomePage(this, params);
    for (std::size_t i = 0; i < _coinItems.size(); ++i)
        _coinItems[i]->InitCoin(this, i != 0);
    _targetPagePos = PagePos(MenuButtonType::Home);
    // Placed directly rather than by the glide, so a reopened menu does not slide in from the page
    // it was left on.
    if (_pageRect != nullptr)
        _pageRect->setAnchoredPosition(_targetPagePos);
    _selectType = MenuButtonType::Home;
    for (MenuButton* b : _bottomBtns)
        if (b != nullptr)
            b->SetSelected(_selectType);
    auto* events = GameEntry::Event();
    _events.Add(events, TaskItemsUpdateEventArgs::EventId, this, &MenuForm::taskItemsUpdate);
    _events.Add(events, platform::LoadDictionarySuccessEventArgs::EventId, this, &MenuForm::dictionaryLoaded);
    // Needs _selectType set to Home above: refreshRedPoint leaves the dot untouched while the task
    // page is the chosen one.
    refreshRedPoint();
    // The daily rewards screen comes up by itself when a day's reward waits, on an opening that
    // neither starts a level at once nor plays the unlock sequence (it waits for the next one).
    const bool startsAtOnce = params != nullptr && (sequence || params->StartLevel > 0);
    if (!startsAtOnce && GameEntry::DailyRewards() != nullptr &&
        UIExtension::HasFormAsset(UIFormId::DailyRewardsForm))
        GameEntry::DailyRewards()->CheckOpenDailyRewardFrom();
    if (_activityDailyRewardEnter != nullptr) {
        if (UIExtension::HasFormAsset(UIFormId::DailyRewardsForm))
            _activityDailyRewardEnter->OnOpen();
        else
            _activityDailyRewardEnter->gameObject().setActive(false);
    }
    if (params != nullptr && params->StartLevel > 0) {
        const int level = params->StartLevel;
        // Zeroed in the caller's own object, so opening the menu again with the same params does
        // not start that level twice. It is cleared even when the sequence runs, which ends on a
        // level start of its own.
        params->StartLevel = 0;
        if (!sequence)
            StartLevel(level);
    }
}

void MenuForm::OnClose(bool isShutdown, void* userData)
{
    // Stops the page's routines and tweens while the form is still open; they hold pointers to the
    // page and its widgets.
    if (_homePgae != nullptr)
        _homePgae->Release();
    if (_activityDailyRewardEnter != nullptr)
        _activityDailyRewardEnter->OnClose();
    for (CoinItme* coin : _coinItems)
        coin->Release();
    _events.Clear();
    UGuiForm::OnClose(isShutdown, userData);
}

void MenuForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (_pageRect == nullptr)
        return;
    // Moves a share of the remaining distance each frame. At 1/60 s the share is a third, so a gap
    // of 1080 shrinks to 720, then 480. From 0.05 s a frame the clamp holds it at 1, and the strip
    // lands on its target instead of shooting past.
    const float t = std::clamp(elapseSeconds * 20, 0.0f, 1.0f);
    platform::Vec2 pos = _pageRect->anchoredPosition();
    pos.x += t * (_targetPagePos.x - pos.x);
    pos.y += t * (_targetPagePos.y - pos.y);
    _pageRect->setAnchoredPosition(pos);
}

platform::Vec2 MenuForm::PagePosNow() const
{
    return _pageRect != nullptr ? _pageRect->anchoredPosition() : platform::Vec2{};
}

void MenuForm::OnClickMenuButton(MenuButtonType type)
{
    if (type == _selectType)
        return;
    for (MenuButton* b : _bottomBtns)
        if (b != nullptr)
            b->SetSelected(type);
    _targetPagePos = PagePos(type);
    // Opening the task page counts as having seen the reward, so the dot goes. It can return with
    // a task update that arrives while another page is chosen.
    if (type == MenuButtonType::Task && _taskRedPoint != nullptr)
        _taskRedPoint->setActive(false);
    _selectType = type;
}

void MenuForm::OnAddCoinButtonClick()
{
    OnClickMenuButton(MenuButtonType::Shop);
}

void MenuForm::SetFunctionMask(bool on)
{
    if (_functionMask != nullptr)
        _functionMask->setActive(on);
}

bool MenuForm::FunctionMaskShown() const
{
    return _functionMask != nullptr && _functionMask->activeSelf();
}

bool MenuForm::TaskRedPointShown() const
{
    return _taskRedPoint != nullptr && _taskRedPoint->activeSelf();
}

void MenuForm::EnterDailyActive()
{
    if (UIExtension::HasFormAsset(UIFormId::DailyRewardsForm))
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::DailyRewardsForm);
}

void MenuForm::taskItemsUpdate(void*, platform::GameEventArgs&)
{
    refreshRedPoint();
}

void MenuForm::dictionaryLoaded(void*, platform::GameEventArgs&)
{
    // The player switched the language under this open menu: its labels and pages speak it now,
    // and every pooled screen's labels when they next show.
    LocalizationUguiText::ApplyAll(gameObject());
    // InitHomePage begins with Release, which would cut a running unlock sequence short, so the
    // home page is not redrawn during one. The null result makes it draw the resting state.
    if (_homePgae != nullptr && !_homePgae->InUnlockSequence())
        _homePgae->InitHomePage(this, nullptr);
    // OnOpen switches the entry off when the daily rewards screen has no asset; such an entry is
    // left alone.
    if (_activityDailyRewardEnter != nullptr && _activityDailyRewardEnter->gameObject().activeSelf())
        _activityDailyRewardEnter->Refresh();
    if (auto* tasks = gameObject().getComponentInChildren<MenuTaskPage>())
        tasks->InitTaskPage(nullptr);
    if (auto* shop = gameObject().getComponentInChildren<MenuShopPage>())
        shop->InitShopPage();
}

void MenuForm::refreshRedPoint()
{
    if (_selectType != MenuButtonType::Task && _taskRedPoint != nullptr)
        _taskRedPoint->setActive(GameEntry::Task() != nullptr && GameEntry::Task()->HasItemCanGetAward());
}

bool MenuForm::OnUIAction(const std::string& action, const std::string& argument,
                          platform::GameObject& sender)
{
    if (_homePgae != nullptr) {
        using Handler = void (MenuHomePage::*)();
        // Maps the layout's action names to home page methods. A new button on that page needs a
        // row here, or its action falls through to the base class.
        static const std::pair<const char*, Handler> home[] = {
            {"OpenCurLevel", &MenuHomePage::OpenCurLevel},
            {"OpenPurchaseLife", &MenuHomePage::OpenPurchaseLife},
            {"OpenSettingForm", &MenuHomePage::OpenSettingForm},
            {"OpenAreaForm", &MenuHomePage::OpenAreaForm},
            {"ChangeCurLevel", &MenuHomePage::ChangeCurLevel},
            {"ChangeCoins", &MenuHomePage::ChangeCoins},
            {"CloseDebug", &MenuHomePage::CloseDebug},
        };
        for (const auto& [name, handler] : home)
            if (action == name) {
                PlayUISound(static_cast<int>(SoundType::Click));
                (_homePgae->*handler)();
                return true;
            }
    }
    if (action == "EnterDailyActive") {
        PlayUISound(static_cast<int>(SoundType::Click));
        EnterDailyActive();
        return true;
    }
    return UGuiForm::OnUIAction(action, argument, sender);
}

void MenuForm::OpenPlayGame(int levelId)
{
    if (UIExtension::HasFormAsset(UIFormId::PlayGameForm)) {
        // Static because its address is passed as user data and has to stay valid after this call
        // returns. Each call overwrites the same variable, so the screen must take the value as it
        // opens.
        static int s_level = 0; // the screen reads it while it opens
        s_level = levelId;
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PlayGameForm, &s_level);
        return;
    }
    StartLevel(levelId);
}

void MenuForm::StartLevel(int levelId)
{
    // A level the loader refused spends nothing: its start screen says why it cannot be played.
    auto* level = GameEntry::Level();
    // This cannot loop with OpenPlayGame: that one calls back here just when the screen's asset is
    // missing, while this branch calls it just when the asset exists. With no asset, a refused
    // level does nothing.
    if (!level->Catalog().WhyLevelRefused(levelId).empty()) {
        if (UIExtension::HasFormAsset(UIFormId::PlayGameForm))
            OpenPlayGame(levelId);
        return;
    }
    // The level's target, as the level-start screen sets it.
    const auto mode = static_cast<TargetType>(level->GetLvMode(levelId));
    const int seconds = level->GetLvModeArgs(levelId);
    // Collection levels work out the collection type and the fairy and bird counts from the
    // level's data; other modes pass zeros for them. The mode's argument goes along in both cases.
    if (mode == TargetType::Collections) {
        std::vector<int> birds, fairies;
        level->GetCollectData(birds, fairies, levelId);
        const CollectionConfigData data = TargetComponent::GetCollectionConfigData(birds, fairies);
        GameEntry::Target()->StartGame(mode, data.CollectionType, data.FairyNum, data.BirdNum, seconds);
    } else
        GameEntry::Target()->StartGame(mode, 0, 0, 0, seconds);
    // The target and the level id are in place before StartGame, which leaves for the level that
    // has been set up.
    GameEntry::Level()->CurLevelId = levelId;
    auto* procedure = GameEntry::Procedure();
    // The cast gives null when the running procedure is not the menu's; then no attempt is counted
    // and nothing starts.
    if (auto* menu = dynamic_cast<IMenuProcedure*>(procedure->CurrentProcedure())) {
        GameEntry::UserData()->AddLevelAttemptNum(levelId);
        menu->StartGame();
    }
    GameEntry::Life()->UseLife();
}
