// The share popup: its two buttons ask the phone to share with kinds 1 and 0 and no text; on a
// device without a share service nothing happens and the popup stays; its close button removes it.
#include "engine/base/RefPtr.h"
#include "game/promo/FenxiangLayer.h"
#include "tests/promo/PromoFixture.h"

namespace {

using SharePopup = PromoFixture;

TEST_F(SharePopup, TheButtonsShareByKindAndTheCloseButtonRemovesThePopup) {
    const engine::RefPtr<FenxiangLayer> popup(show(FenxiangLayer::create()));
    tap(w(popup.get(), "Button_fenxiang1"));
    tap(w(popup.get(), "Button_fenxiang2"));
    EXPECT_EQ(takeJava(), (std::vector<std::string>{"org/tools/ShareUtil.sendMsg 1,", "org/tools/ShareUtil.sendMsg 0,"}));
    engine::JavaBridge::getInstance()->clear();
    tap(w(popup.get(), "Button_fenxiang1"));
    EXPECT_EQ(popup->getParent(), scene()) << "no share service: the popup stays";
    tap(w(popup.get(), "Button_guanbi"));
    EXPECT_EQ(popup->getParent(), nullptr);
}

}  // namespace
