// Frame cost of a busy board through SDL's software renderer at 540x960: 120 marble sprites, 30
// rolling sphere meshes, a textured rail, a label and 20 particle emitters. Also counts heap
// allocations per frame once warm (expected: none).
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

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> g_allocs{0};
}

// This program's own allocation counter (the benchmark is its own executable). The replacements pair
// malloc with free throughout, which the compiler cannot see across them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n)
{
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n)
{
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

struct Board
{
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
    std::unique_ptr<RenderSystem> render;
    Scene scene;
    std::vector<MeshRenderer*> spheres;

    Board(int spriteCount, int meshCount, int emitterCount)
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        device = std::make_unique<SdlRenderDevice>(renderer, 540, 960);
        render = std::make_unique<RenderSystem>(device.get());
        Camera::setFallbackScreenSize({540, 960});

        GameObject& camObj = scene.create("Camera");
        camObj.transform().setPosition({0, 0, -10});
        camObj.addComponent<Camera>().setOrthographicSize(9.5f);

        // Balls along a winding rail, as a level shows them.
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
            ball.transform().setPosition(railPoint(static_cast<float>(i) / static_cast<float>(total)));
            ball.transform().setLocalScale({0.96f, 0.96f, 1});
            if (i < spriteCount) {
                auto& sr = ball.addComponent<SpriteRenderer>("ball_blue");
                sr.setGrey(i % 3 == 0);
                sr.setColor({1, 0.8f, 0.6f, 1});
                sr.setSortingOrder(i % 4);
            } else {
                auto& mr = ball.addComponent<MeshRenderer>();
                Mesh::buildSphere(mr.mesh(), 0.48f, 12, 8);
                mr.setSprite("ball_blue_surface");
                mr.setWrapU(true);
                spheres.push_back(&mr);
            }
        }
        for (int i = 0; i < emitterCount; ++i) {
            GameObject& fx = scene.create("Fx");
            fx.transform().setPosition(
                {-4.5f + 9.0f * static_cast<float>(i % 5) / 4, -7.0f + 3.5f * (i / 5), 0});
            ParticleSettings ps;
            ps.maxParticles = 48;
            ps.loop = true;
            ps.duration = 1;
            ps.burstCount = 24;
            ps.rateOverTime = 20;
            ps.gravity = {0, -4};
            auto& e = fx.addComponent<ParticleEmitter>(ps);
            e.setSeed(static_cast<std::uint32_t>(i + 1));
        }
        GameObject& label = scene.create("Score");
        label.transform().setPosition({0, 8.8f, 0});
        auto& t = label.addComponent<TextRenderer>();
        t.setText("Score 123456");
        t.setSize(0.8f);
    }

    void frame(float t)
    {
        for (MeshRenderer* m : spheres)
            m->setUvOffset({t * 0.5f, 0});
        scene.update(1.0f / 60);
        render->render(scene);
    }

    ~Board()
    {
        scene.clear();
        render.reset();
        device.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void BM_BusyBoardFrame(benchmark::State& state)
{
    Board board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2)));
    float t = 0;
    for (int i = 0; i < 120; ++i) // warm: rasters, text, pools, scratch buffers
        board.frame(t += 1.0f / 60);
    std::uint64_t allocs = g_allocs.load();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        board.frame(t += 1.0f / 60);
        ++frames;
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_allocs.load() - allocs) /
                                                        static_cast<double>(frames ? frames : 1));
    state.counters["drawCalls"] = static_cast<double>(board.render->lastFrame().drawCalls);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusyBoardFrame)
    ->Args({120, 30, 20})
    ->Args({150, 0, 0})
    ->Args({0, 0, 20})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
