// The entity templates the game shows: every name the entity and effect tables use builds, and each
// carries the children and components its logic looks up.
#include "platform/engine/Animator.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextRenderer.h"
#include "platform/framework/Template.h"
#include "shell/AssetUtility.h"
#include "shell/EntityExtension.h"
#include "shell/SpriteAtlasComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Gives each test an empty scene and one way to fill it. The pointers that build returns are
// borrowed from the scene, so they must not be used once TearDown has cleared it.
class EntityTemplatesTest : public testing::Test
{
protected:
    void TearDown() override { scene.clear(); }
    // Builds an entity template by name (or asset path); fails the test when it does not build.
    GameObject* build(const std::string& name)
    {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. A full path such as "Assets/X" is used as it stands, while a short name
        // such as "Skill/EndBomb" is first turned into a path by GetEntityAsset.
        const std::string asset = name.rfind("Assets/", 0) == 0 ? name : AssetUtility::GetEntityAsset(name);
        std::string error;
        // The seven characters dropped are "Assets/", because MARBLE_SOURCE_ASSETS already stands
        // for that folder: "Assets/X/y" is read from the root plus "/X/y". The untrimmed path is
        // still passed as the asset's name. Whatever GetEntityAsset returns must therefore begin
        // with "Assets/" too.
        auto tpl =
            Template::LoadFile(std::string(MARBLE_SOURCE_ASSETS) + "/" + asset.substr(7), asset, error);
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a pointer. The failure is recorded here with the loader's message, and the null goes
        // back to the caller.
        EXPECT_TRUE(tpl) << error;
        if (!tpl)
            return nullptr;
        GameObject* go = tpl->Instantiate(scene, nullptr, error);
        // A null is reported but still returned, so a caller that goes on to use the object stops
        // on it first with ASSERT_NE.
        EXPECT_NE(go, nullptr) << error;
        return go;
    }
    Scene scene;
};

// Turns the collider's own radius into the size it has on the board. The scale is passed in
// because the template is built without the scale it is shown at.
float worldRadius(const CircleCollider2D& c, float shownScale)
{
    return c.radius() * shownScale;
}

} // namespace

// Gathers the names from the lookups first and builds them in one loop afterwards. A name that
// occurs twice is merely built twice, so the tables are free to share templates.
TEST_F(EntityTemplatesTest, EveryNameOfTheTablesBuilds)
{
    std::vector<std::string> names;
    // Both ends are included, which makes 17 types from -3 to 13. The bounds are written out here,
    // so a type added beyond them is not covered until they are moved.
    for (int type = -3; type <= 13; ++type)
        names.emplace_back(EntityExtension::GetEntityTypeInfo(type).TemplateName);
    for (int effect = 1; effect <= 21; ++effect)
        names.push_back(EntityExtension::GetEffectAssetName(effect));
    for (EffectRuleType rule : {EffectRuleType::Slow, EffectRuleType::Pause, EffectRuleType::Back})
        names.push_back(EntityExtension::GetRuleEffectAssetName(rule));
    names.push_back(EntityExtension::GetSkillAssetName(SkillType::LandMine));
    // These two are spelled out by hand instead of coming from one of the lookups above.
    for (const char* n : {"Effect/LightBug/lightbug", "Skill/Missile_Tail"})
        names.emplace_back(n);
    // EXPECT keeps the loop going, so one broken template does not hide the others. The name is
    // added to the message because the loader's error comes from inside build.
    for (const std::string& n : names)
        EXPECT_NE(build(n), nullptr) << n;
}

TEST_F(EntityTemplatesTest, BallsCarryTheChildrenTheBallLooksUp)
{
    // All seven kinds are held to the same set of children, whatever they look like, so code that
    // handles a ball need not ask which kind it has before looking one up.
    for (const char* name :
         {"Ball", "BirdBall", "FairyBall", "QuestionBall", "SharpBall", "TrailBombBall", "BubbleBall"}) {
        GameObject* ball = build(name);
        ASSERT_NE(ball, nullptr);
        for (const char* child : {"Sphere", "Ice", "Tengman", "Mask", "LightBug", "BulletTailRoot", "Rule"})
            EXPECT_NE(ball->find(child), nullptr) << name << " " << child;
        for (const char* cover : {"Ice", "Tengman", "Mask"})
            EXPECT_NE(ball->find(cover)->getComponent<SpriteRenderer>(), nullptr) << name << " " << cover;
        // The collider is looked up on the ball's root and not on the Sphere child, so it does not
        // depend on the part that is animated.
        auto* collider = ball->getComponent<CircleCollider2D>();
        ASSERT_NE(collider, nullptr) << name;
        EXPECT_EQ(collider->tag(), "BallCollider");
        EXPECT_TRUE(collider->isTrigger());
        // Touching chain balls (0.96 apart at the shown scale 0.47) touch.
        EXPECT_NEAR(worldRadius(*collider, 0.47f), 0.48f, 1e-3f) << name;
        // The animator must sit on the Sphere child itself, and the state is matched by its exact
        // name.
        auto* animator = ball->find("Sphere")->getComponent<Animator>();
        ASSERT_NE(animator, nullptr) << name;
        EXPECT_TRUE(animator->hasState("ShowBulletAnimation"));
    }
    // Colour and question balls roll a textured sphere; the question sprite sits over it.
    for (const char* name : {"Ball", "QuestionBall"})
        EXPECT_NE(build(name)->find("Sphere")->getComponent<MeshRenderer>(), nullptr) << name;
    EXPECT_NE(build("QuestionBall")->find("Question"), nullptr);
    // The special balls draw their own picture: no surface for the ball to set.
    EXPECT_EQ(build("BirdBall")->find("Sphere")->getComponent<MeshRenderer>(), nullptr);
}

TEST_F(EntityTemplatesTest, ShooterAndSeatHaveTheirPointsAnimatorAndTaggedColliders)
{
    GameObject* shooter = build("Shooter");
    ASSERT_NE(shooter, nullptr);
    // Paths start below the built root, so "Shooter/ShooterPoint" goes through a child that is
    // itself called Shooter. The face further down lies under yet another object of that name.
    for (const char* path : {"Shooter/ShooterPoint", "Shooter/PreparePoint", "Shooter/EnergyRoot"})
        EXPECT_NE(shooter->find(path), nullptr) << path;
    GameObject* energy = shooter->find("Shooter/EnergyRoot/EnergyBullet");
    ASSERT_NE(energy, nullptr);
    // This one is an ASSERT because the next line dereferences the collider.
    ASSERT_NE(energy->getComponent<PolygonCollider2D>(), nullptr);
    EXPECT_TRUE(energy->getComponent<PolygonCollider2D>()->isTrigger());
    GameObject* face = shooter->find("Shooter/Shooter/FaceRoot/Face_Animation");
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->getComponent<Animator>(), nullptr);
    EXPECT_TRUE(face->getComponent<Animator>()->hasState("face"));
    std::vector<Collider2D*> colliders;
    shooter->getComponentsInChildren(colliders, true);
    // One collider with the tag anywhere in the shooter is enough. Others, such as the energy
    // bullet's polygon, may carry a different one.
    bool tagged = false;
    for (Collider2D* c : colliders)
        tagged = tagged || c->tag() == "ShooterCollider";
    EXPECT_TRUE(tagged);
    // The shooter faces +x: the shoot point lies ahead of the prepare point.
    EXPECT_GT(shooter->find("Shooter/ShooterPoint")->transform().localPosition().x,
              shooter->find("Shooter/PreparePoint")->transform().localPosition().x);

    GameObject* seat = build("ShooterSeat");
    ASSERT_NE(seat, nullptr);
    ASSERT_NE(seat->find("ShooterSeat/ShooterSeat"), nullptr);
    EXPECT_NE(seat->find("ShooterSeat/ShooterSeat")->getComponent<SpriteRenderer>(), nullptr);
    // The list still holds the shooter's colliders, and the count of one below has to speak for
    // the seat alone.
    colliders.clear();
    seat->getComponentsInChildren(colliders, true);
    // Exactly one collider is required, both to make index 0 valid and to leave no second one
    // whose grandparent could be something other than the seat.
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0]->tag(), "ShooterSeatCollider");
    // A tap on the seat moves the shooter to the collider's grandparent: the seat itself.
    EXPECT_EQ(colliders[0]->gameObject().parent()->parent(), seat);
}

TEST_F(EntityTemplatesTest, RailGrassAndMarkers)
{
    GameObject* rail = build("RenderLine");
    ASSERT_NE(rail, nullptr);
    EXPECT_NE(rail->find("Line")->getComponent<LineRenderer>(), nullptr);
    ASSERT_NE(rail->find("Start"), nullptr);
    EXPECT_EQ(rail->find("Start")->childCount(), 6); // one per area
    EXPECT_NE(rail->find("End"), nullptr);
    EXPECT_NE(rail->find("Bridge"), nullptr);

    GameObject* grass = build("Grass");
    ASSERT_NE(grass, nullptr);
    // Asking for the base type leaves the collider's shape open: a box, circle or polygon would
    // do.
    ASSERT_NE(grass->getComponent<Collider2D>(), nullptr);
    // The tag is compared as a whole string, so this spelling has to be kept in the template.
    EXPECT_EQ(grass->getComponent<Collider2D>()->tag(), "GrassCollier");

    EXPECT_NE(build("Effect/LightBug/lightbug")->find("Tail/Glow")->getComponent<ParticleEmitter>(), nullptr);
    EXPECT_NE(build("Skill/EndBomb")->find("Trigger")->getComponent<Collider2D>(), nullptr);
    EXPECT_NE(build("Skill/Missile_Tail")->find("Rocket"), nullptr);
    // The name is taken from the component itself, so the test follows it if it changes there.
    EXPECT_NE(build(SpriteAtlasComponent::LightBugTemplate())->find("lightbug_ball/Glow"), nullptr);
}

TEST_F(EntityTemplatesTest, FloatingScoreTextsHaveTheirLabels)
{
    for (const char* name :
         {"collectScore", "normalScore", "skillScore", "comboxScore2", "comboxScore3", "comboxScore4",
          "trailScore", "aceScore", "victoryscore0", "Good", "Great", "Perfect"}) {
        // Joins folder and name, for example "Effect/FloatChar/Good", which build then resolves
        // like any other short name.
        GameObject* text = build(std::string("Effect/FloatChar/") + name);
        ASSERT_NE(text, nullptr) << name;
        // The label lies two levels down, in a Score inside a Score, and must exist before its
        // TextRenderer can be asked for.
        ASSERT_NE(text->find("Score/Score"), nullptr) << name;
        EXPECT_NE(text->find("Score/Score")->getComponent<TextRenderer>(), nullptr) << name;
    }
    EXPECT_NE(build("Effect/FloatChar/comboxScore3")->find("Score/Multiply"), nullptr);
    EXPECT_NE(build("Effect/FloatChar/skillScore")->find("Score/Num"), nullptr);
}
