// Template factories for the engine's components: cameras, renderers, physics, animators.
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextRenderer.h"
#include "platform/framework/TemplateRegistry.h"

#include <map>
#include <memory>
#include <tuple>

namespace platform {

namespace {

// Applies the properties common to the sprite, mesh, line, text and particle factories. Each
// getter receives the renderer's current value as its fallback, so a template needs to name only
// what differs from the component's own defaults. It therefore has to run on a renderer that
// already exists.
void rendererProps(Renderer& r, const TemplateProps& p)
{
    r.setSortingLayer(p.getInt("sortingLayer", r.sortingLayer()));
    r.setSortingOrder(p.getInt("sortingOrder", r.sortingOrder()));
    r.setColor(p.getColor("color", r.color()));
    r.setVisible(p.getBool("visible", r.visible()));
    r.setBlendMode(p.getEnum<BlendMode>("blend",
                                        {{"Alpha", BlendMode::Alpha},
                                         {"Additive", BlendMode::Additive},
                                         {"Multiply", BlendMode::Multiply},
                                         {"None", BlendMode::None}},
                                        r.blendMode()));
}

// Adds the component first and then reads its defaults back as fallbacks, the pattern most
// factories here follow.
void addCamera(GameObject& go, const TemplateProps& p)
{
    Camera& c = go.addComponent<Camera>();
    c.setOrthographic(p.getBool("orthographic", c.orthographic()));
    c.setOrthographicSize(p.getFloat("orthographicSize", c.orthographicSize()));
    c.setFieldOfView(p.getFloat("fieldOfView", c.fieldOfView()));
    c.setNearClipPlane(p.getFloat("near", c.nearClipPlane()));
    c.setFarClipPlane(p.getFloat("far", c.farClipPlane()));
    c.setDepth(p.getFloat("depth", c.depth()));
    c.setClearFlags(p.getEnum<CameraClearFlags>(
        "clearFlags", {{"SolidColor", CameraClearFlags::SolidColor}, {"Nothing", CameraClearFlags::Nothing}},
        c.clearFlags()));
    c.setBackgroundColor(p.getColor("backgroundColor", c.backgroundColor()));
    // An absent list leaves the camera's own mask in place, while an empty list sets the mask to
    // 0, which selects no layer. The two cases differ, hence the has test.
    if (p.has("cullingLayers")) {
        std::uint32_t mask = 0;
        // Each number is a layer index that sets one bit: [0, 3] gives 1 + 8 = 9. Numbers outside
        // 0 to 31 are ignored, because shifting a 32-bit value that far is undefined; a fraction
        // is cut off, so 2.7 means layer 2.
        for (float l : p.getFloatArray("cullingLayers"))
            if (l >= 0 && l < 32)
                mask |= 1u << static_cast<unsigned>(l);
        c.setCullingMask(mask);
    }
    if (p.has("rect")) {
        // The numbers are used by position, as x, y, width and height, so exactly four are needed
        // before any is indexed.
        auto r = p.getFloatArray("rect");
        if (r.size() != 4)
            p.fail("rect", "expected [x, y, width, height]");
        c.setRect({r[0], r[1], r[2], r[3]});
    }
}

void addSpriteRenderer(GameObject& go, const TemplateProps& p)
{
    // The sprite name goes to the constructor, so the size, draw mode and resolution fallbacks
    // below come from a renderer that already has its sprite.
    auto& r = go.addComponent<SpriteRenderer>(p.getString("sprite"));
    rendererProps(r, p);
    r.setFlipX(p.getBool("flipX"));
    r.setFlipY(p.getBool("flipY"));
    r.setSize(p.getVec2("size", r.size()));
    r.setDrawMode(p.getEnum<SpriteDrawMode>(
        "drawMode", {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}}, r.drawMode()));
    r.setGrey(p.getBool("grey"));
    r.setAutoResolution(p.getBool("autoResolution", r.autoResolution()));
}

// Spheres of the same numbers are one mesh, shared by every renderer built with them (a level's
// hundreds of balls).
std::shared_ptr<Mesh> sharedSphere(float radius, int segments, int rings)
{
    // The map owns its meshes, so a sphere once built stays until the program ends, even when no
    // renderer uses it. The key compares the radius exactly: 0.5 and 0.501 make two meshes. As the
    // mesh is shared, changing it through one renderer would change the others built with the same
    // numbers.
    static std::map<std::tuple<float, int, int>, std::shared_ptr<Mesh>> made;
    // Indexing inserts an empty pointer for a new key, which the test below takes as "not built
    // yet". It must stay a reference, so that the assignment fills the map entry and not a local
    // copy.
    std::shared_ptr<Mesh>& mesh = made[{radius, segments, rings}];
    if (!mesh) {
        mesh = std::make_shared<Mesh>();
        Mesh::buildSphere(*mesh, radius, segments, rings);
    }
    return mesh;
}

// Picks the geometry by the "mesh" property, a quad when it is missing. Quad and custom shapes are
// built into a mesh of this renderer's own, while a sphere comes from sharedSphere.
void addMeshRenderer(GameObject& go, const TemplateProps& p)
{
    auto& r = go.addComponent<MeshRenderer>();
    rendererProps(r, p);
    std::string shape = p.getString("mesh", "quad");
    Mesh m;
    if (shape == "sphere")
        r.setSharedMesh(
            sharedSphere(p.getFloat("radius", 0.5f), p.getInt("segments", 12), p.getInt("rings", 10)));
    else if (shape == "quad")
        Mesh::buildQuad(m, p.getVec2("size", {1, 1}));
    else if (shape == "custom") {
        // Builds the mesh from plain lists: a square could have four positions, four uvs and the
        // indices [0, 1, 2, 0, 2, 3], two triangles. Indices are read as floats and cut to whole
        // numbers.
        for (Vec3 v : p.getVec3Array("positions"))
            m.positions.push_back(v);
        m.uvs = p.getVec2Array("uvs");
        for (float i : p.getFloatArray("indices"))
            m.indices.push_back(static_cast<int>(i));
        // Positions and uvs are matched by place, so their counts must agree, and the index list
        // is read in threes. Empty lists satisfy both tests.
        if (m.uvs.size() != m.positions.size() || m.indices.size() % 3 != 0)
            p.fail("mesh", "a custom mesh needs one uv per position and three indices per triangle");
        // Runs after the positions are loaded, because their count is the limit: with four
        // positions, valid indices are 0 to 3.
        for (int i : m.indices)
            if (i < 0 || i >= static_cast<int>(m.positions.size()))
                p.fail("indices", "index out of range");
    } else
        p.fail("mesh", "expected \"quad\", \"sphere\" or \"custom\"");
    // The sphere branch has already given the renderer its shared mesh; setting m here would
    // replace it with an empty one.
    if (shape != "sphere")
        r.setMesh(std::move(m));
    // Set only when named, so a mesh without a sprite is not handed an empty name.
    if (p.has("sprite"))
        r.setSprite(p.getString("sprite"));
    r.setUvOffset(p.getVec2("uvOffset", r.uvOffset()));
    r.setUvScale(p.getVec2("uvScale", r.uvScale()));
    r.setWrapU(p.getBool("wrapU", r.wrapU()));
}

void addLineRenderer(GameObject& go, const TemplateProps& p)
{
    auto& r = go.addComponent<LineRenderer>();
    rendererProps(r, p);
    r.setPositions(p.getVec3Array("positions"));
    r.setUseWorldSpace(p.getBool("useWorldSpace", r.useWorldSpace()));
    r.setLoop(p.getBool("loop", r.loop()));
    // Must come before the start and end widths. Their fallbacks are read from the renderer after
    // this call, and a startWidth or endWidth in the template then overrides the common width.
    if (p.has("width"))
        r.setWidth(p.getFloat("width"));
    r.setStartWidth(p.getFloat("startWidth", r.startWidth()));
    r.setEndWidth(p.getFloat("endWidth", r.endWidth()));
    r.setStartColor(p.getColor("startColor", r.startColor()));
    r.setEndColor(p.getColor("endColor", r.endColor()));
    if (p.has("sprite"))
        r.setSprite(p.getString("sprite"));
    r.setTextureMode(p.getEnum<LineTextureMode>(
        "textureMode", {{"Stretch", LineTextureMode::Stretch}, {"Tile", LineTextureMode::Tile}},
        r.textureMode()));
    r.setTileLength(p.getFloat("tileLength", r.tileLength()));
}

void addTextRenderer(GameObject& go, const TemplateProps& p)
{
    auto& r = go.addComponent<TextRenderer>();
    rendererProps(r, p);
    r.setText(p.getString("text"));
    r.setFont(p.getString("font"));
    // Here "size" is a single number, whereas the sprite and quad factories read a property of the
    // same name as a pair.
    r.setSize(p.getFloat("size", r.size()));
    r.setAlignment(p.getEnum<TextAlignment>(
        "alignment",
        {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}},
        r.alignment()));
    r.setVerticalAlignment(p.getEnum<TextVerticalAlignment>("verticalAlignment",
                                                            {{"Top", TextVerticalAlignment::Top},
                                                             {"Middle", TextVerticalAlignment::Middle},
                                                             {"Bottom", TextVerticalAlignment::Bottom}},
                                                            r.verticalAlignment()));
    r.setOutlineWidth(p.getFloat("outlineWidth", r.outlineWidth()));
    r.setOutlineColor(p.getColor("outlineColor", r.outlineColor()));
    r.setLineSpacing(p.getFloat("lineSpacing", r.lineSpacing()));
}

// Gathers the settings into a struct before the component exists, because the emitter takes them
// in its constructor. The fallbacks come from a default ParticleSettings, and the common renderer
// properties follow once there is an emitter to set them on.
void addParticleEmitter(GameObject& go, const TemplateProps& p)
{
    ParticleSettings s;
    s.sprite = p.getString("sprite", s.sprite);
    s.maxParticles = p.getInt("maxParticles", s.maxParticles);
    s.duration = p.getFloat("duration", s.duration);
    s.loop = p.getBool("loop", s.loop);
    s.playOnAwake = p.getBool("playOnAwake", s.playOnAwake);
    s.rateOverTime = p.getFloat("rateOverTime", s.rateOverTime);
    s.burstCount = p.getInt("burstCount", s.burstCount);
    s.burstTime = p.getFloat("burstTime", s.burstTime);
    s.lifetimeMin = p.getFloat("lifetimeMin", s.lifetimeMin);
    s.lifetimeMax = p.getFloat("lifetimeMax", s.lifetimeMax);
    s.speedMin = p.getFloat("speedMin", s.speedMin);
    s.speedMax = p.getFloat("speedMax", s.speedMax);
    s.direction = p.getFloat("direction", s.direction);
    s.spread = p.getFloat("spread", s.spread);
    s.shapeRadius = p.getFloat("shapeRadius", s.shapeRadius);
    s.gravity = p.getVec2("gravity", s.gravity);
    s.drag = p.getFloat("drag", s.drag);
    s.startColor = p.getColor("startColor", s.startColor);
    s.endColor = p.getColor("endColor", s.endColor);
    s.startSizeMin = p.getFloat("startSizeMin", s.startSizeMin);
    s.startSizeMax = p.getFloat("startSizeMax", s.startSizeMax);
    s.endSizeScale = p.getFloat("endSizeScale", s.endSizeScale);
    s.rotationMin = p.getFloat("rotationMin", s.rotationMin);
    s.rotationMax = p.getFloat("rotationMax", s.rotationMax);
    s.angularVelocityMin = p.getFloat("angularVelocityMin", s.angularVelocityMin);
    s.angularVelocityMax = p.getFloat("angularVelocityMax", s.angularVelocityMax);
    s.worldSpace = p.getBool("worldSpace", s.worldSpace);
    s.unscaledTime = p.getBool("unscaledTime", s.unscaledTime);
    // Tests the merged values, not only those in the template: raising lifetimeMin alone above the
    // default lifetimeMax also fails. Equal limits are accepted and give a fixed lifetime range.
    // The property name is empty because the message covers several properties.
    if (s.maxParticles < 0 || s.lifetimeMax < s.lifetimeMin)
        p.fail("", "maxParticles must not be negative and lifetimeMax not below lifetimeMin");
    auto& e = go.addComponent<ParticleEmitter>(s);
    rendererProps(e, p);
}

// Fills the definition completely before adding the body, which receives it in its constructor;
// properties left out keep the defaults of Rigidbody2DDef.
void addRigidbody(GameObject& go, const TemplateProps& p)
{
    Rigidbody2DDef d;
    d.bodyType = p.getEnum<RigidbodyType2D>("bodyType",
                                            {{"Static", RigidbodyType2D::Static},
                                             {"Kinematic", RigidbodyType2D::Kinematic},
                                             {"Dynamic", RigidbodyType2D::Dynamic}},
                                            d.bodyType);
    d.mass = p.getFloat("mass", d.mass);
    d.gravityScale = p.getFloat("gravityScale", d.gravityScale);
    d.linearDamping = p.getFloat("linearDamping", d.linearDamping);
    d.angularDamping = p.getFloat("angularDamping", d.angularDamping);
    d.simulated = p.getBool("simulated", d.simulated);
    d.bullet = p.getBool("bullet", d.bullet);
    d.freezeRotation = p.getBool("freezeRotation", d.freezeRotation);
    go.addComponent<Rigidbody2D>(d);
}

// Reads what the circle, box and polygon colliders have in common; each factory adds its own shape
// and checks that first.
Collider2DDef colliderDef(const TemplateProps& p)
{
    Collider2DDef d;
    d.tag = p.getString("tag");
    d.isTrigger = p.getBool("isTrigger");
    d.offset = p.getVec2("offset");
    d.friction = p.getFloat("friction", d.friction);
    d.bounciness = p.getFloat("bounciness", d.bounciness);
    return d;
}

void addCircleCollider(GameObject& go, const TemplateProps& p)
{
    float r = p.getFloat("radius", 0.5f);
    // Zero is refused as well as negative numbers, so a collider is not made without an area. A
    // missing radius means 0.5.
    if (r <= 0)
        p.fail("radius", "must be above 0");
    go.addComponent<CircleCollider2D>(r, colliderDef(p));
}

void addBoxCollider(GameObject& go, const TemplateProps& p)
{
    Vec2 s = p.getVec2("size", {1, 1});
    // Both sides are tested, so [1, 0] is refused; a missing size gives a 1 by 1 box.
    if (s.x <= 0 || s.y <= 0)
        p.fail("size", "must be above 0");
    go.addComponent<BoxCollider2D>(s, colliderDef(p));
}

void addPolygonCollider(GameObject& go, const TemplateProps& p)
{
    auto pts = p.getVec2Array("points");
    // Two points make only a line. The test also catches a missing or empty list, should the
    // reader return no points for it.
    if (pts.size() < 3)
        p.fail("points", "a polygon needs at least 3 points");
    go.addComponent<PolygonCollider2D>(std::move(pts), colliderDef(p));
}

// Builds a clip from its tracks, keys and events, or returns the one already in use for the same
// place in the template. A returned shared clip is not read again, so a template changed under the
// same key has no effect while that clip is alive. The const result keeps users from altering what
// other animators play.
std::shared_ptr<const AnimationClip> readClip(const TemplateProps& p)
{
    // One clip per place in a template, shared by every instance built from it.
    static std::map<std::string, std::weak_ptr<const AnimationClip>> shared;
    std::string key = p.where();
    // Entries are weak, so the map does not keep a clip alive. When the last user has gone, lock
    // gives nothing and the code goes on to build a new clip, which replaces the stale entry.
    if (auto it = shared.find(key); it != shared.end())
        if (auto clip = it->second.lock())
            return clip;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = p.getString("name");
    clip->length = p.getFloat("length", 0);
    for (const TemplateProps& t : p.getArray("tracks")) {
        AnimationTrack track;
        track.path = t.getString("path");
        std::string prop = t.getString("property");
        // Also fills in track.property, which the default interpolation below depends on, so the
        // name has to be resolved first.
        if (!animPropertyFromName(prop, track.property))
            t.fail("property", "unknown property '" + prop + "'");
        // Sprite and Active tracks switch between values that have no halfway point, so they
        // default to Step, and the other properties to Linear. The template can still name either
        // mode.
        track.interpolation = t.getEnum<AnimInterpolation>(
            "interpolation", {{"Linear", AnimInterpolation::Linear}, {"Step", AnimInterpolation::Step}},
            track.property == AnimProperty::Sprite || track.property == AnimProperty::Active
                ? AnimInterpolation::Step
                : AnimInterpolation::Linear);
        for (const TemplateProps& k : t.getArray("keys")) {
            Keyframe key;
            // Keys come in two forms. The short one depends on the type of its second element:
            // [0.5, 2] sets the value to 2, while [0.5, "ball"] sets the text and leaves the value
            // at its default. The object form reads time, value and text by name.
            if (k.isArray()) {
                // [time, value] or [time, "sprite name"]
                if (k.size() != 2)
                    k.fail("", "a key is [time, value] or {\"time\", \"value\", \"text\"}");
                key.time = k.at(0).asFloat();
                if (k.at(1).isString())
                    key.text = k.at(1).asString();
                else
                    key.value = k.at(1).asFloat();
            } else if (k.isObject()) {
                key.time = k.getFloat("time");
                key.value = k.getFloat("value");
                key.text = k.getString("text");
            } else
                k.fail("", "a key is [time, value] or {\"time\", \"value\", \"text\"}");
            track.keys.push_back(key);
        }
        clip->tracks.push_back(std::move(track));
    }
    for (const TemplateProps& e : p.getArray("events"))
        clip->events.push_back({e.getFloat("time"), e.getString("name")});
    // Called once the tracks and events are complete, and before the clip is stored or returned,
    // so that nobody receives an unprepared one.
    clip->prepare();
    shared[key] = clip;
    return clip;
}

// Collects the states into a definition, checks it as a whole, and only then adds the Animator,
// which takes the definition over by move.
void addAnimator(GameObject& go, const TemplateProps& p)
{
    AnimatorDef def;
    def.defaultState = p.getString("defaultState");
    def.updateMode = p.getEnum<AnimatorUpdateMode>(
        "updateMode",
        {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}},
        def.updateMode);
    for (const TemplateProps& s : p.getArray("states")) {
        AnimatorStateDef st;
        st.name = s.getString("name");
        // States are looked up by name, as the defaultState check below does, so a state without
        // one is refused.
        if (st.name.empty())
            s.fail("name", "a state needs a name");
        st.loop = s.getBool("loop");
        st.speed = s.getFloat("speed", 1);
        // Each state passes its own "clip" object, and readClip uses that object's place as its
        // key, so repeated instances of the template can share the clip.
        st.clip = readClip(s.getObject("clip"));
        def.states.push_back(std::move(st));
    }
    // An empty defaultState skips the check and is passed on as it is. Otherwise the name must
    // match a state exactly, including letter case, which catches a misspelling while the template
    // is being built. The check has to follow the loop that fills def.states.
    if (!def.defaultState.empty()) {
        bool found = false;
        for (auto& s : def.states)
            found = found || s.name == def.defaultState;
        if (!found)
            p.fail("defaultState", "no state named '" + def.defaultState + "'");
    }
    go.addComponent<Animator>(std::move(def));
}

} // namespace

// Connects the component names written in templates to the factories above, which are private to
// this source file and reachable only through the registry. Call it before building templates that
// use these components. The strings are part of the template format: renaming one breaks the
// templates that use it, while the function names are free to change.
void RegisterEngineComponentFactories()
{
    TemplateRegistry::RegisterComponent("Camera", addCamera);
    TemplateRegistry::RegisterComponent("SpriteRenderer", addSpriteRenderer);
    TemplateRegistry::RegisterComponent("MeshRenderer", addMeshRenderer);
    TemplateRegistry::RegisterComponent("LineRenderer", addLineRenderer);
    TemplateRegistry::RegisterComponent("TextRenderer", addTextRenderer);
    TemplateRegistry::RegisterComponent("ParticleEmitter", addParticleEmitter);
    TemplateRegistry::RegisterComponent("Rigidbody2D", addRigidbody);
    TemplateRegistry::RegisterComponent("CircleCollider2D", addCircleCollider);
    TemplateRegistry::RegisterComponent("BoxCollider2D", addBoxCollider);
    TemplateRegistry::RegisterComponent("PolygonCollider2D", addPolygonCollider);
    TemplateRegistry::RegisterComponent("Animator", addAnimator);
}

} // namespace platform
