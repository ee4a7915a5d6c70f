/*
 * Builds the event records declared in the header. Each Create takes a record of its own class
 * from the reference pool and fills in the payload, if the class has one, before handing it back;
 * raising it on the bus is left to the caller. Classes without a payload return the record just as
 * the pool gives it.
 */
#include "shell/GameEvents.h"

#include "platform/framework/ReferencePool.h"

#include <utility>

using platform::ReferencePool;

namespace {
// Single point through which the factories below reach the pool, so a change in how records are
// obtained is made here.
template <class T> T* acquire()
{
    return ReferencePool::Acquire<T>();
}
} // namespace

LoadLevelCompleteArgs* LoadLevelCompleteArgs::Create()
{
    return acquire<LoadLevelCompleteArgs>();
}

LoadLevelManifestCompleteArgs* LoadLevelManifestCompleteArgs::Create()
{
    return acquire<LoadLevelManifestCompleteArgs>();
}

LoadLocalDataSuccessEventArgs* LoadLocalDataSuccessEventArgs::Create(std::string localDataName)
{
    auto* e = acquire<LoadLocalDataSuccessEventArgs>();
    // The name was taken by value, so it can be moved into the record without a second copy.
    e->LocalDataName = std::move(localDataName);
    return e;
}

// Same payload as the success event but a separate class with its own id, so a listener has to
// subscribe to both to learn either outcome.
LoadLocalDataFailedEventArgs* LoadLocalDataFailedEventArgs::Create(std::string localDataName)
{
    auto* e = acquire<LoadLocalDataFailedEventArgs>();
    e->LocalDataName = std::move(localDataName);
    return e;
}

LoadUserDataSuccessEventArgs* LoadUserDataSuccessEventArgs::Create()
{
    return acquire<LoadUserDataSuccessEventArgs>();
}

LoadGameDataCompleteEventArgs* LoadGameDataCompleteEventArgs::Create(::SurvivalGame* game, float progress)
{
    auto* e = acquire<LoadGameDataCompleteEventArgs>();
    // Stores the bare pointer without taking ownership. Delivery is deferred, so the game has to
    // outlive it if a handler is to use the pointer.
    e->SurvivalGame = game;
    e->Progress = progress;
    return e;
}

// Both arguments are plain ints, so swapping them compiles: the maximum comes first.
BallCountRefreshEventArgs* BallCountRefreshEventArgs::Create(int maxValue, int curValue)
{
    auto* e = acquire<BallCountRefreshEventArgs>();
    e->MaxValue = maxValue;
    e->CurValue = curValue;
    return e;
}

BeCollectedEventArgs* BeCollectedEventArgs::Create(::CollectionType collectionType, platform::Vec2 screenPos)
{
    auto* e = acquire<BeCollectedEventArgs>();
    // The member has the same name as its enum, which is why the parameter type is written with a
    // leading ::.
    e->CollectionType = collectionType;
    e->ScreenPos = screenPos;
    return e;
}

ScoreUpdateEventArgs* ScoreUpdateEventArgs::Create()
{
    return acquire<ScoreUpdateEventArgs>();
}

StartDoSkillEventArgs* StartDoSkillEventArgs::Create()
{
    return acquire<StartDoSkillEventArgs>();
}

GeneralEnergyEventArgs* GeneralEnergyEventArgs::Create(platform::Vec2 ballPos)
{
    auto* e = acquire<GeneralEnergyEventArgs>();
    e->BallPos = ballPos;
    return e;
}

RefreshEnergyEventArgs* RefreshEnergyEventArgs::Create()
{
    return acquire<RefreshEnergyEventArgs>();
}

TargetUpdateEventArgs* TargetUpdateEventArgs::Create()
{
    return acquire<TargetUpdateEventArgs>();
}

SkillNumUpdateEventArgs* SkillNumUpdateEventArgs::Create()
{
    return acquire<SkillNumUpdateEventArgs>();
}

CoinsUpdateEventArgs* CoinsUpdateEventArgs::Create()
{
    return acquire<CoinsUpdateEventArgs>();
}

TaskActiceUpdateEventArgs* TaskActiceUpdateEventArgs::Create()
{
    return acquire<TaskActiceUpdateEventArgs>();
}

LifeUpdateEventArgs* LifeUpdateEventArgs::Create()
{
    return acquire<LifeUpdateEventArgs>();
}

ReviveRewardAdsCompleteEventArgs* ReviveRewardAdsCompleteEventArgs::Create(::RewardAdsType rewardAdsType)
{
    auto* e = acquire<ReviveRewardAdsCompleteEventArgs>();
    e->RewardAdsType = rewardAdsType;
    return e;
}

StoreUpdateEventArgs* StoreUpdateEventArgs::Create()
{
    return acquire<StoreUpdateEventArgs>();
}

TaskItemsUpdateEventArgs* TaskItemsUpdateEventArgs::Create(int claimTaskId)
{
    auto* e = acquire<TaskItemsUpdateEventArgs>();
    // Stored as given; pass -1 when no single task was claimed.
    e->ClaimTaskId = claimTaskId;
    return e;
}

TaskLastTimeUpdateEventArgs* TaskLastTimeUpdateEventArgs::Create(std::string showTime)
{
    auto* e = acquire<TaskLastTimeUpdateEventArgs>();
    e->ShowTime = std::move(showTime);
    return e;
}

ActivityDailyRewardRefreshEventArgs* ActivityDailyRewardRefreshEventArgs::Create()
{
    return acquire<ActivityDailyRewardRefreshEventArgs>();
}

MenuAreaChangeEventArgs* MenuAreaChangeEventArgs::Create()
{
    return acquire<MenuAreaChangeEventArgs>();
}

UpdatePerSecondEventArgs* UpdatePerSecondEventArgs::Create()
{
    return acquire<UpdatePerSecondEventArgs>();
}

CrossDayEventArgs* CrossDayEventArgs::Create()
{
    return acquire<CrossDayEventArgs>();
}
