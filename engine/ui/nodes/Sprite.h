// A node showing one picture: an image file or a frame of the sprite-frame cache. Its size is
// the frame's original size when a frame is known (image files have no known size here).
#pragma once

#include "engine/core/Node.h"
#include "engine/ui/nodes/ImageSource.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite / one showing an image file / one showing a cached frame (an unknown frame
    // name is logged and gives a sprite showing nothing).
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    std::string getDescription() const override { return "Sprite"; }

    // Shows an image file.
    void setTexture(const std::string& file);
    // Shows a frame by name (unknown: logged, nothing shown).
    void setSpriteFrame(const std::string& frameName);
    Texture2D* getTexture() const { return m_image.getTexture(); }
    SpriteFrame* getSpriteFrame() const { return m_image.getSpriteFrame(); }
    // The image file or frame name shown.
    const std::string& getImageName() const { return m_image.getName(); }
    std::string getPictureName() const override { return m_image.getName(); }

protected:
    Sprite() = default;

private:
    ImageSource m_image;
};

}  // namespace engine
