/*
 * Asks the server for a notice while the popup is being built and fills the label when the answer
 * comes. Closing and answering can happen in either order: the first leaves the popup attached and
 * the second removes it, with m_answered and the node's visibility as the shared state. The
 * frame's drop is independent of the request and starts on entering the scene.
 */
#include "game/promo/GongGaoLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/Text.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/VersionManager.h"

namespace {

constexpr const char* kLayout = "VesmoUI_gonggao.json";
constexpr const char* kPath = "user/gonggao.lua";

}  // namespace

GongGaoLayer* GongGaoLayer::create() { return screenkit::make<GongGaoLayer>(); }

bool GongGaoLayer::init() {
    if (!MenuLayer::init()) return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    setName(kName);
    m_frame = screenkit::find(m_root, "Image_wdhy01");
    m_text = screenkit::find(m_root, "Label_ggwb01");
    // Recorded before a drop moves the frame, so a later entry still ends at the layout's place.
    if (m_frame) m_place = m_frame->getPosition();
    screenkit::onTap(screenkit::find(m_root, "Button_guanbi"), [this](engine::ui::Widget*) { close(); });
    screenkit::setText(m_text, "");
    // The callback owns a reference, so the popup stays alive while the request is pending.
    const engine::RefPtr<GongGaoLayer> self(this);
    Singleton<NetManage>::getInstance()->sendMessagefunc(
        kPath, {{"channel", VersionManager::ChannelName}},
        [self](NetState state, const std::string& body) { self->onAnswer(state, body); }, false);
    return true;
}

void GongGaoLayer::onEnter() {
    MenuLayer::onEnter();
    if (!m_frame) return;
    const engine::Node* parent = m_frame->getParent();
    // The window's top is in world coordinates, whereas setPosition expects the parent's, hence
    // the conversion.
    const float top = parent ? parent->convertToNodeSpace(engine::Vec2(0, m_visibleSize.height)).y : m_visibleSize.height;
    m_frame->stopAllActions();
    m_frame->setPosition(engine::Vec2(m_place.x, top));
    m_frame->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kDropSeconds, m_place)));
}

void GongGaoLayer::onAnswer(NetState state, const std::string& body) {
    if (state == NetState::Success) {
        rapidjson::Document doc;
        const rapidjson::Value* result = json::resultObject(doc, body);
        if (result && json::getInt(*result, "status") == 1) {
            if (const auto info = json::getString(*result, "info")) screenkit::setText(m_text, *info);
        }
    }
    // Set on failure too; otherwise a popup closed during a failed request would stay hidden in
    // its parent.
    m_answered = true;
    if (!isVisible()) removeFromParent();
}

void GongGaoLayer::close() {
    MusicManage::playAnJianEffect();
    setVisible(false);
    if (m_answered) removeFromParent();
}

std::string GongGaoLayer::getText() const {
    const auto* label = dynamic_cast<const engine::ui::Text*>(m_text);
    return label ? label->getString() : "";
}
