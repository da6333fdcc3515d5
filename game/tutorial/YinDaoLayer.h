// The tutorials' story-dialog layer on "VesmoUI_yindao.json": six prepared panels (a figure,
// the newspaper, the upgrade reminder, the ordinary dialog, the teach-me offer with its two
// buttons, the character dialog), on which the tutorial texts appear as plain or rich text. The
// hub builds it once, keeps it, and shows, places and fills it through its dialog operations.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/widgets/Widget.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/ScreenKit.h"

class YinDaoLayer : public MenuLayer {
public:
    static constexpr int kTagRoot = 123;
    // The z-order every dialog form leaves the layer at, above the shade overlay.
    static constexpr int kZDialog = 7;
    static constexpr int kPanels = 6;

    // Builds the layer; null when its layout cannot be used.
    static YinDaoLayer* create();
    bool init() override;

    // The panel shown (1 to 6).
    virtual int getIndex() const { return m_index; }
    virtual void setIndex(int n) { m_index = n; }

    // Shows panel n alone and starts its figure's animation.
    void setLayer(int n);
    // Three-part rich text on the current panel (normal, highlighted, normal).
    void setDialogStr(bool arrow, const std::string& text, const std::string& highlighted,
                      const std::string& closing);
    // Two-part rich text on the current panel.
    void setDialogStr(bool arrow, const std::string& text, const std::string& highlighted);
    // Plays animation on the current panel's figure, then the three-part text.
    void setRenWuDialogStr(bool arrow, const std::string& animation, const std::string& text,
                           const std::string& highlighted, const std::string& closing);
    // Plain text on the current panel's label (the rich text goes); the number is not read.
    void setDialogStr(bool arrow, const std::string& text, int unused);
    // The four buttons, acting on touch ended.
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);

    // What the hub does for "Button_5_jiaoxue" (the level restarts) and "Button_3_shengji"
    // (the upgrade screen opens).
    std::function<void()> onReplay;
    std::function<void()> onUpgrade;

    engine::ui::Widget* getRoot() const { return m_root; }

protected:
    YinDaoLayer() = default;
    friend struct screenkit::Maker;

private:
    engine::ui::Widget* panelWidget(const char* format) const;
    void attachFigure(int pool, const std::string& image, const std::string& name);
    void setMark(bool arrow);
    void setRichText(bool arrow, const std::string* parts, int count);

    engine::ui::Widget* m_root = nullptr;
    int m_index = 4;
};
