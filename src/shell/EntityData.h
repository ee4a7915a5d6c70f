#pragma once
// The records entities are shown with. Every show record derives from EntityData: the entity id the
// show gave it and the entity type id that picks the logic, template and group (EntityExtension).
// BallData (play/BallData.h) is the record of the balls.
#include "platform/engine/Math.h"
#include "shell/SharedTypes.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class BallController;
class SurvivalGame;

class EntityData
{
public:
    EntityData() = default;
    EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}
    EntityData(const EntityData&) = default;
    EntityData& operator=(const EntityData&) = default;
    // Abstract: only the records below are shown.
    virtual ~EntityData() = 0;

    // The entity id, given when the entity is shown.
    int Id() const { return m_Id; }
    void SetId(int id) { m_Id = id; }
    int TypeId() const { return m_TypeId; }
    void SetTypeId(int typeId) { m_TypeId = typeId; }

protected:
    int m_Id = 0;
    int m_TypeId = 0;
};

inline EntityData::~EntityData() = default;

// The shooter (type id 0).
class ShooterData : public EntityData
{
public:
    ShooterData(int entityId, int typeId, platform::Vec3 initPos)
        : EntityData(entityId, typeId), InitPos(initPos)
    {
    }
    platform::Vec3 InitPos;
};

// A seat the shooter can jump to (type id -2).
class ShooterSeatData : public EntityData
{
public:
    ShooterSeatData(int entityId, int typeId, platform::Vec3 seatPos)
        : EntityData(entityId, typeId), SeatPos(seatPos)
    {
    }
    platform::Vec3 SeatPos;
};

// A grass decoration beside the rail (type id -3): scale, position and Euler angles.
class ClearBoomEffectData : public EntityData
{
public:
    ClearBoomEffectData(int entityId, int typeId) : EntityData(entityId, typeId) {}
    platform::Vec3 InitPosition;
    float ReleaseTime = 1.0f;
};

// A floating score text.
class VictoryFloatCharData : public EntityData
{
public:
    VictoryFloatCharData(int entityId, int typeId) : EntityData(entityId, typeId) {}
    std::string ScoreCount;
    platform::Vec3 InitPosition;
    std::string ScoreNum;
    std::string Multiply;
};

// A light bug released by a cleared ball; it flies to another ball of the chain and clears it.
class LightBugData : public EntityData
{
public:
    LightBugData(int entityId, int typeId) : EntityData(entityId, typeId) {}
    int BallTypeId = 0; // the colour of the ball that carried it
    platform::Vec3 InitPosition;
    ::BallController* BallController = nullptr; // the level's chain controller; lives for the level
};

// The land mine laid near the hole.
class EndBombData : public EntityData
{
public:
    EndBombData(int entityId, int typeId) : EntityData(entityId, typeId) {}
    ::SkillType SkillType = ::SkillType::None;
    platform::Vec3 InitPosition;
    int PosIndex = 0;
    ::SurvivalGame* SurvivalGame = nullptr;
};

// A missile flying to a target; FinishCall runs when it arrives.
class MissileData : public EntityData
{
public:
    MissileData(int entityId, int typeId) : EntityData(entityId, typeId) {}
    platform::Vec3 TargetPos;
    std::function<void()> FinishCall;
};

// An instance shown only to leave a pooled copy of a template ready.
class PreloadEntitysData : public EntityData
{
public:
    PreloadEntitysData(int entityId, int typeId, std::string assetName)
        : EntityData(entityId, typeId), AssetName(std::move(assetName))
    {
    }
    std::string AssetName;
};
