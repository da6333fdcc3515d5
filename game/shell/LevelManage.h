// The level table "xml/guanka.xml" as a list of level records in file order, with lookups by
// level number, by chapter and by successor (reached through Singleton<LevelManage>).
#pragma once

#include <vector>

#include "game/shell/LevelData.h"
#include "game/shell/SXml.h"

class LevelManage {
public:
    // Loads the level table; a missing table leaves the list empty.
    LevelManage();

    // The n-th record counting from 1 (level n is the n-th row), or null outside 1..rows.
    const LevelData* getDangQianGuanData(int n) const;
    // Every record, in file order.
    const std::vector<LevelData>& getLevelData() const { return m_levels; }
    // The id of the level after the level with that id (60 after 59), or 0 when no record has
    // that id or it is the last.
    int getGuanKaID(int id) const;
    // Replaces out with copies of the records of a chapter (id / 10), in file order.
    void getGuanData(int chapter, std::vector<LevelData>& out) const;

private:
    // One level record from its row of the level table.
    static LevelData fromRow(const SXml::Row& row);

    std::vector<LevelData> m_levels;
};
