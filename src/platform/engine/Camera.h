#pragma once
// Camera: looks along its forward axis (+z for an unrotated camera; larger z is farther away).
// The game camera sits at z = -10 and looks at the board at z = 0. Screen points are logical
// pixels with the origin at the bottom-left, y up; a screen point's z is the distance from the
// camera along its forward axis, in world units.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

#include <cstdint>
#include <vector>

namespace platform {

class RenderTexture;

enum class CameraClearFlags
{
    SolidColor, // fill the viewport with backgroundColor first
    Nothing,    // draw over what is there (overlay cameras)
};

struct Ray
{
    Vec3 origin;
    Vec3 direction; // unit length
    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component
{
public:
    Camera() = default;
    ~Camera() override;

    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool on) { orthographic_ = on; }
    // Half the view height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float s) { orthographicSize_ = s; }
    // Vertical field of view in degrees (perspective).
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float d) { far_ = d; }

    // Cameras draw in increasing depth; later cameras draw over earlier ones.
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void setClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }
    // Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask() const { return cullingMask_; }
    void setCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    bool seesLayer(int layer) const
    {
        return layer >= 0 && layer < 32 && (cullingMask_ & (1u << static_cast<unsigned>(layer))) != 0;
    }
    // Normalised viewport on the target: (0,0,1,1) is all of it; origin bottom-left.
    Rect rect() const { return rect_; }
    void setRect(Rect r) { rect_ = r; }

    // Render into a texture instead of the screen (nullptr: the screen). The render system owns it.
    RenderTexture* targetTexture() const { return target_; }
    void setTargetTexture(RenderTexture* t) { target_ = t; }

    // Size of what the camera draws into (the target texture, else the screen), in pixels.
    Vec2 targetSize() const;
    // The viewport in target pixels.
    Rect pixelRect() const;
    float aspect() const;

    Mat4 worldToCameraMatrix() const; // camera space: x right, y up, z forward (distance)
    Mat4 projectionMatrix() const;    // camera space -> normalised (-1..1) x and y

    // x, y in target pixels (origin bottom-left); z = distance from the camera along its forward axis.
    Vec3 worldToScreenPoint(Vec3 world) const;
    // The inverse: z is the distance from the camera at which the point lies.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // Orthographic: starts on the near plane and runs along the forward axis (+z for the game
    // camera); perspective: from the camera's position through the point.
    Ray screenPointToRay(Vec2 screen) const;
    // Viewport points: 0..1 over the viewport, z distance.
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    // Screen pixels per world unit at the given distance from the camera.
    float pixelsPerUnit(float distance = 10) const;

    // The first enabled camera (lowest depth) that draws to the screen; nullptr when there is none.
    static Camera* main();
    // Every enabled camera, in no particular order.
    static const std::vector<Camera*>& allCameras();
    // The screen size used when no engine is running (tests); the engine's backend decides otherwise.
    static void setFallbackScreenSize(Vec2 size);

    void onEnable() override;
    void onDisable() override;

private:
    bool orthographic_ = true;
    float orthographicSize_ = 5;
    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    float depth_ = 0;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color background_{0.19f, 0.30f, 0.47f, 1};
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    Rect rect_{0, 0, 1, 1};
    RenderTexture* target_ = nullptr;
    bool registered_ = false;
};

} // namespace platform
