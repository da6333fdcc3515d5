// The star chests of GameMenu: the chest areas and pictures on the map pages with their states,
// the chest panel and the claim of a chest's prize.
#include <algorithm>

#include "engine/ui/armature/Armature.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/map/GameMenu.h"
#include "game/shell/GameTools.h"
#include "game/shell/SXml.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"

using engine::ui::Widget;
using screenkit::find;
using screenkit::setShown;

namespace {

constexpr const char* kChestTable = "xml/ditubaoxiang.xml";
constexpr const char* kChestPanelLayout = "VesmoUI_baoxiang01.json";
constexpr const char* kChestArmature = "dbaoxiang";
// Chest areas laid out on one page; the next chests repeat them a page further right.
constexpr int kChestTemplates = 7;
constexpr int kZChestArea = 2;

UserData* user() { return Singleton<UserData>::getInstance(); }

const SXml& chestTable() { return Singleton<SXmlManage>::getInstance()->createXml(kChestTable); }

// Owned stars come first: 12 owned and 30 needed give "12:30".
std::string starsText(int owned, int needed) { return std::to_string(owned) + ":" + std::to_string(needed); }

// The prize type selects the folder and the id completes the file name; a type outside these three
// has no picture.
std::string prizeImage(int type, int id) {
    switch (type) {
        case maprules::kPrizeItem: return userkeys::key("sddaoju/daoju20", id, ".png");
        case maprules::kPrizeDecoration: return userkeys::key("shangdian/zhuangshi", id, ".png.png");
        case maprules::kPrizeIngredient: return userkeys::key("jishi/js0", id, ".png");
        default: return "";
    }
}

}  // namespace

// Runs at each showing. Areas and pictures are looked up by name and cloned only when absent, so
// later showings just refresh their states. Areas are numbered from 1 and pictures from 0.
void GameMenu::initGuanKaBox() {
    UserData* u = user();
    const Widget* page = find(m_mapRoot, "Panel_dttp01");
    Widget* chests = find(m_mapRoot, "Panel_gkbx01");
    const Widget* pictureModel = find(m_mapRoot, "Panel_gklx04");
    if (!page || !chests || !pictureModel) return;
    const float pageWidth = page->getContentSize().width;
    // This is a copy, so a changed state must also be written to the player model, as done further
    // down.
    std::vector<ditubaoxiangData> states = u->getDiTuBaoXiang();
    std::vector<Widget*> templates;
    for (int k = 1; k <= kChestTemplates; ++k) templates.push_back(find(chests, userkeys::key("bx_", k)));
    const int owned = u->getYiyouStarnum();
    // Limited to 91 chests, which is 13 pages of 7.
    const int count = std::min(static_cast<int>(states.size()), kMaxChests);
    for (int c = 0; c < count; ++c) {
        const int m = c + 1;
        const std::string areaName = userkeys::key("bx_", m);
        auto* area = dynamic_cast<Widget*>(chests->getChildByName(areaName));
        if (!area) {
            const Widget* model = templates[c % kChestTemplates];
            // Without its template a chest gets neither area nor picture on this showing.
            if (!model) continue;
            area = model->clone();
            area->setName(areaName);
            // Integer division gives the page. Chest 10 has c = 9: 9 % 7 = 2 selects template
            // bx_3, and 9 / 7 = 1 moves it one page width to the right.
            area->setPositionX(model->getPositionX() + static_cast<float>(c / kChestTemplates) * pageWidth);
            chests->addChild(area);
        }
        // The area is only the place to tap; what the player sees is the separate picture at the
        // same position.
        area->setOpacity(0);
        area->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { dtbxCallBack(s, t); });
        // The number counted from 1, which dtbxCallBack reads back to find the chest.
        area->setTag(m);
        area->setLocalZOrder(kZChestArea);

        const std::string pictureName = userkeys::key("Panel_gklx04", c);
        auto* picture = dynamic_cast<Widget*>(chests->getChildByName(pictureName));
        if (!picture) {
            picture = pictureModel->clone();
            // The clone gets its own name so that the next showing finds it and does not make
            // another.
            picture->setName(pictureName);
            picture->setVisible(true);
            picture->setPosition(area->getPosition());
            chests->addChild(picture);
            // Added only on creation, so reused pictures are not listed twice; claimChest later
            // looks up its picture here by position.
            m_chestWidgets.emplace_back(picture);
        }
        // A reused picture may still show its former state, so both images are hidden before the
        // current state turns one on or plays the animation.
        setShown(find(picture, "Image_boxguan"), false);
        setShown(find(picture, "Image_boxkai"), false);

        ditubaoxiangData& chest = states[c];
        // Stars earned since the last showing can change the state, so it is worked out again and
        // saved only when it differs.
        const int state = maprules::chestStateAtBuild(chest.state, owned, chest.needstars);
        if (state != chest.state) {
            chest.state = state;
            u->setDiTuBaoXiangState(c, state);
        }
        auto* label = find<engine::ui::TextAtlas>(picture, "AtlasLabel_bxx01");
        if (label) label->setString(starsText(owned, chest.needstars));
        if (state == maprules::kChestClaimed) {
            setShown(find(picture, "Image_boxkai"), true);
            setShown(label, false);
        } else if (state == maprules::kChestClaimable) {
            // A picture kept from an earlier showing may already hold its armature; a second one
            // would lie on top of it.
            if (!picture->getChildByName(kChestArmature)) {
                engine::Armature* armature = getBoxArmature();
                // Lowered by half the area's height: an area 100 high puts the armature at y =
                // -50.
                armature->setPosition(0, -0.5f * area->getContentSize().height);
                // Attaching it also marks it as taken, so the next call of getBoxArmature returns
                // another one.
                picture->addChild(armature);
                armature->getAnimation()->play("dbx02");
            }
        } else {
            setShown(find(picture, "Image_boxguan"), true);
        }
    }
}

// A small pool: an armature without a parent is free and is handed out again before a new one is
// made. The caller must attach the result before asking for the next.
engine::Armature* GameMenu::getBoxArmature() {
    for (const engine::RefPtr<engine::Armature>& armature : m_boxArmatures) {
        if (!armature->getParent()) return armature.get();
    }
    engine::Armature* armature = engine::Armature::create(kChestArmature);
    // The name lets initGuanKaBox detect the armature on a picture and claimChest remove it.
    armature->setName(kChestArmature);
    // The pool's own reference keeps the armature alive after it is taken off a picture.
    m_boxArmatures.emplace_back(armature);
    return armature;
}

const ditubaoxiangData* GameMenu::chestOf(int m) {
    const std::vector<ditubaoxiangData>& chests = user()->getDiTuBaoXiang();
    // Chest numbers start at 1, so 1 reads index 0; zero, negative numbers and numbers past the
    // list give null.
    if (m < 1 || m > static_cast<int>(chests.size())) return nullptr;
    return &chests[m - 1];
}

// Serves the chest areas on the map and both buttons of the panel, told apart by name.
void GameMenu::dtbxCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !widget) return;
    const std::string& name = widget->getName();
    // Checked before the chest lookup, so the panel can be closed whatever its tag says.
    if (name == "Button_guanbi01") {
        closeChestPanel();
        return;
    }
    const int m = widget->getTag();
    const ditubaoxiangData* chest = chestOf(m);
    if (!chest) return;
    if (name == "Button_bxlq01") {
        if (chest->state == maprules::kChestClaimable) {
            claimChest(m);
        } else if (chest->state == maprules::kChestLocked) {
            say("guoguanxingbuzu");
        }
        return;
    }
    // A claimed chest opens nothing; a locked one does, so the player can see its prize and the
    // stars needed.
    if (chest->state == maprules::kChestLocked || chest->state == maprules::kChestClaimable) baoxianglingqu(m);
}

void GameMenu::baoxianglingqu(int m) {
    // One panel at a time: a second tap on a chest while its panel is open changes nothing.
    if (m_chestPanel) return;
    const ditubaoxiangData* chest = chestOf(m);
    if (!chest) return;
    Widget* panel = engine::ui::LayoutReader::getInstance()->widgetFromFile(kChestPanelLayout);
    if (!panel) return;
    addChild(panel);
    // Set only after the layout has loaded, so a failed load does not block the next tap.
    m_chestPanel = panel;

    const SXml& table = chestTable();
    // The prize is stored as id and count: "5,3" means item 5, three times. A part that is missing
    // becomes 0.
    const std::vector<std::string> prize = GameTools::splitString(table.getStringFoyID(chest->id, "prize", ""), ',');
    // The prize is kept in members because the claim comes with a later tap, when claimChest reads
    // them.
    m_prizeId = prize.empty() ? 0 : SXml::toInt(prize[0]);
    m_prizeCount = prize.size() < 2 ? 0 : SXml::toInt(prize[1]);
    m_prizeType = table.getIntFoyID(chest->id, "type", 0);
    m_prizeZuanShi = table.getIntFoyID(chest->id, "zhuanshi", 0);

    if (auto* stars = find<engine::ui::TextAtlas>(panel, "AtlasLabel_72")) {
        stars->setString(starsText(user()->getYiyouStarnum(), table.getIntFoyID(chest->id, "needstars", 0)));
    }
    if (auto* diamonds = find<engine::ui::Text>(panel, "Label_bxzs01")) diamonds->setString(std::to_string(m_prizeZuanShi));
    for (const char* name : {"Button_bxlq01", "Button_guanbi01"}) {
        if (Widget* button = find(panel, name)) {
            // Both buttons carry the chest's number, since the shared handler knows the chest only
            // by the sender's tag.
            button->setTag(m);
            button->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { dtbxCallBack(s, t); });
        }
    }
    if (auto* count = find<engine::ui::Text>(panel, "Label_bxwp01")) count->setString(GameTools::numberText("X", m_prizeCount));
    if (auto* title = find<engine::ui::Text>(panel, "Label_jsmz01")) title->setString(table.getStringFoyID(chest->id, "name", ""));
    if (auto* icon = find<engine::ui::ImageView>(panel, "Image_bxdj02")) icon->loadTexture(prizeImage(m_prizeType, m_prizeId));
}

// Uses the prize that baoxianglingqu stored, so it must be called for the chest whose panel is
// open.
void GameMenu::claimChest(int m) {
    const ditubaoxiangData* chest = chestOf(m);
    if (!chest) return;
    // The claim takes the chest's index counted from 0, hence m - 1.
    user()->purchase(maprules::chestClaim(m - 1, m_prizeType, m_prizeId, m_prizeCount, m_prizeZuanShi));
    say("lingquchenggong");
    closeChestPanel();
    if (m > static_cast<int>(m_chestWidgets.size())) return;
    // The picture is switched to its opened look here, as initGuanKaBox does not run again until
    // the next showing.
    Widget* picture = m_chestWidgets[m - 1].get();
    setShown(find(picture, "AtlasLabel_bxx01"), false);
    // Taking the armature off leaves it without a parent, which returns it to the pool.
    picture->removeChildByName(kChestArmature);
    setShown(find(picture, "Image_boxkai"), true);
}

void GameMenu::closeChestPanel() {
    if (!m_chestPanel) return;
    m_chestPanel->removeFromParent();
    // Cleared at once, because a set pointer makes baoxianglingqu ignore taps and the removed
    // panel may no longer exist.
    m_chestPanel = nullptr;
}
