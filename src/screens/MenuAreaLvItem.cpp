/*
 * Fills a level tile from the player's progress and passes taps on to the menu. InitData looks up
 * the widgets, picks one of three looks and sets _isUnlocked, which OnSelectClick later relies on,
 * so it has to run before a tap can open anything.
 */
#include "screens/MenuAreaLvItem.h"

#include "levels/LevelComponent.h"
#include "levels/SoundExtension.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/ui/UIText.h"
#include "screens/MenuForm.h"
#include "shell/GameEntry.h"
#include "shell/UserDataComponent.h"

#include <string>

namespace {
platform::UIText* textAt(platform::GameObject& root, const char* path)
{
    platform::GameObject* go = root.find(path);
    return go != nullptr ? go->getComponent<platform::UIText>() : nullptr;
}
} // namespace

void MenuAreaLvItem::InitData(int lv)
{
    platform::GameObject& root = gameObject();
    _lvTxt = textAt(root, "Lv");
    _unlock_difficult = root.find("UnlockDifficult");
    _unlock_normal = root.find("UnlockNormal");
    _locked = root.find("Locked");
    _levleTxt = textAt(root, "UnlockNormal/Level");
    _difficultTxt = textAt(root, "UnlockDifficult/Difficult");
    // InitData can run again on the same tile; without the clear the star list would grow past
    // three.
    _images.clear();
    for (int i = 1; i <= 3; ++i)
        _images.push_back(root.find("Stars/Star" + std::to_string(i)));

    _lv = lv;
    auto* loc = GameEntry::Localization();
    if (_levleTxt != nullptr)
        _levleTxt->setText(loc->GetString("Common.Level", lv));
    if (_difficultTxt != nullptr)
        _difficultTxt->setText(loc->GetString("AreaForm.Difficult"));
    if (_lvTxt != nullptr) {
        _lvTxt->setText(std::to_string(lv));
        _lvTxt->gameObject().setActive(true);
    }
    // The looks go off together first, so a tile set up again for another level does not keep its
    // former one beside the new.
    for (platform::GameObject* look : {_unlock_difficult, _unlock_normal, _locked})
        if (look != nullptr)
            look->setActive(false);
    const int passed = GameEntry::Level()->PassedLevelId();
    int stars = 0;
    // PassedLevelId is the newest unlocked level. With 7, tile 5 shows its saved stars, tile 7 is
    // open with none, and tile 8 gets the lock and hides its number.
    if (lv <= passed) {
        platform::GameObject* look = GameEntry::Level()->IsDifficult(lv) ? _unlock_difficult : _unlock_normal;
        if (look != nullptr)
            look->setActive(true);
        if (lv < passed)
            stars = GameEntry::UserData()->GetStar(lv);
        _isUnlocked = true;
    } else {
        if (_locked != nullptr)
            _locked->setActive(true);
        if (_lvTxt != nullptr)
            _lvTxt->gameObject().setActive(false);
        _isUnlocked = false;
    }
    // Star i lights when i is below the count: 2 stars light Star1 and Star2.
    for (std::size_t i = 0; i < _images.size(); ++i)
        if (_images[i] != nullptr)
            _images[i]->setActive(static_cast<int>(i) < stars);
}

void MenuAreaLvItem::OnSelectClick()
{
    if (_isUnlocked)
        MenuForm::OpenPlayGame(_lv);
}

void MenuAreaLvItem::PlayUISound()
{
    if (auto* sound = GameEntry::Sound())
        SoundExtension::PlaySound(*sound, static_cast<int>(SoundType::Click));
}
