#pragma once
// A level in play: drives the one game each frame and each fixed step until it is over, then hands
// the result to the menu.
#include "platform/framework/ProcedureBase.h"
#include "shell/GameBase.h"

#include <map>
#include <memory>

class ProcedureMain final : public platform::ProcedureBase
{
public:
    static constexpr float GameOverDelayedSeconds = 0.0f;
    GameBase* CurrentGame() const { return m_CurrentGame; }

protected:
    void OnInit(platform::ProcedureOwner& procedureOwner) override;
    void OnEnter(platform::ProcedureOwner& procedureOwner) override;
    void OnUpdate(platform::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnFixedUpdate(platform::ProcedureOwner& procedureOwner, float step) override;
    void OnLeave(platform::ProcedureOwner& procedureOwner, bool isShutdown) override;
    void OnDestroy(platform::ProcedureOwner& procedureOwner) override;

private:
    std::map<GameMode, std::unique_ptr<GameBase>> m_Games;
    GameBase* m_CurrentGame = nullptr;
    bool m_GotoMenu = false;
    float m_GotoMenuDelaySeconds = 0;
};
