/*
 * Reads the asset name after skipping the remark column.
 */
#include "levels/DRMusic.h"

void DRMusic::readColumns(DataRowReader& r)
{
    r.SkipRemark();
    m_AssetName = r.ReadString();
}
