// Frame cost of a busy board through SDL's software renderer at 540x960 (where the device composes
// the frame on the CPU itself), and the heap allocations per frame once warm (expected: none).
//
// BM_BoardFrame/balls/effects is the real board: the rail as the level's RenderLine template lays
// it, balls built from the Ball template (shadow, rolling sphere, highlight) at the chain's scale
// moving and rolling along it, the score label, and ClearBoom effects from their templates going
// off again and again at staggered times, so that about `effects` of them are alive at once.
// BM_SyntheticBoard keeps the earlier made-up board (plain ball sprites, coarse sphere meshes,
// round-dot emitters and a thin rail) so old figures stay comparable.
#include "platform/backend/SdlRenderDevice.h"
#include "platform/engine/Camera.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextRenderer.h"
#include "platform/framework/Template.h"
#include "platform/framework/TemplateRegistry.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
// Draws two kinds of board onto an offscreen SDL surface and times whole frames, from moving the
// objects through Scene::update to RenderSystem::render. Target owns the surface, the renderer,
// the device and the scene; Board and SyntheticBoard fill that scene and each offer frame(dt),
// which the run() template calls first to warm up and then to measure. Allocations are counted
// from program start, so run() takes the difference across its timed loop.
std::atomic<std::uint64_t> g_allocs{0};
}

// This program's own allocation counter (the benchmark is its own executable). The replacements pair
// malloc with free throughout, which the compiler cannot see across them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n)
{
    // Relaxed order is enough, since only the total matters and nothing else is synchronised
    // through it.
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure, so at least one byte is
    // requested.
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n)
{
    // Goes through the single-object form, so an array is counted exactly once.
    return operator new(n);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

using namespace platform;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// The software renderer on an offscreen surface, as headless screenshots draw.
struct Target
{
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
    std::unique_ptr<RenderSystem> render;
    Scene scene;

    // Each layer is built on the one before: the renderer draws into the surface, the device wraps
    // the renderer, and the render system uses the device.
    Target()
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        device = std::make_unique<SdlRenderDevice>(renderer, kWidth, kHeight);
        render = std::make_unique<RenderSystem>(device.get());
        Camera::setFallbackScreenSize({kWidth, kHeight});
    }
    // Takes things down in reverse order. The unique_ptr members would otherwise outlive this body
    // and be destroyed after the SDL renderer they depend on, so they are reset by hand before
    // SDL_DestroyRenderer; the surface goes last because the renderer draws into it.
    ~Target()
    {
        scene.clear();
        render.reset();
        device.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Camera& camera(float orthographicSize)
    {
        GameObject& camObj = scene.create("Camera");
        camObj.transform().setPosition({0, 0, -10});
        Camera& cam = camObj.addComponent<Camera>();
        cam.setOrthographicSize(orthographicSize);
        return cam;
    }
    void label(float y)
    {
        GameObject& label = scene.create("Score");
        label.transform().setPosition({0, y, 0});
        auto& t = label.addComponent<TextRenderer>();
        // The text never changes, so no timed frame has new text to prepare.
        t.setText("Score 123456");
        t.setSize(0.8f);
        t.setSortingOrder(100);
    }
};

// Registers the component factories once, before the first template is loaded. On failure it
// prints the reason and returns null; Board then leaves out the balls, or stops adding effects,
// and the benchmark still runs.
std::shared_ptr<const Template> entityTemplate(const std::string& name)
{
    static bool registered = false;
    if (!registered) {
        RegisterEngineComponentFactories();
        registered = true;
    }
    std::string error;
    std::string asset = "Assets/GameMain/Entities/" + name + ".json";
    auto tpl = Template::LoadFile(std::string(MARBLE_SOURCE_ASSETS) + "/GameMain/Entities/" + name + ".json",
                                  asset, error);
    if (!tpl)
        std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return tpl;
}

// A serpentine rail over the whole board: rows across the screen joined by half turns, long enough
// for 150 touching balls.
struct Serpentine
{
    // Row heights run from 9.0 down to 9.0 - 13 * 1.4 = -9.2. The rows give 14 * 8.4 = 117.6 units
    // and the half turns about 28, so some 146 before the waves are added, just over the 144 that
    // 150 balls at a spacing of 0.96 take up. Fewer rows would make the end of the chain wrap onto
    // its start.
    static constexpr int kRows = 14;
    static constexpr float kHalfWidth = 4.2f, kTop = 9.0f, kRowStep = 1.4f;
    std::vector<Vec3> points;
    std::vector<float> distance;

    Serpentine()
    {
        for (int r = 0; r < kRows; ++r) {
            float y = kTop - kRowStep * static_cast<float>(r);
            // Even rows run left to right and odd rows right to left, so each row ends on the side
            // where the next begins.
            float dir = r % 2 == 0 ? 1.0f : -1.0f;
            for (int i = 0; i <= 24; ++i) {
                float x = dir * (-kHalfWidth + 2 * kHalfWidth * static_cast<float>(i) / 24);
                points.push_back({x, y + 0.25f * std::sin(x * 1.3f + static_cast<float>(r)), 0});
            }
            // Half a circle of radius 0.7 beyond the row's end, bulging outwards: the middle
            // point, i = 4, lies 0.7 past the end and halfway between the rows. Angles 0 and pi
            // are left out because the rows' own end points stand there. The last row has no turn.
            if (r + 1 < kRows)
                for (int i = 1; i < 8; ++i) {
                    float a = kPi * static_cast<float>(i) / 8;
                    float cx = dir * kHalfWidth, cy = y - kRowStep * 0.5f;
                    points.push_back(
                        {cx + dir * std::sin(a) * kRowStep * 0.5f, cy + std::cos(a) * kRowStep * 0.5f, 0});
                }
        }
        // distance[i] is the length of the line from the start to points[i], so both vectors have
        // the same size and distance never decreases. at() relies on this.
        distance.push_back(0);
        for (std::size_t i = 1; i < points.size(); ++i)
            distance.push_back(distance.back() + Vec3::distance(points[i - 1], points[i]));
    }
    float length() const { return distance.back(); }
    // Point and unit tangent at a distance from the start (clamped).
    void at(float d, Vec3& p, Vec3& tangent) const
    {
        d = std::clamp(d, 0.0f, length());
        // Starts at 1 so that i - 1 is always valid, and stops at the first point at or beyond d,
        // or at the last point. The scan is linear and runs once per ball in place(), so it is
        // part of the measured frame.
        std::size_t i = 1;
        while (i + 1 < distance.size() && distance[i] < d)
            ++i;
        float seg = distance[i] - distance[i - 1];
        // Two equal neighbouring points give a segment of length zero; t and the tangent then
        // become zero instead of dividing by it.
        float t = seg > 0 ? (d - distance[i - 1]) / seg : 0;
        p = Vec3::lerp(points[i - 1], points[i], t);
        tangent = (points[i] - points[i - 1]) * (seg > 0 ? 1 / seg : 0);
    }
};

// Plain pointers into one instance of the Ball template. The scene owns the objects, so a BallView
// is valid only until the scene is cleared.
struct BallView
{
    GameObject* root;
    GameObject* sphere;
    MeshRenderer* mesh;
};

// The emitters of one effect instance, collected from its object tree and restarted together. The
// scene owns them.
struct Effect
{
    std::vector<ParticleEmitter*> emitters;
    float phase; // seconds into its period
};

struct Board : Target
{
    static constexpr float kBallScale = 0.47f;   // the chain's scale
    static constexpr float kSpacing = 0.96f;     // touching balls, world units
    static constexpr float kSpeed = 0.02f;       // world units per frame (1.2 a second)
    static constexpr float kEffectPeriod = 0.7f; // longer than a ClearBoom lives
    Serpentine rail;
    std::vector<BallView> balls;
    std::vector<Effect> effects;
    // Grows by kSpeed each frame and is never reset; place() wraps it to the rail's length.
    float travelled = 0;

    Board(int ballCount, int effectCount)
    {
        camera(10);
        GameObject& railObj = scene.create("Rail");
        auto& line = railObj.addComponent<LineRenderer>();
        line.setPositions(rail.points);
        line.setWidth(1.333f);
        line.setSprite("rail_1");
        line.setTextureMode(LineTextureMode::Tile);
        line.setTileLength(5.333f);
        // A low order, to keep the rail behind the balls and the label.
        line.setSortingOrder(-30);

        static const char* kSurfaces[] = {"ball_blue_surface",   "ball_green_surface",
                                          "ball_red_surface",    "ball_orange_surface",
                                          "ball_yellow_surface", "ball_purple_surface"};
        auto ballTpl = entityTemplate("Ball");
        for (int i = 0; i < ballCount && ballTpl; ++i) {
            GameObject& go = ballTpl->Instantiate(scene, nullptr);
            go.transform().setLocalScale({kBallScale, kBallScale, kBallScale});
            // place() turns this child and scrolls its texture, so the Ball template must have a
            // child named Sphere with a MeshRenderer.
            GameObject* sphere = go.find("Sphere");
            auto* mr = sphere->getComponent<MeshRenderer>();
            // Integer division gives the sequence 0, 2, 4, 1, 3, 5, 2, 4, 0: blue, red, yellow,
            // green, orange, purple and so on. Neighbouring balls always differ in texture.
            mr->setSprite(kSurfaces[(i * 7 / 3) % 6]);
            balls.push_back({&go, sphere, mr});
        }
        static const char* kBooms[] = {"blue", "green", "red", "orange", "yellow", "zise"};
        for (int i = 0; i < effectCount; ++i) {
            auto tpl = entityTemplate(std::string("Effect/ClearBoom/") + kBooms[i % 6]);
            if (!tpl)
                break;
            GameObject& go = tpl->Instantiate(scene, nullptr);
            Vec3 p, tangent;
            // The half step centres each effect in its share of the rail: with 20 effects the
            // first sits at 2.5% of the length and the last at 97.5%.
            rail.at(rail.length() * (static_cast<float>(i) + 0.5f) / static_cast<float>(effectCount), p,
                    tangent);
            go.transform().setPosition(p);
            Effect e;
            go.getComponentsInChildren(e.emitters);
            // Spreads the starts evenly over one period: 20 effects go off 0.035 seconds apart,
            // about one every two frames, rather than all in one frame.
            e.phase = kEffectPeriod * static_cast<float>(i) / static_cast<float>(effectCount);
            // Each emitter gets a fixed seed of its own, so runs repeat. Effect 0 starts at 1 and
            // effect 1 at 17; the seeds stay distinct as long as an effect has at most 16
            // emitters.
            for (std::size_t k = 0; k < e.emitters.size(); ++k)
                e.emitters[k]->setSeed(static_cast<std::uint32_t>(i * 16 + k + 1));
            effects.push_back(std::move(e));
        }
        label(8.8f);
        // Puts the balls on the rail at once, since they are all instantiated without a position.
        place();
    }

    // Balls along the rail, the chain moving forward; each sphere rolls by the distance it went.
    void place()
    {
        // About 0.479, which makes the diameter 0.958 and agrees with kSpacing for touching balls.
        const float radius = 1.0191f * kBallScale;
        for (std::size_t i = 0; i < balls.size(); ++i) {
            // A ball that passes the end of the rail comes in again at its start, so the number of
            // balls on the board stays constant.
            float d = std::fmod(travelled + kSpacing * static_cast<float>(i), rail.length());
            Vec3 p, tangent;
            rail.at(d, p, tangent);
            balls[i].root->transform().setPosition(p);
            // As Ball::RollSphere: local y along the roll axis, the texture scrolled by the turn.
            float angle = std::atan2(tangent.y, tangent.x) * kRad2Deg;
            balls[i].sphere->transform().setLocalRotation(Quat::euler({0, 0, angle}));
            // One turn is a circumference of about 3.01 units. At d = 4.5 the ball has made about
            // 1.495 turns, and only the fraction 0.495 becomes the texture offset.
            float turns = d / (2 * kPi * radius);
            balls[i].mesh->setUvOffset({turns - std::floor(turns), 0});
        }
    }

    // Balls are moved and effects restarted before scene.update, so the frame that is drawn
    // already shows both.
    void frame(float dt)
    {
        travelled += kSpeed;
        place();
        for (Effect& e : effects) {
            e.phase += dt;
            if (e.phase >= kEffectPeriod) {
                // Subtracting the period, not setting zero, keeps the remainder and with it the
                // spacing between effects: 0.69 plus a sixtieth is about 0.707 and becomes 0.007.
                // One subtraction is enough while dt is shorter than the period.
                e.phase -= kEffectPeriod;
                for (ParticleEmitter* em : e.emitters)
                    em->play();
            }
        }
        scene.update(dt);
        render->render(scene);
    }
};

struct SyntheticBoard : Target
{
    // Only the mesh balls, whose textures frame() scrolls; the scene owns them.
    std::vector<MeshRenderer*> spheres;

    SyntheticBoard(int spriteCount, int meshCount, int emitterCount)
    {
        camera(9.5f);
        // For t from 0 to 1 the rail falls from y = 8.5 to -8.5 while swinging through one and a
        // half sine waves, up to 4.3 to either side.
        auto railPoint = [](float t) {
            return Vec3{4.3f * std::sin(t * 6.283f * 1.5f), 8.5f - 17.0f * t, 0};
        };
        GameObject& railObj = scene.create("Rail");
        auto& rail = railObj.addComponent<LineRenderer>();
        std::vector<Vec3> pts;
        for (int i = 0; i <= 120; ++i)
            pts.push_back(railPoint(static_cast<float>(i) / 120));
        rail.setPositions(pts);
        rail.setWidth(0.6f);
        rail.setSprite("rail_1");
        rail.setTextureMode(LineTextureMode::Tile);

        int total = spriteCount + meshCount;
        for (int i = 0; i < total; ++i) {
            GameObject& ball = scene.create("Ball");
            // With no balls the total is zero, but then the loop body never runs and nothing is
            // divided by it.
            ball.transform().setPosition(railPoint(static_cast<float>(i) / static_cast<float>(total)));
            ball.transform().setLocalScale({0.96f, 0.96f, 1});
            // The first spriteCount balls, from the top of the rail, are flat sprites and the rest
            // are meshes.
            if (i < spriteCount) {
                auto& sr = ball.addComponent<SpriteRenderer>("ball_blue");
                // Every third sprite is grey and the sorting order cycles through 0 to 3, so
                // neighbours differ in how they are drawn.
                sr.setGrey(i % 3 == 0);
                sr.setColor({1, 0.8f, 0.6f, 1});
                sr.setSortingOrder(i % 4);
            } else {
                auto& mr = ball.addComponent<MeshRenderer>();
                Mesh::buildSphere(mr.mesh(), 0.48f, 12, 8);
                mr.setSprite("ball_blue_surface");
                // frame() lets the offset grow without limit, so the texture has to repeat.
                mr.setWrapU(true);
                spheres.push_back(&mr);
            }
        }
        for (int i = 0; i < emitterCount; ++i) {
            GameObject& fx = scene.create("Fx");
            // Five emitters to a row, 2.25 apart, and rows 3.5 apart: i = 7 lands at x = 0, y =
            // -3.5.
            fx.transform().setPosition(
                {-4.5f + 9.0f * static_cast<float>(i % 5) / 4, -7.0f + 3.5f * (i / 5), 0});
            ParticleSettings ps;
            ps.maxParticles = 48;
            // These emitters loop by themselves, so frame() does not restart them as Board does.
            ps.loop = true;
            ps.duration = 1;
            ps.burstCount = 24;
            ps.rateOverTime = 20;
            ps.gravity = {0, -4};
            auto& e = fx.addComponent<ParticleEmitter>(ps);
            e.setSeed(static_cast<std::uint32_t>(i + 1));
        }
        label(8.8f);
    }

    float t = 0;
    void frame(float dt)
    {
        t += dt;
        for (MeshRenderer* m : spheres)
            m->setUvOffset({t * 0.5f, 0});
        scene.update(dt);
        render->render(scene);
    }
};

// RENDER_BENCH_SHOTS=<folder> saves each case's warm frame there, to look at what is measured.
template <class B> void run(benchmark::State& state, B& board, const char* name, int args)
{
    // Works with any board that has frame(float) and a render member. args is the number of
    // benchmark arguments to put in the file name and must not exceed those registered.
    const float dt = 1.0f / 60;
    // Two simulated seconds, in which every effect of Board is restarted at least twice.
    for (int i = 0; i < 120; ++i) // warm: rasters, text, pools, scratch buffers
        board.frame(dt);
    if (const char* shots = std::getenv("RENDER_BENCH_SHOTS")) {
        char file[512];
        // n is the length the name needs, for example "board_150_20" after the folder. snprintf
        // returns that length even when it cuts the text, so a value of 512 or more ends the loop
        // and skips the screenshot.
        int n = std::snprintf(file, sizeof file, "%s/%s", shots, name);
        for (int i = 0; i < args && n > 0 && n < static_cast<int>(sizeof file); ++i)
            n += std::snprintf(file + n, sizeof file - static_cast<std::size_t>(n), "_%lld",
                               static_cast<long long>(state.range(i)));
        // Leaves room for the four characters of ".png" and the closing zero.
        if (n > 0 && n + 4 < static_cast<int>(sizeof file)) {
            std::snprintf(file + n, sizeof file - static_cast<std::size_t>(n), ".png");
            board.render->saveScreenshot(file);
        }
    }
    // Read after the warm-up and the screenshot, so neither counts towards the timed frames.
    std::uint64_t allocs = g_allocs.load();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        board.frame(dt);
        ++frames;
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_allocs.load() - allocs) /
                                                        static_cast<double>(frames ? frames : 1));
    // Taken from the last frame alone, not an average.
    state.counters["drawCalls"] = static_cast<double>(board.render->lastFrame().drawCalls);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

// The board is built before the timed loop in run() starts, so loading the templates is not
// measured.
void BM_BoardFrame(benchmark::State& state)
{
    Board board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    run(state, board, "board", 2);
}
// The case without balls and effects leaves only the rail and the label; comparing it with the
// others shows what balls and effects each add.
BENCHMARK(BM_BoardFrame)
    ->ArgNames({"balls", "effects"})
    ->Args({150, 20})
    ->Args({150, 0})
    ->Args({0, 20})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

void BM_SyntheticBoard(benchmark::State& state)
{
    SyntheticBoard board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                         static_cast<int>(state.range(2)));
    run(state, board, "synthetic", 3);
}
// 120 sprites and 30 meshes make 150 balls, as many as in the sprite-only case, so those two
// differ in the kind of ball and in the emitters. The last case is the bare rail and label.
BENCHMARK(BM_SyntheticBoard)
    ->ArgNames({"sprites", "meshes", "emitters"})
    ->Args({120, 30, 20})
    ->Args({150, 0, 0})
    ->Args({0, 0, 20})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
