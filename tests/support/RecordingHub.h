// A hub that records each call as a line ("toPause 2", "qiPao text") and shows nothing, for
// tests of code below the hub. It is the hub in use while it exists.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/shell/Hub.h"

namespace support {

// Takes the hub's place and turns the calls it gets into text lines, appended to calls in the
// order they arrive. The constructor makes the object the current hub and the destructor gives
// that place up, so a test keeps it alive for as long as the tested code may reach for a hub. Node
// and widget pointers are dropped or reduced to the word "widget", which keeps the lines equal
// from run to run. Const queries record nothing and answer from public fields a test sets
// beforehand, or null where there is no such field. setGamePause is the one call that changes such
// an answer by itself.
class RecordingHub final : public Hub {
public:
    // The body runs after the fields have their defaults, so the hub is ready to record when it
    // becomes the current one.
    RecordingHub() { Hub::setCurrent(this); }
    // The body runs before the fields are destroyed, so calls still exists while the hub is being
    // given up.
    ~RecordingHub() override { Hub::forget(this); }
    // A copy would skip the registration in the constructor, yet its destructor would still call
    // forget with its own address.
    RecordingHub(const RecordingHub&) = delete;
    RecordingHub& operator=(const RecordingHub&) = delete;

    void init_ziyuan(int step) override { add("init_ziyuan " + std::to_string(step)); }
    void toBegin() override { add("toBegin"); }
    MenuLayer* getTitleScreen() const override { return titleScreen; }
    // Keeps just the path; the response's status and body do not show in the line.
    void titleLoginAnswer(const engine::HttpResponse&, const std::string& path) override {
        add("titleLoginAnswer " + path);
    }
    void titleBeginLoad() override { add("titleBeginLoad"); }
    // The layer is neither kept nor attached to a node, so a test sees that a screen was offered
    // and at which z order, and nothing more.
    void addScreen(MenuLayer*, int zOrder) override { add("addScreen " + std::to_string(zOrder)); }
    void scheduleUpdateTime() override { add("scheduleUpdateTime"); }
    void toGameMenu() override { add("toGameMenu"); }
    void removeGameMenu() override { add("removeGameMenu"); }
    void hideGameMenu() override { add("hideGameMenu"); }
    void refreshMenuAvatar() override { add("refreshMenuAvatar"); }
    void toZhuangYuan() override { add("toZhuangYuan"); }
    void forgetZhuangYuan() override { add("forgetZhuangYuan"); }
    void toBaoXiang() override { add("toBaoXiang"); }
    void toCangKu() override { add("toCangKu"); }
    void initShengJiPanel() override { add("initShengJiPanel"); }
    void toPause(int n) override { add("toPause " + std::to_string(n)); }
    void toGameShuoMing(int n) override { add("toGameShuoMing " + std::to_string(n)); }
    // A figure's place in the line is its parameter's place: (120, 5, 1, 4, 2) gives "toShiJianDao
    // 120 5 1 4 2".
    void toShiJianDao(int gold, int served, int unhappy, int levelId, int failureType) override {
        add("toShiJianDao " + figures({gold, served, unhappy, levelId, failureType}));
    }
    void toShiCaiBuZu(int id, int count) override { add("toShiCaiBuZu " + figures({id, count})); }
    void toChengGong(int oldStars, int stars, int coins, int served, int unhappy, int levelId,
                     int staminaReward) override {
        add("toChengGong " + figures({oldStars, stars, coins, served, unhappy, levelId, staminaReward}));
    }
    // The first argument is recorded despite its name, so an expected line has six figures and
    // starts with that one.
    void toShibai(int unused, int coins, int served, int unhappy, int levelId, int failureType) override {
        add("toShibai " + figures({unused, coins, served, unhappy, levelId, failureType}));
    }
    void qiPao(const std::string& text, engine::Node*, float) override { add("qiPao " + text); }
    // The index comes before the text because the text may hold spaces itself; the node, the
    // position and the float are left out.
    void setQiPao(engine::Node*, const engine::Vec2&, float, const std::string& text, int index) override {
        add("setQiPao " + std::to_string(index) + " " + text);
    }
    void toDengDai() override { add("toDengDai"); }
    void remove_dengdai() override { add("remove_dengdai"); }
    void toPingBi() override { add("toPingBi"); }
    MenuLayer* getGameLayer() const override { return nullptr; }
    // Leaves levelShown as it is, so a test that needs isGameLayer to turn true sets the field
    // itself.
    void showGameLayer() override { add("showGameLayer"); }
    // Stores the value as well as recording it, so tested code that pauses and then asks
    // getGamePause reads back its own setting.
    void setGamePause(bool pause) override {
        paused = pause;
        add(pause ? "setGamePause 1" : "setGamePause 0");
    }
    bool getGamePause() const override { return paused; }
    bool isGameLayer() const override { return levelShown; }
    void refresh_data() override { add("refresh_data"); }
    // The overloads and toZuoPauseDuiHuaKuang share the form "dialog", a number, then the text, so
    // a test can match a dialog by its words whichever way it was opened.
    void toPauseDuiHuaKuang(bool, const std::string& text, int panel) override {
        add("dialog " + std::to_string(panel) + " " + text);
    }
    // This overload has no panel parameter and writes 4 in its place. The strings are joined
    // without a separator: "Tap " and "here" give "dialog 4 Tap here".
    void toPauseDuiHuaKuang(bool, const std::string& text, const std::string& highlighted,
                            const engine::Vec2&) override {
        add("dialog 4 " + text + highlighted);
    }
    void toPauseDuiHuaKuang(bool, const std::string& text, const std::string& highlighted, const std::string& closing,
                            int panel, const engine::Vec2&) override {
        add("dialog " + std::to_string(panel) + " " + text + highlighted + closing);
    }
    // Writes 6 where the others put the panel, and the animation ahead of the text; the last two
    // strings are dropped.
    void toZuoPauseDuiHuaKuang(bool, const std::string& animation, const std::string& text, const std::string&,
                               const std::string&) override {
        add("dialog 6 " + animation + " " + text);
    }
    void removeYinDao() override { add("removeYinDao"); }
    engine::Node* getYinDaoLayer() const override { return nullptr; }
    MenuLayer* getDialogHost() const override { return nullptr; }
    void usedaoju(int n) override { add("usedaoju " + std::to_string(n)); }
    void toShengDian(engine::Node*, bool toTab) override { add(toTab ? "toShengDian 1" : "toShengDian 0"); }
    // Answers true whatever k is, so tested code takes its branch for a true answer.
    bool zhandougoumai(int k) override {
        add("zhandougoumai " + std::to_string(k));
        return true;
    }
    void toShenmi() override { add("toShenmi"); }
    void toLianLianKan() override { add("toLianLianKan"); }
    void toShiPu(int tab) override { add("toShiPu " + std::to_string(tab)); }

    // The bool is written as 1 or 0: own with userId 100 gives "toShengJiXin 1 100".
    void toShengJiXin(engine::Node*, bool own, int userId) override {
        add("toShengJiXin " + figures({own ? 1 : 0, userId}));
    }
    void showShengJiGanTanHao() override { add("showShengJiGanTanHao"); }
    void toGuangGao(engine::Node*) override { add("toGuangGao"); }
    void removeShengJi() override { add("removeShengJi"); }
    void toGongGao() override { add("toGongGao"); }
    void denglu_tanchu() override { add("denglu_tanchu"); }
    void toTuiJianXiaZai(int n, bool byPlayer) override { add("toTuiJianXiaZai " + figures({n, byPlayer ? 1 : 0})); }
    void toFenxiang() override { add("toFenxiang"); }
    // The answer does not clear downloadPageOpen, so repeated calls answer the same until the test
    // changes the field.
    bool closeDownloadPage() override {
        add("closeDownloadPage");
        return downloadPageOpen;
    }
    void hideDownloadButton() override { add("hideDownloadButton"); }
    MenuLayer* toHaoYou(engine::Node*) override {
        add("toHaoYou");
        return haoYou;
    }

    void createLiBao(const LiBaoOffer& offer) override {
        add("createLiBao " + figures({offer.kind, offer.bubble, offer.firstRecharge}));
    }
    void removeLiBao() override { add("removeLiBao"); }
    void GouMaijinbi(bool bubble) override { add(bubble ? "GouMaijinbi 1" : "GouMaijinbi 0"); }
    void createTili() override { add("createTili"); }
    void toShop(engine::Node* widget) override { add(widget ? "toShop widget" : "toShop"); }
    // Tab 2 gives "toEmailLayer widget 2" with a widget and "toEmailLayer 2" without one.
    void toEmailLayer(engine::Node* widget, int tab) override {
        add((widget ? "toEmailLayer widget " : "toEmailLayer ") + std::to_string(tab));
    }
    void toQianDao() override { add("toQianDao"); }
    void toMeiRiDengLu(engine::Node* widget) override { add(widget ? "toMeiRiDengLu widget" : "toMeiRiDengLu"); }
    bool isPauseShown() const override { return pauseShown; }
    int getIsJiaTili() const override { return isJiaTili; }
    int getJiaTiliTime() const override { return jiaTiliTime; }
    void toHuodong(engine::Node* widget) override { add(widget ? "toHuodong widget" : "toHuodong"); }
    void toZhuFuShu() override { add("toZhuFuShu"); }
    void tojierilibao() override { add("tojierilibao"); }
    void toMeiriChongzhi() override { add("toMeiriChongzhi"); }
    void toShouChong() override { add("toShouChong"); }
    void toChaoZhi() override { add("toChaoZhi"); }
    // Indexes 0 to 4 read the array and others, such as -1 or 5, answer false. The range check
    // must stay ahead of the cast, which would turn -1 into a huge index.
    bool getHongDian(int index) const override { return index >= 0 && index < 5 && hongDian[static_cast<std::size_t>(index)]; }
    void hideMenuButton(const std::string& name) override { add("hideMenuButton " + name); }

    // The calls so far, in order.
    std::vector<std::string> calls;
    // What getGamePause and isGameLayer answer.
    bool paused = true;
    bool levelShown = false;
    // What toHaoYou and getTitleScreen answer.
    MenuLayer* haoYou = nullptr;
    MenuLayer* titleScreen = nullptr;
    // What isPauseShown, getIsJiaTili and getJiaTiliTime answer.
    bool pauseShown = false;
    int isJiaTili = 0;
    int jiaTiliTime = 0;
    // What getHongDian answers.
    std::array<bool, 5> hongDian{};
    // What closeDownloadPage answers.
    bool downloadPageOpen = false;

private:
    void add(std::string call) { calls.push_back(std::move(call)); }
    static std::string figures(const std::vector<int>& values) {
        std::string text;
        for (const int v : values) {
            // The space goes before each value but the first, so {4, 2} becomes "4 2" with nothing
            // trailing, and an empty list gives an empty string.
            if (!text.empty()) text += ' ';
            text += std::to_string(v);
        }
        return text;
    }
};

}  // namespace support
