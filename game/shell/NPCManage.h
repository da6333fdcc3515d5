// The customers of "xml/NPC.xml" (reached through Singleton<NPCManage>): the special customer
// (row 11), the pool of the running level with its weights, and the weighted pick of the next
// customer from the process-wide random source.
#pragma once

#include <vector>

#include "game/shell/NPCData.h"

class NPCManage {
public:
    // Loads the special customer.
    NPCManage();

    // (Re)loads the special customer from row 11 (missing texts empty, missing numbers 0).
    void init();
    // Replaces the level pool with one record per type id, in order, each weighing 100 / count.
    void setNPCData(const std::vector<int>& ids);
    // The next customer: the forced id when the pool holds it, else the special customer by
    // chance, else a weighted pick skipping the excluded id. Null only for an empty pool.
    const NPCData* getRandNPC(int excludedId, int forcedId);
    // A weighted pick from the idle pool skipping the excluded id; null when the pool is empty.
    const NPCData* getRandGuaJiNPC(int excludedId);
    // Refills the all-customers list, the idle pool and out from every row of the customer
    // table; out gets the types the player's level unlocks, the idle pool those but 9 and 10.
    void getNPCData(int, std::vector<NPCData>& out);

private:
    NPCData m_special;
    std::vector<NPCData> m_pool;
    std::vector<NPCData> m_all;
    std::vector<NPCData> m_idlePool;
};
