#pragma once
// The victory screen: the level's stars appear one by one, the score counts up, then the buttons
// pop in. Both buttons leave the game for the menu; "next" also starts the following level there.
#include "screens/GameResultForm.h"

#include <array>

class GameVictoryForm final : public GameResultForm
{
public:
    // Seconds between two stars, and before the buttons pop in after the last one.
    static constexpr float StarInterval = 0.5f;

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void ReturnToMenu();
    // Back to the menu, which then starts the level the win opened (or the same one again).
    void NextLevel();

    int CurScore() const { return _curScore; }
    int TargetScore() const { return _targetScore; }
    int CurStars() const { return _curStars; }
    int ShownStars() const;
    bool ButtonsShown() const;

private:
    std::function<void()> choiceFor(const std::string& action) override;
    void returnToMenu();
    void showStar(int index);
    void showButtons();

    platform::UIText* _score = nullptr;
    std::array<platform::GameObject*, 3> _stars{};
    platform::GameObject* _clickBtn = nullptr;
    platform::UIText* _title = nullptr;
    int _targetScore = 0;
    int _curScore = 0;
    float _interval = 0;
    int _curStars = 0;
};
