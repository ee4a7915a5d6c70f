/*
 * Holds the goal of the running level and the counters that measure it. StartGame or Retry picks
 * the goal and fills the counters that goal uses; later calls lower or raise them, and
 * CheckTargetVictory compares them with zero. ReduceSecond and AddSecond also raise an update
 * event, so a listener can read the new time from here.
 */
#include "play/TargetComponent.h"

#include "levels/LevelComponent.h"
#include "platform/framework/EventComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

CollectionConfigData TargetComponent::GetCollectionConfigData(const std::vector<int>& birdBallPos,
                                                              const std::vector<int>& fairyBallPos)
{
    CollectionConfigData data;
    data.BirdNum = static_cast<int>(birdBallPos.size());
    data.FairyNum = static_cast<int>(fairyBallPos.size());
    // Both lists are tested first because the later branches look at one list only: 2 birds and 3
    // fairies give type 3, while 2 birds alone give type 2.
    if (data.BirdNum > 0 && data.FairyNum > 0)
        data.CollectionType = 3;
    else if (data.BirdNum > 0)
        data.CollectionType = 2;
    else if (data.FairyNum > 0)
        data.CollectionType = 1;
    else
        data.CollectionType = 0;
    return data;
}

void TargetComponent::StartGame(TargetType targetType, int type, int fairyNum, int birdNum, int totalSeconds)
{
    _curTargetType = targetType;
    if (targetType == TargetType::TimeOut) {
        _lastTime = totalSeconds;
        _totalTime = totalSeconds;
    } else if (targetType == TargetType::Collections) {
        _curCollectionType = type;
        _curFairyNum = fairyNum;
        _curBirdNum = birdNum;
    }
}

void TargetComponent::Retry()
{
    const LevelComponent& level = *GameEntry::Level();
    std::vector<int> birds;
    std::vector<int> fairies;
    level.GetCollectData(birds, fairies);
    // The mode argument becomes the seconds of a TimeOut level. The position lists are only
    // counted.
    Retry(level.GetCurLvTarget(), level.GetLvModeArgs(), birds, fairies);
}

void TargetComponent::Retry(TargetType curLevelTarget, int modeArgs, const std::vector<int>& birdBallPos,
                            const std::vector<int>& fairyBallPos)
{
    _curTargetType = curLevelTarget;
    if (curLevelTarget == TargetType::TimeOut) {
        _lastTime = modeArgs;
    } else if (curLevelTarget == TargetType::Collections) {
        const CollectionConfigData data = GetCollectionConfigData(birdBallPos, fairyBallPos);
        _curCollectionType = data.CollectionType;
        _curFairyNum = data.FairyNum;
        _curBirdNum = data.BirdNum;
    }
}

void TargetComponent::ReduceSecond()
{
    // The counter changes before the event goes out, so a handler does not read the old time.
    --_lastTime;
    fireUpdate();
}

void TargetComponent::AddSecond(int seconds)
{
    _lastTime += seconds;
    fireUpdate();
}

bool TargetComponent::CheckTargetVictory() const
{
    switch (_curTargetType) {
    case TargetType::TimeOut:
        // The counters are lowered without a floor, so values below zero also count as met.
        return _lastTime <= 0;
    case TargetType::Collections:
        return _curFairyNum <= 0 && _curBirdNum <= 0;
    case TargetType::ClearAll:
        break;
    }
    return false;
}

void TargetComponent::fireUpdate()
{
    if (auto* events = GameEntry::Event())
        events->Fire(this, TargetUpdateEventArgs::Create());
}
