/*
 * Builds customer records from the rows of the customer table and keeps separate pools for the
 * running level and for idle picks. The special customer is loaded with the object and held apart
 * from both pools. setNPCData must fill the level pool before getRandNPC can pick from it, and
 * getNPCData does the same for getRandGuaJiNPC. The picks themselves are made by the customerdraw
 * functions.
 */
#include "game/shell/NPCManage.h"

#include <string>

#include "engine/services/Random.h"
#include "game/shell/CustomerDraw.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace {

constexpr const char* kTable = "xml/NPC.xml";
constexpr int kSpecialId = 11;
// The player model always reports level 1, which decides the unlocked types.
constexpr int kPlayerLevel = 1;

// A customer type read from its row (a missing row gives empty texts and 0 numbers).
NPCData fromRow(const SXml::Row* row, int id) {
    // The order, payment and weight fields are not read here and keep their 0.
    NPCData npc;
    npc.id = id;
    if (!row) return npc;
    const auto text = [row](const char* column) { return row->find(column).value_or(""); };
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
    m_pool = customerdraw::weighedPool<NPCData>(ids, [&npcs](int id) { return fromRow(npcs.dictionaryForKey(id), id); });
}

const NPCData* NPCManage::getRandNPC(int excludedId, int forcedId) {
    // The chance is read afresh for each pick, so a change in UserData counts from the next
    // customer.
    const int chance = Singleton<UserData>::getInstance()->getDaWeiWangGaiLv();
    return customerdraw::pickCustomer(m_pool, m_special, chance, excludedId, forcedId, engine::Random::next);
}

const NPCData* NPCManage::getRandGuaJiNPC(int excludedId) {
    return customerdraw::pickByWeight(m_idlePool, excludedId, engine::Random::next);
}

void NPCManage::getNPCData(int, std::vector<NPCData>& out) {
    m_idlePool.clear();
    m_all.clear();
    out.clear();
    for (const SXml::Row& row : table().getDict()) {
        const NPCData npc = fromRow(&row, SXml::toInt(row.find("id").value_or("")));
        m_all.push_back(npc);
        // A type with kaiqidengji 2 stays in m_all but reaches neither out nor the idle pool.
        if (kPlayerLevel < npc.kaiqidengji) continue;
        out.push_back(npc);
        if (npc.id != 9 && npc.id != 10) m_idlePool.push_back(npc);
    }
}

