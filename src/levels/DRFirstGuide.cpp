/*
 * Reads the guide's level number after skipping the remark column.
 */
#include "levels/DRFirstGuide.h"

void DRFirstGuide::readColumns(DataRowReader& r)
{
    r.SkipRemark();
    m_LevelId = r.ReadInt();
}
