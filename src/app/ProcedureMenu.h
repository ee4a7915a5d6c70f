#pragma once
// The menu: prepares the next level's chain, shows the island map and the menu form, and leads
// into a level through the loading screen when the level-start screen asks for it.
#include "platform/framework/EventBus.h"
#include "platform/framework/ProcedureBase.h"
#include "screens/IMenuProcedure.h"
#include "screens/MenuGameResultParams.h"

#include <optional>

namespace platform {
class UIFormLogic;
}

class ProcedureMenu final : public platform::ProcedureBase, public IMenuProcedure
{
public:
    void StartGame() override { m_StartGame = true; }
    bool NeedShowAds() const { return _needShowAds; }
    platform::UIFormLogic* MenuForm() const { return m_MenuForm; }

protected:
    void OnEnter(platform::ProcedureOwner& procedureOwner) override;
    void OnUpdate(platform::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(platform::ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    void OnOpenUIFormSuccess(void* sender, platform::GameEventArgs& e);
    void OnOpenLoadingFormSuccess(void* sender, platform::GameEventArgs& e);
    void choosePreLevelBoosters();

    bool m_StartGame = false;
    platform::UIFormLogic* m_MenuForm = nullptr;
    bool _needShowAds = false;
    MenuGameResultParams m_MenuParams;
    std::optional<int> m_MenuFormSerialId;
    std::optional<int> m_LoadingFormSerialId;
    platform::ProcedureOwner* m_ProcedureOwner = nullptr;
    bool _startupReported = false;
};
