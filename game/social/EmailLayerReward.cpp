// EmailLayer: the reward popup of a claimed gift pack — one cell per reward, random-ingredient
// packs drawn one cell each, every cell credited as it is shown unless the server booked the pack.
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Text.h"
#include "game/shell/NoticeHub.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"
#include "game/social/EmailLayer.h"

using engine::ui::Widget;
using engine::ui::seekWidgetByName;

namespace {

// Turns a gift pack's content into reward cells, credits them where needed and lays them out in a
// popup. The content is expanded into id and count pairs first, and the model is credited before
// any widget is touched. The popup is loaded on first use, then kept in m_reward and hidden
// between uses, so each opening has to undo what the last one left behind. Closing shrinks the
// panel, hides the popup and shows a bubble.
constexpr int kZReward = 10;
// Even a short list gets 4 rows, a content height of at least 4 * 70 = 280.
constexpr int kMinRows = 4;
constexpr float kRow = 70;
constexpr float kColumn = 222;
// Place of the first cell when the content is exactly as high as the view.
constexpr float kLeft = 111;
constexpr float kTop = 206;

std::string packColumn(int id, const char* column) {
    return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/libaobiao.xml", std::to_string(id), column);
}

}  // namespace

void EmailLayer::tolingqu(int packId, const std::string& content, bool booked) {
    const std::string pairs = content.empty() ? packColumn(packId, "content") : content;
    // An id above 5000 whose table row has libaotype 1 is reported to expandContent as a pack to
    // be drawn apart.
    const auto entries = socialrules::expandContent(pairs, [](int id) { return id > 5000 && packColumn(id, "libaotype") == "1"; });
    // Credited before anything is shown, so a popup that cannot show loses nothing; a pack the
    // server opened and booked reaches the model through the answer's changes.
    std::vector<RewardCell> cells;
    if (booked) {
        // A booked pack is only shown, not credited again. An entry without a cell of its own gets
        // an empty one, so its place in the grid is kept.
        for (const auto& [id, count] : entries) cells.push_back(socialrules::rewardCell(id, count).value_or(RewardCell{}));
    } else {
        cells = socialrules::creditRewardCells(*Singleton<UserData>::getInstance(), entries);
    }
    if (!m_reward) {
        m_reward = engine::ui::LayoutReader::getInstance()->widgetFromFile("VesmoUI_crbb.json");
        if (!m_reward) return;
        addChild(m_reward, kZReward);
        bind(seekWidgetByName(m_reward, "Button_crbb"));
    }
    m_reward->setVisible(true);
    // closeReward leaves the panel at scale 0.2.
    if (Widget* panel = seekWidgetByName(m_reward, "Image_12")) panel->setScale(1);
    auto* scroll = engine::ui::seekWidget<engine::ui::ScrollView>(m_reward, "ScrollView_jiangli");
    Widget* model = seekWidgetByName(m_reward, "Image_wuping01");
    engine::Node* parent = model ? model->getParent() : nullptr;
    if (!scroll || !parent) return;
    int tag = 0;
    for (const char* name : {"Image_wuping01", "Image_wuping02", "Image_wuping03"}) {
        // The three template cells serve as cells 0 to 2; the loop below clones further ones when
        // a tag is not found.
        if (Widget* cell = seekWidgetByName(m_reward, name)) cell->setTag(tag);
        ++tag;
    }
    for (engine::Node* cell : parent->getChildren()) cell->setVisible(false);

    const auto n = static_cast<int>(cells.size());
    const int rows = std::max(kMinRows, (n + 1) / 2);
    const float viewHeight = scroll->getContentSize().height;
    scroll->setInnerContainerSize({scroll->getContentSize().width, static_cast<float>(rows) * kRow});
    for (int k = 0; k < n; ++k) {
        auto* cell = dynamic_cast<Widget*>(parent->getChildByTag(k));
        if (!cell) {
            cell = model->clone();
            cell->setTag(k);
            parent->addChild(cell);
        }
        cell->setVisible(true);
        // Content coordinates start at the bottom, so the last term lifts the cells by the height
        // the content has beyond the view. With 9 rewards there are 5 rows, 350 high; cell 3 sits
        // at x 111 + 222 = 333 and y 206 - 70 + (350 - viewHeight).
        cell->setPosition(kLeft + kColumn * static_cast<float>(k % 2),
                          kTop - kRow * static_cast<float>(k / 2) + (static_cast<float>(rows) * kRow - viewHeight));
        const RewardCell& shown = cells[static_cast<std::size_t>(k)];
        if (!shown.text.empty()) {
            if (auto* label = engine::ui::seekWidget<engine::ui::Text>(cell, "Label_name")) label->setString(shown.text);
        }
        if (!shown.image.empty()) {
            if (auto* picture = engine::ui::seekWidget<engine::ui::ImageView>(cell, "Image_tubiao")) picture->loadTexture(shown.image);
        }
    }
}

void EmailLayer::closeReward() {
    Widget* panel = m_reward ? seekWidgetByName(m_reward, "Image_12") : nullptr;
    if (!panel) return;
    // The reference keeps the layer, and with it m_reward, alive until the 0.3 second shrink has
    // run its callback.
    const engine::RefPtr<EmailLayer> self(this);
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.2f), engine::CallFunc::create([self] {
        self->m_reward->setVisible(false);
        if (NoticeHub* hub = NoticeHub::current()) hub->qiPao(words::word("lingquchenggong"));
    })));
}
