/*
 * Skips the remark cell, then reads the sound's columns in file order.
 */
#include "levels/DRUISound.h"

void DRUISound::readColumns(DataRowReader& r)
{
    r.SkipRemark();
    m_AssetName = r.ReadString();
    m_Priority = r.ReadInt();
    m_Volume = r.ReadFloat();
}
