// Every tutorial script against the game's data: each step that shows a dialog has its row of
// "xml/yindao.xml" with the texts it shows, and every widget a step points at stands in the
// layout of the screen it is looked up on (for every seat and every ingredient it may name).
#include <map>
#include <string>
#include <vector>

#include "engine/ui/WidgetFinder.h"
#include "engine/ui/layout/LayoutReader.h"
#include "game/shell/SXml.h"
#include "game/tutorial/GuideRunner.h"
#include "game/tutorial/GuideScripts.h"
#include "tests/support/GameFixture.h"

namespace tutorial::testing {
namespace {

using guide::Area;
using guide::Dialog;
using guide::Text;

class ScriptsLint : public support::GameFixture {
protected:
    // The layout root of the screen an area is looked up on (the map holds two).
    std::vector<engine::ui::Widget*> layoutsOf(Area::Screen screen) {
        static const std::map<Area::Screen, std::vector<const char*>> files{
            {Area::Screen::Level, {"VesmoUI_gamelayer_1.json"}},
            {Area::Screen::DialogHost, {"VesmoUI_tishi.json"}},
            {Area::Screen::Map, {"VesmoUI_mainlayer.json", "VesmoduUI.json"}},
            {Area::Screen::Manor, {"VesmoUI_shouji.json"}},
            {Area::Screen::Upgrade, {"VesmoUI_djsj.json"}},
            {Area::Screen::Visit, {"VesmoUI_djsj.json"}},
            {Area::Screen::Chests, {"VesmoUI_baoxiang.json"}},
            {Area::Screen::Friends, {"VesmoUI_haoyou.json"}},
            {Area::Screen::Decorations, {"VesmoUI_changku.json"}},
        };
        std::vector<engine::ui::Widget*> roots;
        for (const char* file : files.at(screen)) {
            engine::RefPtr<engine::ui::Widget>& root = m_layouts[file];
            if (!root) root = engine::ui::LayoutReader::getInstance()->widgetFromFile(file);
            roots.push_back(root.get());
        }
        return roots;
    }
    // Whether name stands in one of the screen's layouts (inside within when it is given, for
    // every name within stands for).
    bool inLayout(const Area& area, const std::string& name) {
        for (const std::string& within : area.within.empty() ? std::vector<std::string>{""} : namesOf(area.within)) {
            bool found = false;
            for (engine::ui::Widget* root : layoutsOf(area.screen)) {
                engine::ui::Widget* parent = within.empty() ? root : engine::ui::seekWidgetByName(root, within);
                if (parent && engine::ui::seekWidgetByName(parent, name)) {
                    found = true;
                    break;
                }
            }
            if (!found) return false;
        }
        return true;
    }
    // The names a pattern stands for: every seat, every ingredient, every decorated facility.
    static std::vector<std::string> namesOf(const std::string& pattern) {
        std::vector<std::string> names{pattern};
        const auto expandTo = [&names](const std::string& token, const std::vector<std::string>& values) {
            std::vector<std::string> out;
            for (const std::string& name : names) {
                const std::size_t at = name.find(token);
                if (at == std::string::npos) {
                    out.push_back(name);
                    continue;
                }
                for (const std::string& value : values) {
                    std::string filled = name;
                    out.push_back(filled.replace(at, token.size(), value));
                }
            }
            names = out;
        };
        expandTo("{slot}", {"zhuangxiu", "dianshi", "diaodeng", "zcm"});
        const auto numbers = [](int first, int last) {
            std::vector<std::string> out;
            for (int n = first; n <= last; ++n) out.push_back(std::to_string(n));
            return out;
        };
        expandTo("{seat}", numbers(0, 5));
        expandTo("{i}", numbers(1, 12));
        return names;
    }

    std::map<std::string, engine::RefPtr<engine::ui::Widget>> m_layouts;
};

TEST_F(ScriptsLint, EveryShownStepHasItsTextsAndEveryWidgetItsLayoutEntry) {
    const SXml& texts = Singleton<SXmlManage>::getInstance()->createXml("xml/yindao.xml");
    const auto scripts = guide::allScripts();
    ASSERT_EQ(scripts.size(), 19u) << "the level scripts and the map scripts";
    int shown = 0;
    for (const auto& [id, script] : scripts) {
        ASSERT_FALSE(script.empty()) << id;
        EXPECT_EQ(script.back().advance, guide::Step::Advance::End) << "guide " << id << " ends by its last step";
        for (std::size_t k = 0; k < script.size(); ++k) {
            const guide::Step& step = script[k];
            const std::string key = guide::rowKey(id, int(k) + 1);
            const Dialog::Form form = step.dialog.form;
            if (form != Dialog::Form::Keep && form != Dialog::Form::Remove) {
                ++shown;
                const SXml::Row* row = texts.dictionaryForKey(key);
                EXPECT_NE(row, nullptr) << key;
                for (const Text t : step.dialog.texts) {
                    const char* column = t == Text::Word ? "word" : t == Text::Word1 ? "word1" : "word2";
                    if (row && t != Text::Empty) {
                        EXPECT_TRUE(row->find(column)) << key << " " << column;
                    }
                }
            }
            for (const Area* area : {&step.hole, &step.target, &step.finger.at}) {
                if (area->kind != Area::Kind::Widget && area->kind != Area::Kind::Centred) continue;
                for (const std::string& name : namesOf(area->widget)) {
                    EXPECT_TRUE(inLayout(*area, name)) << key << " " << name;
                }
            }
        }
    }
    EXPECT_GE(shown, 75);
}

}  // namespace
}  // namespace tutorial::testing
