// Building screens: loading a layout file of 300 widgets, and cloning a 20-widget cell 100 times
// (as the game fills its lists). Goal: under 2 ms each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Ref.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/StrictMode.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/layout/LayoutReader.h"

namespace {

using namespace engine;

// A list cell of 20 widgets: a frame image holding a title, a price, a button and 16 stars.
std::string cellJson(int n) {
    // The number keeps the names apart, so the clone benchmark can find the first cell as
    // Image_cell0.
    const std::string id = std::to_string(n);
    std::string stars;
    // Each star starts with a comma because the stars follow the button, the last fixed child.
    // Star s stands at x = 10 * s, so the row runs from 10 to 160.
    for (int s = 1; s <= 16; ++s) {
        stars += R"(,{"type": "Image", "name": "Image_xing)" + std::to_string(s) + R"(", "x": )" +
                 std::to_string(10 * s) + R"(, "y": 10, "width": 10, "height": 10, "image": "star.png"})";
    }
    return R"({"type": "Image", "name": "Image_cell)" + id +
           R"(", "x": 160, "y": 270, "width": 320, "height": 100, "image": "cell.png", "scale9": true, "children": [
        {"type": "Text", "name": "Label_name", "x": 60, "y": 80, "text": "Spicy broth", "fontName": "Marker Felt",
         "fontSize": 18, "color": [110, 77, 77], "hAlign": "left"},
        {"type": "AtlasText", "name": "AtlasLabel_price", "x": 200, "y": 80, "text": "120:", "charMap": "num.png",
         "itemWidth": 14, "itemHeight": 20, "startChar": "0"},
        {"type": "Button", "name": "Button_buy", "x": 280, "y": 40, "width": 60, "height": 30, "normal": "buy.png",
         "pressed": "buy_down.png", "text": "Buy", "fontSize": 16})" +
           stars + "]}";
}

// A screen of 300 widgets: a root panel, a scroll view, 14 cells and 18 loose buttons.
std::string screenJson() {
    // The sum behind the 300: 14 cells of 20 widgets make 280, the 18 loose buttons 298, the panel
    // and the scroll view 300.
    std::string cells;
    for (int i = 0; i < 14; ++i) {
        // JSON allows no leading comma, so cell 0 goes without one.
        if (i) cells += ',';
        cells += cellJson(i);
    }
    std::string loose;
    for (int i = 0; i < 18; ++i) {
        loose += R"(,{"type": "Button", "name": "Button_menu_)" + std::to_string(i) + R"(", "x": )" +
                 std::to_string(40 * i) + R"(, "y": 480, "width": 40, "height": 40, "normal": "menu.png"})";
    }
    return R"({"type": "Panel", "name": "Panel_root", "width": 850, "height": 510, "children": [
        {"type": "ScrollView", "name": "ScrollView_list", "width": 340, "height": 400, "innerHeight": 1400,
         "children": [)" +
           cells + "]}" + loose + "]}";
}

// Puts the screen on disk and points the engine at it for as long as the object lives. Strict-mode
// messages become exceptions, so a layout the reader complains about stops the run instead of
// being timed.
class LayoutFiles {
public:
    LayoutFiles() : m_dir(std::filesystem::temp_directory_path() / "huoguo_bench_ui") {
        std::filesystem::create_directories(m_dir / "ui");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a load can read it.
        std::ofstream(m_dir / "ui" / "screen.json") << screenJson();
        FileUtils::getInstance()->setResourceRoot(m_dir.string());
        ui::setStrictHandler([](const std::string& message) { throw std::runtime_error(message); });
    }
    ~LayoutFiles() {
        ui::setStrictHandler({});
        std::filesystem::remove_all(m_dir);
    }

private:
    std::filesystem::path m_dir;
};

// Adds to count rather than setting it, so callers start from zero. A node that is no widget is
// not counted, but its children still are.
void countWidgets(const Node* n, int& count) {
    if (dynamic_cast<const ui::Widget*>(n)) ++count;
    for (const Node* child : n->getChildren()) countWidgets(child, count);
}

void BM_LoadLayoutOf300Widgets(benchmark::State& state) {
    const LayoutFiles files;
    int widgets = 0;
    for (auto _ : state) {
        ui::Widget* root = ui::LayoutReader::getInstance()->widgetFromFile("screen.json");
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        widgets = 0;
        // The count must come before the drain: nothing retains the root here, so it must not be
        // used afterwards.
        countWidgets(root, widgets);
        AutoreleasePool::drain();
        state.ResumeTiming();
    }
    state.counters["widgets"] = widgets;  // the scroll view's inner container counts too
}
BENCHMARK(BM_LoadLayoutOf300Widgets)->Unit(benchmark::kMillisecond);

void BM_Clone20WidgetCell100Times(benchmark::State& state) {
    const LayoutFiles files;
    ui::Widget* root = ui::LayoutReader::getInstance()->widgetFromFile("screen.json");
    // Keeps the tree, and with it the cell cloned below, alive through the drain at the end of
    // each iteration.
    root->retain();
    ui::Widget* cell = ui::seekWidgetByName(root, "Image_cell0");
    int widgets = 0;
    countWidgets(cell, widgets);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(cell->clone());
        state.PauseTiming();
        // Lets go of the iteration's 100 clones, 2000 widgets or more, outside the timed part, so
        // they don't pile up from one iteration to the next.
        AutoreleasePool::drain();
        state.ResumeTiming();
    }
    state.counters["cell_widgets"] = widgets;
    // Balances the retain above.
    root->release();
    AutoreleasePool::drain();
}
BENCHMARK(BM_Clone20WidgetCell100Times)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
