#pragma once
// The base of the one game the main procedure runs.

enum class GameMode
{
    Survival = 0,
};

class GameBase
{
public:
    virtual ~GameBase() = default;
    virtual GameMode GetGameMode() const = 0;
    virtual void Initialize() {}
    virtual void Shutdown() {}
    virtual void Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void FixedUpdate(float /*elapseSeconds*/) {}

    bool GameOver = false;
    bool IsShowStarAnimation() const { return m_IsShowStarAnimation; }
    bool ShowInterstitialAd() const { return m_ShowInterstitialAd; }
    int CurGameStars = 0;
    // A level the menu starts as soon as it opens (0: none), e.g. the victory screen's "next".
    int StartLevelOnMenu = 0;

protected:
    bool m_IsShowStarAnimation = false;
    bool m_ShowInterstitialAd = false;
};
