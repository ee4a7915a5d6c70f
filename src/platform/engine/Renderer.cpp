/*
 * Keeps one list of enabled renderers shared by all scenes; onEnable and onDisable maintain it,
 * and collect picks out those of one scene.
 */
#include "platform/engine/Renderer.h"

#include "platform/engine/Scene.h"

#include <algorithm>

namespace platform {

namespace {

std::vector<Renderer*>& registry()
{
    static std::vector<Renderer*> renderers;
    return renderers;
}

std::uint64_t nextSerial = 1;

} // namespace

Renderer::Renderer() : serial_(nextSerial++) {}

Renderer::~Renderer()
{
    // Covers a renderer destroyed while still enabled, which would otherwise leave a dangling
    // pointer for collect.
    if (registered_)
        std::erase(registry(), this);
}

// An override in a subclass must call this too, or collect won't find the renderer.
void Renderer::onEnable()
{
    if (!registered_)
        registry().push_back(this);
    registered_ = true;
}

void Renderer::onDisable()
{
    if (registered_)
        std::erase(registry(), this);
    registered_ = false;
}

Vec3 Renderer::sortPoint() const
{
    return transform().position();
}

void Renderer::collect(const Scene& scene, std::vector<Renderer*>& out)
{
    for (Renderer* r : registry())
        if (&r->gameObject().scene() == &scene && r->isActiveAndEnabled())
            out.push_back(r);
}

} // namespace platform
