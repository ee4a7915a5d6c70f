#include "play/SurvivalGame.h"

#include "platform/framework/EventComponent.h"
#include "platform/framework/UIComponent.h"
#include "screens/UIExtension.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

void SurvivalGame::Initialize()
{
    GameOver = false;
    m_IsShowStarAnimation = false;
    m_ShowInterstitialAd = false;
    CurGameStars = 0;
    _loadingClosed = false;
    GameEntry::Event()->Fire(this, LoadGameDataCompleteEventArgs::Create(this, 1.0f));
}

void SurvivalGame::Shutdown()
{
    if (_gameFormSerialId)
        GameEntry::UI()->CloseUIForm(*_gameFormSerialId);
    _gameFormSerialId.reset();
}

void SurvivalGame::Update(float, float) {}

void SurvivalGame::HasCloseLoading()
{
    _loadingClosed = true;
    _gameFormSerialId = UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::GameForm, this);
}

void SurvivalGame::EnableInput() {}

void SurvivalGame::RetrunToMenu(bool isShowStarAnimation, bool showInterstitialAd, int stars)
{
    m_IsShowStarAnimation = isShowStarAnimation;
    m_ShowInterstitialAd = showInterstitialAd;
    CurGameStars = stars;
    GameOver = true;
}
