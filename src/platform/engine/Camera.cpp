/*
 * Keeps a shared list of enabled cameras and converts points between world space, the camera's
 * viewport and target pixels. Enabling a camera adds it to the list, disabling or destroying it
 * takes it out, and the choice of main camera searches that list. Conversions derive target size,
 * pixel rectangle and aspect afresh on each call, so a new target or viewport takes effect at
 * once. The point conversions repeat the projection's x and y arithmetic by hand, so a change to
 * one must be made in the other.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

std::vector<Camera*>& registry()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

Vec2 fallbackScreen{540, 960};

} // namespace

Camera::~Camera()
{
    // A camera destroyed while still enabled would otherwise leave a dangling pointer in the list.
    if (registered_)
        std::erase(registry(), this);
}

void Camera::onEnable()
{
    // The flag keeps a repeated enable from listing the camera twice.
    if (!registered_)
        registry().push_back(this);
    registered_ = true;
}

void Camera::onDisable()
{
    if (registered_)
        std::erase(registry(), this);
    registered_ = false;
}

const std::vector<Camera*>& Camera::allCameras()
{
    return registry();
}

Camera* Camera::main()
{
    Camera* best = nullptr;
    // The strict comparison lets the camera enabled earlier win a tie in depth.
    for (Camera* c : registry())
        if (c->target_ == nullptr && c->isActiveAndEnabled() && (best == nullptr || c->depth_ < best->depth_))
            best = c;
    return best;
}

void Camera::setFallbackScreenSize(Vec2 size)
{
    fallbackScreen = size;
}

Vec2 Camera::targetSize() const
{
    if (target_ != nullptr)
        return {static_cast<float>(target_->width()), static_cast<float>(target_->height())};
    if (Engine::exists())
        return Engine::instance().backend().screenSize();
    return fallbackScreen;
}

Rect Camera::pixelRect() const
{
    Vec2 s = targetSize();
    return {rect_.x * s.x, rect_.y * s.y, rect_.w * s.x, rect_.h * s.y};
}

float Camera::aspect() const
{
    Rect r = pixelRect();
    return r.h > 0 ? r.w / r.h : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const
{
    // The camera's own scale does not stretch the view.
    const Transform& t = transform();
    return Mat4::trs(t.position(), t.rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projectionMatrix() const
{
    Mat4 p;
    float a = aspect();
    float depthRange = far_ - near_;
    if (orthographic_) {
        float halfH = orthographicSize_ > 0 ? orthographicSize_ : 1e-6f;
        p.at(0, 0) = 1.0f / (halfH * a);
        p.at(1, 1) = 1.0f / halfH;
        // Maps near to -1 and far to 1: at z = near the sum is (near - far) / depthRange = -1.
        p.at(2, 2) = 2.0f / depthRange;
        p.at(2, 3) = -(far_ + near_) / depthRange;
    } else {
        float f = 1.0f / std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
        p.at(0, 0) = f / a;
        p.at(1, 1) = f;
        p.at(2, 2) = (far_ + near_) / depthRange;
        p.at(2, 3) = -2.0f * far_ * near_ / depthRange;
        // Copies camera depth into w, with the constant term cleared below, so dividing by w
        // shrinks distant points.
        p.at(3, 2) = 1;
        p.at(3, 3) = 0;
    }
    return p;
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const
{
    Vec3 c = worldToCameraMatrix().transformPoint(world);
    float a = aspect();
    float nx, ny;
    if (orthographic_) {
        nx = c.x / (orthographicSize_ * a);
        ny = c.y / orthographicSize_;
    } else {
        float f = 1.0f / std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
        // Only the divisor is kept away from zero. The returned z is the true depth, and a
        // negative one means the point lies behind the camera.
        float z = std::fabs(c.z) > 1e-6f ? c.z : 1e-6f;
        nx = c.x * f / (a * z);
        ny = c.y * f / z;
    }
    return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, c.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const
{
    float a = aspect();
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    Vec3 c;
    if (orthographic_) {
        c = {nx * orthographicSize_ * a, ny * orthographicSize_, v.z};
    } else {
        float f = 1.0f / std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
        c = {nx * a * v.z / f, ny * v.z / f, v.z};
    }
    const Transform& t = transform();
    return Mat4::trs(t.position(), t.rotation(), Vec3::one()).transformPoint(c);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const
{
    Vec3 v = worldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.w, r.y + v.y * r.h, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const
{
    Rect r = pixelRect();
    float vx = r.w > 0 ? (screen.x - r.x) / r.w : 0;
    float vy = r.h > 0 ? (screen.y - r.y) / r.h : 0;
    return viewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::screenPointToRay(Vec2 screen) const
{
    Vec3 forward = transform().forward().normalized();
    if (orthographic_)
        return {screenToWorldPoint({screen.x, screen.y, near_}), forward};
    Vec3 origin = transform().position();
    // Distance 1 is arbitrary, but it can't be 0: the point would then coincide with the origin
    // and give no direction.
    Vec3 through = screenToWorldPoint({screen.x, screen.y, 1});
    return {origin, (through - origin).normalized()};
}

float Camera::pixelsPerUnit(float distance) const
{
    Rect r = pixelRect();
    // With size 5 and a viewport 960 pixels high this gives 960 / 10 = 96 pixels per unit,
    // whatever the distance.
    if (orthographic_)
        return orthographicSize_ > 0 ? r.h / (2 * orthographicSize_) : 0;
    float halfH = distance * std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
    return halfH > 0 ? r.h / (2 * halfH) : 0;
}

} // namespace platform
