// Draws a small form through the real render path (software renderer on an offscreen surface) and
// checks the picture.
#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RenderDevice.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace platform;

namespace {

GameObject& box(Scene& scene, GameObject& parent, const char* name, Vec2 amin, Vec2 amax, Vec2 pos, Vec2 size)
{
    GameObject& go = scene.create(name, &parent);
    auto& rt = go.addComponent<RectTransform>();
    rt.setAnchors(amin, amax);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return go;
}

struct Rgba
{
    int r, g, b, a;
};

Rgba at(const platform::Image& img, int x, int yFromBottom)
{
    const std::uint8_t* p = img.pixel(x, img.height - 1 - yFromBottom);
    return {p[0], p[1], p[2], p[3]};
}

TEST(UIRenderTest, AFormDrawsItsPanelsBarAndLabel)
{
    BackendConfig bc;
    bc.offscreenRender = true;
    bc.audio = false;
    Engine engine(createHeadlessBackend(bc));
    if (engine.backend().renderDevice() == nullptr)
        GTEST_SKIP() << "no offscreen renderer";
    UISystem& ui = UISystem::get();
    ui.reset();
    ui.setScreenSize(engine.backend().screenSize());
    ui.attachRenderer(engine.render());
    Scene& scene = engine.scene();

    GameObject& root = scene.create("Form");
    root.addComponent<Canvas>();
    // A dimming mask over the whole screen, a panel in the middle with a title and a half-full bar.
    box(scene, root, "Mask", {0, 0}, {1, 1}, {0, 0}, {0, 0})
        .addComponent<UIImage>()
        .setColor({0, 0, 0, 0.7f});
    GameObject& panel = box(scene, root, "Content", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});
    panel.addComponent<UIImage>().setColor(Color::fromHex("#3A7BD5"));
    GameObject& title = box(scene, panel, "Title", {0, 1}, {1, 1}, {0, -80}, {0, 120});
    auto& text = title.addComponent<UIText>();
    text.setText("Paused");
    text.setFontSize(80);
    GameObject& bar = box(scene, panel, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -150}, {600, 60});
    auto& fill = bar.addComponent<UIImage>();
    fill.setColor(Color::fromHex("#E53935"));
    fill.setType(ImageType::Filled);
    fill.setFillAmount(0.5f);
    GameObject& btn = box(scene, panel, "Close", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {300, 100});
    btn.addComponent<UIImage>().setColor(Color::white());
    btn.addComponent<Button>();
    // A sprite, greyed (a locked booster), and the same sprite as a clock sweep.
    GameObject& icon = box(scene, panel, "Icon", {0, 0}, {0, 0}, {120, 120}, {160, 160});
    auto& iconImage = icon.addComponent<UIImage>();
    iconImage.setSprite("ball_red");
    iconImage.setGrey(true);
    GameObject& sweep = box(scene, panel, "Sweep", {1, 0}, {1, 0}, {-120, 120}, {160, 160});
    auto& sweepImage = sweep.addComponent<UIImage>();
    sweepImage.setSprite("ball_red");
    sweepImage.setType(ImageType::Filled);
    sweepImage.setFillMethod(FillMethod::Radial360);
    sweepImage.setFillAmount(0.25f);

    engine.runFrame(1 / 60.0);
    platform::Image img;
    ASSERT_TRUE(engine.render().capture(img));
    ASSERT_EQ(img.width, 540);
    if (const char* dir = std::getenv("MARBLE_UI_PICTURE_DIR"))
        engine.render().saveScreenshot((std::filesystem::path(dir) / "ui-form.png").string());

    auto near = [](Rgba p, int r, int g, int b) {
        return std::abs(p.r - r) <= 12 && std::abs(p.g - g) <= 12 && std::abs(p.b - b) <= 12;
    };
    // Panel 400x300 pixels centred at (270, 480); the mask darkens what is outside it.
    Rgba bg = at(img, 20, 20);
    Rgba clear = at(img, 20, 20);
    EXPECT_LT(bg.r + bg.g + bg.b, 3 * 255 / 2) << "mask drawn";
    (void)clear;
    EXPECT_TRUE(near(at(img, 100, 480), 0x3A, 0x7B, 0xD5)); // panel, left part
    EXPECT_TRUE(near(at(img, 270, 505), 255, 255, 255));    // button
    // The bar: red on its left half (x 120..270, partly under the icon), panel colour on its right half.
    EXPECT_TRUE(near(at(img, 220, 405), 0xE5, 0x39, 0x35));
    EXPECT_TRUE(near(at(img, 350, 405), 0x3A, 0x7B, 0xD5));
    // The title draws light pixels in its band (y 570..630), around the centre.
    int light = 0;
    for (int y = 575; y < 625; ++y)
        for (int x = 170; x < 370; ++x) {
            Rgba p = at(img, x, y);
            light += p.r > 200 && p.g > 200 && p.b > 200;
        }
    EXPECT_GT(light, 100);
    // The grey icon (centre 130, 390 in pixels) has no strong colour; the sweep shows a quarter:
    // from the bottom clockwise, the lower-left quarter (centre 410, 390).
    Rgba g = at(img, 130, 390);
    EXPECT_LT(std::abs(g.r - g.b), 20);
    EXPECT_GT(g.r + g.g + g.b, 60);
    Rgba inSweep = at(img, 395, 375), outSweep = at(img, 425, 405);
    EXPECT_GT(inSweep.r, inSweep.b + 60);
    EXPECT_TRUE(near(outSweep, 0x3A, 0x7B, 0xD5));
    ui.reset();
    scene.clear();
}

} // namespace
