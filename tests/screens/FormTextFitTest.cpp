// The texts of the small screens fit their boxes in every language, measured with the real fonts;
// so do the menu's pages. With MARBLE_FORM_SHOTS set to a folder the screens and pages are also
// written there as pictures (four languages at 540x960, English at 1080x2400) to be looked at.
#include "levels/FormTextCheck.h"
#include "levels/UIExtension.h"
#include "meta/DailyRewardsComponent.h"
#include "meta/GetAwardParams.h"
#include "meta/ItemsComponent.h"
#include "meta/LifeComponent.h"
#include "meta/TaskAchieveType.h"
#include "meta/TaskComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
#include "screens/CommonAwardParams.h"
#include "screens/CommonHintParams.h"
#include "screens/PurchasePropParams.h"
#include "shell/GameEntry.h"
#include "shell/SharedTypes.h"
#include "shell/UserDataComponent.h"
#include "support/AppHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Screen
{
    UIFormId id;
    const char* name;
    const char* panel = nullptr; // a part shown on request (an explanation, a notice)
};

const Screen kScreens[] = {
    {UIFormId::PlayGameForm, "PlayGameForm"},
    {UIFormId::PlayGameForm, "PlayGameForm", "Content/SkillHint"},
    {UIFormId::PlayGameForm, "PlayGameForm", "Content/NoLife"},
    {UIFormId::SettingForm, "SettingForm"},
    {UIFormId::ConfirmChangename, "ConfirmChangenameForm"},
    {UIFormId::ConfirmExitForm, "ConfirmExitForm"},
    {UIFormId::RateUsForm, "RateUsForm"},
    {UIFormId::SplashForm, "SplashForm"},
    {UIFormId::DailyRewardsForm, "DailyRewardsForm"},
    {UIFormId::PurchaseLifeForm, "PurchaseLifeForm"},
    {UIFormId::PurchasePropForm, "PurchasePropForm"},
    {UIFormId::CommonHintForm, "CommonHintForm"},
    {UIFormId::CommonAwardForm, "CommonAwardForm"},
    {UIFormId::GetAwardForm, "GetAwardForm"},
    {UIFormId::GameShopForm, "GameShopForm"},
    {UIFormId::AreaForm, "AreaForm"},
    {UIFormId::AreaForm, "AreaForm", "Content/Help"},
};

// What a screen opens with; the life refill needs lives counting up.
void* openData(UIFormId id)
{
    static int level = 1;
    static PurchasePropParams prop;
    static CommonHintParams hint;
    static CommonAwardParams award;
    static GetAwardParams reward;
    switch (id) {
    case UIFormId::PlayGameForm:
        return &level;
    case UIFormId::PurchaseLifeForm:
        GameEntry::Life()->UseLife();
        return nullptr;
    case UIFormId::PurchasePropForm:
        prop.SkillType = SkillType::Hammer;
        prop.SpriteName = "Hammer";
        prop.PropName = "Common.BoosterHammer";
        prop.PropDes = "Common.BoosterHammerDes";
        return &prop;
    case UIFormId::CommonHintForm:
        hint.WorldPos = {200, 500, 0};
        hint.Content = GameEntry::Localization()->GetString("Common.PropUnlockLevel") + " 16";
        return &hint;
    case UIFormId::GetAwardForm:
        reward.AwardItemDatas = {{1, 250}, {7, 3}, {8, 3600, true}, {11, 1}, {6, 2}};
        return &reward;
    case UIFormId::AreaForm:
        GameEntry::UserData()->SetDebugAllLevelData(50); // the third area, scrolled down
        return nullptr;
    case UIFormId::CommonAwardForm:
        award.WorldPos = {300, 500, 0};
        award.AwardItemDatas = {{1, 250}, {7, 2}, {8, 1800, true}};
        return &award;
    default:
        return nullptr;
    }
}

// Every active label of the tree whose laid-out lines leave its rectangle by more than a unit.
void collectOverflows(platform::GameObject& go, std::vector<std::string>& out)
{
    if (!go.activeSelf())
        return;
    if (auto* t = go.getComponent<platform::UIText>(); t && t->enabled() && !t->text().empty())
        if (const std::string why = FormTextCheck::Overflow(*t, {.slack = 1}); !why.empty())
            out.push_back(go.path() + " \"" + t->text() + "\" " + why);
    for (platform::GameObject* c : go.children())
        collectOverflows(*c, out);
}

std::string shotName(const char* folder, const Screen& s, const char* lang, const char* size)
{
    std::string name = std::string(folder) + "/" + s.name;
    if (s.panel != nullptr) {
        std::string panel = s.panel;
        name += '-';
        name.append(panel, panel.rfind('/') + 1);
    }
    return name + "-" + lang + "-" + size + ".png";
}

void eachScreen(const std::string& lang, int w, int h,
                const std::function<void(AppHarness&, const Screen&)>& fn)
{
    AppHarnessOptions o;
    o.offscreenRender = true;
    o.languageOverride = lang;
    o.width = w;
    o.height = h;
    AppHarness app(o);
    ASSERT_TRUE(app.bootToMenu());
    for (const Screen& s : kScreens) {
        UIExtension::OpenUIForm(*GameEntry::UI(), s.id, openData(s.id));
        ASSERT_TRUE(app.stepUntil([&] { return app.form(s.name) != nullptr; }, 30, s.name));
        if (s.panel != nullptr)
            app.uiObject(s.name, s.panel)->setActive(true);
        // Past the pop-in when a picture is taken; the text is laid out on the first frame.
        app.step(std::getenv("MARBLE_FORM_SHOTS") != nullptr ? 30 : 2);
        fn(app, s);
        GameEntry::UI()->CloseUIForm(*app.form(s.name));
        app.step(2);
    }
}

TEST(FormTextFitTest, NoTextLeavesItsBoxInAnyLanguage)
{
    const char* shots = std::getenv("MARBLE_FORM_SHOTS");
    for (const char* lang : {"en-us", "zh-cn", "zh-tw", "ko-kr"}) {
        SCOPED_TRACE(lang);
        eachScreen(lang, 540, 960, [&](AppHarness& app, const Screen& s) {
            platform::UISystem::get().layout();
            std::vector<std::string> bad;
            collectOverflows(app.form(s.name)->gameObject(), bad);
            for (const std::string& b : bad)
                ADD_FAILURE() << lang << ": " << b;
            if (shots != nullptr)
                app.screenshot(shotName(shots, s, lang, "540x960"));
        });
    }
    if (shots != nullptr)
        eachScreen("en-us", 1080, 2400, [&](AppHarness& app, const Screen& s) {
            app.screenshot(shotName(shots, s, "en-us", "1080x2400"));
        });
}

// The menu's three pages (the task page with a claim waiting), then the home page again once
// today's calendar reward is taken (its entry shows tomorrow's and the countdown).
void eachMenuPage(const std::string& lang, int w, int h,
                  const std::function<void(AppHarness&, const std::string&, const char*)>& fn)
{
    const bool shots = std::getenv("MARBLE_FORM_SHOTS") != nullptr;
    AppHarnessOptions o;
    o.offscreenRender = shots; // drawing every frame is slow, and the texts are measured without it
    o.languageOverride = lang;
    o.width = w;
    o.height = h;
    AppHarness app(o);
    ASSERT_TRUE(app.bootToMenu());
    GameEntry::Task()->AchieveTarget(TaskAchieveType::PassLevel, 3);
    // Unlimited lives for two hours: the home page's longest life text.
    GameEntry::Items()->AddItemData(ItemType::LimitLife, 2 * 3600);
    struct Page
    {
        const char* tab;
        const char* page;
        const char* name;
        const char* list; // scrolled to its middle and its end for more looks
    };
    const Page pages[] = {
        {"Content/Bottom/Task", "Content/Pages/TaskPage", "MenuTaskPage",
         "Content/Pages/TaskPage/Tasks/List"},
        {"Content/Bottom/Shop", "Content/Pages/ShopPage", "MenuShopPage", "Content/Pages/ShopPage/Shop/List"},
        {"Content/Bottom/Home", "Content/Pages/HomePage", "MenuHomePage", nullptr},
    };
    for (const Page& p : pages) {
        const platform::Rect tab = app.screenRect("MenuForm", p.tab);
        app.tapScreen({tab.x + tab.w * 0.5f, tab.y + tab.h * 0.5f});
        app.step(shots ? 60 : 2);
        fn(app, p.name, p.page);
        if (shots && p.list != nullptr)
            for (const auto& [at, suffix] : {std::pair{0.5f, "-Middle"}, std::pair{0.0f, "-End"}}) {
                app.uiObject("MenuForm", p.list)
                    ->getComponent<platform::ScrollRect>()
                    ->setVerticalNormalizedPosition(at);
                app.step(2);
                fn(app, std::string(p.name) + suffix, p.page);
            }
    }
    ASSERT_TRUE(GameEntry::DailyRewards()->ClaimDayReward(nullptr, false));
    ASSERT_TRUE(app.collectRewardScreen());
    app.step(shots ? 70 : 2);
    fn(app, "MenuHomePage-Claimed", "Content/Pages/HomePage");
}

} // namespace

TEST(FormTextFitTest, TheMenuPagesTextsFitInAnyLanguage)
{
    const char* shots = std::getenv("MARBLE_FORM_SHOTS");
    for (const char* lang : {"en-us", "zh-cn", "zh-tw", "ko-kr"}) {
        SCOPED_TRACE(lang);
        eachMenuPage(lang, 540, 960, [&](AppHarness& app, const std::string& name, const char* page) {
            platform::UISystem::get().layout();
            std::vector<std::string> bad;
            collectOverflows(*app.uiObject("MenuForm", page), bad);
            for (const std::string& b : bad)
                ADD_FAILURE() << lang << ": " << b;
            if (shots != nullptr)
                app.screenshot(std::string(shots) + "/" + name + "-" + lang + "-540x960.png");
        });
    }
    if (shots != nullptr)
        eachMenuPage("en-us", 1080, 2400, [&](AppHarness& app, const std::string& name, const char*) {
            app.screenshot(std::string(shots) + "/" + name + "-en-us-1080x2400.png");
        });
}
