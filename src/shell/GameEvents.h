/*
 * Declares the messages that game systems and screens exchange without calling each other. Each
 * class gets its id from its own name at compile time through one macro, which also overrides Id,
 * so a handler can subscribe by EventId and a raised record reports the same number. Records are
 * reused, so a class with payload must reset every field in Clear, to the same values as its
 * initialisers. Handlers should copy what they need, because the record goes back to the pool
 * after delivery.
 */
#pragma once
// Every game event: a pooled record with a per-class id, raised deferred on the event bus.
// Create takes a record from the reference pool; the bus returns it after delivery, and Clear
// resets the payload.
#include "platform/engine/Math.h"
#include "platform/framework/EventBus.h"
#include "shell/SharedTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

// A forward declaration is enough, as the event below only holds a pointer.
class SurvivalGame;

// The id of an event class: the 32-bit FNV-1a hash of its name.
constexpr int GameEventIdOf(std::string_view name)
{
    // Unsigned 32-bit arithmetic makes the multiplication wrap, which the hash relies on; a signed
    // type would overflow, and that is not allowed in a constant expression.
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast keeps a negative char from being sign-extended over the upper bits. The XOR
        // comes before the multiplication, which is what sets FNV-1a apart from FNV-1.
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    // Hashes from 2^31 upwards turn into negative ids: the name "a" hashes to 0xE40C292C, which
    // becomes -468965076. Code must not treat a negative id as invalid.
    return static_cast<int>(h);
}

// The argument is turned into the hashed text, so it must be the exact class name; a copied class
// that keeps the old argument would share the other's id. Renaming a class changes its id. The
// macro leaves the access at public, which the members after it depend on.
#define MARBLE_GAME_EVENT(Name)                                                                              \
public:                                                                                                      \
    static constexpr int EventId = GameEventIdOf(#Name);                                                     \
    int Id() const override                                                                                  \
    {                                                                                                        \
        return EventId;                                                                                      \
    }

// Every requested level and rail configuration has arrived.
class LoadLevelCompleteArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(LoadLevelCompleteArgs)
    static LoadLevelCompleteArgs* Create();
    void Clear() override {}
};

// Has no payload, so its arrival is the whole message.
class LoadLevelManifestCompleteArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(LoadLevelManifestCompleteArgs)
    static LoadLevelManifestCompleteArgs* Create();
    void Clear() override {}
};

// A named local data entry has been loaded.
class LoadLocalDataSuccessEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(LoadLocalDataSuccessEventArgs)
    static LoadLocalDataSuccessEventArgs* Create(std::string localDataName);
    void Clear() override { LocalDataName.clear(); }
    std::string LocalDataName;
};

class LoadLocalDataFailedEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(LoadLocalDataFailedEventArgs)
    static LoadLocalDataFailedEventArgs* Create(std::string localDataName);
    // Empties the text so that a reused record does not carry the previous entry's name.
    void Clear() override { LocalDataName.clear(); }
    std::string LocalDataName;
};

// The player record is in memory.
class LoadUserDataSuccessEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(LoadUserDataSuccessEventArgs)
    static LoadUserDataSuccessEventArgs* Create();
    void Clear() override {}
};

// The rail entity of a level has been shown.
class LoadGameDataCompleteEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(LoadGameDataCompleteEventArgs)
    static LoadGameDataCompleteEventArgs* Create(::SurvivalGame* game, float progress);
    void Clear() override
    {
        // Drops the pointer without deleting the game, which the event does not own. Inside this
        // class the plain name means the member, so the type needs the leading ::.
        SurvivalGame = nullptr;
        Progress = 0;
    }
    ::SurvivalGame* SurvivalGame = nullptr;
    float Progress = 0;
};

class BallCountRefreshEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(BallCountRefreshEventArgs)
    static BallCountRefreshEventArgs* Create(int maxValue, int curValue);
    void Clear() override
    {
        MaxValue = 0;
        CurValue = 0;
    }
    // Zero in both fields is the cleared state.
    int MaxValue = 0;
    int CurValue = 0;
};

// A bird or fairy ball was cleared at a screen point.
class BeCollectedEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(BeCollectedEventArgs)
    static BeCollectedEventArgs* Create(::CollectionType collectionType, platform::Vec2 screenPos);
    void Clear() override
    {
        // Fairy is only the resting value here, not a sign that something was collected; Create
        // overwrites it.
        CollectionType = ::CollectionType::Fairy;
        ScreenPos = {};
    }
    ::CollectionType CollectionType = ::CollectionType::Fairy;
    platform::Vec2 ScreenPos;
};

// Carries no score, so a handler has to read the current value elsewhere.
class ScoreUpdateEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(ScoreUpdateEventArgs)
    static ScoreUpdateEventArgs* Create();
    void Clear() override {}
};

class StartDoSkillEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(StartDoSkillEventArgs)
    static StartDoSkillEventArgs* Create();
    void Clear() override {}
};

class GeneralEnergyEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(GeneralEnergyEventArgs)
    static GeneralEnergyEventArgs* Create(platform::Vec2 ballPos);
    // Back to the default position; Create sets the real one for each use.
    void Clear() override { BallPos = {}; }
    platform::Vec2 BallPos;
};

class RefreshEnergyEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(RefreshEnergyEventArgs)
    static RefreshEnergyEventArgs* Create();
    void Clear() override {}
};

class TargetUpdateEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(TargetUpdateEventArgs)
    static TargetUpdateEventArgs* Create();
    void Clear() override {}
};

class SkillNumUpdateEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(SkillNumUpdateEventArgs)
    static SkillNumUpdateEventArgs* Create();
    void Clear() override {}
};

// Tells that something changed but not by how much, as the record holds no amount.
class CoinsUpdateEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(CoinsUpdateEventArgs)
    static CoinsUpdateEventArgs* Create();
    void Clear() override {}
};

class TaskActiceUpdateEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(TaskActiceUpdateEventArgs)
    static TaskActiceUpdateEventArgs* Create();
    void Clear() override {}
};

class LifeUpdateEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(LifeUpdateEventArgs)
    static LifeUpdateEventArgs* Create();
    void Clear() override {}
};

// A rewarded advert watched to the end; each screen acts only on its own kind.
class ReviveRewardAdsCompleteEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(ReviveRewardAdsCompleteEventArgs)
    static ReviveRewardAdsCompleteEventArgs* Create(::RewardAdsType rewardAdsType);
    // Revive is a real kind as well as the resting value, so the field means something only
    // between Create and Clear.
    void Clear() override { RewardAdsType = ::RewardAdsType::Revive; }
    ::RewardAdsType RewardAdsType = ::RewardAdsType::Revive;
};

class StoreUpdateEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(StoreUpdateEventArgs)
    static StoreUpdateEventArgs* Create();
    void Clear() override {}
};

// ClaimTaskId is the claimed task, or -1 for a general change.
class TaskItemsUpdateEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(TaskItemsUpdateEventArgs)
    static TaskItemsUpdateEventArgs* Create(int claimTaskId);
    // Resets to -1 rather than 0, so that a cleared record reads as a general change and not as
    // task 0.
    void Clear() override { ClaimTaskId = -1; }
    int ClaimTaskId = -1;
};

class TaskLastTimeUpdateEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(TaskLastTimeUpdateEventArgs)
    static TaskLastTimeUpdateEventArgs* Create(std::string showTime);
    void Clear() override { ShowTime.clear(); }
    // The record owns this text and empties it on Clear, so a handler that keeps it longer needs
    // its own copy.
    std::string ShowTime;
};

class ActivityDailyRewardRefreshEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(ActivityDailyRewardRefreshEventArgs)
    static ActivityDailyRewardRefreshEventArgs* Create();
    void Clear() override {}
};

class MenuAreaChangeEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(MenuAreaChangeEventArgs)
    static MenuAreaChangeEventArgs* Create();
    void Clear() override {}
};

// Raised once a second by the timer component.
class UpdatePerSecondEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(UpdatePerSecondEventArgs)
    static UpdatePerSecondEventArgs* Create();
    void Clear() override {}
};

// Raised when local midnight has passed.
class CrossDayEventArgs final : public platform::GameEventArgs
{
    MARBLE_GAME_EVENT(CrossDayEventArgs)
    static CrossDayEventArgs* Create();
    void Clear() override {}
};

#undef MARBLE_GAME_EVENT
