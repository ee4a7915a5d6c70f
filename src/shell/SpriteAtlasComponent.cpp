/*
 * Finds sprites by name and hands out marker objects: light bugs, bullet tails and rule effects.
 * Sprite getters turn an id into a name and look it up in the render system. Marker getters turn a
 * kind into a pool slot and a template path, then takeMarker() reuses a parked instance or has
 * instantiate() build one. ReleaseMarker() parks the instance again, so callers should return
 * markers through it rather than destroy them. The pools are changed from const methods.
 */
#include "shell/SpriteAtlasComponent.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/framework/GameFrameworkException.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/Template.h"
#include "shell/GameEntry.h"

namespace {
// Indexed by ball type minus one, so the order is fixed: type 1 is blue and type 6 is purple. The
// names are also parts of sprite names and template paths.
const char* const kColourNames[6] = {"blue", "green", "red", "orange", "yellow", "purple"};
// Indexed by item id, so the order must match ItemType. The strings are sprite names as they
// stand, spelling included.
const char* const kItemNames[] = {
    "None",   "GoldCoins",     "TimeBomb",        "EnergyDash",    "LandMine", "Freeze",    "Missile",
    "Hammer", "LimitTimeBomb", "LimitEnergyDask", "LimitLandMine", "Life",     "LimitLife", "Active"};
} // namespace

const platform::Sprite* SpriteAtlasComponent::sprite(std::string_view name) const
{
    // An empty name means that the id had no sprite, so the name builders can return an empty
    // string and leave the null result to this check.
    if (name.empty() || !platform::Engine::exists())
        return nullptr;
    return platform::Engine::instance().render().sprites().get(name);
}

const platform::Sprite* SpriteAtlasComponent::GetBallBoard(std::string_view name) const
{
    return sprite(name);
}

const platform::Sprite* SpriteAtlasComponent::GetItemSprite(const std::string& name) const
{
    return sprite(name);
}

const platform::Sprite* SpriteAtlasComponent::GetItemSprite(int itemId) const
{
    return sprite(ItemTypeName(itemId));
}

const platform::Sprite* SpriteAtlasComponent::GetBallMaterial(int typeId) const
{
    // Types 1 to 7 map to entries 0 to 6; the last is the one GetLavaBallMaterial() uses.
    if (typeId < 1 || typeId > 7)
        return nullptr;
    return sprite(BallMaterialNames[typeId - 1]);
}

const platform::Sprite* SpriteAtlasComponent::GetLavaBallMaterial() const
{
    return sprite(BallMaterialNames[6]);
}

const platform::Sprite* SpriteAtlasComponent::GetRailMaterial(int areaId) const
{
    // An area outside 1 to 6 falls back to the first rail, so area 9 gives "rail_1". Seats and
    // crosses give null instead.
    return sprite("rail_" + std::to_string(areaId < 1 || areaId > 6 ? 1 : areaId));
}

const platform::Sprite* SpriteAtlasComponent::GetSeatSprite(int areaId) const
{
    if (areaId < 1 || areaId > 6)
        return nullptr;
    return sprite("seat_" + std::to_string(areaId));
}

const platform::Sprite* SpriteAtlasComponent::GetCrossSprite(int areaId) const
{
    if (areaId < 1 || areaId > 6)
        return nullptr;
    return sprite("cross_" + std::to_string(areaId));
}

std::string SpriteAtlasComponent::ItemTypeName(int itemId)
{
    if (itemId < 0 || itemId >= static_cast<int>(ItemType::Count))
        return {};
    return kItemNames[itemId];
}

std::string SpriteAtlasComponent::BulletTailSpriteName(int ballTypeId)
{
    // Type 4, for example, reads entry 3 and gives "trail_orange". Lava is type 9 here, and the
    // types between give an empty name.
    if (ballTypeId >= 1 && ballTypeId <= 6)
        return std::string("trail_") + kColourNames[ballTypeId - 1];
    if (ballTypeId == 9)
        return "trail_lava";
    return {};
}

std::string SpriteAtlasComponent::LightBugTemplate()
{
    return "Assets/GameMain/Entities/Marker/lightbug_ball.json";
}

std::string SpriteAtlasComponent::BulletTailTemplate(int ballTypeId)
{
    if (ballTypeId >= 1 && ballTypeId <= 6)
        return std::string("Assets/GameMain/Entities/Marker/BulletTail/") + kColourNames[ballTypeId - 1] +
               ".json";
    if (ballTypeId == 9)
        return "Assets/GameMain/Entities/Marker/BulletTail/lava.json";
    return {};
}

std::string SpriteAtlasComponent::RuleEffectTemplate(EffectRuleType ruleType)
{
    switch (ruleType) {
    case EffectRuleType::Slow:
        return "Assets/GameMain/Entities/Marker/Rule/Slow.json";
    case EffectRuleType::Pause:
        return "Assets/GameMain/Entities/Marker/Rule/Pause.json";
    case EffectRuleType::Back:
        return "Assets/GameMain/Entities/Marker/Rule/Back.json";
    default:
        return {};
    }
}

platform::GameObject* SpriteAtlasComponent::GetLightBug() const
{
    // Built once, so that taking a marker during play does not build the path again.
    static const std::string asset = LightBugTemplate();
    return takeMarker(kLightBugMarker, asset);
}

platform::GameObject* SpriteAtlasComponent::GetBulletTail(int ballTypeId) const
{
    // Seven tails in slot order: the six colours, then lava. Type 3 takes slot 2, the red tail,
    // and type 9 takes slot 6. The marker kinds from kFirstTailMarker on must leave room for all
    // seven.
    static const std::string assets[7] = {BulletTailTemplate(1), BulletTailTemplate(2), BulletTailTemplate(3),
                                          BulletTailTemplate(4), BulletTailTemplate(5), BulletTailTemplate(6),
                                          BulletTailTemplate(9)};
    const int slot = ballTypeId >= 1 && ballTypeId <= 6 ? ballTypeId - 1 : ballTypeId == 9 ? 6 : -1;
    return slot < 0 ? nullptr : takeMarker(kFirstTailMarker + slot, assets[slot]);
}

platform::GameObject* SpriteAtlasComponent::GetRuleEffect(EffectRuleType ruleType) const
{
    static const std::string assets[3] = {RuleEffectTemplate(EffectRuleType::Slow),
                                          RuleEffectTemplate(EffectRuleType::Pause),
                                          RuleEffectTemplate(EffectRuleType::Back)};
    // The slots follow the order of the assets array above; a new rule type needs an entry in
    // both, and in RuleEffectTemplate().
    const int slot = ruleType == EffectRuleType::Slow    ? 0
                     : ruleType == EffectRuleType::Pause ? 1
                     : ruleType == EffectRuleType::Back  ? 2
                                                         : -1;
    // An unknown rule is an error for the caller, whereas an unknown ball type in GetBulletTail()
    // just gives null.
    if (slot < 0)
        throw platform::GameFrameworkException("GetRuleEffect with invalid rule type '" +
                                               std::to_string(static_cast<int>(ruleType)) + "'.");
    return takeMarker(kFirstRuleMarker + slot, assets[slot]);
}

// The result is active, has no parent and stands at a fixed far position, so the caller must place
// it. It is null when the template cannot be made.
platform::GameObject* SpriteAtlasComponent::takeMarker(int kind, const std::string& asset) const
{
    MarkerPool& pool = _markers[kind];
    platform::Scene& scene = gameObject().scene();
    while (!pool.parked.empty()) {
        // A parked marker may have been destroyed since, in which case the reference gives null.
        // The entry is popped first, so the loop moves on to the next one either way.
        platform::GameObject* go = pool.parked.back().get(scene);
        pool.parked.pop_back();
        if (go == nullptr)
            continue;
        // As a new instance would be: in place, and its particles from their first frame.
        platform::Transform& t = go->transform();
        t.setPosition(platform::Vec3(-100, -100, -100));
        t.setLocalRotation(platform::Quat::identity());
        t.setLocalScale(platform::Vec3(1, 1, 1));
        // A shared scratch list, cleared and refilled to avoid a new vector for each marker taken.
        _emitters.clear();
        go->getComponentsInChildren<platform::ParticleEmitter>(_emitters, true);
        for (platform::ParticleEmitter* e : _emitters)
            e->restart();
        // Activated last, once the pose and the particles have been reset, so nothing of its
        // previous use shows.
        go->setActive(true);
        return go;
    }
    platform::GameObject* made = instantiate(asset);
    if (made != nullptr) {
        // Instances destroyed with their ball are forgotten here.
        std::erase_if(pool.made, [&scene](const platform::ObjectRef& r) { return r.get(scene) == nullptr; });
        // ReleaseMarker() recognises a marker by this list. The entry stays while the marker is
        // parked or in use, so a reused one need not be added again.
        pool.made.push_back(platform::ObjectRef::of(made));
    }
    return made;
}

void SpriteAtlasComponent::ReleaseMarker(platform::GameObject& marker) const
{
    // Searches every pool by object id, so the caller need not know the marker's kind. Release a
    // marker once per take, as each call parks another reference to it.
    for (MarkerPool& pool : _markers)
        for (const platform::ObjectRef& r : pool.made)
            if (r.id == marker.id()) {
                // Detached before parking, so that it is not destroyed or moved along with the
                // object it was attached to.
                marker.setParent(nullptr);
                marker.setActive(false);
                pool.parked.push_back(r);
                return;
            }
    // Reached for an object that no pool made: it is destroyed instead of kept.
    marker.setParent(nullptr);
    marker.scene().destroy(marker);
}

// Makes a new instance from the cached template, reading and parsing the file on first use. Any
// failure is logged with its reason and gives null.
platform::GameObject* SpriteAtlasComponent::instantiate(const std::string& asset) const
{
    // The markers are small and made during play, so their templates are read once and kept.
    std::shared_ptr<const platform::Template> tpl = platform::TemplateCache::Get(asset);
    std::string error;
    if (!tpl) {
        std::string text;
        bool read = false;
        if (platform::ResourceComponent* resources = GameEntry::Resource())
            read = resources->ReadText(asset, text, &error);
        else {
            // Without a resource component the file is read straight from the assets root. The
            // leading "Assets/" is cut off, as the root takes its place, so every asset path must
            // start with it.
            platform::LoadResourceStatus status{};
            const std::string path = platform::ResourceComponent::DefaultAssetsRoot() + "/" +
                                     asset.substr(std::string("Assets/").size());
            read = platform::ResourceComponent::ReadFile(path, text, status, error);
        }
        if (read)
            tpl = platform::TemplateCache::GetOrParse(asset, text, error);
        if (!tpl) {
            platform::logf("sprite atlas: cannot make '%s': %s", asset.c_str(), error.c_str());
            return nullptr;
        }
    }
    platform::GameObject* made = tpl->Instantiate(gameObject().scene(), nullptr, error);
    if (made == nullptr) {
        platform::logf("sprite atlas: cannot make '%s': %s", asset.c_str(), error.c_str());
        return nullptr;
    }
    // The same pose that takeMarker() gives a reused marker; keep the two in step, so that callers
    // see no difference between new and reused ones.
    platform::Transform& t = made->transform();
    t.setPosition(platform::Vec3(-100, -100, -100));
    t.setLocalRotation(platform::Quat::identity());
    t.setLocalScale(platform::Vec3(1, 1, 1));
    return made;
}
