/*
 * Skips the remark cell, then reads the playback columns in file order.
 */
#include "levels/DRSound.h"

void DRSound::readColumns(DataRowReader& r)
{
    r.SkipRemark();
    m_AssetName = r.ReadString();
    m_Priority = r.ReadInt();
    m_Loop = r.ReadBool();
    m_Volume = r.ReadFloat();
    m_SpatialBlend = r.ReadFloat();
    m_MaxDistance = r.ReadFloat();
}
