#include "game/shell/ScreenKit.h"

#include <utility>

#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/LoadingBar.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shell/NoticeHub.h"

namespace screenkit {

void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

void setText(engine::Node* label, const std::string& text) {
    if (auto* plain = dynamic_cast<engine::ui::Text*>(label)) plain->setString(text);
    if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(label)) atlas->setString(text);
}

void setText(engine::Node* root, const std::string& name, const std::string& text) { setText(find(root, name), text); }

void setPicture(engine::Node* widget, const std::string& file) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(widget)) image->loadTexture(file);
    if (auto* button = dynamic_cast<engine::ui::Button*>(widget)) button->loadTextureNormal(file);
}

void setPicture(engine::Node* root, const std::string& name, const std::string& file) {
    setPicture(find(root, name), file);
}

void setPercent(engine::Node* bar, int percent) {
    if (auto* loading = dynamic_cast<engine::ui::LoadingBar*>(bar)) loading->setPercent(static_cast<float>(percent));
}

void onTap(engine::ui::Widget* widget, std::function<void(engine::ui::Widget*)> handler) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([handler = std::move(handler)](engine::Ref* sender, engine::ui::TouchEventType type) {
        auto* tapped = dynamic_cast<engine::ui::Widget*>(sender);
        if (type == engine::ui::TouchEventType::Ended && tapped) handler(tapped);
    });
}

void listen(engine::ui::Widget* widget, int tag, engine::ui::Widget::TouchCallback callback) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->setTag(tag);
    widget->addTouchEventListener(std::move(callback));
}

void bubble(const std::string& text) {
    if (NoticeHub* hub = NoticeHub::current()) hub->qiPao(text);
}

void say(std::string_view key) { bubble(words::text(key)); }

}  // namespace screenkit
