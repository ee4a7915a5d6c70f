#pragma once
// A first-time guide (the id is its FirstGuideType) and the level that shows it.
#include "levels/DataRow.h"

class DRFirstGuide final : public DataRow
{
public:
    int LevelId() const { return m_LevelId; }

private:
    void readColumns(DataRowReader& r) override;

    int m_LevelId = 0;
};
