/*
 * Finds widgets by name under the root a caller passes and wires or fills them, keeping no state
 * of its own. bindTip prepares the tip panel when a screen is built, and showItemTip later opens
 * that same panel over a tapped item. Reward icons carry their id as the tag, so a tap handler can
 * get from the widget back to the reward.
 */
#include "game/offers/OfferUi.h"

#include "engine/base/Log.h"
#include "engine/ui/widgets/ImageView.h"
#include "game/platform/UMClickAgent.h"
#include "game/shell/GameTools.h"
#include "game/shell/MusicManage.h"
#include "game/shell/ScreenKit.h"

namespace offerui {

using screenkit::find;
using screenkit::onTap;
using screenkit::setShown;
using screenkit::setText;

void bindTip(engine::Node* root) {
    engine::ui::Widget* tip = find(root, "Panel_cktik01");
    setShown(tip, false);
    onTap(tip, [](engine::ui::Widget* panel) { panel->setVisible(false); });
}

void closeOnTap(engine::ui::Widget* close, engine::Node* screen) {
    onTap(close, [screen](engine::ui::Widget*) {
        MusicManage::playAnJianEffect();
        // The removal comes last because it can release the screen; nothing in this handler may
        // use screen after it.
        screen->removeFromParent();
    });
}

void showItemTip(engine::Node* root, engine::ui::Widget* item, const std::optional<std::string>& name) {
    engine::ui::Widget* tip = find(root, "Panel_cktik01");
    if (!tip || !item) return;
    tip->setVisible(true);
    engine::ui::Widget* box = find(tip, "Image_167");
    if (box && box->getParent()) {
        const engine::Size size = item->getContentSize();
        // The centre goes through world space because item and box can have different parents, and
        // setPosition counts from the box's own parent. An item of 80 by 60 starts from its local
        // point (40, 30).
        const engine::Vec2 centre = item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        box->setPosition(box->getParent()->convertToNodeSpace(centre));
    }
    if (name) setText(find(tip, "Label_tsxx01"), *name);
}

void fillRewardIcon(engine::ui::Widget* icon, int id, int count, std::function<void(engine::ui::Widget*)> handler) {
    if (!icon) return;
    icon->setVisible(true);
    icon->setTag(id);
    if (auto* picture = find<engine::ui::ImageView>(icon, "Image_hdc01")) {
        picture->loadTexture(GameTools::numberText("richong/hds", id, ".png"));
    }
    setText(find(icon, "AtlasLabel_hdcs01"), GameTools::numberText(":", count));
    onTap(icon, std::move(handler));
}

void analytics(std::string_view event, const std::string& label) {
    UMClickAgent::onEvent(std::string(event), label);
}

}  // namespace offerui
