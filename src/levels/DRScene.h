#pragma once
// A scene of the catalogue and its background music.
#include "levels/DataRow.h"

#include <string>

class DRScene final : public DataRow
{
public:
    const std::string& AssetName() const { return m_AssetName; }
    int BackgroundMusicId() const { return m_BackgroundMusicId; }

private:
    void readColumns(DataRowReader& r) override;

    std::string m_AssetName;
    int m_BackgroundMusicId = 0;
};
