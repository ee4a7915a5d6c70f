/*
 * Runs one level from entry to result. The game object is made once in OnInit and reused: OnEnter
 * initializes it, the two update methods drive it while GameOver is false, and OnLeave shuts it
 * down. Results travel to ProcedureMenu as data on the procedure owner.
 */
#include "app/ProcedureMain.h"

#include "app/ProcedureMenu.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/Variable.h"
#include "play/SurvivalGame.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "shell/GameSceneComponent.h"

void ProcedureMain::OnInit(platform::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnInit(procedureOwner);
    m_Games[GameMode::Survival] = std::make_unique<SurvivalGame>();
}

void ProcedureMain::OnEnter(platform::ProcedureOwner& procedureOwner)
{
    ProcedureBase::OnEnter(procedureOwner);
    GameEntry::GameScene()->ShowGame();
    m_GotoMenu = false;
    m_GotoMenuDelaySeconds = 0;
    // A borrowed pointer; the map keeps ownership. It is non-null only between OnEnter and
    // OnLeave, which the null checks below depend on.
    m_CurrentGame = m_Games[GameMode::Survival].get();
    m_CurrentGame->Initialize();
}

void ProcedureMain::OnUpdate(platform::ProcedureOwner& procedureOwner, float elapseSeconds,
                             float realElapseSeconds)
{
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (m_CurrentGame == nullptr)
        return;
    if (!m_CurrentGame->GameOver) {
        m_CurrentGame->Update(elapseSeconds, realElapseSeconds);
        return;
    }
    if (!m_GotoMenu) {
        m_GotoMenu = true;
        m_GotoMenuDelaySeconds = 0;
    }
    m_GotoMenuDelaySeconds += elapseSeconds;
    // With a delay of 0 the first update that finds GameOver set also leaves: 0 + 0.016 >= 0. A
    // positive delay would hold the finished level on screen for that long.
    if (m_GotoMenuDelaySeconds >= GameOverDelayedSeconds) {
        // The results must be copied before ChangeState, since leaving shuts the game down and
        // drops the pointer.
        procedureOwner.SetData<platform::VarBoolean>(AssetUtility::IsUnlockNewLevel,
                                                     m_CurrentGame->IsShowStarAnimation());
        procedureOwner.SetData<platform::VarInt32>(AssetUtility::GetLevelStars, m_CurrentGame->CurGameStars);
        procedureOwner.SetData<platform::VarBoolean>(AssetUtility::ShowInterstitialAd,
                                                     m_CurrentGame->ShowInterstitialAd());
        procedureOwner.SetData<platform::VarInt32>(AssetUtility::StartLevelOnOpen,
                                                   m_CurrentGame->StartLevelOnMenu);
        // The game object outlives this level, so an uncleared request would be handed over again
        // after the next one.
        m_CurrentGame->StartLevelOnMenu = 0;
        ChangeState<ProcedureMenu>(procedureOwner);
    }
}

void ProcedureMain::OnFixedUpdate(platform::ProcedureOwner&, float step)
{
    if (m_CurrentGame != nullptr && !m_CurrentGame->GameOver && !m_GotoMenu)
        m_CurrentGame->FixedUpdate(step);
}

void ProcedureMain::OnLeave(platform::ProcedureOwner& procedureOwner, bool isShutdown)
{
    if (m_CurrentGame != nullptr)
        m_CurrentGame->Shutdown();
    m_CurrentGame = nullptr;
    // Entities still loading are hidden too, so none turns up after the level has gone.
    if (auto* entity = GameEntry::Entity()) {
        entity->HideAllLoadingEntities();
        entity->HideAllLoadedEntities();
    }
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
}

void ProcedureMain::OnDestroy(platform::ProcedureOwner& procedureOwner)
{
    m_Games.clear();
    ProcedureBase::OnDestroy(procedureOwner);
}
