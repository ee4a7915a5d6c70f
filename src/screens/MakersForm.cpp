/*
 * Rewinds the credits and swaps the music when the screen opens, and brings the menu's music back
 * when it closes.
 */
#include "screens/MakersForm.h"

#include "levels/SoundExtension.h"
#include "shell/GameEntry.h"

void MakersForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    m_Transform = gameObject().find("Content/Credits");
    // Read once at initialisation, before anything can have moved the credits; OnOpen restores
    // just y and keeps x and z.
    if (m_Transform != nullptr)
        m_InitPosition = m_Transform->transform().localPosition().y;
}

void MakersForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    if (m_Transform != nullptr) {
        platform::Vec3 p = m_Transform->transform().localPosition();
        p.y = m_InitPosition;
        m_Transform->transform().setLocalPosition(p);
    }
    if (auto* sound = GameEntry::Sound())
        SoundExtension::PlayMusic(*sound, 3);
}

void MakersForm::OnClose(bool isShutdown, void* userData)
{
    if (auto* sound = GameEntry::Sound())
        SoundExtension::PlayMusic(*sound, 1);
    UGuiForm::OnClose(isShutdown, userData);
}
