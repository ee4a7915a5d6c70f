/*
 * Opens the menu with the last level's result and leads from there into the next level. OnEnter
 * reads the values left on the procedure owner and opens the menu form. Once m_StartGame is set,
 * OnUpdate swaps the menu for the loading form, and that form's success event, not the update
 * itself, moves on to ProcedureMain. Both handlers listen to the same event and tell their forms
 * apart by serial id.
 */
#include "app/ProcedureMenu.h"

#include "app/AppOptions.h"

#include "app/ProcedureMain.h"
#include "levels/LevelComponent.h"
#include "levels/SoundExtension.h"
#include "levels/UIExtension.h"
#include "meta/ItemsComponent.h"
#include "meta/MapComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/UIComponent.h"
#include "platform/framework/Variable.h"
#include "play/SkillComponent.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "shell/GameSceneComponent.h"
#include "shell/InputComponent.h"

void ProcedureMenu::choosePreLevelBoosters()
{
    // As the level-start screen's booster items: only a booster held (or free for a while) is chosen.
    SkillComponent* skills = GameEntry::Skill();
    ItemsComponent* items = GameEntry::Items();
    // A booster with a count of 0 is still chosen while its time limit runs; with neither, it is
    // logged and passed over.
    for (SkillType type : appOptions().preLevelBoosters) {
        if (skills == nullptr || items == nullptr)
            break;
        const ItemType item = skills->GetItemType(type);
        if (item != ItemType::None && (items->GetItemNum(item) > 0 || items->IsInTimeLimit(item))) {
            skills->SelectSkill(type);
            continue;
        }
        platform::logf("boosters: none of booster %d held; it is not chosen", static_cast<int>(type));
    }
    // Cleared even when the loop stopped early, so the command line's boosters apply to one level
    // start only.
    appOptions().preLevelBoosters.clear();
}

void ProcedureMenu::OnEnter(platform::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    m_ProcedureOwner = &procedureOwner;
    bool unlockNewLevel = procedureOwner.GetData<platform::VarBoolean>(AssetUtility::IsUnlockNewLevel);
    int stars = procedureOwner.GetData<platform::VarInt32>(AssetUtility::GetLevelStars);
    _needShowAds = procedureOwner.GetData<platform::VarBoolean>(AssetUtility::ShowInterstitialAd);
    int startLevel = procedureOwner.GetData<platform::VarInt32>(AssetUtility::StartLevelOnOpen);
    // Consumed on reading, so that a later entry does not start the same level again.
    procedureOwner.SetData<platform::VarInt32>(AssetUtility::StartLevelOnOpen, 0);
    // --level starts its level the first time the menu opens.
    if (appOptions().startLevel > 0) {
        // Replaces any level carried over from play, and zeroing the option makes it count once.
        // Boosters are chosen only along with such a level.
        startLevel = appOptions().startLevel;
        appOptions().startLevel = 0;
        choosePreLevelBoosters();
    }

    GameEntry::Level()->LoadBalls(GameEntry::Level()->PassedLevelId());
    // Subscribed before the form is opened below, so its success event cannot be missed.
    GameEntry::Event()->Subscribe(platform::OpenUIFormSuccessEventArgs::EventId, this,
                                  &ProcedureMenu::OnOpenUIFormSuccess);
    m_StartGame = false;
    m_MenuForm = nullptr;
    // A serial id left from the previous visit must not match a form opened in this one.
    m_LoadingFormSerialId.reset();
    auto& ui = *GameEntry::UI();
    ui.CloseAllLoadedUIForms();
    ui.CloseAllLoadingUIForms();
    // Kept in a member because the form receives its address and may read it after OnEnter has
    // returned.
    m_MenuParams = MenuGameResultParams{unlockNewLevel, stars, startLevel};
    GameEntry::GameScene()->ShowMenu();
    GameEntry::Map()->InitAreaState();
    GameEntry::Map()->StartMapMove();
    SoundExtension::PlayMusic(*GameEntry::Sound(), 1);
    m_MenuFormSerialId = UIExtension::OpenUIForm(ui, UIFormId::MenuForm, &m_MenuParams);
}

void ProcedureMenu::OnUpdate(platform::ProcedureOwner& procedureOwner, float elapseSeconds,
                             float realElapseSeconds)
{
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (!m_StartGame)
        return;
    auto& ui = *GameEntry::UI();
    ui.CloseAllLoadedUIForms();
    m_MenuForm = nullptr;
    m_LoadingFormSerialId = UIExtension::OpenUIForm(ui, UIFormId::LoadingForm, &procedureOwner);
    GameEntry::Event()->Subscribe(platform::OpenUIFormSuccessEventArgs::EventId, this,
                                  &ProcedureMenu::OnOpenLoadingFormSuccess);
    // Makes the request one-shot; otherwise every following frame would close the loading form and
    // open another.
    m_StartGame = false;
}

void ProcedureMenu::OnLeave(platform::ProcedureOwner& procedureOwner, bool isShutdown)
{
    auto* ev = GameEntry::Event();
    ev->Unsubscribe(platform::OpenUIFormSuccessEventArgs::EventId, this, &ProcedureMenu::OnOpenUIFormSuccess);
    // Covers leaving while the loading form is still opening; on the normal path its handler has
    // already unsubscribed itself.
    ev->Unsubscribe(platform::OpenUIFormSuccessEventArgs::EventId, this,
                    &ProcedureMenu::OnOpenLoadingFormSuccess);
    if (auto* map = GameEntry::Map())
        map->EndMapMove();
    if (auto* input = GameEntry::Input()) {
        input->DisableMapSelectInput();
        input->ClearMapCallbacks();
    }
    m_MenuForm = nullptr;
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
}

void ProcedureMenu::OnOpenUIFormSuccess(void*, platform::GameEventArgs& e)
{
    auto& ne = static_cast<platform::OpenUIFormSuccessEventArgs&>(e);
    // The event is raised for other forms as well, so only the menu's own serial id counts.
    if (m_MenuFormSerialId && ne.SerialId == *m_MenuFormSerialId) {
        m_MenuForm = dynamic_cast<platform::UIFormLogic*>(ne.UIFormLogic);
        // The flag is not reset on entry, so returning from a level neither logs the start-up time
        // again nor touches the frame mode.
        if (!_startupReported) {
            // The start-up ends here: frames keep the cap again and the audio device opens.
            _startupReported = true;
            platform::logf("startup: menu interactive after %.0f ms",
                           platform::Engine::secondsSinceLaunch() * 1000);
            if (platform::Engine::exists())
                platform::Engine::instance().setStartupFrames(false);
        }
    }
}

void ProcedureMenu::OnOpenLoadingFormSuccess(void*, platform::GameEventArgs& e)
{
    auto& ne = static_cast<platform::OpenUIFormSuccessEventArgs&>(e);
    if (!m_LoadingFormSerialId || ne.SerialId != *m_LoadingFormSerialId)
        return;
    GameEntry::Event()->Unsubscribe(platform::OpenUIFormSuccessEventArgs::EventId, this,
                                    &ProcedureMenu::OnOpenLoadingFormSuccess);
    // Event handlers are not given the procedure owner, hence the pointer saved in OnEnter.
    // Waiting for this event means the loading form is open before the level begins to set up.
    ChangeState<ProcedureMain>(*m_ProcedureOwner);
}
