// The chest screen: the ingredient chest (ingredients or coins) and the decoration chest
// (decorations for some days), the latter opened once or ten at a time. The server decides
// every draw and its free-draw times; the screen lowers the day's draws count as it asks, takes
// the diamonds of a paid draw and credits the prizes when the answer comes, then plays the
// chest and lays the prizes out; claiming only puts them away, doubling charges diamonds and
// credits one more copy. A carousel of the lucky decorations (quality above 3) turns on the
// decoration panel, and a lucky card shows one of them. The map names it "baoxiang_layer".
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/widgets/Widget.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/NetState.h"
#include "game/shell/Purchase.h"

namespace engine {
class Armature;
}

class BaoXiang : public MenuLayer {
public:
    static constexpr const char* kName = "baoxiang_layer";

    // One carousel entry: a lucky decoration of "xml/zhuangshi.xml".
    struct xyzhuangshiData {
        int id = 0;
        int type = 0;
        int pinzhi = 0;
        std::string mingcheng;
        std::string tubiao;
        std::string shuoming;
    };

    static BaoXiang* create();
    // Loads the layout and the tables, builds the carousel and starts the per-frame status and
    // the carousel's step.
    bool init() override;
    std::string getDescription() const override { return "BaoXiang"; }

    // The one touch handler of every button, prize and carousel item (end of a touch).
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // The answer of every draw.
    void HttpResponseBaoXiang(NetState state, const std::string& body);
    // The free-draw labels and badges, the special-draw marker and the day's count.
    void updata(float dt);
    // One step of the carousel (skipped while paused).
    void updataPrize(float dt);

    // Whether a free ingredient / decoration draw is open now.
    bool isFreeShiCai() const { return m_freeShiCai; }
    bool isFreeZhuangShi() const { return m_freeZhuangShi; }
    // The prize ids of the last answer, in slot order.
    const std::vector<int>& getPrizeIds() const { return m_prizeIds; }
    // The decoration of the last answer's first prize (a decoration draw's), 0 for none.
    int drawnZhuangShi() const;
    // The lucky decorations of the carousel.
    const std::vector<xyzhuangshiData>& getLuckyList() const { return m_luckyList; }

private:
    void bind(engine::ui::Widget* w);
    void buildCarousel();
    void showEntry(engine::ui::Widget* item, int index);
    void draw(int chest);
    void openShiCai();
    void openZhuangShi(bool ten);
    void placePrizes();
    void flyPrize(int k);
    engine::ui::Widget* prizeCard(int prizeId, engine::ui::Widget* panel);
    void claim(engine::ui::Widget* panel, engine::ui::Widget* target);
    void doubleUp(int caozuo);
    void showLuckyCard(int tag, const std::string& icon, const std::string& name, const std::string& text,
                       int quality);
    void closeLuckyCard();
    engine::Armature* chestArmature(int which);
    engine::Vec2 spot(const std::string& name) const;
    // One copy of the drawn prizes, for diamonds.
    Purchase drawnPrizes(int caozuo, int diamonds) const;

    engine::ui::Widget* m_root = nullptr;
    std::vector<int> m_prizeIds;
    int m_caozuo = 0;
    int m_flownTo = 0;  // the ten-draw's prizes flown so far
    bool m_carouselPaused = false;
    bool m_cardClosable = false;
    bool m_settled = true;  // the result's extra copy was bought or declined
    int m_cardTag = 0;
    int m_carouselIndex = 0;
    std::vector<xyzhuangshiData> m_luckyList;
    std::vector<engine::RefPtr<engine::ui::Widget>> m_carousel;
    std::vector<engine::Vec2> m_carouselSlots;
    std::vector<engine::RefPtr<engine::ui::Widget>> m_prizes;
    std::vector<engine::RefPtr<engine::Armature>> m_chests;
    bool m_freeShiCai = false;
    bool m_freeZhuangShi = false;
};
