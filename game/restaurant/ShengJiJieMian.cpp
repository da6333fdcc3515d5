// The upgrade screen's refresh of one facility, its running state and the details panel.
#include "engine/base/Log.h"
#include "game/platform/UMClickAgent.h"
#include "game/restaurant/ShengJi.h"
#include "game/shell/GameTools.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

using engine::ui::Widget;
using screenkit::child;
using screenkit::find;
using screenkit::setPercent;
using screenkit::setPicture;
using screenkit::setShown;
using screenkit::setText;

namespace {

// Number of mark pictures in one holder, named with the digits 1 to 5. It bounds both the hiding
// loop and the showing loop, so each mark that can be shown is also reset.
constexpr int kMarks = 5;
// Product of quality and bar value that fills a bar of a facility with xianshi values; larger
// products stay at 100 per cent.
constexpr int kFullScale = 30;

UserData* user() { return Singleton<UserData>::getInstance(); }

std::string decorationColumn(int decoration, const char* column) {
    return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/zhuangshi.xml", std::to_string(decoration),
                                                                       column);
}

std::string mark(int k) { return "Image_xiaodj0" + std::to_string(k); }

// The three places of a facility's grade marks: small view, large view, details when selected.
std::vector<Widget*> markHolders(Widget* panel, Widget* details, bool selected) {
    // The large view nests a second "Panel_dadj" inside the first, and the marks sit in the inner
    // one. The details panel serves one facility at a time, so its holder joins only for the
    // selected one.
    std::vector<Widget*> holders = {child(panel, "Panel_xiaodj"), child(child(panel, "Panel_dadj"), "Panel_dadj")};
    if (selected) holders.push_back(child(details, "Panel_dadj"));
    return holders;
}

// The "0" is fixed text rather than padding, so n has to stay a single digit: key "zcm", n 3 and
// "_b.png" give "daojushengji/zcm03_b.png".
std::string picture(std::string_view key, int n, const char* suffix) {
    return "daojushengji/" + std::string(key) + "0" + std::to_string(n) + suffix;
}

// "daojushengji/icon/%s0%d.png" with an image key and a picture number.
std::string icon(std::string_view key, int n) {
    return "daojushengji/icon/" + std::string(key) + "0" + std::to_string(n) + ".png";
}

// The first two ints of a ";"-separated list (missing ones unset).
std::vector<int> barValues(const std::string& xianshi) {
    // The size of the result is what showBars decides by: none means bars from the level table,
    // one means a single value, two means a value for each bar.
    std::vector<int> values;
    for (const std::string& part : GameTools::splitString(xianshi, ';')) {
        if (values.size() == 2) break;
        values.push_back(std::atoi(part.c_str()));
    }
    return values;
}

// upper is the value after the next step and lower the present one, so the gap between the two
// bars shows the gain.
void fillBars(Widget* box, const std::string& label, int upper, int lower) {
    setText(find(box, "AtlasLabel_sjs1_0"), label);
    setPercent(find(box, "ProgressBar_sjtjt01"), upper);
    setPercent(find(box, "ProgressBar_sjtjt02"), lower);
}

}  // namespace

// Works in layers: everything is first put back to the idle look with a coin price, then the
// decoration, marks, running state and top-level look are laid over it. Later layers undo parts of
// earlier ones, so the order matters, and repeated calls start from the same state.
void ShengJi::jiemian_per(int id) {
    Widget* panel = facilityPanel(id);
    // The range check has to come before data(id), which indexes position id − 1 without checking
    // it.
    if (!panel || id < 1 || id > shengji::kCount) return;
    const ShengJiData& d = data(id);
    const bool selected = isSelected(id);
    Widget* large = child(panel, "Panel_dadj");
    for (Widget* holder : markHolders(panel, m_details, selected)) {
        for (int k = 1; k <= kMarks; ++k) {
            if (Widget* m = child(holder, mark(k))) {
                // An action still running on a mark could change it again after the reset, so
                // actions are stopped first.
                m->stopAllActions();
                m->setOpacity(255);
                m->setVisible(false);
            }
        }
    }
    Widget* upgrade = child(large, "Button_djsj01");
    setText(child(upgrade, "AtlasLabel_412"), std::to_string(d.jinbi));
    if (selected) {
        // This label and the two icons beside it are shared by both prices; shengjihou switches
        // them to diamonds while an upgrade runs.
        setText(find(m_details, "AtlasLabel_sjxh01"), std::to_string(d.jinbi));
        setShown(find(m_details, "Image_jbtp01"), true);
        setShown(find(m_details, "Image_zstp01"), false);
    }
    setText(child(large, "AtlasLabel_djdj01"), std::to_string(d.level));
    setShown(upgrade, true);
    setShown(child(large, "Button_djjj01"), false);
    if (selected) {
        setShown(find(m_details, "Button_sj01"), true);
        setShown(find(m_details, "Button_jj01"), false);
    }
    // Has to follow the reset above, because for a facility with a decoration slot it hides the
    // upgrade button and coin price again.
    if (selected && m_own) showDetailIcon(id);
    // Both values start from the level and are passed by reference; showPicture may replace them
    // with ones from the equipped decoration, so the marks are counted only afterwards.
    int pictureNumber = shengji::pictureNumber(id, d.level);
    int markLevel = d.level;
    showPicture(id, pictureNumber, markLevel);
    showMarks(id, shengji::markCount(markLevel, pictureNumber));
    // The upgrade record belongs to the player, so a visit never takes the running branch.
    const bool running = m_own && user()->getShengJiIndex(id) == 1;
    // m_remaining is indexed by the id itself, unlike m_data, which uses id − 1. It must be set
    // before shengjihou, whose progress display reads it.
    if (running) {
        m_remaining[static_cast<std::size_t>(id)] =
            shengji::remaining(user()->getShengJiKaiShi(id), user()->getShengJiTime(id), GameTools::secondNow());
        if (m_remaining[static_cast<std::size_t>(id)] > 0) {
            UMClickAgent::onEvent("shengjicishu", words::text("shengjichenggongcishu"));
        }
        // A run-out upgrade that has not completed yet shows as ready, never as idle.
        shengjihou(id);
    } else {
        setShown(child(child(panel, "Panel_xiaodj"), "Image_djjd01"), false);
        setShown(child(large, "Image_djjd01"), false);
        setShown(child(large, "Button_djwc01"), false);
        if (selected) {
            setShown(find(m_details, "Image_djjd01"), false);
            setShown(find(m_details, "Button_xzwc01"), false);
        }
    }
    // Comes last so that it overrides the price and picture set earlier. At the top level, 25 for
    // chairs and 20 otherwise, there is no next price to show, so icon and number are hidden.
    if (d.level >= shengji::maxLevel(id) && upgrade) {
        upgrade->setTouchEnabled(false);
        setPicture(upgrade, "daojushengji/djym.png");
        setShown(child(upgrade, "Image_411"), false);
        setShown(child(upgrade, "AtlasLabel_412"), false);
        if (Widget* details = child(large, "Button_407")) details->setTouchEnabled(false);
    }
}

void ShengJi::showDetailIcon(int id) {
    Widget* tu = find(m_details, "Image_xq_tu");
    Widget* life = find(m_details, "Image_djdjs02");
    Widget* decorations = find(m_details, "Button_hj01");
    setShown(life, false);
    setShown(decorations, false);
    if (decorations) {
        decorations->addTouchEventListener(
            [this](engine::Ref* s, engine::ui::TouchEventType t) { menuCallBack(s, t); });
    }
    const int slot = shengji::decorationSlot(id);
    // A facility with a slot offers the decorations button in place of upgrade button and price.
    // With nothing equipped its icon falls back to picture 1, whatever its level.
    if (slot != 0) {
        setShown(decorations, true);
        const int equipped = decorationOf(slot);
        setPicture(tu, equipped != 0 ? decorationColumn(equipped, "tubiao") : icon(shengji::imageKey(id), 1));
        setShown(life, equipped != 0);
        setShown(find(m_details, "Button_sj01"), false);
        setShown(find(m_details, "AtlasLabel_sjxh01"), false);
        setShown(find(m_details, "Image_jbtp01"), false);
    } else {
        setPicture(tu, icon(shengji::imageKey(id), shengji::pictureNumber(id, data(id).level)));
        setShown(find(m_details, "AtlasLabel_sjxh01"), true);
        setShown(find(m_details, "Image_jbtp01"), true);
    }
    // The level is shown for every facility here; showPicture runs later and hides it again for
    // those with a slot.
    Widget* level = find(m_details, "AtlasLabel_djdj01");
    setText(level, std::to_string(data(id).level));
    if (level) setShown(level->getParent(), true);
}

// Belt, drinks and facilities without a slot return early and leave both references as they came,
// so their marks follow the level.
void ShengJi::showPicture(int id, int& pictureNumber, int& markLevel) {
    Widget* panel = facilityPanel(id);
    const std::string_view key = shengji::imageKey(id);
    const int slot = shengji::decorationSlot(id);
    if (id == shengji::kChuanSongDai) {
        // The belt is made of eight pieces that all take the same picture.
        for (int n = 1; n <= 8; ++n) setPicture(find(panel, "Image_tu_" + std::to_string(n)), picture(key, pictureNumber, "_b.png"));
        return;
    }
    Widget* image = child(panel, "Image_tu");
    if (id == shengji::kYinLiao) {
        for (int n = 5; n <= 7; ++n) {
            Widget* cup = find(image, "Button_anniu_" + std::to_string(n));
            if (cup) cup->setTouchEnabled(false);
            setPicture(cup, picture(key, pictureNumber, "_b.png"));
        }
        return;
    }
    if (slot == 0) {
        setPicture(image, picture(key, pictureNumber, "_b.png"));
        return;
    }
    const int equipped = decorationOf(slot);
    if (equipped != 0) {
        setPicture(image, decorationColumn(equipped, "tupian"));
        if (image && id != shengji::kZhuangXiu) image->setOpacity(255);
        const int quality = std::atoi(decorationColumn(equipped, "pinzhi").c_str());
        pictureNumber = quality + 1;
        // Chosen so that markCount yields as many marks as the quality, up to five: quality 2
        // gives 5 × 3 − 6 = 9, and 9 div 5 + 1 = 2 marks. Quality 0 gives −1 with picture number
        // 1, so no marks.
        markLevel = 5 * (quality + 1) - 6;
    } else {
        setPicture(image, picture(key, 1, id == shengji::kZhuangXiu ? "_b.jpg" : "_b.png"));
        // markLevel keeps the facility's level here, so an empty slot still shows marks for it:
        // level 7 gives two.
        pictureNumber = 1;
    }
    if (Widget* level = find(m_details, "AtlasLabel_djdj01"); level && isSelected(id)) {
        setShown(level->getParent(), false);
    }
}

// Only turns marks on. It relies on jiemian_per having hidden all of them, otherwise a lower count
// would leave old marks visible.
void ShengJi::showMarks(int id, int count) {
    for (Widget* holder : markHolders(facilityPanel(id), m_details, isSelected(id))) {
        for (int k = 1; k <= std::min(count, kMarks); ++k) setShown(child(holder, mark(k)), true);
    }
}

// Lays the running look over the idle one: finish-now button and progress boxes replace the
// upgrade and grade buttons. It keeps no state of its own; the next jiemian_per after the upgrade
// ends takes the look back.
void ShengJi::shengjihou(int id) {
    Widget* panel = facilityPanel(id);
    Widget* large = child(panel, "Panel_dadj");
    setShown(child(large, "Button_djwc01"), true);
    setShown(child(large, "Image_djjd01"), true);
    setShown(child(child(panel, "Panel_xiaodj"), "Image_djjd01"), true);
    setShown(child(large, "Button_djsj01"), false);
    setShown(child(large, "Button_djjj01"), false);
    if (isSelected(id)) {
        setShown(find(m_details, "Image_djjd01"), true);
        setShown(find(m_details, "Button_xzwc01"), true);
        setShown(find(m_details, "Button_sj01"), false);
        setShown(find(m_details, "Button_jj01"), false);
        setShown(find(m_details, "Image_jbtp01"), false);
        setShown(find(m_details, "Image_zstp01"), true);
        setText(find(m_details, "AtlasLabel_sjxh01"), std::to_string(data(id).zuanshi));
    }
    updateJinDu(id);
}

// Reads m_remaining without recalculating it, so the caller has to bring it up to date first. With
// a build of 600 s and 150 s left, the bars stand at 75 per cent.
void ShengJi::updateJinDu(int id) {
    Widget* panel = facilityPanel(id);
    Widget* large = child(panel, "Panel_dadj");
    const ShengJiData& d = data(id);
    // An overdue upgrade counts as 0 s left, which keeps the clock text from going negative.
    const int left = std::max(m_remaining[static_cast<std::size_t>(id)], 0);
    setText(child(child(large, "Button_djwc01"), "AtlasLabel_412"), std::to_string(d.zuanshi));
    std::vector<Widget*> boxes = {child(large, "Image_djjd01"), child(child(panel, "Panel_xiaodj"), "Image_djjd01")};
    if (isSelected(id)) boxes.push_back(find(m_details, "Image_djjd01"));
    // A build of 0 s is complete the moment it starts.
    const int done = d.shijian > 0 ? shengji::percent(static_cast<long long>(d.shijian) - left, d.shijian) : 100;
    for (Widget* box : boxes) {
        setText(child(box, "AtlasLabel_410"), GameTools::intToTime(left, ":"));
        setPercent(child(box, "ProgressBar_djjd02"), done);
    }
}

void ShengJi::callback_xiangqing(int id) {
    // Before any facility was selected m_shown is itself −1, so the range check below ends the
    // call.
    if (id == -1) id = m_shown;
    if (id < 1 || id > shengji::kCount || !m_details) return;
    // Set before the refresh below, since showBars works on m_shown and jiemian_per touches the
    // details panel only for the selected facility.
    m_shown = id;
    // The tag carries both action and facility: for facility 5 the buttons get 5, 105 and 205.
    const std::pair<const char*, int> tags[] = {
        {"Button_sj01", id}, {"Button_jj01", id + kTagJinJie}, {"Button_xzwc01", id + kTagWanCheng}};
    for (const auto& [name, tag] : tags) {
        if (Widget* button = find(m_details, name)) button->setTag(tag);
    }
    const ShengJiData& d = data(id);
    setPicture(find(m_details, "Image_xq_biaoti"),
               id < shengji::kFirstChair ? "shengji2/sj019_" + std::to_string(d.tupian) + ".png" : "shengji2/sj019.png");
    setText(find(m_details, "Label_sjtj01"), d.miaoshu);
    showBars();
    jiemian_per(id);
}

// Needs a valid m_shown, which callback_xiangqing ensures. Bars come from the level percentages
// when xianshi holds no values, otherwise from decoration quality times those values.
void ShengJi::showBars() {
    const ShengJiData& d = data(m_shown);
    const std::vector<int> v = barValues(d.xianshi);
    const int slot = shengji::decorationSlot(m_shown);
    const long long w = slot != 0 ? user()->getZhuangShiPinZhi(slot) : 0;
    Widget* first = find(m_details, "Image_sjtjjd01");
    Widget* second = find(m_details, "Image_sjtjjd02");
    std::string label;
    int upper = 0;
    int lower = 0;
    if (v.empty()) {
        label = GameTools::numberText(";", d.baifenbi, ":");
        upper = shengji::percent(d.baifenbiNext, d.baifenbiMax);
        lower = shengji::percent(d.baifenbi, d.baifenbiMax);
    } else {
        // With a value of 5 and quality 3 the number is 15, the lower bar 15 of 30 or 50 per cent,
        // and the upper bar stands for quality 4, 20 of 30.
        label = GameTools::numberText(";", static_cast<int>(w * v[0]), ":");
        upper = shengji::percent(v[0] * (w + 1), kFullScale);
        lower = shengji::percent(w * v[0], kFullScale);
    }
    fillBars(first, label, upper, lower);
    Widget* caption = find(m_details, "Label_sjtj02");
    setText(caption, d.miaoshu1);
    const bool two = !d.miaoshu1.empty();
    setShown(second, two);
    setShown(caption, two);
    if (!two) return;
    Widget* secondLabel = find(second, "AtlasLabel_sjs1_0");
    // Without a value of its own the second bar repeats the first one's fill, and its number is
    // hidden.
    if (v.size() < 2) {
        setShown(secondLabel, false);
        fillBars(second, label, upper, lower);
        return;
    }
    setShown(secondLabel, true);
    fillBars(second, GameTools::numberText(";", static_cast<int>(w * v[1]), ":"),
             shengji::percent((w + 1) * v[1], kFullScale), shengji::percent(w * v[1], kFullScale));
}
