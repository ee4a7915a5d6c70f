#pragma once
// A sound of the catalogue (row ids are SoundType values) and how it plays.
#include "levels/DataRow.h"

#include <string>

class DRSound final : public DataRow
{
public:
    const std::string& AssetName() const { return m_AssetName; }
    int Priority() const { return m_Priority; }
    bool Loop() const { return m_Loop; }
    float Volume() const { return m_Volume; }
    float SpatialBlend() const { return m_SpatialBlend; }
    float MaxDistance() const { return m_MaxDistance; }

private:
    void readColumns(DataRowReader& r) override;

    std::string m_AssetName;
    int m_Priority = 0;
    bool m_Loop = false;
    float m_Volume = 0;
    float m_SpatialBlend = 0;
    float m_MaxDistance = 0;
};
