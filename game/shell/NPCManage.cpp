#include "game/shell/NPCManage.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/services/Random.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"

namespace {

constexpr const char* kTable = "xml/NPC.xml";
constexpr int kSpecialId = 11;
// The player model always reports level 1, which decides the unlocked types.
constexpr int kPlayerLevel = 1;

// A customer type read from its row (a missing row gives empty texts and 0 numbers).
NPCData fromRow(const SXml::Row* row, int id) {
    NPCData npc;
    npc.id = id;
    if (!row) return npc;
    const auto text = [row](const char* column) {
        const std::string* value = row->find(column);
        return value ? *value : std::string();
    };
    npc.name = text("name");
    npc.image = text("image");
    npc.kaiqidengji = SXml::toInt(text("kaiqidengji"));
    npc.details = text("details");
    npc.leixing = SXml::toInt(text("leixing"));
    return npc;
}

const SXml& table() { return Singleton<SXmlManage>::getInstance()->createXml(kTable); }

}  // namespace

NPCManage::NPCManage() { init(); }

void NPCManage::init() { m_special = fromRow(table().dictionaryForKey(kSpecialId), kSpecialId); }

void NPCManage::setNPCData(const std::vector<int>& ids) {
    const SXml& npcs = table();
    m_pool.clear();
    for (const int id : ids) {
        NPCData npc = fromRow(npcs.dictionaryForKey(id), id);
        npc.gailv = 100 / static_cast<int>(ids.size());
        m_pool.push_back(std::move(npc));
    }
}

const NPCData* NPCManage::getRandNPC(int excludedId, int forcedId) {
    if (forcedId != 0)
        for (const NPCData& npc : m_pool)
            if (npc.id == forcedId) return &npc;
    const int chance = m_chance ? m_chance() : 0;
    if (engine::Random::next() % 100 < chance) return &m_special;
    return pickByWeight(m_pool, excludedId);
}

const NPCData* NPCManage::getRandGuaJiNPC(int excludedId) { return pickByWeight(m_idlePool, excludedId); }

const NPCData* NPCManage::pickByWeight(const std::vector<NPCData>& pool, int excludedId) {
    if (pool.empty()) {
        engine::Log::warn("customers: no customer type to pick from");
        return nullptr;
    }
    long total = 0;
    for (const NPCData& npc : pool)
        if (npc.id != excludedId) total += npc.gailv;
    // Nothing left to weigh (only the excluded type, or weights of 0): the first record.
    if (total <= 0) return &pool.front();
    const long d = engine::Random::next() % total;
    long sum = 0;
    for (const NPCData& npc : pool) {
        if (npc.id == excludedId) continue;
        sum += npc.gailv;
        if (d < sum) return &npc;
    }
    return &pool.front();
}

void NPCManage::getNPCData(int, std::vector<NPCData>& out) {
    m_idlePool.clear();
    m_all.clear();
    out.clear();
    for (const SXml::Row& row : table().getDict()) {
        const std::string* id = row.find("id");
        const NPCData npc = fromRow(&row, id ? SXml::toInt(*id) : 0);
        m_all.push_back(npc);
        if (kPlayerLevel < npc.kaiqidengji) continue;
        out.push_back(npc);
        if (npc.id != 9 && npc.id != 10) m_idlePool.push_back(npc);
    }
}

void NPCManage::setDaWeiWangGaiLvSource(std::function<int()> source) { m_chance = std::move(source); }
