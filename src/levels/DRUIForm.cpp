/*
 * Skips the remark cell, then reads the form's columns in file order.
 */
#include "levels/DRUIForm.h"

void DRUIForm::readColumns(DataRowReader& r)
{
    r.SkipRemark();
    m_AssetName = r.ReadString();
    m_UIGroupName = r.ReadString();
    m_AllowMultiInstance = r.ReadBool();
    m_PauseCoveredUIForm = r.ReadBool();
}
