// What every screen shares: sorting by group and depth, the mask that fades in unless the pop-up
// beneath already dims the screen, one instance of a single-instance form, the labels localised once,
// and the step routines that fade and slide values.
#include "levels/UIExtension.h"
#include "meta/GetAwardParams.h"
#include "meta/LifeComponent.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextRenderer.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/Template.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "screens/CommonAwardParams.h"
#include "screens/CommonHintParams.h"
#include "screens/LocalizationUguiText.h"
#include "screens/PurchasePropParams.h"
#include "screens/UGuiForm.h"
#include "shell/GameConst.h"
#include "shell/GameEntry.h"
#include "shell/LocalizationText.h"
#include "shell/SharedTypes.h"
#include "support/AppHarness.h"

#include <gtest/gtest.h>

namespace {

// Checks the behaviour screens inherit from UGuiForm and the helpers in UIExtension that open and
// animate them. The depth test needs no game: it puts a bare form on a hand-built scene and calls
// its life-cycle methods itself. The other tests share a fixture that boots to the menu, opens
// real screens and advances frames, sixty to the second, before reading masks, values or labels.
// Game speed is shared state: the tests that set it to 0 put it back to 1, and it separates the
// mask fade, which ignores it, from the step routines, which obey it.
class PlainForm : public UGuiForm
{
};

TEST(FormBaseTest, DepthSortsTheFormAndKeepsChildCanvasesAboveIt)
{
    platform::Scene scene;
    platform::GameObject& root = scene.create("Form");
    platform::CanvasDef own;
    own.sortingOrder = 5;
    root.addComponent<platform::Canvas>(own);
    platform::GameObject& child = scene.create("Raised", &root);
    platform::CanvasDef raised;
    raised.overrideSorting = true;
    raised.sortingOrder = 15;
    child.addComponent<platform::Canvas>(raised);
    child.setActive(false); // inactive canvases are re-sorted too
    // The canvases are in place before OnInit, which takes the form's own sorting order, 5, as the
    // original depth that later depths are built on.
    auto& form = root.addComponent<PlainForm>();
    form.OnInit(nullptr);
    EXPECT_EQ(form.OriginalDepth(), 5);
    form.OnDepthChanged(2, 3);
    // Group 2 at 10000 each, depth 3 at 100 each, plus the original 5: 20000 + 300 + 5 = 20305.
    // The child keeps its lead of 10 over the form, giving 20315.
    EXPECT_EQ(form.Depth(), 20305);
    EXPECT_EQ(child.getComponent<platform::Canvas>()->sortingOrder(), 20315);
    // The child moves by the difference from the current depth: 10005 - 20305 = -10300, and 20315
    // - 10300 = 10015. Adding the whole new depth on each call would push children higher every
    // time.
    form.OnDepthChanged(1, 0); // again: from where it stands now
    EXPECT_EQ(form.Depth(), 10005);
    EXPECT_EQ(child.getComponent<platform::Canvas>()->sortingOrder(), 10015);
}

class FormBaseHarnessTest : public testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a booted
    // menu.
    void SetUp() override { ASSERT_TRUE(h.bootToMenu()); }
    // OpenUIForm only requests the screen; the form exists once its loading is done, hence the
    // wait. The name is the form's own and can differ from the id's, as with ConfirmChangename and
    // ConfirmChangenameForm.
    void open(UIFormId id, const char* name)
    {
        UIExtension::OpenUIForm(*GameEntry::UI(), id);
        ASSERT_TRUE(h.stepUntil([&] { return h.form(name) != nullptr; }, 30, name));
    }
    float maskAlpha(const char* name) const
    {
        // Precondition: the form is open and has a child called Mask with an image, as nothing is
        // checked for null here.
        return h.uiObject(name, "Mask")->getComponent<platform::UIImage>()->color().a;
    }
    AppHarness h;
};

TEST_F(FormBaseHarnessTest, AMaskFadesInUnlessThePopUpBeneathAlreadyDims)
{
    const float full = GameConst::MaskColor.a;
    // The game standing still does not hold the fade back.
    GameEntry::Base()->SetGameSpeed(0);
    open(UIFormId::SettingForm, "SettingForm");
    // Read with no extra steps after opening, so the fade has hardly begun; a mask that appeared
    // at full strength would fail here.
    EXPECT_LT(maskAlpha("SettingForm"), full * 0.34f);
    h.step(9); // 0.15 s
    EXPECT_GT(maskAlpha("SettingForm"), full * 0.2f);
    EXPECT_LT(maskAlpha("SettingForm"), full * 0.95f);
    // With the nine before, 21 steps or 0.35 s have passed, by which time the fade must have
    // landed exactly on the mask colour's alpha.
    h.step(12);
    EXPECT_FLOAT_EQ(maskAlpha("SettingForm"), full);
    EXPECT_TRUE(h.formAs<UGuiForm>("SettingForm")->HasShowMask());

    // A pop-up over one that shows its mask dims at once.
    open(UIFormId::ConfirmChangename, "ConfirmChangenameForm");
    // No step is taken between opening and reading, so even a short fade would show as a lower
    // alpha.
    EXPECT_FLOAT_EQ(maskAlpha("ConfirmChangenameForm"), full);
    GameEntry::Base()->SetGameSpeed(1);
}

// Every pop-up over the menu dims it alike: its one full-screen mask at the mask colour, and no
// second layer darkening it further.
TEST_F(FormBaseHarnessTest, EveryPopUpOverTheMenuDimsItAlike)
{
    // The parameters reach the forms as bare void pointers. Being static, they outlive both the
    // forms and the fixture's harness, which is torn down after this body returns.
    static CommonHintParams hint;
    hint.WorldPos = {200, 500, 0};
    hint.Content = "16";
    static CommonAwardParams preview;
    preview.WorldPos = {300, 500, 0};
    preview.AwardItemDatas = {{1, 250}};
    static GetAwardParams reward;
    reward.AwardItemDatas = {{1, 250}};
    static PurchasePropParams prop;
    prop.SkillType = SkillType::Hammer;
    prop.SpriteName = "Hammer";
    struct PopUp
    {
        UIFormId id;
        const char* name;
        void* data;
    };
    GameEntry::Life()->UseLife(); // the life refill opens only while lives count up
    const platform::Rect screen = h.screenRect("MenuForm", "");
    for (const PopUp& p : {PopUp{UIFormId::SettingForm, "SettingForm", nullptr},
                           PopUp{UIFormId::GameShopForm, "GameShopForm", nullptr},
                           PopUp{UIFormId::DailyRewardsForm, "DailyRewardsForm", nullptr},
                           PopUp{UIFormId::PurchaseLifeForm, "PurchaseLifeForm", nullptr},
                           PopUp{UIFormId::PurchasePropForm, "PurchasePropForm", &prop},
                           PopUp{UIFormId::AreaForm, "AreaForm", nullptr},
                           PopUp{UIFormId::GetAwardForm, "GetAwardForm", &reward},
                           PopUp{UIFormId::CommonHintForm, "CommonHintForm", &hint},
                           PopUp{UIFormId::CommonAwardForm, "CommonAwardForm", &preview}}) {
        SCOPED_TRACE(p.name);
        UIExtension::OpenUIForm(*GameEntry::UI(), p.id, p.data);
        ASSERT_TRUE(h.stepUntil([&] { return h.form(p.name) != nullptr; }, 30, p.name));
        h.step(20); // past the fade
        platform::GameObject& root = h.form(p.name)->gameObject();
        ASSERT_NE(h.uiObject(p.name, "Mask"), nullptr);
        EXPECT_FLOAT_EQ(maskAlpha(p.name), GameConst::MaskColor.a);
        const platform::Rect mask = h.screenRect(p.name, "Mask");
        // The mask may reach past the menu's rectangle but must not leave a strip uncovered at any
        // edge.
        EXPECT_TRUE(mask.x <= screen.x && mask.y <= screen.y && mask.x + mask.w >= screen.x + screen.w &&
                    mask.y + mask.h >= screen.y + screen.h);
        for (platform::GameObject* child : root.children()) {
            auto* image = child->getComponent<platform::UIImage>();
            // An image without a sprite is a plain block of colour. Active ones beside the mask
            // must be practically transparent, or the menu would be dimmed twice. Only direct
            // children of the root are looked at.
            if (child->name() != "Mask" && child->activeSelf() && image != nullptr && !image->hasSprite()) {
                EXPECT_LT(image->color().a, 0.01f) << child->name() << " darkens the menu as well";
            }
        }
        // Closed before the next one opens, so that each pop-up is judged over the bare menu and
        // not over another mask.
        GameEntry::UI()->CloseUIForm(*h.form(p.name));
        h.step(2);
    }
}

TEST_F(FormBaseHarnessTest, ASingleInstanceFormOpensOnce)
{
    auto first = UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::ConfirmExitForm);
    auto second = UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::ConfirmExitForm);
    EXPECT_TRUE(first.has_value());
    EXPECT_FALSE(second.has_value()); // dropped while the first is loading
    // The second request was refused while the form was still loading; after these steps it is
    // open, so the next refusal covers the other case.
    h.step(5);
    EXPECT_FALSE(UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::ConfirmExitForm).has_value());
    int count = 0;
    for (const std::string& n : h.openFormNames())
        count += n == "ConfirmExitForm" ? 1 : 0;
    EXPECT_EQ(count, 1);
    // An id without a table row gives an empty result instead of a form.
    EXPECT_FALSE(UIExtension::OpenUIForm(*GameEntry::UI(), 999).has_value()); // no table row
}

TEST_F(FormBaseHarnessTest, FadesAndSlidesMoveLinearlyOnScaledTimeAndEndOnTheTarget)
{
    open(UIFormId::SettingForm, "SettingForm");
    // Lets the screen finish its own opening fade before the values under test start to move.
    h.step(20);
    platform::GameObject& root = h.form("SettingForm")->gameObject();
    auto* group = root.getComponent<platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    platform::GameObject& barObj = root.scene().create("Bar", &root);
    auto& bar = barObj.addComponent<platform::Slider>();
    bar.setRange(0, 10);
    auto* panel = h.uiObject("SettingForm", "Content/Panel")->getComponent<platform::UIImage>();
    const platform::Color rgb = panel->color();

    UIExtension::FadeToAlpha(*group, 0, 0.5f);
    UIExtension::FadeToAlpha(*panel, 0.2f, 0.5f);
    UIExtension::SmoothValue(bar, 8, 0.5f);
    // 14 steps are about 0.233 s of 0.5 s, or 47 percent: the group's alpha falls from 1 to about
    // 0.53 and the bar rises to about 3.7. The tolerances leave room for one step more or less,
    // worth 0.033 and 0.27.
    h.step(14);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(bar.value(), 4, 0.4f);
    EXPECT_FLOAT_EQ(panel->color().r, rgb.r); // the colour stays, only its alpha moves
    // Game speed 0 holds them where they are.
    GameEntry::Base()->SetGameSpeed(0);
    const float held = group->alpha();
    // Half a second, long enough to finish every routine if they ran on real time.
    h.step(30);
    EXPECT_FLOAT_EQ(group->alpha(), held);
    GameEntry::Base()->SetGameSpeed(1);
    // Fewer than 30 steps of the half second were left, so all three have ended, on the exact
    // target and not merely near it.
    h.step(30);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FLOAT_EQ(panel->color().a, 0.2f);
    EXPECT_FLOAT_EQ(bar.value(), 8);
    group->setAlpha(1);
}

TEST_F(FormBaseHarnessTest, ALabelLeftAtNoneShowsWhatTheDictionaryGivesForIt)
{
    open(UIFormId::SettingForm, "SettingForm");
    platform::GameObject& root = h.form("SettingForm")->gameObject();
    platform::GameObject& go = root.scene().create("Plain", &root);
    // Inactive while it is put together, so the localisation runs on activation, when the text
    // component and its layout text are already there.
    go.setActive(false);
    go.addComponent<platform::UIText>().setText("layout text");
    go.addComponent<LocalizationUguiText>();
    go.setActive(true);
    // A key left at None is looked up like any other, and the dictionary's answer for an unknown
    // key replaces the layout text.
    EXPECT_EQ(go.getComponent<platform::UIText>()->text(), "<NoKey>None");
}

TEST_F(FormBaseHarnessTest, AWorldLabelIsLocalisedOnceWhenItFirstShows)
{
    platform::Scene& scene = h.form("MenuForm")->gameObject().scene();
    std::string error;
    // The template starts inactive, which leaves the label unlocalised until setActive(true) shows
    // it for the first time.
    auto tpl = platform::Template::Parse(R"({"name": "BoardLabel", "active": false, "components": [
        {"type": "TextRenderer", "text": "layout"}, {"type": "LocalizationText", "key": "Common.Play"}]})",
                                         "BoardLabel.json", error);
    ASSERT_TRUE(tpl) << error;
    platform::GameObject& go = tpl->Instantiate(scene);
    auto* text = go.getComponent<platform::TextRenderer>();
    ASSERT_NE(text, nullptr);
    go.setActive(true);
    EXPECT_EQ(text->text(), "Play");
    // Stands for text the game writes later: hiding and showing the label again must not put the
    // dictionary's text back over it.
    text->setText("changed");
    go.setActive(false);
    go.setActive(true);
    EXPECT_EQ(text->text(), "changed"); // not refreshed later
    scene.destroy(go);
}

} // namespace
