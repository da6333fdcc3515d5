// A check box: a selected flag that a tap switches. On a tap released inside, the touch callback
// (Ended) and then the selection callback (Selected / Unselected: what the tap does) both run
// while the box still shows the state it had before the tap; the box switches after them, to
// the opposite of that state. setSelected switches it without any callback.
#pragma once

#include <functional>

#include "engine/ui/nodes/ImageSource.h"
#include "engine/ui/widgets/Widget.h"

namespace engine::ui {

enum class CheckBoxEventType { Selected, Unselected };

class CheckBox : public Widget {
public:
    using EventCallback = std::function<void(Ref* sender, CheckBoxEventType type)>;

    // A check box without / with pictures.
    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::Local);
    bool init() override;
    std::string getDescription() const override { return "CheckBox"; }

    // Sets the state without calling anything.
    void setSelected(bool on) { m_selected = on; }
    bool isSelected() const { return m_selected; }
    // Sets the one selection callback (replacing the previous one; empty removes it).
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

    // The pictures: box, box while pressed, tick, box disabled, tick disabled.
    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled, TextureResType type = TextureResType::Local);
    const ImageSource& getBackground() const { return m_background; }
    std::string getPictureName() const override { return m_background.getName(); }
    const ImageSource& getBackgroundSelected() const { return m_backgroundSelected; }
    const ImageSource& getCross() const { return m_cross; }
    const ImageSource& getBackgroundDisabled() const { return m_backgroundDisabled; }
    const ImageSource& getCrossDisabled() const { return m_crossDisabled; }

protected:
    CheckBox() = default;
    void releaseUpEvent() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    bool m_selected = false;
    EventCallback m_eventCallback;
    ImageSource m_background;
    ImageSource m_backgroundSelected;
    ImageSource m_cross;
    ImageSource m_backgroundDisabled;
    ImageSource m_crossDisabled;
};

}  // namespace engine::ui
