/*
 * Skips the remark cell, then reads the scene's columns in file order.
 */
#include "levels/DRScene.h"

void DRScene::readColumns(DataRowReader& r)
{
    r.SkipRemark();
    m_AssetName = r.ReadString();
    m_BackgroundMusicId = r.ReadInt();
}
