/*
 * Opens, stacks, refocuses and closes UI forms through UIComponent, with JSON templates served
 * from memory instead of disk. OpenUIForm returns a serial id at once and the form appears on a
 * later pass of the framework loop, so the tests call frame() before they look a form up with
 * get(). The forms write their callbacks into one shared log, which lets a test compare the order
 * of calls across several forms. Success and failure events arrive through EventComponent and are
 * collected in the fixture's vectors.
 */
#include "platform/engine/Scene.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/GameFrameworkException.h"
#include "platform/framework/TemplateRegistry.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"

#include "platform/TemplateTestSupport.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Shared by the TestForm instances and outlives a single test, so SetUp empties it. Tests also
// clear it midway to look at the callbacks of one step alone.
std::vector<std::string> g_log;

class TestForm : public UIFormLogic
{
public:
    void OnInit(void* ud) override
    {
        UIFormLogic::OnInit(ud);
        ++inits;
        note("init");
    }
    void OnOpen(void* ud) override
    {
        UIFormLogic::OnOpen(ud);
        openedWith = ud;
        note("open");
    }
    // The entry is written before the base class runs, the reverse of OnInit and OnOpen, so
    // anything logged during the base call would come after "close".
    void OnClose(bool s, void* ud) override
    {
        note("close");
        UIFormLogic::OnClose(s, ud);
    }
    void OnPause() override { note("pause"); }
    void OnResume() override { note("resume"); }
    void OnCover() override { note("cover"); }
    void OnReveal() override { note("reveal"); }
    void OnRecycle() override { note("recycle"); }
    void OnRefocus(void*) override { note("refocus"); }
    // Counted rather than logged: an entry per frame would break the tests that compare the whole
    // log.
    void OnUpdate(float, float) override { ++updates; }
    // Logs the depth of the group, then the depth of the form within it: "Pause depth 1/2" is the
    // second form in a group of depth 1.
    void OnDepthChanged(int g, int d) override
    {
        UIFormLogic::OnDepthChanged(g, d);
        note("depth " + std::to_string(g) + "/" + std::to_string(d));
    }
    // The prefix is the object's name, which comes from the "name" in the template, so entries
    // read "Menu open".
    void note(const std::string& what) { g_log.push_back(gameObject().name() + " " + what); }
    // Stays at 1 when a closed instance is opened again, which is how the reuse test tells a
    // parked form from a new one.
    int inits = 0;
    int updates = 0;
    void* openedWith = nullptr;
};

const std::string kMenu = "Assets/GameMain/UI/UIForms/MenuForm.json";
const std::string kPause = "Assets/GameMain/UI/UIForms/PauseForm.json";
const std::string kHint = "Assets/GameMain/UI/UIForms/HintForm.json";

// Builds a template whose root stretches over its parent and carries an Image. The Image gives
// raycasts something to hit, so the tests can ask which form is on top at a given point.
std::string form(const std::string& name)
{
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "stretch": true},
        {"type": "TestForm"}, {"type": "Image", "color": "#00000080"}]})";
}

class UIFormManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FrameworkLoop::Clear();
        UISystem::get().reset();
        // Templates name this type as a string, so it has to be registered before a form is
        // opened.
        TemplateRegistry::RegisterComponent<TestForm>("TestForm");
        g_log.clear();
        fw = &scene.create("Framework");
        events = &fw->addComponent<EventComponent>();
        ui = &fw->addComponent<UIComponent>();
        source = std::make_shared<MemoryTemplateSource>();
        source->Add(kMenu, form("Menu"));
        source->Add(kPause, form("Pause"));
        source->Add(kHint, form("Hint"));
        // Has no TestForm component; opening it must end in a failure event.
        source->Add("Assets/GameMain/UI/UIForms/NoLogic.json", R"({"name": "Plain"})");
        ui->SetTemplateSource(source);
        // The second argument is the group's depth: forms in "Pop" draw above those in "Default".
        ui->AddUIGroup("Default", 1);
        ui->AddUIGroup("Pop", 2);
        events->Subscribe(OpenUIFormSuccessEventArgs::EventId,
                          EventHandler::make(this, 1, [this](void*, GameEventArgs& e) {
                              auto& s = static_cast<OpenUIFormSuccessEventArgs&>(e);
                              opened.push_back(s.SerialId);
                              openedUserData.push_back(s.UserData);
                          }));
        events->Subscribe(OpenUIFormFailureEventArgs::EventId,
                          EventHandler::make(this, 2, [this](void*, GameEventArgs& e) {
                              failures.push_back(static_cast<OpenUIFormFailureEventArgs&>(e).ErrorMessage);
                          }));
    }
    void TearDown() override
    {
        // The scene is emptied first, while the loop, the registry and the UI system have not yet
        // been reset.
        scene.clear();
        source.reset();
        FrameworkLoop::Clear();
        ComponentRegistry::Shutdown();
        UISystem::get().reset();
    }
    void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            FrameworkLoop::Update(1 / 60.0f, 1 / 60.0f);
    }
    // Gives null when the serial id yields no form or the form is not a TestForm, so tests assert
    // on the result before using it.
    TestForm* get(int serial) { return dynamic_cast<TestForm*>(ui->GetUIForm(serial)); }

    Scene scene;
    GameObject* fw = nullptr;
    EventComponent* events = nullptr;
    UIComponent* ui = nullptr;
    std::shared_ptr<MemoryTemplateSource> source;
    std::vector<int> opened;
    std::vector<void*> openedUserData;
    std::vector<std::string> failures;
};

TEST_F(UIFormManagerTest, OpenByAssetGivesASerialIdAndTheUserData)
{
    int params = 3;
    int a = ui->OpenUIForm(kMenu, "Default", 50, false, &params);
    int b = ui->OpenUIForm(kPause, "Pop", 50, true, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(ui->IsLoadingUIForm(a));
    EXPECT_TRUE(ui->IsLoadingUIForm(kMenu));
    EXPECT_FALSE(ui->HasUIForm(kMenu));
    frame();
    ASSERT_NE(get(a), nullptr);
    EXPECT_EQ(get(a)->openedWith, &params);
    EXPECT_EQ(get(a)->UIFormAssetName(), kMenu);
    EXPECT_EQ(ui->GetUIForm(kPause), get(b));
    EXPECT_TRUE(get(b)->PauseCoveredUIForm());
    EXPECT_EQ(get(a)->gameObject().parent(), &ui->GetUIGroup("Default")->Root());
    // The success events are checked after a second frame, and in the order in which the forms
    // were requested.
    frame();
    EXPECT_EQ(opened, (std::vector<int>{a, b}));
    EXPECT_EQ(openedUserData[0], &params);
    frame(3);
    // A lower bound, because the two earlier frames may have updated the form as well.
    EXPECT_GE(get(a)->updates, 3);
}

TEST_F(UIFormManagerTest, DepthsPauseAndCoverFollowTheGroupOrder)
{
    int menu = ui->OpenUIForm(kMenu, "Default");
    frame();
    // A form that has just opened gets its depth first and is then resumed and revealed, even with
    // nothing else in the group.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Menu init", "Menu open", "Menu depth 1/1", "Menu resume",
                                               "Menu reveal"}));
    g_log.clear();
    // A second form in the group that pauses what it covers.
    int pause = ui->OpenUIForm(kPause, "Default", 0, true);
    frame();
    // The new form finishes its own callbacks before the one beneath hears anything. Menu is told
    // its depth again although it is still 1, then is covered, then paused.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"Pause init", "Pause open", "Pause depth 1/2", "Pause resume",
                                        "Pause reveal", "Menu depth 1/1", "Menu cover", "Menu pause"}));
    EXPECT_TRUE(ui->GetUIGroup("Default")->IsPaused(*get(menu)));
    EXPECT_EQ(get(pause)->DepthInUIGroup(), 2);
    // The newer form draws on top: the group root lists it last.
    auto& kids = ui->GetUIGroup("Default")->Root().children();
    EXPECT_EQ(kids.back(), &get(pause)->gameObject());
    // Both forms stretch over this point, so the hit shows which one is on top.
    EXPECT_EQ(UISystem::get().raycast({270, 480}).gameObject, &get(pause)->gameObject());

    // Groups draw by depth: a form in "Pop" (depth 2) is above both.
    int hint = ui->OpenUIForm(kHint, "Pop");
    frame();
    EXPECT_EQ(UISystem::get().raycast({270, 480}).gameObject, &get(hint)->gameObject());

    // Refocusing the menu brings it to the top of its group and resumes it.
    g_log.clear();
    ui->RefocusUIForm(*get(menu));
    // The two forms swap depths within the call itself; no frame is needed.
    EXPECT_EQ(get(menu)->DepthInUIGroup(), 2);
    EXPECT_EQ(get(pause)->DepthInUIGroup(), 1);
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "Menu resume"), g_log.end());
    EXPECT_EQ(g_log.back(), "Menu refocus");
    // kids is a reference to the live child list, so it shows the new order.
    EXPECT_EQ(kids.back(), &get(menu)->gameObject());

    // Closing the top form reveals the one beneath.
    g_log.clear();
    ui->CloseUIForm(menu);
    // Closing also completes within the call: the leaving form is covered first and recycled last,
    // and Pause drops back to depth 1.
    EXPECT_EQ(g_log.front(), "Menu cover");
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "Pause reveal"), g_log.end());
    EXPECT_EQ(g_log.back(), "Menu recycle");
    EXPECT_EQ(get(pause)->DepthInUIGroup(), 1);
}

TEST_F(UIFormManagerTest, ClosedFormsAreReusedAndCloseAllCoversLoadedAndLoading)
{
    int a = ui->OpenUIForm(kMenu, "Default");
    frame();
    // Kept to compare with the object that the next opening returns.
    GameObject* obj = &get(a)->gameObject();
    ui->CloseUIForm(a);
    // The closed form is switched off and parked, not destroyed.
    EXPECT_FALSE(obj->activeSelf());
    // A serial id is spent once its form closes; a second close throws.
    EXPECT_THROW(ui->CloseUIForm(a), GameFrameworkException);
    int b = ui->OpenUIForm(kMenu, "Pop"); // the parked instance, in the new group, on the next pass
    EXPECT_TRUE(ui->IsLoadingUIForm(kMenu));
    std::size_t loads = source->requests.size();
    frame();
    EXPECT_EQ(source->requests.size(), loads);
    ASSERT_NE(get(b), nullptr);
    EXPECT_EQ(&get(b)->gameObject(), obj);
    // OnInit does not run again for a reused instance, though the form has a new serial id and a
    // new group.
    EXPECT_EQ(get(b)->inits, 1);
    EXPECT_EQ(obj->parent(), &ui->GetUIGroup("Pop")->Root());

    int c = ui->OpenUIForm(kPause, "Default");
    int d = ui->OpenUIForm(kHint, "Default");
    frame();
    int e = ui->OpenUIForm(kPause, "Default"); // loading: the first Pause is still open
    // At this point b, c and d are open and e is still loading, so both calls have something to
    // close.
    ui->CloseAllLoadingUIForms();
    ui->CloseAllLoadedUIForms();
    EXPECT_TRUE(ui->GetAllLoadedUIForms().empty());
    EXPECT_TRUE(ui->GetAllLoadingUIFormSerialIds().empty());
    // Further frames give the cancelled opening a chance to turn up; it must neither appear nor
    // send a success event.
    frame(3);
    EXPECT_FALSE(ui->HasUIForm(e));
    EXPECT_TRUE(ui->GetAllLoadedUIForms().empty());
    EXPECT_EQ(std::count(opened.begin(), opened.end(), e), 0);
    (void)c;
    (void)d;
}

TEST_F(UIFormManagerTest, AFormClosedBeforeItOpensGivesItsParkedInstanceBack)
{
    int a = ui->OpenUIForm(kMenu, "Default");
    frame();
    GameObject* obj = &get(a)->gameObject();
    ui->CloseUIForm(a);
    int b = ui->OpenUIForm(kMenu, "Default"); // sets the parked instance aside...
    ui->CloseUIForm(b);                       // ...and is closed before its pass
    // Counted before the third opening, so a template request made by the call or by the frame
    // would show.
    std::size_t loads = source->requests.size();
    int c = ui->OpenUIForm(kMenu, "Default");
    frame();
    EXPECT_EQ(source->requests.size(), loads);
    ASSERT_NE(get(c), nullptr);
    EXPECT_EQ(&get(c)->gameObject(), obj);
    // One instance has served the three openings; closing b early neither lost it nor led to a
    // second one.
    EXPECT_EQ(ui->InstanceCount(), 1);
    EXPECT_FALSE(ui->HasUIForm(b));
}

TEST_F(UIFormManagerTest, FailuresAreReportedWithTheReason)
{
    ui->OpenUIForm("Assets/GameMain/UI/UIForms/NoLogic.json", "Default");
    ui->OpenUIForm("Assets/GameMain/UI/UIForms/Missing.json", "Default");
    frame(2);
    // An assert, because the lines below index into the list.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find("has no form logic"), std::string::npos);
    EXPECT_NE(failures[1].find("no such asset"), std::string::npos);
    // An unknown group throws from the call itself, while a bad template is reported later by an
    // event.
    EXPECT_THROW(ui->OpenUIForm(kMenu, "NoGroup"), GameFrameworkException);
    EXPECT_TRUE(ui->GetAllLoadedUIForms().empty());
}

} // namespace
