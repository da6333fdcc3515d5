// An image widget: one picture (an image file or a sprite-frame name), optionally drawn as a
// nine-slice that stretches to the widget's size. Its size stays as laid out.
#pragma once

#include "engine/ui/nodes/ImageSource.h"
#include "engine/ui/widgets/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
public:
    // An empty image / one showing name.
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::Local);
    std::string getDescription() const override { return "Image"; }

    // Shows name; a frame name that the sprite-frame cache lacks is logged.
    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    const ImageSource& getTexture() const { return m_image; }
    std::string getPictureName() const override { return m_image.getName(); }
    // Whether the picture stretches to the widget's size as nine slices.
    void setScale9Enabled(bool on) { m_scale9 = on; }
    bool isScale9Enabled() const { return m_scale9; }

protected:
    ImageView() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    ImageSource m_image;
    bool m_scale9 = false;
};

}  // namespace engine::ui
