// Cameras: world <-> screen for the game's portrait view (orthographic size 9.5 at 540x960, camera
// at z = -10 looking along +z), rays from touches, and a perspective camera's round trip.
#include "platform/engine/Camera.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

constexpr float kHalfWidth = 9.5f * 540.0f / 960.0f;

class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Camera::setFallbackScreenSize({540, 960});
        GameObject& go = scene.create("Main Camera");
        go.transform().setPosition({0, 0, -10});
        cam = &go.addComponent<Camera>();
        cam->setOrthographicSize(9.5f);
    }

    Scene scene;
    Camera* cam = nullptr;
};

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, OrthographicWorldToScreen)
{
    struct Case
    {
        Vec3 world;
        Vec3 screen;
    } cases[] = {
        {{0, 0, 0}, {270, 480, 10}},
        {{0, 9.5f, 0}, {270, 960, 10}},                          // top edge
        {{0, -9.5f, 0}, {270, 0, 10}},                           // bottom edge
        {{kHalfWidth, 0, 0}, {540, 480, 10}},                    // right edge
        {{-kHalfWidth, -9.5f, 0}, {0, 0, 10}},                   // bottom-left corner is the origin
        {{1, 1, 5}, {270 + 960 / 19.0f, 480 + 960 / 19.0f, 15}}, // depth does not scale an orthographic view
    };
    for (const Case& c : cases)
        expectNear(cam->worldToScreenPoint(c.world), c.screen);
    EXPECT_NEAR(cam->pixelsPerUnit(), 960 / 19.0f, 1e-3f);
    EXPECT_NEAR(cam->aspect(), 540.0f / 960.0f, 1e-6f);
}

TEST_F(CameraTest, OrthographicRoundTrip)
{
    const Vec3 points[] = {{0, 0, 0}, {3.2f, -7.1f, 0}, {-5, 9, 0}, {1.5f, 2.5f, 4}};
    for (Vec3 p : points) {
        Vec3 s = cam->worldToScreenPoint(p);
        expectNear(cam->screenToWorldPoint(s), p);
    }
    // A touch at the bottom-left pixel, 10 units in front of the camera, lies on the board.
    expectNear(cam->screenToWorldPoint({0, 0, 10}), {-kHalfWidth, -9.5f, 0});
}

TEST_F(CameraTest, OrthographicRayRunsAlongZFromTheNearPlane)
{
    Ray centre = cam->screenPointToRay({270, 480});
    expectNear(centre.origin, {0, 0, -10 + cam->nearClipPlane()});
    expectNear(centre.direction, {0, 0, 1});
    Ray corner = cam->screenPointToRay({540, 960});
    expectNear(corner.origin, {kHalfWidth, 9.5f, -10 + cam->nearClipPlane()});
    expectNear(corner.direction, {0, 0, 1});
    // Following the ray to the board reaches the point the screen shows there.
    expectNear(corner.getPoint(10 - cam->nearClipPlane()), {kHalfWidth, 9.5f, 0});
}

TEST_F(CameraTest, ViewportRectMapsIntoItsPartOfTheScreen)
{
    cam->setRect({0.5f, 0, 0.5f, 1}); // right half: the view is half as wide
    Vec3 s = cam->worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 405, 1e-3f);
    EXPECT_NEAR(cam->worldToScreenPoint({kHalfWidth / 2, 0, 0}).x, 540, 1e-3f);
    expectNear(cam->screenToWorldPoint({405, 480, 10}), {0, 0, 0});
}

TEST_F(CameraTest, PerspectiveRoundTripAndEdges)
{
    cam->setOrthographic(false);
    cam->setFieldOfView(60);
    float halfH = 10 * std::tan(30 * kDeg2Rad);
    expectNear(cam->worldToScreenPoint({0, 0, 0}), {270, 480, 10});
    expectNear(cam->worldToScreenPoint({0, halfH, 0}), {270, 960, 10});
    // Twice as far, half the offset on screen.
    EXPECT_NEAR(cam->worldToScreenPoint({0, halfH, 10}).y, 480 + 240, 1e-2f);

    const Vec3 points[] = {{1, 2, 0}, {-3, 1, 15}, {0.5f, -4, 2}};
    for (Vec3 p : points) {
        Vec3 s = cam->worldToScreenPoint(p);
        expectNear(cam->screenToWorldPoint(s), p, 2e-3f);
        // The ray through the point's screen position passes through the point.
        Ray r = cam->screenPointToRay({s.x, s.y});
        expectNear(r.origin, {0, 0, -10});
        float along = Vec3::dot(p - r.origin, r.direction);
        expectNear(r.getPoint(along), p, 2e-3f);
    }
}

TEST_F(CameraTest, RotatedCameraLooksAlongItsForwardAxis)
{
    // Turned 180 degrees about y: it looks along -z, and x flips on screen.
    cam->transform().setPosition({0, 0, 10});
    cam->transform().setEulerAngles({0, 180, 0});
    Vec3 s = cam->worldToScreenPoint({1, 0, 0});
    EXPECT_NEAR(s.x, 270 - 960 / 19.0f, 1e-2f);
    EXPECT_NEAR(s.z, 10, 1e-3f);
    expectNear(cam->screenPointToRay({270, 480}).direction, {0, 0, -1});
}

TEST_F(CameraTest, MainIsTheLowestDepthEnabledScreenCamera)
{
    GameObject& second = scene.create("Second");
    Camera& other = second.addComponent<Camera>();
    other.setDepth(-1);
    EXPECT_EQ(Camera::main(), &other);
    second.setActive(false);
    EXPECT_EQ(Camera::main(), cam);
    second.setActive(true);
    RenderTexture texture; // draws into a texture: not the main camera
    other.setTargetTexture(&texture);
    EXPECT_EQ(Camera::main(), cam);
    other.setTargetTexture(nullptr);
    scene.destroyImmediate(second);
    EXPECT_EQ(Camera::main(), cam);
}

TEST_F(CameraTest, CullingMaskSelectsLayers)
{
    cam->setCullingMask((1u << 0) | (1u << 5));
    EXPECT_TRUE(cam->seesLayer(0));
    EXPECT_TRUE(cam->seesLayer(5));
    EXPECT_FALSE(cam->seesLayer(3));
    EXPECT_FALSE(cam->seesLayer(-1));
    EXPECT_FALSE(cam->seesLayer(40));
}

} // namespace
