// The recharge and VIP screen: the diamond packs of the shop table with their badges and the
// progress towards the next VIP level with its gift, and, slid in beside it, the VIP pages with
// their privileges, gifts and claim buttons. The hub builds it once at preload and shows it
// many times (each showing grows it from the tapped widget). addGold credits a bought pack and
// works without the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/NetState.h"

namespace engine::ui {
class Widget;
}

class ShopScene : public MenuLayer {
public:
    // One diamond pack (a type 0 row of the shop table).
    struct shopData {
        int id = 0;
        int type = 0;
        float rmb = 0;     // price in yuan
        int gold = 0;      // diamonds in the pack
        int goldsong = 0;  // bonus diamonds
        std::string code;  // product code
    };
    // The row widgets of the pack list.
    static constexpr int kPackRows = 6;
    // Gift item widgets on the recharge panel and on each VIP page.
    static constexpr int kGiftWidgets = 4;
    // The first-recharge gift pack that arrives by mail.
    static constexpr int kFirstRechargePack = 5014;
    // Shown panel: the recharge list or the privileges.
    static constexpr int kRechargeList = 1;
    static constexpr int kPrivileges = 2;

    // The screen being shown, from its first showing until it is destroyed (else null).
    static ShopScene* shopscene;

    static ShopScene* create();
    bool init() override;
    ~ShopScene() override;
    std::string getDescription() const override { return "ShopScene"; }
    // Each showing: the reset, the growing frame, the recharge panel and the counters.
    void onEnter() override;
    // The counters every frame.
    void update(float dt) override;

    // Credits a bought pack: the first-recharge mail or the daily report, the festival record,
    // the first-purchase double, the diamonds, the VIP experience and an upload at once.
    static void addGold(int rmb, int gold, int goldsong);
    // The diamond packs of the shop table (type 0 rows, at most kPackRows, in order).
    static std::vector<shopData> readPacks();

    // (Re)fills the recharge panel: VIP figures, progress, the next gift, the pack list.
    void initJieMian();
    // Builds the VIP pages (once).
    void initVipUI();
    // Turns the privileges to page p with its progress.
    void toMenu(int page);
    // Shows the claim buttons of the claimable VIP gifts.
    void init_lizi();
    // The per-showing reset.
    void initbegin();
    // The diamond and coin counters.
    void updatagold();

    const std::vector<shopData>& getPacks() const { return m_packs; }
    int getShownPanel() const { return m_shownPanel; }
    int getCurrentPage() const { return m_page; }

private:
    void bind(engine::ui::Widget* widget);
    void buttonEvent(engine::ui::Widget* widget);
    // A gift item's tip with its name at the item.
    void propCallBack(engine::ui::Widget* item);
    void pageCallback();
    // Fills the gift widgets "Image_dj0%d" under parent from a reward list, the count label
    // showing countPrefix and the count.
    void fillGifts(engine::ui::Widget* parent, const std::string& list, const char* countLabel, const char* countPrefix);
    // Slides the privileges in (true) or the recharge list back (false) in 0.3 s, or at once;
    // the shown panel follows.
    void slide(bool toPrivileges, bool atOnce = false);
    // Claims the gift of the VIP row: the server credits each level's gift once per account.
    void claimGift(int row);
    // The claim's answer: 1 credits the gift; a refusal naming the gift claimed (on another
    // device) marks it so without credit; anything else leaves it claimable.
    void giftAnswered(int row, NetState state, const std::string& body);
    void showPackRows();
    // Plays the VIP armature, then shows the claimable gifts.
    void playVipArmature();
    engine::ui::Widget* widget(const std::string& name) const;

    engine::ui::Widget* m_root = nullptr;
    engine::ui::Widget* m_frame = nullptr;
    engine::ui::Widget* m_recharge = nullptr;
    engine::ui::Widget* m_privileges = nullptr;
    std::vector<shopData> m_packs;
    std::vector<engine::ui::Widget*> m_claimButtons;
    int m_shownPanel = kRechargeList;
    int m_page = 0;
    engine::Vec2 m_frameHome;
    engine::Vec2 m_listHome;
    engine::Vec2 m_privilegesHome;
};
