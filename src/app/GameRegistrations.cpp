/*
 * Pairs the game's form, entity and scene classes with the strings that templates name them by, so
 * that data can ask for a class without knowing its C++ type. The work is one flat run of static
 * calls on the registry: there is no branch, no result is kept and no call uses what another
 * produced. Types go in by one of two calls, RegisterLogic for form and entity logics and
 * RegisterComponent for scene components, and the includes below supply the classes named.
 */
#include "app/GameRegistrations.h"

#include "levels/GameMainSceneRoot.h"
#include "levels/Grass.h"
#include "levels/RenderLine.h"
#include "meta/MenuMap.h"
#include "meta/MenuMapItem.h"
#include "meta/RewardedAdsButton.h"
#include "platform/framework/TemplateRegistry.h"
#include "play/Ball.h"
#include "play/ClearBoomEffect.h"
#include "play/EndBomb.h"
#include "play/LightBug.h"
#include "play/Missile.h"
#include "play/Shooter.h"
#include "play/ShooterSeat.h"
#include "play/SkillTrigger.h"
#include "play/VictoryFloatChar.h"
#include "screens/ActivityDailyRewardEnter.h"
#include "screens/AreaForm.h"
#include "screens/AreaFormStarRewardsItem.h"
#include "screens/AreaTreasureBoxItem.h"
#include "screens/AwardItem.h"
#include "screens/Awards.h"
#include "screens/CoinItme.h"
#include "screens/CommonAwardForm.h"
#include "screens/CommonHintForm.h"
#include "screens/ConfirmChangenameForm.h"
#include "screens/ConfirmExitForm.h"
#include "screens/DailyRewardItem.h"
#include "screens/DailyRewardsForm.h"
#include "screens/FirstGuideForm.h"
#include "screens/GameDefeatForm.h"
#include "screens/GameForm.h"
#include "screens/GameResurrectionForm.h"
#include "screens/GameShopForm.h"
#include "screens/GameVictoryForm.h"
#include "screens/GetAwardForm.h"
#include "screens/LevelForm.h"
#include "screens/LoadingForm.h"
#include "screens/LocalizationUguiText.h"
#include "screens/MakersForm.h"
#include "screens/MenuAreaLvItem.h"
#include "screens/MenuButton.h"
#include "screens/MenuForm.h"
#include "screens/MenuHomePage.h"
#include "screens/MenuShopPage.h"
#include "screens/MenuTaskPage.h"
#include "screens/PauseForm.h"
#include "screens/PlayGameForm.h"
#include "screens/PurchaseLifeForm.h"
#include "screens/PurchasePropForm.h"
#include "screens/RateUsForm.h"
#include "screens/ReviveForm.h"
#include "screens/SettingForm.h"
#include "screens/ShopItem_Always.h"
#include "screens/ShopItem_Beginner.h"
#include "screens/ShopItem_CoinItem.h"
#include "screens/ShopItem_Limit.h"
#include "screens/SplashForm.h"
#include "screens/TaskDisplayItem.h"
#include "screens/TaskTopboxItem.h"
#include "shell/LocalizationText.h"
#include "shell/PreloadEntity.h"

// Has to run before the first template that names one of these types is used, since the registry
// can match only names it has been given. A new class needs two edits in this file: its include
// and one call of the right kind.
void registerGameTypes()
{
    using platform::TemplateRegistry;
    // The compiler checks the class in the angle brackets but not the quoted text. Renaming a
    // class therefore leaves its string as it was, and existing templates go on matching that
    // string; if the string changes, the templates have to change with it.
    TemplateRegistry::RegisterLogic<LoadingForm>("LoadingForm");
    TemplateRegistry::RegisterLogic<MenuForm>("MenuForm");
    TemplateRegistry::RegisterLogic<GameForm>("GameForm");
    TemplateRegistry::RegisterLogic<GameVictoryForm>("GameVictoryForm");
    TemplateRegistry::RegisterLogic<GameDefeatForm>("GameDefeatForm");
    TemplateRegistry::RegisterLogic<GameResurrectionForm>("GameResurrectionForm");
    TemplateRegistry::RegisterLogic<PauseForm>("PauseForm");
    TemplateRegistry::RegisterLogic<FirstGuideForm>("FirstGuideForm");
    TemplateRegistry::RegisterLogic<ReviveForm>("ReviveForm");
    TemplateRegistry::RegisterLogic<SettingForm>("SettingForm");
    TemplateRegistry::RegisterLogic<PlayGameForm>("PlayGameForm");
    TemplateRegistry::RegisterLogic<ConfirmChangenameForm>("ConfirmChangenameForm");
    TemplateRegistry::RegisterLogic<ConfirmExitForm>("ConfirmExitForm");
    TemplateRegistry::RegisterLogic<SplashForm>("SplashForm");
    TemplateRegistry::RegisterLogic<RateUsForm>("RateUsForm");
    TemplateRegistry::RegisterLogic<MakersForm>("MakersForm");
    TemplateRegistry::RegisterLogic<LevelForm>("LevelForm");
    TemplateRegistry::RegisterLogic<GetAwardForm>("GetAwardForm");
    TemplateRegistry::RegisterLogic<DailyRewardsForm>("DailyRewardsForm");
    TemplateRegistry::RegisterLogic<AreaForm>("AreaForm");
    TemplateRegistry::RegisterLogic<GameShopForm>("GameShopForm");
    TemplateRegistry::RegisterLogic<PurchaseLifeForm>("PurchaseLifeForm");
    TemplateRegistry::RegisterLogic<PurchasePropForm>("PurchasePropForm");
    TemplateRegistry::RegisterLogic<CommonHintForm>("CommonHintForm");
    TemplateRegistry::RegisterLogic<CommonAwardForm>("CommonAwardForm");
    // This and the next two are pieces of a level, yet they take the same call as the forms above:
    // the split is between logic and component, not between screen and play.
    TemplateRegistry::RegisterLogic<Ball>("Ball");
    TemplateRegistry::RegisterLogic<Shooter>("Shooter");
    TemplateRegistry::RegisterLogic<ShooterSeat>("ShooterSeat");
    // The call changes to RegisterComponent here. The kind follows the class and not its folder:
    // MenuForm and MenuButton both come from screens, but the first is registered as a logic and
    // the second as a component.
    TemplateRegistry::RegisterComponent<GameMainSceneRoot>("GameMainSceneRoot");
    TemplateRegistry::RegisterComponent<LocalizationUguiText>("LocalizationUguiText");
    TemplateRegistry::RegisterComponent<LocalizationText>("LocalizationText");
    TemplateRegistry::RegisterComponent<MenuMap>("MenuMap");
    TemplateRegistry::RegisterComponent<MenuMapItem>("MenuMapItem");
    TemplateRegistry::RegisterComponent<RewardedAdsButton>("RewardedAdsButton");
    TemplateRegistry::RegisterComponent<MenuHomePage>("MenuHomePage");
    TemplateRegistry::RegisterComponent<MenuButton>("MenuButton");
    // Header, class and string share this spelling. Changing the string alone would leave a
    // template that asks for CoinItme without a match.
    TemplateRegistry::RegisterComponent<CoinItme>("CoinItme");
    TemplateRegistry::RegisterComponent<AreaTreasureBoxItem>("AreaTreasureBoxItem");
    TemplateRegistry::RegisterComponent<MenuAreaLvItem>("MenuAreaLvItem");
    TemplateRegistry::RegisterComponent<AwardItem>("AwardItem");
    TemplateRegistry::RegisterComponent<Awards>("Awards");
    TemplateRegistry::RegisterComponent<DailyRewardItem>("DailyRewardItem");
    TemplateRegistry::RegisterComponent<AreaFormStarRewardsItem>("AreaFormStarRewardsItem");
    TemplateRegistry::RegisterComponent<MenuShopPage>("MenuShopPage");
    TemplateRegistry::RegisterComponent<MenuTaskPage>("MenuTaskPage");
    TemplateRegistry::RegisterComponent<ActivityDailyRewardEnter>("ActivityDailyRewardEnter");
    TemplateRegistry::RegisterComponent<TaskDisplayItem>("TaskDisplayItem");
    TemplateRegistry::RegisterComponent<TaskTopboxItem>("TaskTopboxItem");
    // The underscore and the word after it belong to the name. These are four separate types, and
    // there is no shared ShopItem entry to fall back on.
    TemplateRegistry::RegisterComponent<ShopItem_Always>("ShopItem_Always");
    TemplateRegistry::RegisterComponent<ShopItem_Beginner>("ShopItem_Beginner");
    TemplateRegistry::RegisterComponent<ShopItem_CoinItem>("ShopItem_CoinItem");
    TemplateRegistry::RegisterComponent<ShopItem_Limit>("ShopItem_Limit");
    TemplateRegistry::RegisterLogic<RenderLine>("RenderLine");
    TemplateRegistry::RegisterLogic<Grass>("Grass");
    TemplateRegistry::RegisterLogic<PreloadEntity>("PreloadEntity");
    TemplateRegistry::RegisterLogic<VictoryFloatChar>("VictoryFloatChar");
    TemplateRegistry::RegisterLogic<ClearBoomEffect>("ClearBoomEffect");
    TemplateRegistry::RegisterLogic<LightBug>("LightBug");
    TemplateRegistry::RegisterLogic<EndBomb>("EndBomb");
    TemplateRegistry::RegisterLogic<Missile>("Missile");
    // A component, although the lines just above and the other classes from play are logics.
    // Copying a neighbouring line for a class like this one would register it as the wrong kind.
    TemplateRegistry::RegisterComponent<SkillTrigger>("SkillTrigger");
}
