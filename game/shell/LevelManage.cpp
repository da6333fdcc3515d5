/*
 * Reads the level table once, in the constructor, into a list of records that no method changes
 * afterwards. fromRow turns a row into a record through small helpers that read a column as text,
 * as a number or as a list of numbers. getDangQianGuanData looks up by position in the list, while
 * getGuanKaID and getGuanData go by guanka_id, so the two kinds of number must not be mixed.
 */
#include "game/shell/LevelManage.h"

#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/Log.h"
#include "game/shell/GameTools.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"

namespace {

std::string text(const SXml::Row& row, std::string_view column) {
    return std::string(row.find(column).value_or(""));
}

int number(const SXml::Row& row, std::string_view column) { return SXml::toInt(row.find(column).value_or("")); }

// The pieces of a list text between ';', empty pieces skipped, each read as a number.
template <class T>
std::vector<T> numbers(std::string_view list) {
    std::vector<T> out;
    for (const std::string& piece : GameTools::splitString(std::string(list), ';')) {
        if constexpr (std::is_floating_point_v<T>) out.push_back(SXml::toFloat(piece));
        else out.push_back(SXml::toInt(piece));
    }
    return out;
}

}  // namespace

LevelManage::LevelManage() {
    const SXml& table = Singleton<SXmlManage>::getInstance()->createXml("xml/guanka.xml");
    m_levels.reserve(table.getDict().size());
    for (const SXml::Row& row : table.getDict()) m_levels.push_back(fromRow(row));
}

LevelData LevelManage::fromRow(const SXml::Row& row) {
    LevelData l;
    l.guanka_id = number(row, "guanka_id");
    l.shijian = number(row, "shijian");
    l.tiaojian_jinbi = number(row, "tiaojian_jinbi");
    l.tiaojianhaoping = number(row, "tiaojianhaoping");
    l.tiaojian_chaping = number(row, "tiaojian_chaping");
    // Of the three targets, the last one above 0 is the level's win condition.
    bool hasTarget = false;
    // With 500 in tiaojian_jinbi and 20 in tiaojianhaoping, the coin target is taken first and
    // then overwritten, leaving type 2 and value 20. With no target above 0 the defaults, type 1
    // and value 0, stay.
    for (const auto& [type, value] : {std::pair{1, l.tiaojian_jinbi}, std::pair{2, l.tiaojianhaoping},
                                     std::pair{3, l.tiaojian_chaping}}) {
        if (value <= 0) continue;
        l.tiaojianType = type;
        l.tiaojianValue = value;
        hasTarget = true;
    }
    if (!hasTarget) engine::Log::warn("level ", l.guanka_id, " has no target above 0");
    l.huoguoleixing = text(row, "huoguoleixing");
    l.huoguoList = numbers<int>(l.huoguoleixing);
    l.gukesudu = text(row, "gukesudu");
    l.gukesuduList = numbers<float>(l.gukesudu);
    l.NPCleixing = text(row, "NPCleixing");
    l.npcList = numbers<int>(l.NPCleixing);
    l.pingjia1 = number(row, "pingjia1");
    l.pingjia2 = number(row, "pingjia2");
    l.pingjia3 = number(row, "pingjia3");
    l.fuhuojinbi = number(row, "fuhuojinbi");
    l.kaiqileixing = number(row, "kaiqileixing");
    const std::string wave = text(row, "yiboguai");
    l.hasYiboguai = !wave.empty();
    // The text "2;10" gives a divisor of 2 and a length of 10 arrivals; a lone "2" leaves the
    // length at 0.
    if (l.hasYiboguai) {
        const std::vector<int> pieces = numbers<int>(wave);
        l.yiboguai1 = pieces.size() > 0 ? pieces[0] : 0;
        l.yiboguai2 = pieces.size() > 1 ? pieces[1] : 0;
    }
    l.daweiwang = number(row, "daweiwang");
    l.guankaleixing = number(row, "guankaleixing");
    return l;
}

const LevelData* LevelManage::getDangQianGuanData(int n) const {
    if (n < 1 || static_cast<std::size_t>(n) > m_levels.size()) {
        engine::Log::warn("no level record ", n, " (", m_levels.size(), " levels)");
        return nullptr;
    }
    // Level 1 is element 0. The pointer reaches into m_levels, which is filled just in the
    // constructor, so it stays good as long as this object.
    return &m_levels[static_cast<std::size_t>(n) - 1];
}

int LevelManage::getGuanKaID(int id) const {
    // Answered before the search, so 59 gives 60 even if neither id is in the table.
    if (id == 59) return 60;
    for (std::size_t i = 0; i < m_levels.size(); ++i)
        if (m_levels[i].guanka_id == id) return i + 1 < m_levels.size() ? m_levels[i + 1].guanka_id : 0;
    return 0;
}

void LevelManage::getGuanData(int chapter, std::vector<LevelData>& out) const {
    out.clear();
    // Integer division puts ids 10 to 19 in chapter 1 and ids 1 to 9 in chapter 0.
    for (const LevelData& l : m_levels)
        if (l.guanka_id / 10 == chapter) out.push_back(l);
}
