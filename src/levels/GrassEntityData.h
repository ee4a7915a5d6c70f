#pragma once
// A grass decoration to show beside the rail: scale, position and Euler angles of one GrassData.
#include "levels/RailConfig.h"

class GrassEntityData
{
public:
    GrassEntityData(int id, int typeId, const GrassData& grass)
        : m_Id(id), m_TypeId(typeId), _grassData(grass)
    {
    }
    int Id() const { return m_Id; }
    int TypeId() const { return m_TypeId; }
    const GrassData& Data() const { return _grassData; }

private:
    int m_Id = 0;
    int m_TypeId = -3;
    GrassData _grassData;
};
