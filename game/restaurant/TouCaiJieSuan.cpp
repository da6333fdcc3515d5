/*
 * Shows what a steal brought and credits it to the player. After create has loaded the layout,
 * initLayer reads the server's answer, finds out whether the server has already booked the yield,
 * and fills either the success or the failure panel. Both panels consult m_credited before they
 * credit anything. Entering the scene plays the opening, and a close button plays it backwards and
 * removes the popup.
 */
#include "game/restaurant/TouCaiJieSuan.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/shell/GameTools.h"
#include "game/shell/MusicManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;
using screenkit::find;
using screenkit::setShown;
using screenkit::setText;

namespace {

constexpr const char* kLayout = "VesmoUI_crbb1.json";
constexpr int kMostCells = 10;

std::string avatar(int n) { return GameTools::numberText("touxiang/touxiang_", n, ".png"); }

std::string ingredientName(int id) {
    return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/cailiao.xml", std::to_string(id), "name");
}

}  // namespace

TouCaiJieSuan* TouCaiJieSuan::create() { return screenkit::make<TouCaiJieSuan>(); }

bool TouCaiJieSuan::init() {
    if (!MenuLayer::init()) return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    // Without its layout the popup is still created, only empty; onEnter and menuCallBack test
    // m_panel for that case.
    if (!m_root) return true;
    addChild(m_root);
    m_panel = find(m_root, "Panel_134");
    // Each panel has its own close button under the same name, so the search starts from the panel
    // and not from the root.
    for (const char* panel : {"Panel_qdsb", "Panel_qdcg"}) {
        screenkit::listen(find(find(m_root, panel), "Button_crbb"), -1,
                             [this](engine::Ref* s, TouchEventType t) { menuCallBack(s, t); });
    }
    return true;
}

void TouCaiJieSuan::onEnter() {
    MenuLayer::onEnter();
    if (m_panel) GameTools::box_scale(nullptr, m_panel, true);
}

void TouCaiJieSuan::initLayer(int, int, const rapidjson::Value& result) {
    m_shown = toucai::readTouCai(result);
    // A server that books what the steal yields hands it over as its changes, taken once.
    if (Singleton<UserData>::getInstance()->takeServerChanges(result)) m_credited = true;
    // Anything but a success counts as a failure, including an answer in which the outcome is
    // missing and stays 0.
    if (m_shown.jieguo == toucai::kSuccess) {
        showSuccess();
    } else {
        showFailure();
    }
    // Set only after the panel is filled, because showSuccess and showFailure read it to decide
    // whether to credit. From here on a further call refills the popup without crediting.
    m_credited = true;
}

// Builds the list by cloning the layout's first cell. The second and third cells serve only to
// measure the spacing, and all three are hidden.
void TouCaiJieSuan::showSuccess() {
    Widget* panel = find(m_root, "Panel_qdcg");
    setShown(panel, true);
    setShown(find(m_root, "Panel_qdsb"), false);
    screenkit::setPicture(find(panel, "Image_sztp01"), avatar(m_shown.touxiang));
    setText(find(panel, "Label_qdxx_1"), words::word("cangkushicaidedao", {m_shown.usersname}));
    auto* list = find<engine::ui::ScrollView>(panel, "ScrollView_jiangli");
    Widget* model = find(list, "Image_wuping01");
    Widget* right = find(list, "Image_wuping02");
    Widget* below = find(list, "Image_wuping03");
    if (!list || !model || !right || !below) return;
    int tag = kTagTemplate;
    for (Widget* guide : {model, right, below}) {
        guide->setTag(tag++);
        guide->setVisible(false);
    }
    const float dx = right->getPositionX() - model->getPositionX();
    // Taken from the upper cell to the lower one, so the distance between rows comes out positive
    // although y grows upwards.
    const float dy = model->getPositionY() - below->getPositionY();
    engine::Node* content = model->getParent();
    // Cells from an earlier fill are found by their tags and removed, so a second call does not
    // stack new cells on old ones.
    for (int tagged = kFirstCell; tagged < kFirstCell + kMostCells; ++tagged) {
        if (engine::Node* old = content->getChildByTag(tagged)) old->removeFromParent();
    }
    const auto count = static_cast<int>(m_shown.stolen.size());
    // Rounded up, so that an odd last cell gets its row: 5 kinds take 3 rows.
    const int rows = (count + 1) / 2;
    list->setInnerContainerSize({list->getContentSize().width, dy * static_cast<float>(rows)});
    // The whole haul goes into one purchase, and is skipped when the server has handed over its
    // own changes.
    if (!m_credited) Singleton<UserData>::getInstance()->purchase(toucai::stolenPurchase(m_shown));
    for (int j = 0; j < count; ++j) {
        const toucai::Stolen& s = m_shown.stolen[static_cast<std::size_t>(j)];
        Widget* cell = model->clone();
        cell->setTag(kFirstCell + j);
        screenkit::setPicture(find(cell, "Image_tubiao"), GameTools::numberText("shouji/sj0", s.id, ".png"));
        setText(find(cell, "Label_name"), ingredientName(s.id) + GameTools::numberText("X", s.amount));
        // The same row count sizes the scroll content above and places the cells here; the two
        // must agree, or a list of three rows or more would not start at the top.
        cell->setPosition(toucai::cellPosition(j, rows, model->getPosition(), dx, dy));
        cell->setVisible(true);
        content->addChild(cell);
    }
}

void TouCaiJieSuan::showFailure() {
    // A failed steal pays out too, under the same condition as a success: only if the server has
    // not booked it.
    if (!m_credited) Singleton<UserData>::getInstance()->setGameDaoJuNum(kFailureItem, 1);
    Widget* panel = find(m_root, "Panel_qdsb");
    setShown(panel, true);
    setShown(find(m_root, "Panel_qdcg"), false);
    screenkit::setPicture(find(panel, "Image_sztp01"), avatar(m_shown.touxiang));
    setText(find(panel, "Label_qdxx"), words::word("toucaishibaiwenzi", {m_shown.usersname}));
}

void TouCaiJieSuan::menuCallBack(engine::Ref* sender, TouchEventType type) {
    // Taps during the closing animation are ignored, so the popup is removed once.
    if (type != TouchEventType::Ended || !dynamic_cast<Widget*>(sender) || m_closing) return;
    MusicManage::playAnJianEffect();
    m_closing = true;
    // The closing action holds this reference, which keeps the popup alive until the action has
    // removed it.
    const engine::RefPtr<TouCaiJieSuan> self(this);
    // Without a panel there is nothing to animate, so the popup goes at once.
    if (!m_panel) {
        removeFromParent();
        return;
    }
    GameTools::box_scale(engine::CallFunc::create([self] { self->removeFromParent(); }), m_panel, false);
}
