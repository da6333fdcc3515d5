// A loading bar: a picture filled from the left or from the right up to a percentage.
#pragma once

#include "engine/ui/nodes/ImageSource.h"
#include "engine/ui/widgets/Widget.h"

namespace engine::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };

    // An empty bar / one showing name at percent.
    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, float percent = 0);
    std::string getDescription() const override { return "LoadingBar"; }

    // The filled part, clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    // The side the bar fills from.
    void setDirection(Direction d) { m_direction = d; }
    Direction getDirection() const { return m_direction; }
    // The bar's picture, and whether it stretches as nine slices.
    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    const ImageSource& getTexture() const { return m_image; }
    std::string getPictureName() const override { return m_image.getName(); }
    void setScale9Enabled(bool on) { m_scale9 = on; }
    bool isScale9Enabled() const { return m_scale9; }

protected:
    LoadingBar() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    float m_percent = 100;
    Direction m_direction = Direction::Left;
    ImageSource m_image;
    bool m_scale9 = false;
};

}  // namespace engine::ui
