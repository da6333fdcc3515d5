// What screens ask of the hub for offers and popups: the shortage offers and top-ups, the
// recharge screen, the announcement, promotions, recommended download and share popups, and the
// events screens with their red dots. Part of Hub.
#pragma once

namespace engine {
class Node;
}

// A shortage offer "libaoLayer": its kind, whether its bubble shows, whether it shows the
// first-recharge picture.
struct LiBaoOffer {
    static constexpr int kCoinsShort = 1;
    static constexpr int kDiamondsShort = 2;
    int kind = kDiamondsShort;
    bool bubble = true;
    bool firstRecharge = false;
};
// The diamonds-short offer with its bubble: what a purchase the diamonds cannot pay opens.
inline constexpr LiBaoOffer kDiamondsShortOffer{LiBaoOffer::kDiamondsShort, true, false};

class OfferHub {
public:
    virtual ~OfferHub() = default;

    // The hub in use as this role, or null when none runs.
    static OfferHub* current();
    // GouMaijinbi's argument: the top-up opens with its bubble.
    static constexpr bool kWithBubble = true;

    // --- offers, top-ups and the recharge screen ---
    // The shortage offer "libaoLayer" of the offer's kind, with the first-recharge picture and its
    // bubble as the offer says.
    virtual void createLiBao(const LiBaoOffer& offer) = 0;
    // Removes the first child named "libaoLayer".
    virtual void removeLiBao() = 0;
    // The coin top-up "jinbiLayer", with its bubble when bubble is set.
    virtual void GouMaijinbi(bool bubble) = 0;
    // The stamina top-up "TiLiLayer".
    virtual void createTili() = 0;
    // 1 once the stamina tick saw stamina below the cap.
    virtual int getIsJiaTili() const = 0;
    // The seconds the stamina tick has counted in the current regeneration period.
    virtual int getJiaTiliTime() const = 0;
    // The recharge and VIP screen, growing from widget (from the window's centre when null).
    virtual void toShop(engine::Node* widget) = 0;

    // --- announcement, promotions, recommended download and share ---
    // The announcement popup at z-order 16.
    virtual void toGongGao() = 0;
    // The promotion popup after a login, at z-order 9.
    virtual void denglu_tanchu() = 0;
    // The chest offer of the promotions popup (a decoration slot has nothing to equip), added
    // to parent (the upgrade screen).
    virtual void toGuangGao(engine::Node* parent) = 0;
    // The recommended-download popup at z-order 5 with the server's download flag n; byPlayer
    // when the player opened it (the map's button), false when it opened by itself.
    virtual void toTuiJianXiaZai(int n, bool byPlayer) = 0;
    // The share popup at z-order 5.
    virtual void toFenxiang() = 0;
    // Closes the recommended-download web page when one is open; whether one was.
    virtual bool closeDownloadPage() = 0;
    // Hides the map's recommended-download button (the reward has been given).
    virtual void hideDownloadButton() = 0;

    // --- events: the events hub, the blessing tree, the festival packs ---
    // The events hub, opened from widget.
    virtual void toHuodong(engine::Node* widget) = 0;
    // The blessing tree.
    virtual void toZhuFuShu() = 0;
    // The festival packs, named "libaoLayer".
    virtual void tojierilibao() = 0;
    // The daily recharge tiers.
    virtual void toMeiriChongzhi() = 0;
    // The first-recharge gift.
    virtual void toShouChong() = 0;
    // The bundles.
    virtual void toChaoZhi() = 0;
    // Red dot i (0 to 4) of the events hub's buttons: 0 a daily-recharge tier is claimable, 3 the
    // player can sign in; false outside them.
    virtual bool getHongDian(int index) const = 0;
};
