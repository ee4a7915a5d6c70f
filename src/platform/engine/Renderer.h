#pragma once
// Renderer: the base of everything a camera draws. Cameras draw their renderers ordered by
// sortingLayer, then sortingOrder, then distance from the camera (far first).
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/RenderDevice.h"

#include <cstdint>
#include <vector>

namespace platform {

class DrawContext;
class Scene;

class Renderer : public Component
{
public:
    ~Renderer() override;

    int sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(int layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // Tint, alpha included; multiplies what the renderer draws.
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    void setAlpha(float a) { color_.a = a; }
    // Hidden renderers stay enabled (and keep simulating) but draw nothing.
    bool visible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }
    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode b) { blend_ = b; }

    // The point whose distance from the camera sorts renderers of equal layer and order.
    virtual Vec3 sortPoint() const;
    // Draws with the context's camera. Called only when visible.
    virtual void draw(DrawContext& ctx) = 0;

    // A creation serial: breaks the last ties so the order is the same every frame and every run.
    std::uint64_t serial() const { return serial_; }

    // Enabled renderers of the scene (active objects, enabled components), appended to out.
    static void collect(const Scene& scene, std::vector<Renderer*>& out);

    void onEnable() override;
    void onDisable() override;

protected:
    Renderer();
    Color color_ = Color::white();

private:
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    bool visible_ = true;
    bool registered_ = false;
    BlendMode blend_ = BlendMode::Alpha;
    std::uint64_t serial_ = 0;
};

} // namespace platform

// The concrete renderers, so code that works with renderers in general has them all at hand.
#include "platform/engine/SpriteRenderer.h"
