#pragma once
// The makers' credits no flow of the game opens: on opening the credits start from their first
// height and music 3 plays; on closing music 1 comes back.
#include "screens/UGuiForm.h"

class MakersForm final : public UGuiForm
{
public:
    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;

private:
    platform::GameObject* m_Transform = nullptr;
    float m_InitPosition = 0;
};
