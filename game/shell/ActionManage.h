// Pools of prebuilt armatures shared by the screens (small and big coins, success figures,
// chests, guide figures) and the flying-coins effect. One instance through
// Singleton<ActionManage>, made by a preload step once the shared animation files are
// registered. Pool indexes are fixed; game thread.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

namespace engine {
class Armature;
class Node;
}  // namespace engine

class ActionManage {
public:
    static constexpr int kCoinCount = 7;
    static constexpr int kChengGongCount = 3;
    static constexpr int kBaoXiangCount = 3;
    // The guide pool: one "dqita" (index 0), then four "rwdongzuo" (1 to 4).
    static constexpr int kYinDaoCount = 5;

    // Builds every pool (the armature files must be registered).
    ActionManage();
    ~ActionManage();
    ActionManage(const ActionManage&) = delete;
    ActionManage& operator=(const ActionManage&) = delete;

    // Small coin / big coin / success figure i, at scale 1 and position, added to node.
    engine::Armature* getActionSprite(engine::Node* node, const engine::Vec2& position, int i);
    engine::Armature* getZuanShiActionSprite(engine::Node* node, const engine::Vec2& position, int i);
    engine::Armature* getChengGongActionSprite(engine::Node* node, const engine::Vec2& position, int i);
    // Armature i of a pool as it stands (null for an index outside the pool).
    engine::Armature* getActionXiaoJinBi(int i) const;
    engine::Armature* getActionDaJinBi(int i) const;
    engine::Armature* getActionBaoXiang(int i) const;
    engine::Armature* getYinDaoActionSprite(int i) const;

    // Seven small coins burst from start, drop a little and fly to target, where each plays
    // its landing movement and leaves its parent. Coins still flying from an earlier call are
    // taken back and start again.
    void feijinbi(engine::Node* node, const engine::Vec2& start, const engine::Vec2& target);

private:
    using Pool = std::vector<engine::RefPtr<engine::Armature>>;

    static engine::Armature* at(const Pool& pool, int i);
    static engine::Armature* place(const Pool& pool, engine::Node* node, const engine::Vec2& position, int i);

    Pool m_xiaoJinBi;
    Pool m_daJinBi;
    Pool m_chengGong;
    Pool m_baoXiang;
    Pool m_yinDao;
};
