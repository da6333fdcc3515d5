/*
 * Shows the tutorial dialogs by loading one layout, hanging shared animated figures beside its
 * pictures and switching between its panels. The current index is the state that ties the methods
 * together: it is put into widget names such as "Label_dhk_str_4", so setLayer has to pick the
 * panel before text or a mark is set. Rich text is drawn in a holder node prepared by init, and
 * plain text uses the layout's own label; setting one takes the other away. Button touches advance
 * the guide or hide the layer, and the hub's callbacks do the rest.
 */
#include "game/tutorial/YinDaoLayer.h"

#include <cstdio>

#include "engine/ui/WidgetFinder.h"
#include "engine/core/NodeFinder.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/RichText.h"
#include "engine/ui/widgets/Text.h"
#include "game/shell/ActionManage.h"
#include "game/shell/Guide.h"
#include "game/shell/MusicManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace {

constexpr const char* kLayout = "VesmoUI_yindao.json";
constexpr const char* kRichName = "_richText";
constexpr int kRichZ = 10;
constexpr float kRichFontSize = 18;
constexpr engine::Color3B kNormal{110, 77, 77};
constexpr engine::Color3B kHighlight{255, 69, 19};

// The pattern must take exactly one int; a result longer than 63 characters would be cut.
std::string format(const char* pattern, int n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

}  // namespace

YinDaoLayer* YinDaoLayer::create() { return screenkit::make<YinDaoLayer>(); }

bool YinDaoLayer::init() {
    if (!MenuLayer::init()) return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    m_root->setTag(kTagRoot);
    addChild(m_root);
    const auto handler = [this](engine::Ref* sender, engine::ui::TouchEventType type) { menuCallBack(sender, type); };
    for (const char* name : {"Button_5_buyong", "Button_5_jiaoxue", "Button_3_shengji", "Button_3_guanbi"}) {
        // A button absent from the layout is skipped, so init still succeeds without it.
        if (engine::ui::Widget* button = engine::ui::seekWidgetByName(m_root, name)) {
            button->addTouchEventListener(handler);
        }
    }
    // The pool number does not follow the panel number: figure 3 goes to panel 1 and figure 0 to
    // panel 2. The names given here are the ones that setLayer and setRenWuDialogStr search for,
    // so they must change together.
    attachFigure(3, "Image_1_renwu", "armature_1_renwu");
    attachFigure(0, "Image_2_baozhi", "armature_baozhi");
    attachFigure(1, "Image_4_nvpu", "armature_4_np");
    attachFigure(2, "Image_5_nvpu", "armature_5_np");
    attachFigure(4, "Image_6_nvpu", "armature_6_np");
    // Holders are made for panels 1, 4 and 6, the ones prepared here for rich text.
    for (const int n : {1, 4, 6}) {
        engine::ui::Widget* label = engine::ui::seekWidgetByName(m_root, format("Label_dhk_str_%d", n));
        if (!label) continue;
        label->setVisible(false);
        auto* holder = engine::Node::create();
        holder->setName(format("dhk_str_%d", n));
        const engine::Size size = label->getContentSize();
        // Moves back by half the label's size, which setRichText adds again. A 200 by 60 label at
        // (300, 100) gives a holder at (200, 70); the text at (100, 30) inside it lands on (300,
        // 100).
        holder->setPosition(label->getPosition() - engine::Vec2(size.width / 2, size.height / 2));
        label->getParent()->addChild(holder);
    }
    return true;
}

void YinDaoLayer::attachFigure(int pool, const std::string& image, const std::string& name) {
    engine::Armature* figure = Singleton<ActionManage>::getInstance()->getYinDaoActionSprite(pool);
    engine::ui::Widget* picture = engine::ui::seekWidgetByName(m_root, image);
    if (!figure || !picture || !picture->getParent()) return;
    // The figure comes from a shared pool and may still hang under another node; a node can have
    // only one parent, so it is detached first.
    if (figure->getParent()) figure->removeFromParent();
    figure->setName(name);
    figure->setPosition(picture->getPosition());
    // Sharing the picture's parent gives both the same coordinates and lets setRenWuDialogStr find
    // the figure from there.
    picture->getParent()->addChild(figure);
}

engine::ui::Widget* YinDaoLayer::panelWidget(const char* pattern) const {
    return engine::ui::seekWidgetByName(m_root, format(pattern, m_index));
}

void YinDaoLayer::setLayer(int n) {
    m_index = n;
    // A number outside 1 to 6 hides every panel, and m_index still takes it.
    for (int k = 1; k <= kPanels; ++k) {
        if (engine::ui::Widget* panel = engine::ui::seekWidgetByName(m_root, format("Panel_view_yin0%d", k))) {
            panel->setVisible(k == n);
        }
    }
    const auto figure = [this](const std::string& name) {
        return dynamic_cast<engine::Armature*>(engine::findNodeByName(m_root, name));
    };
    // Panels 3 and 6 have no branch here; the figure of panel 6 starts when setRenWuDialogStr
    // names an animation.
    if (n == 2) {
        engine::ui::Widget* paper = engine::ui::seekWidgetByName(m_root, "Image_2_baozhi");
        engine::ui::Widget* mark = engine::ui::seekWidgetByName(m_root, "Image_2_renyijian");
        paper->setVisible(false);
        mark->setVisible(false);
        MusicManage::playEffect("baozhi");
        if (engine::Armature* paperFigure = figure("armature_baozhi")) {
            // The callback is set before play so that no event of this run is missed. The mark
            // stays hidden through the Start event and appears at the next one, once the paper has
            // finished moving.
            paperFigure->getAnimation()->setMovementEventCallFunc(
                [mark](engine::Armature*, engine::MovementEventType type, const std::string&) {
                    if (type != engine::MovementEventType::Start) mark->setVisible(true);
                });
            paperFigure->getAnimation()->play("baozhi");
        }
    } else if (n == 4 || n == 5) {
        // The still picture is hidden because the animated figure stands at the same position.
        panelWidget("Image_%d_nvpu")->setVisible(false);
        if (engine::Armature* f = figure(format("armature_%d_np", n))) f->getAnimation()->play("yindao01");
    } else if (n == 1) {
        screenkit::setShown(screenkit::find(m_root, "Image_1_renwu"), false);
        if (engine::Armature* f = figure("armature_1_renwu")) f->getAnimation()->play("yindaomeishi");
    }
}

void YinDaoLayer::setMark(bool arrow) {
    // Panel 3 is left out, so a call for it changes nothing.
    if (m_index == 3) return;
    if (engine::ui::Widget* mark = panelWidget("Image_%d_renyijian")) mark->setVisible(arrow);
}

void YinDaoLayer::setRichText(bool arrow, const std::string* parts, int count) {
    // The mark is updated before the label and holder are checked, so it changes even when the
    // text cannot be shown.
    setMark(arrow);
    auto* label = dynamic_cast<engine::ui::Text*>(panelWidget("Label_dhk_str_%d"));
    engine::Node* holder = label ? engine::findNodeByName(label->getParent(), format("dhk_str_%d", m_index)) : nullptr;
    if (!label || !holder) return;
    // The label is hidden but still supplies the size and centre for the rich text.
    label->setVisible(false);
    // Removes the previous text first, otherwise successive dialogs would be drawn over each
    // other.
    holder->removeChildByName(kRichName);
    engine::ui::RichText* rich = engine::ui::RichText::create();
    rich->setName(kRichName);
    rich->setAutoSizeEnabled(false);
    rich->setContentSize(label->getContentSize());
    for (int k = 0; k < count; ++k) {
        engine::ui::RichElementText element;
        element.tag = k + 1;
        // Index 1, the second part, gets the highlight colour; tags count from 1, so that part has
        // tag 2.
        element.color = k == 1 ? kHighlight : kNormal;
        element.text = parts[k];
        element.fontSize = kRichFontSize;
        rich->pushBackElement(element);
    }
    const engine::Size size = label->getContentSize();
    rich->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    holder->addChild(rich, kRichZ);
}

void YinDaoLayer::setDialogStr(bool arrow, const std::string& text, const std::string& highlighted,
                               const std::string& closing) {
    const std::string parts[] = {text, highlighted, closing};
    setRichText(arrow, parts, 3);
}

void YinDaoLayer::setDialogStr(bool arrow, const std::string& text, const std::string& highlighted) {
    const std::string parts[] = {text, highlighted};
    setRichText(arrow, parts, 2);
}

void YinDaoLayer::setRenWuDialogStr(bool arrow, const std::string& animation, const std::string& text,
                                    const std::string& highlighted, const std::string& closing) {
    engine::ui::Widget* picture = panelWidget("Image_%d_nvpu");
    const std::string name = format("armature_%d_np", m_index);
    // A missing picture or figure only skips the animation; the text is set either way.
    if (auto* f = picture ? dynamic_cast<engine::Armature*>(engine::findNodeByName(picture->getParent(), name)) : nullptr) {
        f->getAnimation()->play(animation);
    }
    setDialogStr(arrow, text, highlighted, closing);
}

// The type of the third argument selects this overload: an int gives plain text, a string gives
// the two-part rich text.
void YinDaoLayer::setDialogStr(bool arrow, const std::string& text, int) {
    setMark(arrow);
    auto* label = dynamic_cast<engine::ui::Text*>(panelWidget("Label_dhk_str_%d"));
    if (!label) return;
    if (engine::Node* holder = engine::findNodeByName(label->getParent(), format("dhk_str_%d", m_index))) {
        holder->removeChildByName(kRichName);
    }
    label->setVisible(true);
    label->setString(text);
}

void YinDaoLayer::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    const auto* button = dynamic_cast<const engine::ui::Widget*>(sender);
    // Other touch phases are ignored, so a press acts once, on release.
    if (!button || type != engine::ui::TouchEventType::Ended) return;
    const std::string& name = button->getName();
    if (name == "Button_5_buyong") {
        Guide::current().nextGuide();
    } else if (name == "Button_5_jiaoxue") {
        // The guide moves on before the flag is stored and the replay starts, so onReplay runs
        // with both already updated.
        Guide::current().nextGuide();
        Singleton<UserData>::getInstance()->setYinDaoDaBu(1);
        if (onReplay) onReplay();
    } else if (name == "Button_3_guanbi" || name == "Button_3_shengji") {
        // The layer is hidden, not removed, so it can be shown again; the z-order is reset for
        // that next use. Both buttons close it, and only the upgrade button then calls onUpgrade.
        setLocalZOrder(kZDialog);
        setVisible(false);
        if (name == "Button_3_shengji" && onUpgrade) onUpgrade();
    }
}
