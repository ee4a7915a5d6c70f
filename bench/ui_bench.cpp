// The UI while nothing changes on screen: heap allocations per frame (expected: none) and the cost
// of laying out and drawing. Two cases: the level-start and settings screens open over the menu in
// the whole game (the full frame drawn through the software path), and a panel of every toolkit
// control (layout groups, a scroll view with a grid, switches, a slider, an input field, a gradient
// title) laid out and drawn by the UI system alone.
#include "AllocationCounter.h"
#include "GameBenchSupport.h"

#include "levels/UIExtension.h"
#include "platform/engine/Scene.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextGradient.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIDraw.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
#include "shell/SharedTypes.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Takes what the UI draws and keeps nothing.
class NullTarget : public platform::UIDrawTarget
{
public:
    // The clip rectangle is dropped, so the figures cover working out the clipping but no
    // rasterising.
    void setClip(const platform::Rect*) override {}
    void drawMesh(const platform::UIMesh& mesh, const platform::Sprite*, bool) override
    {
        vertices += static_cast<int>(mesh.vertices.size());
    }
    void drawText(const platform::ScreenText&) override { ++texts; }
    platform::SpriteLibrary* sprites() override { return nullptr; }
    int vertices = 0;
    // BM_ToolkitIdle divides this count by its frames, which shows that the texts really reached
    // the target.
    int texts = 0;
};

// Divides the total by the frames, taking zero frames as one so the division stays defined: 600
// allocations over 300 frames give 2. Where allocations are not counted the value is -1, which
// cannot be mistaken for a true zero.
void reportAllocations(benchmark::State& state, const char* name, std::uint64_t allocations,
                       std::uint64_t frames)
{
    state.counters[name] = bench::allocationCounting()
                               ? static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1)
                               : -1;
}

// The level-start screen over the settings screen over the menu; the whole frame, drawn.
void BM_ScreensOverMenuIdle(benchmark::State& state)
{
    bench::GameRunOptions o;
    o.level = 0;
    o.draw = true;
    bench::GameRun run(o);
    // Opens one form and steps the game until the UI holds its asset, with 120 as the limit handed
    // to stepUntil. A false result means the form did not appear in that time.
    auto open = [&](UIFormId id, void* data, const std::string& asset) {
        UIExtension::OpenUIForm(*GameEntry::UI(), id, data);
        return run.stepUntil([&] { return GameEntry::UI()->HasUIForm(asset); }, 120);
    };
    // Static because its address goes to the form as data: the storage stays valid however long
    // the form holds on to the pointer.
    static int level = 1;
    // The waits are chained with ||, so the settings screen is asked for only once the menu
    // stands, and the level-start screen only after the settings screen. The first one that fails
    // ends the chain.
    if (!run.stepUntil(
            [] {
                // The UI component may not exist yet in the first steps, so it is tested before it
                // is asked.
                return GameEntry::UI() != nullptr &&
                       GameEntry::UI()->HasUIForm("Assets/GameMain/UI/UIForms/MenuForm.json");
            },
            900) ||
        !open(UIFormId::SettingForm, nullptr, "Assets/GameMain/UI/UIForms/SettingForm.json") ||
        !open(UIFormId::PlayGameForm, &level, "Assets/GameMain/UI/UIForms/PlayGameForm.json")) {
        // Marks the case as failed in the benchmark's output; returning here keeps the timed loop
        // from measuring an unfinished stack of screens.
        state.SkipWithError("the screens never opened");
        return;
    }
    for (int i = 0; i < 180; ++i) // pop-ins and fades over, every raster and text warm
        run.engine().runFrame();
    NullTarget target;
    std::uint64_t frames = 0, frameAllocs = 0, uiAllocs = 0;
    for (auto _ : state) {
        // The whole frame and the UI's share are counted in two separate windows, so neither adds
        // to the other. Both calls lie inside the timed loop, so the reported time is that of one
        // frame plus one extra UI draw.
        bench::startCountingAllocations();
        run.engine().runFrame();
        frameAllocs += bench::stopCountingAllocations();
        bench::startCountingAllocations();
        platform::UISystem::get().draw(target); // the UI's own share: layout and draw list
        uiAllocs += bench::stopCountingAllocations();
        ++frames;
    }
    reportAllocations(state, "frame allocs/frame", frameAllocs, frames);
    reportAllocations(state, "ui allocs/frame", uiAllocs, frames);
}
BENCHMARK(BM_ScreensOverMenuIdle)->Iterations(300)->Unit(benchmark::kMillisecond);

// Every toolkit control at rest, laid out and drawn by the UI system.
void BM_ToolkitIdle(benchmark::State& state)
{
    using namespace platform;
    // The UI system is a single shared instance, so it is reset before and after this case;
    // otherwise forms left by another benchmark would be laid out with these controls.
    UISystem& ui = UISystem::get();
    ui.reset();
    ui.setScreenSize({540, 960});
    Scene scene;
    GameObject& root = scene.create("Canvas");
    root.addComponent<Canvas>();
    // Makes a child of the given parent with a RectTransform of this size and position. The scene
    // owns the object, so the reference is good until scene.clear() at the end.
    auto rect = [&](GameObject& parent, const char* name, Vec2 pos, Vec2 size) -> GameObject& {
        GameObject& go = scene.create(name, &parent);
        auto& rt = go.addComponent<RectTransform>();
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(pos);
        return go;
    };
    GameObject& panel = rect(root, "Panel", {0, 0}, {900, 1600});
    panel.addComponent<UIImage>();
    auto& column = panel.addComponent<VerticalLayoutGroup>();
    column.setSpacing(20);
    column.setChildAlignment(TextAnchor::UpperCenter);
    GameObject& title = rect(panel, "Title", {0, 0}, {800, 120});
    title.addComponent<UIText>().setText("Settings and more");
    title.addComponent<TextGradient>().bottom = {1, 0.5f, 0, 1};
    // Each row is a layout group inside the panel's own, so the layout has nested groups to
    // resolve.
    for (int i = 0; i < 3; ++i) {
        GameObject& row = rect(panel, "Row", {0, 0}, {800, 110});
        row.addComponent<HorizontalLayoutGroup>().setSpacing(10);
        GameObject& label = rect(row, "Label", {0, 0}, {500, 100});
        label.addComponent<UIText>().setText("Music");
        GameObject& sw = rect(row, "Switch", {0, 0}, {230, 96});
        sw.addComponent<UIImage>();
        GameObject& on = rect(sw, "On", {0, 0}, {230, 96});
        on.addComponent<UIImage>();
        sw.addComponent<Toggle>().setGraphic(&on);
    }
    GameObject& bar = rect(panel, "Volume", {0, 0}, {700, 50});
    bar.addComponent<UIImage>();
    GameObject& fill = rect(bar, "Fill", {0, 0}, {0, 0});
    fill.addComponent<UIImage>();
    auto& slider = bar.addComponent<Slider>();
    slider.setFillRect(&fill);
    slider.SetValueWithoutNotify(0.4f);
    GameObject& field = rect(panel, "Name", {0, 0}, {600, 100});
    field.addComponent<UIImage>();
    GameObject& fieldText = rect(field, "Text", {0, 0}, {580, 90});
    fieldText.addComponent<UIText>();
    auto& input = field.addComponent<InputField>();
    input.setTextComponent(&fieldText);
    input.SetTextWithoutNotify("Ada");
    GameObject& view = rect(panel, "Scroll", {0, 0}, {800, 700});
    view.addComponent<UIImage>();
    view.addComponent<RectMask2D>();
    // The height of 10 is only a start, as the fitter below takes the grid's preferred height.
    // With no padding, four columns fit in 800 (4 * 180 + 3 * 12 = 756), so 40 cells make ten
    // rows, 10 * 180 + 9 * 12 = 1908 high, well beyond the 700 of the view.
    GameObject& content = rect(view, "Content", {0, 0}, {800, 10});
    auto& crt = *content.getComponent<RectTransform>();
    // Anchors and pivot both sit at the middle of the top edge, so the content hangs from the top
    // of the view and grows downwards.
    crt.setAnchors({0.5f, 1}, {0.5f, 1});
    crt.setPivot({0.5f, 1});
    auto& grid = content.addComponent<GridLayoutGroup>();
    grid.cellSize = {180, 180};
    grid.cellSpacing = {12, 12};
    content.addComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 40; ++i) {
        GameObject& cell = rect(content, "Cell", {0, 0}, {10, 10});
        cell.addComponent<UIImage>();
        GameObject& num = rect(cell, "Num", {0, 0}, {160, 80});
        num.addComponent<UIText>().setText(std::to_string(i + 1));
    }
    auto& scroll = view.addComponent<ScrollRect>();
    scroll.setContent(&content);
    NullTarget target;
    // Sixty untimed rounds let first-time work such as layout and text set-up happen before
    // counting starts. The target already counts texts here.
    for (int i = 0; i < 60; ++i) {
        scroll.tick(1.0f / 60);
        ui.draw(target);
    }
    std::uint64_t frames = 0;
    // One counting window spans the whole loop, so an allocation in any single iteration shows up
    // in the average.
    bench::startCountingAllocations();
    for (auto _ : state) {
        scroll.tick(1.0f / 60);
        ui.draw(target);
        ++frames;
    }
    const std::uint64_t allocations = bench::stopCountingAllocations();
    reportAllocations(state, "allocs/frame", allocations, frames);
    // The texts include those of the warm-up rounds, so its 60 frames join the divisor: 2000 timed
    // frames give 2060.
    state.counters["drawn texts"] = target.texts / static_cast<double>(frames + 60);
    scene.clear();
    ui.reset();
}
BENCHMARK(BM_ToolkitIdle)->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace
