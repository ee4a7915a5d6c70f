/*
 * Builds the whole scene in one call, with the camera on its own and everything else under one
 * root object. Two pictures are painted pixel by pixel and registered with the sprite library as
 * skins for the rail and the sphere, while the marbles use the sprite named "demo_marble". Once
 * the build returns, the only code here that still runs is DemoRoll, which shifts the sphere's
 * texture. The rail and the balls on it repeat the same sine formula, so the two loops must change
 * together.
 */
#include "shell/EngineDemo.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextRenderer.h"

#include <cmath>

using namespace platform;

namespace {

// Scrolls the sphere's texture so the ball seems to roll along x.
class DemoRoll : public Component
{
public:
    DemoRoll(MeshRenderer& mesh, float turnsPerSecond) : mesh_(mesh), speed_(turnsPerSecond)
    {
        wantsUpdate_ = true;
    }
    void update(float dt) override
    {
        Vec2 o = mesh_.uvOffset();
        // At 0.25 turns per second a 0.02 second step moves the offset by 0.005, a full turn every
        // 4 seconds. The offset is not wrapped here and keeps falling below 0, so the mesh needs
        // setWrapU(true) for the skin to repeat.
        o.x -= speed_ * dt;
        mesh_.setUvOffset(o);
    }

private:
    MeshRenderer& mesh_;
    float speed_;
};

// A wooden rail plank: dark edges, a light middle, a seam every tile.
Image railImage()
{
    Image img;
    img.resize(64, 32);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Distance of the pixel centre from the middle of the plank, near 0 there and near 1
            // at the edges. Row 0 gives 0.969, above 0.92 and so transparent; row 1 gives 0.906
            // and stays opaque, with a shade of about 0.55.
            float v = std::fabs((y + 0.5f) / img.height * 2 - 1);
            float shade = 1 - 0.55f * v * v;
            if (x < 3)
                shade *= 0.6f;
            std::uint8_t* p = img.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(222 * shade);
            p[1] = static_cast<std::uint8_t>(170 * shade);
            p[2] = static_cast<std::uint8_t>(96 * shade);
            p[3] = v > 0.92f ? 0 : 255;
        }
    return img;
}

// A horizontally tiling picture for the sphere: bands and spots, twice as wide as high.
Image sphereImage()
{
    Image img;
    img.resize(128, 64);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float u = (x + 0.5f) / img.width, v = (y + 0.5f) / img.height;
            bool band = std::fabs(v - 0.5f) < 0.12f;
            // Eight whole cells across and four down, each 16 pixels square, so the left and right
            // edges join without a break. A spot reaches about 0.245 of a cell, near 4 pixels,
            // from its centre. The band, rows 24 to 39, is tested first and covers the inner
            // halves of the two middle rows of spots.
            float sx = std::fmod(u * 8, 1.0f) - 0.5f, sy = std::fmod(v * 4, 1.0f) - 0.5f;
            bool spot = sx * sx + sy * sy < 0.06f;
            std::uint8_t* p = img.pixel(x, y);
            p[0] = band ? 255 : (spot ? 250 : 232);
            p[1] = band ? 214 : (spot ? 250 : 72);
            p[2] = band ? 64 : (spot ? 250 : 72);
            p[3] = 255;
        }
    return img;
}

} // namespace

void buildEngineDemo(Engine& engine)
{
    Scene& scene = engine.scene();
    SpriteLibrary& sprites = engine.render().sprites();

    GameObject& camObj = scene.create("Main Camera");
    camObj.transform().setPosition({0, 0, -10});
    Camera& cam = camObj.addComponent<Camera>();
    cam.setOrthographic(true);
    cam.setOrthographicSize(9.5f);
    cam.setBackgroundColor(Color::fromHex("#1b2a4a"));

    GameObject& root = scene.create("EngineDemo");

    GameObject& title = scene.create("Title", &root);
    title.transform().setPosition({0, 6.6f, 0});
    auto& text = title.addComponent<TextRenderer>();
    text.setText("Marble Isles");
    text.setFont("bold");
    text.setSize(1.25f);
    text.setColor(Color::fromHex("#ffd75e"));
    text.setOutlineWidth(0.08f);
    text.setOutlineColor(Color::fromHex("#5a2d0c"));
    text.setSortingOrder(10);

    GameObject& marble = scene.create("Marble", &root);
    marble.transform().setPosition({0, 2.6f, 0});
    marble.transform().setLocalScale({3, 3, 1});
    marble.addComponent<SpriteRenderer>("demo_marble").setSortingOrder(5);

    // A small chain on a rail below it.
    GameObject& rail = scene.create("Rail", &root);
    auto& line = rail.addComponent<LineRenderer>();
    std::vector<Vec3> points;
    for (int i = 0; i <= 24; ++i) {
        float x = -5.6f + 11.2f * static_cast<float>(i) / 24.0f;
        points.push_back({x, -1.6f + 0.9f * std::sin(x * 0.9f), 0});
    }
    line.setPositions(points);
    line.setWidth(0.55f);
    if (const Sprite* plank = sprites.addImage("demo_rail", railImage()))
        line.setSprite(plank);
    line.setTextureMode(LineTextureMode::Tile);
    line.setTileLength(0.9f);

    static const char* const kTints[] = {"#ff5a5a", "#ffd24a", "#59d36b", "#5aa8ff", "#c07bff"};
    for (int i = 0; i < 5; ++i) {
        GameObject& ball = scene.create("ChainBall", &root);
        float x = -3.6f + 1.0f * static_cast<float>(i);
        // The rail's curve raised by 0.1, so the balls sit on it: the last one has x = 0.4 and y
        // of about -1.18.
        ball.transform().setPosition({x, -1.6f + 0.9f * std::sin(x * 0.9f) + 0.1f, 0});
        ball.transform().setLocalScale({0.78f, 0.78f, 1});
        auto& sr = ball.addComponent<SpriteRenderer>("demo_marble");
        // The grey variant takes a tint cleanly, one picture for every colour.
        sr.setGrey(true);
        sr.setColor(Color::fromHex(kTints[i]));
        sr.setSortingOrder(2);
    }

    GameObject& sphere = scene.create("RollingSphere", &root);
    sphere.transform().setPosition({-2.4f, -5.6f, 0});
    auto& mesh = sphere.addComponent<MeshRenderer>();
    Mesh::buildSphere(mesh.mesh(), 1.4f, 16, 12);
    // Light from the upper left, so the flat disc reads as a ball.
    for (const Vec3& p : mesh.mesh().positions) {
        Vec3 n = p.normalized();
        // A normalized position serves as the normal because the sphere is centred on its own
        // origin. A point facing the camera, (0, 0, -1), gets about 0.84; points turned away from
        // the light are clamped to 0.45. The light is baked into the vertices, so it stays put
        // while the texture scrolls.
        float lit = 0.45f + 0.55f * std::max(0.0f, Vec3::dot(n, Vec3{-0.45f, 0.55f, -0.70f}.normalized()));
        mesh.mesh().colors.push_back({lit, lit, lit, 1});
    }
    if (const Sprite* skin = sprites.addImage("demo_sphere", sphereImage()))
        mesh.setSprite(skin);
    mesh.setWrapU(true);
    sphere.transform().setLocalEulerAngles({0, 0, -20});
    sphere.addComponent<DemoRoll>(mesh, 0.25f);

    GameObject& burst = scene.create("Burst", &root);
    burst.transform().setPosition({2.4f, -5.6f, 0});
    ParticleSettings ps;
    // The cap leaves room for one loop: a burst of 48 plus 12 a second over the longest life of
    // 1.4 is about 65. That life is also shorter than the 1.5 loop, so one burst has faded before
    // the next.
    ps.maxParticles = 96;
    ps.duration = 1.5f;
    ps.loop = true;
    ps.burstCount = 48;
    ps.rateOverTime = 12;
    ps.lifetimeMin = 0.8f;
    ps.lifetimeMax = 1.4f;
    ps.speedMin = 1.5f;
    ps.speedMax = 4.0f;
    ps.gravity = {0, -3.0f};
    ps.startColor = Color::fromHex("#fff3a0");
    ps.endColor = {1.0f, 0.35f, 0.2f, 0};
    ps.startSizeMin = 0.25f;
    ps.startSizeMax = 0.5f;
    ps.endSizeScale = 0.3f;
    auto& fx = burst.addComponent<ParticleEmitter>(ps);
    fx.setBlendMode(BlendMode::Additive);
    fx.setSortingOrder(20);
}
