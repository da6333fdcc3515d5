// Feeds arbitrary layout text to the layout reader (with the game's own widget types registered),
// then shows what it built in a scene for a frame and looks every widget up by its name.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/layout/LayoutReader.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/Seeds.h"
#include "game/shell/CustomManage.h"
#include "game/shell/Singleton.h"

namespace {

// Looks up each widget of the tree under root by its name, as screens do.
void seekAll(engine::Node* root, engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        if (const auto* widget = dynamic_cast<engine::ui::Widget*>(child)) {
            engine::ui::seekWidgetByName(root, widget->getName());
        }
        seekAll(root, child);
    }
}

bool readLayout(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzz::quietLog();
        // Pictures and particle files named in a layout are looked up among the game's resources.
        engine::FileUtils::getInstance()->setResourceRoot(HUOGUO_SOURCE_DIR "/res");
        Singleton<CustomManage>::getInstance();
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Director* director = engine::Director::getInstance();
    engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromText(text, "fuzz.json", "ui/");
    if (root) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(root);
        director->runWithScene(scene);
        seekAll(root, root);
        director->step(1.0f / 60);
    }
    director->reset();
    engine::AutoreleasePool::drain();
    return root != nullptr;
}

}  // namespace

HUOGUO_FUZZ_TARGET("layout", readLayout)
