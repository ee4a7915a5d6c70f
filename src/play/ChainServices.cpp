/*
 * Gives the marble play one place to ask for scores, sounds, effects, energy, timers and entity
 * hiding. Components are looked up when a call is made and no pointer to them is kept, so a
 * missing one turns the call into a no-op or a plain fallback. Callbacks still run in that case:
 * ShowMissile falls back to AddTimer, and AddTimer without timers runs the callback at once.
 * Callers go through Get, so an instance installed with Set is used from the next Get on.
 */
#include "play/ChainServices.h"

#include "levels/SoundExtension.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/EventComponent.h"
#include "play/Ball.h"
#include "play/EnergyComponent.h"
#include "play/RuleComponent.h"
#include "play/ScoreComponent.h"
#include "play/TargetComponent.h"
#include "shell/EntityExtension.h"
#include "shell/GameCameraComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/TimerComponent.h"

namespace {

ChainServices s_default;
ChainServices* s_installed = nullptr;

} // namespace

ChainServices& ChainServices::Get()
{
    return s_installed != nullptr ? *s_installed : s_default;
}

// The pointer is kept as it is, so the instance must stay alive until Set is called with nullptr
// or another one.
void ChainServices::Set(ChainServices* services)
{
    s_installed = services;
}

void ChainServices::AddScore(ScoreType scoreType, platform::Vec3 pos, int scoreNum)
{
    if (ScoreComponent* score = GameEntry::Score())
        score->AddScore(scoreType, pos, scoreNum);
}

void ChainServices::CheckShowGradeScore(platform::Vec3 pos)
{
    if (ScoreComponent* score = GameEntry::Score())
        score->CheckShowGradeScore(pos);
}

void ChainServices::PlaySound(SoundType sound)
{
    if (platform::SoundComponent* s = GameEntry::Sound())
        SoundExtension::PlaySound(*s, static_cast<int>(sound));
}

void ChainServices::ShowEffect(EffectType effectType, platform::Vec3 pos, float releaseTime)
{
    if (platform::EntityComponent* entities = GameEntry::Entity())
        EntityExtension::ShowEffect(*entities, effectType, pos, releaseTime);
}

void ChainServices::ShowRuleEffect(EffectRuleType ruleType, float releaseTime)
{
    if (platform::EntityComponent* entities = GameEntry::Entity())
        EntityExtension::ShowRuleEffect(*entities, ruleType, releaseTime);
}

void ChainServices::CameraShake(float duration, float strength)
{
    if (GameCameraComponent* camera = GameEntry::GameCamera())
        camera->Shake(duration, strength);
}

// Energy is handed over in screen coordinates. Without a game camera the world x and y go through
// unconverted.
void ChainServices::AddEnergy(platform::Vec3 worldPos)
{
    EnergyComponent* energy = GameEntry::Energy();
    if (energy == nullptr)
        return;
    platform::Vec3 screen = worldPos;
    if (GameCameraComponent* camera = GameEntry::GameCamera())
        screen = camera->GetScreePos(worldPos);
    energy->AddEnergy(screen.xy());
}

// The event carries a screen position, with the same camera fallback as AddEnergy, and this object
// as its sender.
void ChainServices::FireCollected(CollectionType collectionType, platform::Vec3 worldPos)
{
    platform::EventComponent* events = GameEntry::Event();
    if (events == nullptr)
        return;
    platform::Vec3 screen = worldPos;
    if (GameCameraComponent* camera = GameEntry::GameCamera())
        screen = camera->GetScreePos(worldPos);
    events->Fire(this, BeCollectedEventArgs::Create(collectionType, screen.xy()));
}

void ChainServices::CollectBird()
{
    if (TargetComponent* target = GameEntry::Target())
        target->CollectBird();
}

void ChainServices::CollectFairy()
{
    if (TargetComponent* target = GameEntry::Target())
        target->CollectFairy();
}

// Without a target component the goal counts as not reached, so a missing one cannot win a level.
bool ChainServices::CheckTargetVictory()
{
    TargetComponent* target = GameEntry::Target();
    return target != nullptr && target->CheckTargetVictory();
}

// Hides through the entity component when it knows the ball's id. Otherwise the steps are done
// here: move the ball far off, run OnHide, then deactivate its object.
void ChainServices::HideBall(Ball& ball)
{
    platform::EntityComponent* entities = GameEntry::Entity();
    if (entities != nullptr && ball.Id() != 0 && entities->HasEntity(ball.Id())) {
        EntityExtension::HideBall(*entities, &ball);
        return;
    }
    ball.CachedTransform().setPosition({-100, -100, -100});
    // A ball the entity manager does not know (made directly): hide it in place.
    ball.OnHide(false, nullptr);
    ball.gameObject().setActive(false);
}

void ChainServices::ShowLightBug(int ballTypeId, platform::Vec3 pos, BallController* controller)
{
    if (platform::EntityComponent* entities = GameEntry::Entity())
        EntityExtension::ShowLightBug(*entities, ballTypeId, pos, controller);
}

void ChainServices::ShowMissile(platform::Vec3 target, std::function<void()> onLand)
{
    platform::EntityComponent* entities = GameEntry::Entity();
    // onLand is passed on without a move, because the fallback below still needs it when
    // ShowMissile returns 0.
    if (entities != nullptr && EntityExtension::ShowMissile(*entities, target, onLand) != 0)
        return;
    // No missile could be shown: the strike still lands after the missile's flight time.
    AddTimer(2.0f, std::move(onLand));
}

// The callback must not be empty. With no timer component it runs before AddTimer returns, so a
// caller has to finish its own setup first.
void ChainServices::AddTimer(float delay, std::function<void()> call)
{
    TimerComponent* timers = GameEntry::Timer();
    if (timers == nullptr) {
        call();
        return;
    }
    // Shared by all instances and raised before use, so each timer gets a key of its own, starting
    // at 1.
    static std::size_t s_key = 0;
    // Every game timer reads the scaled clock (IgnoreScale set).
    timers->AddTimer(delay, TimerCallback::make(this, ++s_key, std::move(call)), true, true);
}

void ChainServices::FireStartDoSkill()
{
    if (platform::EventComponent* events = GameEntry::Event())
        events->Fire(this, StartDoSkillEventArgs::Create());
}

EffectRuleType ChainServices::GetCurRule()
{
    RuleComponent* rule = GameEntry::Rule();
    return rule != nullptr ? rule->GetCurRule() : EffectRuleType::None;
}

// Without an engine the result is min, which is the same on each run.
int ChainServices::RandomRange(int min, int maxExclusive)
{
    if (!platform::Engine::exists())
        return min;
    return platform::Engine::instance().random().Range(min, maxExclusive);
}

// Without a camera the screen point comes back unchanged, so the caller then holds screen units.
platform::Vec3 ChainServices::ScreenToWorld(platform::Vec3 screenPos)
{
    GameCameraComponent* camera = GameEntry::GameCamera();
    if (camera == nullptr || camera->GameCamera() == nullptr)
        return screenPos;
    return camera->GameCamera()->screenToWorldPoint({screenPos.x, screenPos.y, 0});
}
