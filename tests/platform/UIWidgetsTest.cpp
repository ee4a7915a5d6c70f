// The rules of the toolkit's controls: switches, sliders, masks, layout groups, scroll views, input
// fields, raw images and text gradients, driven through the UI system's pointer events.
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/framework/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextGradient.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Records what the UI hands to the renderer.
class RecordingTarget : public UIDrawTarget
{
public:
    // One drawn text. In a gradient, colorTop colours the top edge of the line and color the
    // bottom edge. The text is copied so that it can be checked after the draw call has ended.
    struct TextCall
    {
        std::string text;
        Color color, colorTop;
        bool gradient;
    };
    // Clips are dropped here, so recorded meshes say nothing about masking; the mask test reads
    // the clip from the draw list instead.
    void setClip(const Rect*) override {}
    void drawMesh(const UIMesh& mesh, const Sprite* sprite, bool) override
    {
        // Both lists grow together: drawnSprites[i] is the sprite given with meshes[i], null for a
        // plain colour.
        meshes.push_back(mesh);
        drawnSprites.push_back(sprite);
    }
    void drawText(const ScreenText& t) override
    {
        texts.push_back({std::string(t.text), t.color, t.colorTop, t.gradient});
    }
    SpriteLibrary* sprites_ = nullptr;
    SpriteLibrary* sprites() override { return sprites_; }
    std::vector<UIMesh> meshes;
    std::vector<const Sprite*> drawnSprites;
    std::vector<TextCall> texts;
};

// Gives each test its own scene under one canvas. UISystem is a single shared object, so it is
// reset on both sides of a test; otherwise pointers, focus or canvases of one test could leak into
// the next.
class UIWidgetsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        UISystem::get().reset();
        // A canvas at scale 1: screen pixels are canvas units.
        UISystem::get().setScreenSize({1080, 1920});
        // Set after the screen size and before the layout, so that the canvas already has its 1080
        // x 1920 rectangle when a test adds children.
        canvasObj = &scene.create("Canvas");
        canvasObj->addComponent<Canvas>();
        UISystem::get().layout();
    }
    void TearDown() override
    {
        // The scene is a member and would outlive the reset, so its objects are cleared first,
        // before the shared system they work with is reset.
        scene.clear();
        UISystem::get().reset();
    }
    // A child centred at pos (from the canvas centre) of the given size, pivot in the middle.
    GameObject& rect(GameObject& parent, const char* name, Vec2 pos, Vec2 size, bool image = true)
    {
        // Anchors are left at their defaults; a test that needs a stretched or pinned rectangle
        // sets them afterwards.
        GameObject& go = scene.create(name, &parent);
        auto& rt = go.addComponent<RectTransform>();
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(pos);
        // Without an image the object draws nothing of its own and gives a press nothing to hit,
        // which suits containers and labels.
        if (image)
            go.addComponent<UIImage>();
        return go;
    }
    // Half of the 1080 x 1920 screen. Screen y grows upward, so a larger y is nearer the top.
    static Vec2 centre() { return {540, 960}; }
    // Press and release at one point, with no move between them, so it counts as a click and not
    // as a drag. The id tells one pointer from another.
    void tap(Vec2 p, int id = 1)
    {
        UISystem::get().pointerDown(id, p);
        UISystem::get().pointerUp(id, p);
    }
    // A drag in steps of one frame each; ticks the scroll view between them.
    void drag(Vec2 from, Vec2 to, int steps, ScrollRect* sr = nullptr, float dt = 1.0f / 60)
    {
        UISystem& ui = UISystem::get();
        ui.pointerDown(1, from);
        for (int i = 1; i <= steps; ++i) {
            // Counting from 1 leaves out the start point and lands exactly on the end: 900 to 1100
            // in 10 steps gives 920, 940 and so on up to 1100.
            ui.pointerMove(1, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            // The tick after each move lets the view measure its speed, so fewer steps over the
            // same distance make a faster flick.
            if (sr)
                sr->tick(dt);
        }
        ui.pointerUp(1, to);
    }

    Scene scene;
    GameObject* canvasObj = nullptr;
};

TEST_F(UIWidgetsTest, ToggleFlipsOnClickAndOpensWithoutNotifying)
{
    GameObject& go = rect(*canvasObj, "Music", {0, 0}, {200, 100});
    GameObject& on = rect(go, "On", {0, 0}, {50, 50});
    GameObject& off = rect(go, "Off", {0, 0}, {50, 50});
    // Both marks lie over the toggle's centre, where the test taps. Taking them out of the raycast
    // leaves the toggle's own image as the thing that is hit.
    on.getComponent<UIImage>()->setRaycastTarget(false);
    off.getComponent<UIImage>()->setRaycastTarget(false);
    auto& t = go.addComponent<Toggle>();
    t.setGraphic(&on);
    t.setOffGraphic(&off);
    std::vector<bool> heard;
    t.onValueChanged.AddListener([&](bool v) { heard.push_back(v); });

    // A screen opening shows the stored state: the look follows, nobody hears of it.
    t.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    EXPECT_TRUE(heard.empty());
    t.setIsOn(true); // no change, no word
    EXPECT_TRUE(heard.empty());

    tap(centre());
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    // This flips the toggle back on. The list then holds just the two taps in order, so neither
    // the silent set nor the repeated value added an entry.
    tap(centre());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    t.setInteractable(false);
    tap(centre());
    // The tap changes neither the value nor the count of calls while the toggle is not
    // interactable.
    EXPECT_TRUE(t.isOn());
    EXPECT_EQ(heard.size(), 2u);
}

// Layout actions hear the new state as "true" / "false".
class ActionLog : public Component, public IUIActionReceiver
{
public:
    std::vector<std::string> seen;
    bool OnUIAction(const std::string& action, const std::string& argument, GameObject&) override
    {
        seen.push_back(action + ":" + argument);
        return true;
    }
};

TEST_F(UIWidgetsTest, ToggleTellsTheLayoutActionItsState)
{
    // The receiver sits on the canvas, the toggle's parent, so the action has to travel up from
    // the control to be heard.
    auto& log = canvasObj->addComponent<ActionLog>();
    GameObject& go = rect(*canvasObj, "Sound", {0, 0}, {200, 100});
    auto& t = go.addComponent<Toggle>();
    t.addAction("OnSoundMuteChanged");
    tap(centre());
    // Puts the toggle back to off without a word, so the second tap turns it on again. Had this
    // line notified, a "false" entry would stand between the two "true" ones.
    t.SetIsOnWithoutNotify(false);
    tap(centre());
    EXPECT_EQ(log.seen, (std::vector<std::string>{"OnSoundMuteChanged:true", "OnSoundMuteChanged:true"}));
}

TEST_F(UIWidgetsTest, SliderTakesTheValueUnderTheFingerWithinItsRange)
{
    GameObject& go = rect(*canvasObj, "Volume", {0, 0}, {400, 40});
    GameObject& fill = rect(go, "Fill", {0, 0}, {0, 0});
    // Stretched over the track to begin with; the slider then shows its value by moving the fill's
    // anchors, not by changing its size.
    fill.getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
    GameObject& handle = rect(go, "Handle", {0, 0}, {40, 40});
    auto& s = go.addComponent<Slider>();
    s.setFillRect(&fill);
    s.setHandleRect(&handle);
    s.setRange(0, 10);
    std::vector<float> heard;
    s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    s.SetValueWithoutNotify(2.5f);
    EXPECT_TRUE(heard.empty());
    // The anchors carry the value as a share of the range: 2.5 in 0 to 10 is 0.25, for the fill's
    // far edge and for the handle alike.
    EXPECT_FLOAT_EQ(fill.getComponent<RectTransform>()->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(handle.getComponent<RectTransform>()->anchorMin().x, 0.25f);

    // Three quarters along the track.
    UISystem::get().pointerDown(1, {540 - 200 + 300, 960});
    // The track is 400 wide around x 540, so it runs from 340 to 740. The press at 640 is 300
    // along it: 300 / 400 * 10 = 7.5. The press alone sets the value, before any move or release.
    EXPECT_FLOAT_EQ(s.value(), 7.5f);
    // A drag past the end stops at the end.
    UISystem::get().pointerMove(1, {540 + 150, 960});
    UISystem::get().pointerMove(1, {540 + 400, 960});
    UISystem::get().pointerUp(1, {540 + 400, 960});
    EXPECT_FLOAT_EQ(s.value(), 10);
    EXPECT_EQ(heard.back(), 10);

    // Values set from code are held to the range as well, so -3 becomes the minimum.
    s.setValue(-3);
    EXPECT_FLOAT_EQ(s.value(), 0);
    s.setWholeNumbers(true);
    // Whole numbers round to the nearest, so 6.6 gives 7 and not 6.
    s.setValue(6.6f);
    EXPECT_FLOAT_EQ(s.value(), 7);

    // Reversed: the fill grows from the right end.
    s.setDirection(SliderDirection::RightToLeft);
    // With 7 of 10 filled from the right, the fill covers the share from 1 - 0.7 = 0.3 up to 1.
    EXPECT_FLOAT_EQ(fill.getComponent<RectTransform>()->anchorMin().x, 0.3f);
    EXPECT_FLOAT_EQ(fill.getComponent<RectTransform>()->anchorMax().x, 1);
    // x 440 is 0.25 from the left, so 0.75 when reversed. That is 7.5, which whole numbers round
    // up to 8.
    UISystem::get().pointerDown(2, {540 - 200 + 100, 960});
    UISystem::get().pointerUp(2, {540 - 200 + 100, 960});
    EXPECT_FLOAT_EQ(s.value(), 8); // a quarter from the left is three quarters of the way

    s.setInteractable(false);
    // x 390 would give 1 - 50 / 400 = 0.875, so 8.75, rounded to 9. A value still at 8 therefore
    // shows that the press was ignored.
    tap({540 - 150, 960});
    EXPECT_FLOAT_EQ(s.value(), 8);
}

TEST_F(UIWidgetsTest, RectMaskClipsDrawingAndTouchesOfItsChildren)
{
    // The mask spans x 440 to 640 while its child spans 240 to 840. The first tap at 790 is on the
    // child alone, the second at 590 is inside both.
    GameObject& mask = rect(*canvasObj, "Viewport", {0, 0}, {200, 200}, false);
    mask.addComponent<RectMask2D>();
    GameObject& child = rect(mask, "Wide", {0, 0}, {600, 100});
    int clicks = 0;
    child.addComponent<Button>().onClick.AddListener([&] { ++clicks; });

    tap({540 + 250, 960}); // on the child, outside the mask
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(UISystem::get().raycast({540 + 250, 960}).gameObject, nullptr);
    tap({540 + 50, 960});
    EXPECT_EQ(clicks, 1);

    UISystem::get().layout();
    // Guards the checks inside the loop: if the child were not in the draw list at all, they would
    // never run and the test would pass for nothing.
    bool found = false;
    for (const auto& item : UISystem::get().drawList())
        if (&item.graphic->gameObject() == &child) {
            found = true;
            EXPECT_TRUE(item.state.clipped);
            EXPECT_FLOAT_EQ(item.state.clip.x, 440);
            EXPECT_FLOAT_EQ(item.state.clip.w, 200);
        }
    EXPECT_TRUE(found);
}

TEST_F(UIWidgetsTest, LayoutGroupsPlaceActiveChildrenInOrder)
{
    auto worldRect = [](GameObject& g) { return g.getComponent<RectTransform>()->worldRect(); };
    // A row: padding, spacing, the block centred in what is left.
    GameObject& row = rect(*canvasObj, "Row", {0, 0}, {600, 200}, false);
    auto& h = row.addComponent<HorizontalLayoutGroup>();
    // The first two numbers are the horizontal padding and the last two the vertical: the
    // preferred width below counts 10 + 10, not 20 + 20.
    h.setPadding({10, 10, 20, 20});
    h.setSpacing(20);
    h.setChildAlignment(TextAnchor::MiddleCenter);
    GameObject& a = rect(row, "A", {0, 0}, {100, 50});
    GameObject& hidden = rect(row, "Hidden", {0, 0}, {100, 50});
    GameObject& b = rect(row, "B", {0, 0}, {140, 80});
    // An inactive child takes neither room nor spacing. If it were counted, the block would be 380
    // wide instead of 260 and both positions below would shift.
    hidden.setActive(false);
    UISystem::get().layout();
    // Row spans x 240..840; block 100 + 20 + 140 = 260 wide, centred: starts at 240 + 10 + 160.
    EXPECT_FLOAT_EQ(worldRect(a).x, 410);
    // A starts at 410, is 100 wide and is followed by a spacing of 20: 410 + 100 + 20 = 530.
    EXPECT_FLOAT_EQ(worldRect(b).x, 530);
    EXPECT_FLOAT_EQ(worldRect(a).y + worldRect(a).h / 2, 960); // centred across
    // The width the children ask for, 100 + 20 + 140, plus 20 of padding. It does not depend on
    // the row's real width of 600.
    EXPECT_FLOAT_EQ(h.preferredSize().x, 280);

    // A column sizes its children across and puts the first at the top.
    GameObject& col = rect(*canvasObj, "Col", {0, 0}, {300, 600}, false);
    auto& v = col.addComponent<VerticalLayoutGroup>();
    v.setSpacing(10);
    // Lets the group override the children's own width: they are made 50 wide and end up filling
    // the column's 300.
    v.childControlWidth = true;
    GameObject& c1 = rect(col, "C1", {0, 0}, {50, 100});
    GameObject& c2 = rect(col, "C2", {0, 0}, {50, 100});
    UISystem::get().layout();
    EXPECT_FLOAT_EQ(worldRect(c1).y + worldRect(c1).h, 960 + 300);
    // The second child's top lies one child height and one spacing lower, 100 + 10 = 110.
    EXPECT_FLOAT_EQ(worldRect(c2).y + worldRect(c2).h, 960 + 300 - 110);
    EXPECT_FLOAT_EQ(worldRect(c2).w, 300);

    // A grid fills rows from the top-left; the fitter sizes its rectangle to the rows.
    GameObject& grid = rect(*canvasObj, "Grid", {0, 0}, {330, 10}, false);
    // With the pivot on the top edge, the height set by the fitter is added downward and the top
    // stays where it is.
    grid.getComponent<RectTransform>()->setPivot({0.5f, 1});
    auto& g = grid.addComponent<GridLayoutGroup>();
    g.cellSize = {100, 100};
    g.cellSpacing = {10, 10};
    auto& fit = grid.addComponent<ContentSizeFitter>();
    fit.verticalFit = FitMode::PreferredSize;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(&rect(grid, "Cell", {0, 0}, {10, 10}));
    UISystem::get().layout();
    int cols = 0, rows = 0;
    g.gridShape(cols, rows);
    EXPECT_EQ(cols, 3); // 3 * 100 + 2 * 10 fits 330
    // Seven cells in three columns need a third row, which holds only the last cell.
    EXPECT_EQ(rows, 3);
    // 3 * 100 + 2 * 10 = 320; the height of 10 given at creation is replaced by the fitter.
    EXPECT_FLOAT_EQ(grid.getComponent<RectTransform>()->size().y, 320);
    Rect gr = worldRect(grid);
    // Cell 4 is column 1, row 1, counting from zero. Its left edge is one cell and one gap in,
    // 110; its bottom edge is 110 + 100 = 210 below the grid's top.
    EXPECT_FLOAT_EQ(worldRect(*cells[4]).x, gr.x + 110);
    EXPECT_FLOAT_EQ(worldRect(*cells[4]).y, gr.y + gr.h - 210);
    EXPECT_FLOAT_EQ(worldRect(*cells[6]).x, gr.x);
    // A fixed column count overrides what fits the width. Seven cells in two columns make four
    // rows: 4 * 100 + 3 * 10 = 430.
    g.constraint = GridConstraint::FixedColumnCount;
    g.constraintCount = 2;
    UISystem::get().layout();
    EXPECT_FLOAT_EQ(grid.getComponent<RectTransform>()->size().y, 430); // 4 rows
}

// Adds a 400 x 400 viewport at the canvas centre, y 760 to 1160, over content 1200 high. The
// content can therefore travel 1200 - 400 = 800 units between its two ends.
class ScrollTest : public UIWidgetsTest
{
protected:
    void SetUp() override
    {
        UIWidgetsTest::SetUp();
        view = &rect(*canvasObj, "Scroll", {0, 0}, {400, 400});
        view->addComponent<RectMask2D>();
        content = &rect(*view, "Content", {0, 0}, {400, 1200}, false);
        // Pinned to the viewport's top: at rest its top meets the viewport's top.
        auto* rt = content->getComponent<RectTransform>();
        // With anchors and pivot all on the top edge, the content's anchored y is simply the
        // distance scrolled. Other anchors or another pivot would shift the numbers the tests
        // expect.
        rt->setAnchors({0.5f, 1}, {0.5f, 1});
        rt->setPivot({0.5f, 1});
        rt->setAnchoredPosition({0, 0});
        sr = &view->addComponent<ScrollRect>();
        sr->setContent(content);
        UISystem::get().layout();
    }
    // Distance scrolled: 0 at the top, 800 at the bottom, negative when the content is pulled down
    // past its top.
    float y() { return content->getComponent<RectTransform>()->anchoredPosition().y; }
    // Runs the view with no finger down so that coasting or springing back can finish; the default
    // is four seconds of frames.
    void settle(int frames = 240)
    {
        for (int i = 0; i < frames; ++i)
            sr->tick(1.0f / 60);
    }
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* sr = nullptr;
};

TEST_F(ScrollTest, DragFollowsTheFingerAndAFlickCoastsToAStop)
{
    // Turned off so that the release adds nothing, and the distance can be compared exactly before
    // and after settling.
    sr->inertia = false;
    drag({540, 900}, {540, 1100}, 10, sr);
    EXPECT_FLOAT_EQ(y(), 200); // one to one
    settle();
    EXPECT_FLOAT_EQ(y(), 200);

    sr->inertia = true;
    // The same 200 units in 4 steps instead of 10, so 50 units per frame. The view stands at 200 +
    // 200 = 400 until the first tick after the release.
    drag({540, 900}, {540, 1100}, 4, sr);
    EXPECT_FLOAT_EQ(y(), 400);
    EXPECT_GT(sr->velocity().y, 0);
    sr->tick(1.0f / 60);
    float after = y();
    EXPECT_GT(after, 400); // keeps going
    // Ten seconds of frames, so the velocity has to reach exactly zero and not merely become
    // small.
    settle(600);
    EXPECT_FLOAT_EQ(sr->velocity().y, 0);
    EXPECT_LE(y(), 800.01f); // and stops at the end at the latest
}

TEST_F(ScrollTest, ElasticEndsResistAndSpringBack)
{
    drag({540, 1100}, {540, 900}, 10, sr); // pulling the top down past its end
    // No movement type has been set, so this is the default behaviour: one to one would give -200,
    // the resistance keeps it nearer zero.
    float pulled = y();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200); // less than the finger moved
    settle();
    EXPECT_NEAR(y(), 0, 0.01f);

    sr->movementType = ScrollMovement::Clamped;
    drag({540, 1100}, {540, 900}, 10, sr);
    EXPECT_NEAR(y(), 0, 0.01f);
    // The travel of 800 is longer than one drag inside the viewport. Three drags of 360 ask for
    // 1080, so the view must stop at its end.
    for (int i = 0; i < 3; ++i)
        drag({540, 780}, {540, 1140}, 10, sr);
    EXPECT_FLOAT_EQ(y(), 800); // content 1200 in a 400 view
    // The normalized position runs the other way from y(): 1 is the top and 0 the bottom.
    EXPECT_NEAR(sr->normalizedPosition().y, 0, 1e-4f);
}

TEST_F(ScrollTest, ScrollToCentresAChildWithinTheEnds)
{
    GameObject& mid = rect(*content, "Mid", {0, -600}, {100, 100}, false);
    mid.getComponent<RectTransform>()->setAnchors({0.5f, 1}, {0.5f, 1});
    GameObject& last = rect(*content, "Last", {0, -1150}, {100, 100}, false);
    last.getComponent<RectTransform>()->setAnchors({0.5f, 1}, {0.5f, 1});
    sr->ScrollTo(mid);
    // The child's centre is 600 below the content's top and half the view is 200, so centring it
    // takes 600 - 200 = 400. Without a duration the move is done at once.
    EXPECT_FLOAT_EQ(y(), 400);
    // Centring this child would need 1150 - 200 = 950, beyond the 800 there is. The second
    // argument is a time in seconds.
    sr->ScrollTo(last, 0.5f); // would pass the end: stops there
    EXPECT_TRUE(sr->isScrollingTo());
    // Thirty ticks of 1/60 s make up the half second, after which the target is reached and the
    // scroll no longer counts as running.
    for (int i = 0; i < 30; ++i)
        sr->tick(1.0f / 60);
    EXPECT_FLOAT_EQ(y(), 800);
    EXPECT_FALSE(sr->isScrollingTo());
    sr->setVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(ScrollTest, TheWheelMovesByNotchesWithinTheEnds)
{
    UISystem::get().scroll({540, 960}, {0, -2}); // two notches toward the player: further down the list
    EXPECT_FLOAT_EQ(y(), 2 * sr->scrollSensitivity);
    // Three notches back after two forward would pass the top by one, so the position has to be
    // held at 0.
    UISystem::get().scroll({540, 960}, {0, 3});
    EXPECT_FLOAT_EQ(y(), 0); // not past the top, even when elastic
    // Far more than the content holds: the wheel stops at the bottom end, 800, too.
    UISystem::get().scroll({540, 960}, {0, -100});
    EXPECT_FLOAT_EQ(y(), 800);
    UISystem::get().scroll({10, 10}, {0, 5}); // off the view: nothing
    EXPECT_FLOAT_EQ(y(), 800);
}

TEST_F(ScrollTest, ADragThatStartsOnAButtonScrollsAndDoesNotClick)
{
    GameObject& item = rect(*content, "Item", {0, -200}, {300, 100});
    item.getComponent<RectTransform>()->setAnchors({0.5f, 1}, {0.5f, 1});
    int clicks = 0;
    item.addComponent<Button>().onClick.AddListener([&] { ++clicks; });
    // The content's top rests at 960 + 200 and the item's centre lies 200 below it, so this point
    // is the middle of the button.
    Vec2 on{540, 960 + 200 - 200};
    drag(on, on + Vec2{0, 150}, 5, sr);
    EXPECT_EQ(clicks, 0);
    // The full 150 arrives: the distance moved before the press is taken for a drag is not lost.
    EXPECT_FLOAT_EQ(y(), 150);
    // The item has moved up with the content, so the tap goes 150 higher. It shows that the button
    // still clicks once the drag is over.
    tap({540, 960 + 200 - 200 + 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIWidgetsTest, InputFieldTakesTextWhileFocusedWithinItsCharacterLimit)
{
    std::vector<std::pair<bool, Rect>> host;
    // Stands in for the platform's text entry: it records each switch on or off with the rectangle
    // it is given.
    UISystem::get().setTextInputHost([&](bool on, Rect r) { host.push_back({on, r}); });
    GameObject& go = rect(*canvasObj, "Name", {0, 0}, {400, 80});
    GameObject& label = rect(go, "Text", {0, 0}, {400, 80}, false);
    label.addComponent<UIText>();
    GameObject& hint = rect(go, "Placeholder", {0, 0}, {400, 80}, false);
    hint.addComponent<UIText>().setText("Your name");
    auto& f = go.addComponent<InputField>();
    f.setTextComponent(&label);
    f.setPlaceholder(&hint);
    f.setCharacterLimit(5);
    std::vector<std::string> ended;
    f.onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    // The placeholder shows because the text is still empty.
    EXPECT_TRUE(hint.activeSelf());

    // Typing before the focus goes nowhere.
    f.OnTextInput("x");
    EXPECT_EQ(f.text(), "");

    tap(centre());
    ASSERT_TRUE(f.isFocused());
    ASSERT_EQ(host.size(), 1u);
    EXPECT_TRUE(host[0].first);
    EXPECT_FLOAT_EQ(host[0].second.w, 400); // the candidates show by the field
    EXPECT_EQ(UISystem::get().focusedTextInput(), &f);

    // An input method's composition shows but is not text until committed.
    f.OnTextComposition("ni");
    EXPECT_EQ(label.getComponent<UIText>()->text(), "ni|"); // the composition, then the caret
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_EQ(f.text(), "");
    f.OnTextInput("\xE4\xBD\xA0\xE5\xA5\xBD"); // two Chinese characters, six bytes
    EXPECT_EQ(f.composition(), "");
    // Two characters are already in, so of "abcdef" only "abc" fits. The limit counts characters,
    // not bytes: the text is then 9 bytes long.
    f.OnTextInput("ab\ncdef"); // the line break is dropped, the rest up to five characters
    // The literal is split because a hex escape takes in as many hex digits as follow it; an "a"
    // straight after \xBD would become part of the escape.
    EXPECT_EQ(f.text(), "\xE4\xBD\xA0\xE5\xA5\xBD"
                        "abc");
    EXPECT_EQ(InputField::characterCount(f.text()), 5);
    // Three steps remove c, b and a; the fourth removes the second Chinese character, all three
    // bytes of it.
    for (int i = 0; i < 4; ++i)
        f.OnBackspace();
    EXPECT_EQ(f.text(), "\xE4\xBD\xA0"); // whole characters go, never a byte of one
    EXPECT_EQ(label.getComponent<UIText>()->text(), "\xE4\xBD\xA0|");

    // A press elsewhere ends the editing and turns the text entry off.
    tap({10, 10});
    EXPECT_FALSE(f.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"\xE4\xBD\xA0"}));
    EXPECT_EQ(label.getComponent<UIText>()->text(), "\xE4\xBD\xA0"); // no caret once done
    // One switch on and one off: typing, composing and deleting did not call the host again.
    ASSERT_EQ(host.size(), 2u);
    EXPECT_FALSE(host[1].first);
    EXPECT_EQ(UISystem::get().focusedTextInput(), nullptr);

    // A field that goes away with the focus leaves no focus behind.
    tap(centre());
    ASSERT_TRUE(f.isFocused());
    // The field gets no press elsewhere and no key here; going inactive must by itself release the
    // focus and switch the text entry off.
    go.setActive(false);
    EXPECT_EQ(UISystem::get().focusedTextInput(), nullptr);
    EXPECT_FALSE(host.back().first);
}

TEST_F(UIWidgetsTest, RawImageShowsThePartOfTheTextureItsUvRectPicks)
{
    UIMesh mesh;
    // Both rectangles are x, y, width, height, so the UV corners are the start plus the size: 0.25
    // + 0.5 = 0.75 and 0.5 + 0.5 = 1.
    RawImage::buildMesh(mesh, {-50, -25, 100, 50}, {0.25f, 0.5f, 0.5f, 0.5f}, Color::white());
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].uv, Vec2(0.25f, 0.5f)); // bottom-left
    EXPECT_EQ(mesh.vertices[2].uv, Vec2(0.75f, 1.0f)); // top-right
    EXPECT_EQ(mesh.vertices[2].position, Vec2(50, 25));

    GameObject& go = rect(*canvasObj, "Preview", {0, 0}, {200, 100}, false);
    auto& raw = go.addComponent<RawImage>();
    raw.setColor({1, 1, 1, 0.5f});
    RecordingTarget target;
    UISystem::get().draw(target);
    ASSERT_EQ(target.meshes.size(), 1u); // no texture: the colour alone
    EXPECT_EQ(target.drawnSprites[0], nullptr);
    EXPECT_FLOAT_EQ(target.meshes[0].vertices[0].color.a, 0.5f);
    // Meshes arrive in screen units: the bottom-left corner is 540 - 100 = 440 and 960 - 50 = 910.
    EXPECT_EQ(target.meshes[0].vertices[0].position, Vec2(440, 910));
}

TEST_F(UIWidgetsTest, TextGradientRunsFromTheTopOfTheFirstLineToTheBottomOfTheLast)
{
    GameObject& go = rect(*canvasObj, "Title", {0, 0}, {400, 300}, false);
    auto& text = go.addComponent<UIText>();
    text.setText("one\ntwo");
    text.setFontSize(50);
    auto& g = go.addComponent<TextGradient>();
    g.top = {1, 1, 0, 1};
    g.bottom = {1, 0, 0, 1};
    RecordingTarget target;
    UISystem::get().draw(target);
    // Each line of the label is handed over as its own text call, so the gradient has to be shared
    // out between the lines.
    ASSERT_EQ(target.texts.size(), 2u);
    // These refer into the recorded list and are dead once it is cleared below, so they must not
    // be used after that.
    const auto &first = target.texts[0], &second = target.texts[1];
    EXPECT_TRUE(first.gradient);
    EXPECT_FLOAT_EQ(first.colorTop.g, 1);    // top of the block: the top colour
    EXPECT_FLOAT_EQ(second.color.g, 0);      // bottom of the block: the bottom colour
    EXPECT_NEAR(first.color.g, 0.5f, 0.01f); // the lines meet halfway
    EXPECT_NEAR(second.colorTop.g, 0.5f, 0.01f);

    // The label's alpha still fades it.
    text.setColor({1, 1, 1, 0.5f});
    // With the component disabled the label is drawn plain again; the setting is read at each
    // draw.
    g.setEnabled(false);
    // The target only appends, so without clearing, index 0 would still be the call from the
    // earlier draw.
    target.texts.clear();
    UISystem::get().draw(target);
    EXPECT_FALSE(target.texts[0].gradient);
    g.setEnabled(true);
    target.texts.clear();
    UISystem::get().draw(target);
    // The gradient's own alpha of 1 is multiplied by the label's 0.5.
    EXPECT_FLOAT_EQ(target.texts[0].colorTop.a, 0.5f);
}

} // namespace

namespace {

// The keys form templates use for the controls.
TEST_F(UIWidgetsTest, TemplatesBuildTheControlsWithTheirChildPaths)
{
    // Paths such as "On" or "Fill" are relative to the object that holds the component, so the
    // toggle's graphic is Music/On seen from the root.
    const char* json = R"({"name": "Form", "components": [{"type": "RectTransform", "stretch": true}],
      "children": [
        {"name": "Music", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
            {"type": "Toggle", "isOn": true, "graphic": "On", "onValueChanged": ["OnMusicMuteChanged"]}],
         "children": [{"name": "On", "components": [{"type": "RectTransform"}]}]},
        {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
            {"type": "Slider", "minValue": 0, "maxValue": 4, "wholeNumbers": true, "value": 2,
             "fillRect": "Fill", "handleRect": "Handle"}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]},
                      {"name": "Handle", "components": [{"type": "RectTransform"}]}]},
        {"name": "List", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "RectMask2D"},
            {"type": "ScrollRect", "content": "Content", "movementType": "Clamped", "inertia": false}],
         "children": [{"name": "Content", "components": [{"type": "RectTransform"},
            {"type": "VerticalLayoutGroup", "spacing": 8, "padding": {"top": 4}, "childAlignment": "UpperCenter"},
            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]}]},
        {"name": "Grid", "components": [{"type": "RectTransform"},
            {"type": "GridLayoutGroup", "cellSize": [90, 90], "spacing": [6, 6], "constraint": "FixedColumnCount",
             "constraintCount": 3}]},
        {"name": "Row", "components": [{"type": "RectTransform"}, {"type": "HorizontalLayoutGroup", "spacing": 4}]},
        {"name": "Name", "components": [{"type": "RectTransform", "sizeDelta": [400, 80]}, {"type": "Image"},
            {"type": "InputField", "characterLimit": 3, "text": "abcd", "textComponent": "Text",
             "placeholder": "Hint"}],
         "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                      {"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
        {"name": "Preview", "components": [{"type": "RectTransform"}, {"type": "RawImage", "uvRect": [0, 0, 0.5, 1]}]},
        {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Hi"},
            {"type": "TextGradient", "top": "#FFFF00", "bottom": "#FF8000"}]}
      ]})";
    std::string error;
    auto tpl = Template::Parse(json, "Form.json", error);
    // Parse gives null and fills the error on failure, so the test has to stop here before the
    // template is used.
    ASSERT_TRUE(tpl) << error;
    GameObject& root = tpl->Instantiate(scene, canvasObj);
    auto* toggle = root.find("Music")->getComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggle->graphic(), root.find("Music/On"));
    auto* slider = root.find("Bar")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 2);
    // The value 2 in a range of 0 to 4 fills half the bar, so the loaded value also reached the
    // fill's anchors.
    EXPECT_FLOAT_EQ(root.find("Bar/Fill")->getComponent<RectTransform>()->anchorMax().x, 0.5f);
    auto* scroll = root.find("List")->getComponent<ScrollRect>();
    EXPECT_EQ(scroll->content(), root.find("List/Content")->getComponent<RectTransform>());
    EXPECT_EQ(scroll->movementType, ScrollMovement::Clamped);
    EXPECT_EQ(root.find("Grid")->getComponent<GridLayoutGroup>()->constraintCount, 3);
    auto* field = root.find("Name")->getComponent<InputField>();
    // The limit of 3 applies to text from the template as well: "abcd" is cut to "abc". The label
    // and the hidden hint below follow from that text.
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(root.find("Name/Text")->getComponent<UIText>()->text(), "abc");
    EXPECT_FALSE(root.find("Name/Hint")->activeSelf());
    EXPECT_FLOAT_EQ(root.find("Preview")->getComponent<RawImage>()->uvRect().w, 0.5f);
    // The green part of #FF8000 is 0x80, so 128 of 255.
    EXPECT_FLOAT_EQ(root.find("Title")->getComponent<TextGradient>()->bottom.g, 128.0f / 255);

    // A path that names nothing fails the template, naming it.
    auto bad = Template::Parse(
        R"({"name": "F", "components": [{"type": "RectTransform"}, {"type": "Toggle", "graphic": "Nope"}]})",
        "Bad.json", error);
    // The JSON itself is sound, so parsing succeeds; the missing child only shows when the objects
    // are built.
    ASSERT_TRUE(bad) << error;
    std::string why;
    // This overload reports failure with a null pointer and a message, where the one used above
    // returns a reference.
    EXPECT_EQ(bad->Instantiate(scene, canvasObj, why), nullptr);
    EXPECT_NE(why.find("graphic"), std::string::npos) << why;
}

} // namespace

namespace {

// The platform's text events reach the focused field through the frame's input.
TEST_F(UIWidgetsTest, TypedTextAndEditingKeysReachTheFocusedField)
{
    GameObject& go = rect(*canvasObj, "Name", {0, 0}, {400, 80});
    auto& f = go.addComponent<InputField>();
    Input input;
    // Plays one frame: beginFrame starts a new set of input, the events fill it, and only then
    // does the UI read it. Text from an earlier frame is not delivered twice, as the unchanged
    // text in the Backspace frame below shows.
    auto frame = [&](std::initializer_list<PlatformEvent> events) {
        input.beginFrame();
        for (const PlatformEvent& e : events)
            input.handleEvent(e);
        UISystem::get().processInput(input);
    };
    auto event = [](PlatformEventType type, Key key = Key::Unknown, std::string text = {}) {
        PlatformEvent e;
        e.type = type;
        e.key = key;
        e.text = std::move(text);
        return e;
    };
    PlatformEvent typed = event(PlatformEventType::TextInput, Key::Unknown, "K\xC3\xA9");
    frame({typed});
    EXPECT_EQ(f.text(), ""); // not focused yet
    // Gives the focus from code, without a tap.
    f.ActivateInputField();
    PlatformEvent editing = event(PlatformEventType::TextEditing, Key::Unknown, "\xE3\x84\xB1");
    frame({typed, editing});
    // Just one copy: what was typed before the focus was dropped, not kept for later.
    EXPECT_EQ(f.text(), "K\xC3\xA9");
    EXPECT_EQ(f.composition(), "\xE3\x84\xB1");
    PlatformEvent back = event(PlatformEventType::KeyDown, Key::Backspace);
    frame({back}); // the input method takes Backspace while it composes
    EXPECT_EQ(f.text(), "K\xC3\xA9");
    // An empty composition ends composing, and the key goes up so that the next Backspace is a
    // fresh press.
    frame({event(PlatformEventType::TextEditing), event(PlatformEventType::KeyUp, Key::Backspace)});
    frame({back});
    // One Backspace removes the accented letter whole, though it is two bytes long.
    EXPECT_EQ(f.text(), "K");
    // Enter ends the editing of this field, just as a press elsewhere does.
    frame({event(PlatformEventType::KeyDown, Key::Enter)});
    EXPECT_FALSE(f.isFocused());
}

} // namespace
