#pragma once
// A grass decoration to show beside the rail (type id -3): its entity record.
#include "levels/RailConfig.h"
#include "shell/EntityData.h"

class GrassEntityData : public EntityData
{
public:
    GrassEntityData(int entityId, int typeId, const GrassData& grass)
        : EntityData(entityId, typeId), _grassData(grass)
    {
    }
    const GrassData& Data() const { return _grassData; }

private:
    GrassData _grassData;
};
