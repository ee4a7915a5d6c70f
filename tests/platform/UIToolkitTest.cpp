/*
 * Exercises the UI toolkit in memory: canvas scaling and anchors, raycasts, button clicks, drags,
 * image meshes and text layout. Objects are placed in canvas units, while pointer positions and
 * world rectangles are in screen pixels, so most expected numbers depend on the canvas scale.
 * Pointer tests feed presses, moves and releases to UISystem, which finds the target and passes
 * the event to its handlers. Mesh tests call UIImage::buildMesh directly and need no scene
 * objects, and text tests read the laid-out lines back from UIText.
 */
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class UIToolkitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        UISystem::get().reset();
        // A canvas is 1080 units wide, so this screen gives a scale of 0.5 and a canvas of 1080 by
        // 1920 units. Its centre, (270, 480) in pixels, is the point most pointer tests press.
        UISystem::get().setScreenSize({540, 960});
        canvasObj = &scene.create("Canvas");
        canvas = &canvasObj->addComponent<Canvas>();
    }
    void TearDown() override
    {
        // The objects go before the UI system is reset, and the reset keeps its shared state from
        // reaching the next test.
        scene.clear();
        UISystem::get().reset();
    }

    // A child with a rectangle: anchors, pivot, anchored position, size.
    GameObject& rect(GameObject& parent, const char* name, Vec2 amin, Vec2 amax, Vec2 pos, Vec2 size,
                     Vec2 pivot = {0.5f, 0.5f})
    {
        GameObject& go = scene.create(name, &parent);
        auto& rt = go.addComponent<RectTransform>();
        rt.setAnchors(amin, amax);
        rt.setPivot(pivot);
        // The size is added to the span between the anchors. With anchors from 0 to 1 a size of 0
        // fills the parent; with both anchors at one point it is the size itself.
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(pos);
        return go;
    }
    // The position is an offset from the parent's centre in canvas units. The image is what makes
    // the object a raycast target.
    GameObject& imageRect(GameObject& parent, const char* name, Vec2 pos, Vec2 size)
    {
        GameObject& go = rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        go.addComponent<UIImage>();
        return go;
    }
    static void expectRect(const Rect& r, float x, float y, float w, float h)
    {
        EXPECT_NEAR(r.x, x, 0.01f);
        EXPECT_NEAR(r.y, y, 0.01f);
        EXPECT_NEAR(r.w, w, 0.01f);
        EXPECT_NEAR(r.h, h, 0.01f);
    }

    Scene scene;
    GameObject* canvasObj = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UIToolkitTest, CanvasScalesByWidthAndAnchorsPlaceRectangles)
{
    struct Screen
    {
        Vec2 size;
        float scale;
        Vec2 canvasSize;
    };
    // Matching the width: the canvas is always 1080 wide; a taller phone gets a taller canvas.
    for (Screen s : {Screen{{540, 960}, 0.5f, {1080, 1920}}, Screen{{1080, 2400}, 1.0f, {1080, 2400}}}) {
        SCOPED_TRACE(s.size.y);
        UISystem::get().setScreenSize(s.size);
        // Stretched along the top edge with its pivot on that edge, so the bar hangs down from it.
        GameObject& top = rect(*canvasObj, "TopBar", {0, 1}, {1, 1}, {0, 0}, {0, 200}, {0.5f, 1});
        GameObject& btn = rect(top, "Pause", {1, 0.5f}, {1, 0.5f}, {-80, 0}, {120, 120});
        GameObject& full = rect(*canvasObj, "Mask", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        // Rectangles are read only after this, since the screen size and the objects have just
        // changed.
        UISystem::get().layout();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), s.scale);
        EXPECT_EQ(canvasObj->getComponent<RectTransform>()->size(), s.canvasSize);
        expectRect(full.getComponent<RectTransform>()->worldRect(), 0, 0, s.size.x, s.size.y);
        // A bar across the top, 200 canvas units high.
        expectRect(top.getComponent<RectTransform>()->worldRect(), 0, s.size.y - 200 * s.scale, s.size.x,
                   200 * s.scale);
        // A button 80 units in from the bar's right end, centred on it.
        Rect b = btn.getComponent<RectTransform>()->worldRect();
        // The button is 120 wide and its centre is 80 in from the right, so its left edge is 80 +
        // 60 = 140 units in. Its centre is 100 below the top, which puts its lower edge at 160. On
        // the 540 by 960 screen that is a 60 pixel square at (470, 880).
        expectRect(b, s.size.x - 140 * s.scale, s.size.y - 160 * s.scale, 120 * s.scale, 120 * s.scale);
        // Clears the canvas for the next screen size. The button goes with the bar, its parent,
        // and the flush carries out the removal before the loop goes round.
        scene.destroy(top);
        scene.destroy(full);
        scene.flushDestroyed();
    }
}

TEST_F(UIToolkitTest, TransformMovesAreKeptAsAnchoredPosition)
{
    GameObject& panel = rect(*canvasObj, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 200});
    auto* rt = panel.getComponent<RectTransform>();
    EXPECT_EQ(panel.transform().localPosition().xy(), Vec2(100, 0)); // centre anchor, centred pivot
    // A tween moving the transform shows up as an anchored position...
    panel.transform().setLocalPosition({150, 40, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vec2(150, 40));
    // ...and survives a change of anchors, which moves the rectangle with them.
    rt->setAnchors({0, 0}, {0, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vec2(150, 40));
    // The anchor is now the canvas's lower-left corner, (-540, -960) from its centre, so the same
    // anchored position lands at (-390, -920).
    EXPECT_EQ(panel.transform().localPosition().xy(), Vec2(-540 + 150, -960 + 40));
}

TEST_F(UIToolkitTest, RaycastFindsTheTopmostTargetAndHonoursGroupsAndSorting)
{
    UISystem& ui = UISystem::get();
    // At scale 0.5 Back spans x 170 to 370 in pixels and Front 220 to 320. The probe at x 345 is
    // therefore past Front but still on Back.
    GameObject& back = imageRect(*canvasObj, "Back", {0, 0}, {400, 400});
    GameObject& front = imageRect(*canvasObj, "Front", {0, 0}, {200, 200});
    Vec2 centre{270, 480};
    EXPECT_EQ(ui.raycast(centre).gameObject, &front); // later siblings draw on top
    EXPECT_EQ(ui.raycast({270 + 75, 480}).gameObject, &back);
    EXPECT_FALSE(ui.IsPointerOverUI({10, 10}));

    front.getComponent<UIImage>()->setRaycastTarget(false);
    EXPECT_EQ(ui.raycast(centre).gameObject, &back);
    front.getComponent<UIImage>()->setRaycastTarget(true);

    // A canvas group that does not block raycasts lets touches through to what lies beneath.
    auto& group = front.addComponent<CanvasGroup>();
    group.setBlocksRaycasts(false);
    EXPECT_EQ(ui.raycast(centre).gameObject, &back);
    group.setBlocksRaycasts(true);

    // A nested canvas that overrides sorting draws above later siblings of lower order.
    GameObject& pop = imageRect(*canvasObj, "Pop", {0, 0}, {100, 100});
    CanvasDef low;
    low.overrideSorting = true;
    low.sortingOrder = -5;
    pop.addComponent<Canvas>(low);
    // Order -5 puts Pop beneath the root canvas's images although it is the last sibling; raising
    // it to 5 brings it to the top.
    EXPECT_EQ(ui.raycast(centre).gameObject, &front);
    pop.getComponent<Canvas>()->setSortingOrder(5);
    EXPECT_EQ(ui.raycast(centre).gameObject, &pop);

    // Inactive objects and a scale of 0 (a button before it pops in) take nothing.
    pop.setActive(false);
    // The object stays active, but at scale 0 its rectangle has no area left to hit.
    front.transform().setLocalScale({0, 0, 1});
    EXPECT_EQ(ui.raycast(centre).gameObject, &back);
}

TEST_F(UIToolkitTest, ButtonClicksOnPressAndReleaseOnItself)
{
    UISystem& ui = UISystem::get();
    GameObject& go = imageRect(*canvasObj, "Play", {0, 0}, {300, 100});
    auto& button = go.addComponent<Button>();
    // The label covers the whole button, so a press must reach the Button even if the text is what
    // lies under the pointer.
    GameObject& label = rect(go, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label.addComponent<UIText>().setText("Play");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Vec2 on{270, 480}, off{270, 100};

    ui.pointerDown(1, on);
    EXPECT_TRUE(button.isPressed());
    // Pressing sets the tint straight away, without a layout pass.
    EXPECT_EQ(go.getComponent<UIImage>()->tint(), button.colors().pressed);
    ui.pointerUp(1, on);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.isPressed());

    ui.pointerDown(1, on); // pressed on it, released elsewhere: no click
    ui.pointerUp(1, off);
    ui.pointerDown(2, off); // pressed elsewhere, released on it: no click
    ui.pointerUp(2, on);
    // The count is still 1 from the first tap: a click needs both the press and the release on the
    // button.
    EXPECT_EQ(clicks, 1);

    button.setInteractable(false);
    ui.pointerDown(1, on);
    ui.pointerUp(1, on);
    EXPECT_EQ(clicks, 1);
    // The disabled tint is read after a layout pass, unlike the pressed one.
    ui.layout();
    EXPECT_EQ(go.getComponent<UIImage>()->tint(), button.colors().disabled);
    button.setInteractable(true);

    // A canvas group above that is not interactable turns the button off too.
    auto& group = canvasObj->addComponent<CanvasGroup>();
    // The group sits on the canvas, an ancestor, while the button's own flag is on again, so only
    // the group can be stopping the click.
    group.setInteractable(false);
    ui.pointerDown(1, on);
    ui.pointerUp(1, on);
    EXPECT_EQ(clicks, 1);
    group.setInteractable(true);

    // Scale feedback shrinks while pressed and restores on release.
    button.setTransition(SelectableTransition::Scale);
    ui.pointerDown(3, on);
    // The scale goes on the object's own transform, and changes within the pointer call.
    EXPECT_NEAR(go.transform().localScale().x, 0.95f, 1e-5);
    ui.pointerUp(3, on);
    EXPECT_NEAR(go.transform().localScale().x, 1.0f, 1e-5);
    // The first tap and this one; the presses while disabled added nothing.
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIToolkitTest, ClickReachesLayoutActionsAndSurvivesTheButtonGoingAway)
{
    // Stands in for a form: it sits on the canvas above the button and records the actions the
    // button sends up to it.
    struct Form : Component, IUIActionReceiver
    {
        std::vector<std::string> seen;
        bool OnUIAction(const std::string& a, const std::string& arg, GameObject&) override
        {
            seen.push_back(a + "(" + arg + ")");
            return a != "Unknown";
        }
    };
    auto& form = canvasObj->addComponent<Form>();
    GameObject& go = imageRect(*canvasObj, "Close", {0, 0}, {100, 100});
    auto& button = go.addComponent<Button>();
    button.addAction("OnCloseButtonClick");
    button.addAction("PlayUISound", "10001");
    // A listener that destroys the button (a form closing itself) stops the rest quietly.
    button.Press();
    // Actions arrive in the order they were added, and one added without an argument is passed an
    // empty string.
    EXPECT_EQ(form.seen, (std::vector<std::string>{"OnCloseButtonClick()", "PlayUISound(10001)"}));
    button.onClick.AddListener([&] { scene.destroy(go); });
    UISystem::get().pointerDown(1, {270, 480});
    UISystem::get().pointerUp(1, {270, 480});
    // Still the two entries from Press(). Click listeners run before the layout actions, so once
    // the listener has destroyed the button its actions are not sent.
    EXPECT_EQ(form.seen.size(), 2u);
}

TEST_F(UIToolkitTest, DragOfAnotherHandlerCancelsTheClick)
{
    // Sums the vertical movement it is given and counts the ends, so the test can tell which moves
    // reached it.
    struct Scroller : Component, IBeginDragHandler, IDragHandler, IEndDragHandler
    {
        float moved = 0;
        int ends = 0;
        void OnBeginDrag(PointerEventData&) override {}
        void OnDrag(PointerEventData& e) override { moved += e.delta.y; }
        void OnEndDrag(PointerEventData&) override { ++ends; }
    };
    GameObject& view = imageRect(*canvasObj, "Scroll", {0, 0}, {600, 600});
    auto& scroller = view.addComponent<Scroller>();
    // A child on top of the scroller: the press lands on the item, and the drag has to find its
    // handler on the parent.
    GameObject& item = imageRect(view, "Item", {0, 0}, {200, 100});
    int clicks = 0;
    item.addComponent<Button>().onClick.AddListener([&] { ++clicks; });
    UISystem& ui = UISystem::get();
    ui.pointerDown(1, {270, 480});
    ui.pointerMove(1, {270, 485}); // under the drag threshold: still a tap
    ui.pointerMove(1, {270, 510});
    // Released where it was pressed, on the item, so the missing click is due to the drag and not
    // to the position.
    ui.pointerUp(1, {270, 480});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(scroller.ends, 1);
    // Only the second move counts, 510 - 485 = 25; the 5 pixels under the threshold are not handed
    // over later.
    EXPECT_NEAR(scroller.moved, 25, 1e-4);
}

TEST_F(UIToolkitTest, ImageMeshesForFillsAndSlices)
{
    UIMesh m;
    float none[4] = {0, 0, 0, 0};
    // A square of area 10000 centred on the origin, so a fill amount of 0.3 should cover 3000.
    Rect r{-50, -50, 100, 100};
    // Adds up the triangle areas by cross product. The absolute value makes the winding
    // irrelevant, and a mesh without indices gives 0.
    auto area = [&] {
        float a = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            Vec2 p0 = m.vertices[m.indices[i]].position, p1 = m.vertices[m.indices[i + 1]].position,
                 p2 = m.vertices[m.indices[i + 2]].position;
            a += std::fabs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
        }
        return a;
    };
    struct Case
    {
        FillMethod method;
        int origin;
        float amount;
        float area;
    };
    for (Case c : {Case{FillMethod::Horizontal, 0, 0.3f, 3000}, Case{FillMethod::Vertical, 1, 0.5f, 5000},
                   Case{FillMethod::Radial360, 0, 0.25f, 2500}, Case{FillMethod::Radial360, 2, 0.75f, 7500},
                   Case{FillMethod::Radial90, 0, 0.5f, 5000}, Case{FillMethod::Radial180, 0, 0.5f, 5000},
                   Case{FillMethod::Radial360, 0, 0, 0}, Case{FillMethod::Radial360, 0, 1, 10000}}) {
        // The same mesh object is used for each case, so buildMesh has to replace what the last
        // one left behind.
        UIImage::buildMesh(m, r, {0.5f, 0.5f}, Color::white(), ImageType::Filled, c.method, c.origin,
                           c.amount, true, true, false, {100, 100}, none);
        EXPECT_NEAR(area(), c.area, 1) << static_cast<int>(c.method) << " " << c.amount;
    }
    // A horizontal bar fills from the left, its texture cut with it.
    UIImage::buildMesh(m, r, {0.5f, 0.5f}, Color::white(), ImageType::Filled, FillMethod::Horizontal, 0, 0.3f,
                       true, true, false, {100, 100}, none);
    // The bar starts at -50 and 30 of its 100 units are filled, so the right edge is at -20 and
    // the texture is cut at 0.3.
    EXPECT_NEAR(m.vertices[2].position.x, -20, 1e-4);
    EXPECT_NEAR(m.vertices[2].uv.x, 0.3f, 1e-4);

    // Nine slices keep their borders; preserveAspect fits the sprite.
    float border[4] = {10, 10, 10, 10};
    UIImage::buildMesh(m, {0, 0, 300, 60}, {0.5f, 0.5f}, Color::white(), ImageType::Sliced,
                       FillMethod::Horizontal, 0, 1, true, true, false, {40, 40}, border);
    // Nine quads of two triangles, six indices each.
    EXPECT_EQ(m.indices.size(), 9u * 6u);
    EXPECT_NEAR(m.vertices[2].position.x, 10, 1e-4); // the bottom-left corner piece stays 10 wide
    // The border takes 10 of the sprite's 40 pixels, a quarter of the texture, however wide the
    // rectangle is.
    EXPECT_NEAR(m.vertices[2].uv.x, 0.25f, 1e-4);
    UIImage::buildMesh(m, {0, 0, 200, 100}, {0.5f, 0.5f}, Color::white(), ImageType::Simple,
                       FillMethod::Horizontal, 0, 1, true, true, true, {50, 50}, none);
    // A square sprite in a 200 by 100 rectangle becomes 100 by 100 and is centred, leaving 50 free
    // on either side.
    EXPECT_NEAR(m.vertices[0].position.x, 50, 1e-4);
    EXPECT_NEAR(m.vertices[2].position.x, 150, 1e-4);
}

TEST_F(UIToolkitTest, TextWrapsAlignsAndShrinksToFit)
{
    GameObject& go = rect(*canvasObj, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto& text = go.addComponent<UIText>();
    text.setFontSize(40);
    text.setAlignment(TextAnchor::UpperLeft);
    text.setText("one two three four five six");
    // The estimate: 22 canvas units a character at size 40, lines 48 apart.
    const auto& lines = text.lines();
    // 27 characters at 22 units come to 594, more than the 400 available, so the text has to wrap.
    ASSERT_GE(lines.size(), 2u);
    for (auto& l : lines)
        EXPECT_LE(l.width, 400.01f) << l.text;
    EXPECT_FLOAT_EQ(lines[0].x, -200);
    // Positions are relative to the centred rectangle: its left edge is at -200 and its top at
    // 100, and the first line sits one line height, 48, below the top.
    EXPECT_FLOAT_EQ(lines[0].y, 100 - 48);
    text.setAlignment(TextAnchor::MiddleCenter);
    text.setText("OK");
    ASSERT_EQ(text.lines().size(), 1u);
    // Two characters are 44 wide, so a centred line starts at -22. One line of 48 centred on 0 has
    // its top at 24, and its position is 48 below that, at -24.
    EXPECT_NEAR(text.lines()[0].x, -22, 1e-3);
    EXPECT_NEAR(text.lines()[0].y, -24, 1e-3);

    text.setWrap(false);
    text.setBestFit(true, 10);
    text.setText("a long label that cannot fit");
    // At size 40 the 28 characters would need 616 units. With wrapping off, shrinking is the only
    // way to fit them into 400.
    EXPECT_LT(text.usedFontSize(), 40);
    EXPECT_LE(text.lines()[0].width, 400.01f);
    // Text without spaces breaks between characters.
    text.setWrap(true);
    // Best fit is turned off again so that the text must break into lines instead of shrinking.
    text.setBestFit(false);
    text.setText(
        "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD\xE4\xB8\x83\xE5\x85\xAB"
        "\xE4\xB9\x9D\xE5\x8D\x81\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD"
        "\xE4\xB8\x83\xE5\x85\xAB\xE4\xB9\x9D\xE5\x8D\x81");
    EXPECT_EQ(text.lines().size(), 2u);
}

} // namespace
