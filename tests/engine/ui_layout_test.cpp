/*
 * Checks how JSON layouts become widget trees and how faulty ones are refused. A test builds a
 * tree with the shared LayoutReader, from a file under the resource root or from text given in
 * place, then looks widgets up by name and compares their fields. A refused layout gives a null
 * root and one strict report, which the test must fetch with takeReports, because a report still
 * waiting at TearDown fails it. A test that fetches none therefore also proves that its calls
 * reported nothing. The values expected from all_widgets.json are written out here, so the two
 * have to change together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/NodeFinder.h"
#include "engine/core/Scene.h"
#include "engine/core/TreeDump.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/layout/LayoutReader.h"
#include "tests/engine/ui_describe.h"
#include "tests/engine/ui_fixture.h"

namespace engine::testing {
namespace {

using namespace engine::ui;

// Reads layouts through the shared reader. Text passed to load is treated as a file "test.json" in
// the folder "ui/": the first name turns up in reports, the second is what relative file names are
// resolved against.
class UiLayout : public UiFixture {
protected:
    static LayoutReader* reader() { return LayoutReader::getInstance(); }
    Widget* load(const std::string& text) { return reader()->widgetFromText(text, "test.json", "ui/"); }
};

// The names looked up in all_widgets.json, nested ones included. A missing one fails the
// expectation and also leaves a strict report behind.
const char* const kAllNames[] = {
    "Panel_root", "Button_start", "CheckBox_music", "Image_logo", "Label_title", "AtlasLabel_coins",
    "RichText_story", "TextField_password", "ProgressBar_load", "ScrollView_list", "Image_row1", "Image_row2",
    "Button_row2_buy", "PageView_shop", "Panel_page1", "Label_page1", "Panel_page2", "Label_page2",
    "Panel_page3", "Panel_hidden", "Widget_plain", "Image_same",
};

// Spot-checks fields that differ between the widget types. The pointers guarded by ASSERT_NE stop
// the test before a null is used; the name loop above them has already shown which lookups fail.
TEST_F(UiLayout, EveryWidgetTypeLoadsWithItsFields) {
    Widget* root = reader()->widgetFromFile("all_widgets.json");
    ASSERT_NE(root, nullptr);
    for (const char* name : kAllNames) EXPECT_NE(seekWidgetByName(root, name), nullptr) << name;

    auto* button = seekWidget<Button>(root, "Button_start");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), 7);
    EXPECT_EQ(button->getPosition(), Vec2(100, 50));
    EXPECT_EQ(button->getContentSize(), Size(120, 40));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(button->getTexturePressed().getName(), "btn/start_down.png");
    EXPECT_EQ(button->getTitleText(), "Start");
    EXPECT_EQ(button->getTitleColor(), (Color3B{255, 255, 0}));
    EXPECT_TRUE(button->isTouchEnabled());

    auto* image = seekWidget<ImageView>(root, "Image_logo");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(image->getRotation(), 15);
    EXPECT_FLOAT_EQ(image->getScaleY(), 1.2f);
    EXPECT_EQ(image->getOpacity(), 200);
    EXPECT_EQ(image->getLocalZOrder(), 3);

    EXPECT_TRUE(seekWidget<CheckBox>(root, "CheckBox_music")->isSelected());
    auto* title = seekWidget<Text>(root, "Label_title");
    EXPECT_EQ(title->getColor(), (Color3B{110, 77, 77}));
    EXPECT_EQ(title->getTextHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(title->getTextVerticalAlignment(), TextVAlignment::Bottom);

    // Signs after "9" are kept; the size follows the cells.
    auto* coins = seekWidget<TextAtlas>(root, "AtlasLabel_coins");
    // The string has five characters and the label is 70 wide, so a cell counts 14; ';' and ':'
    // take up a cell just like the digits do.
    EXPECT_EQ(coins->getString(), "12;3:");
    EXPECT_EQ(coins->getContentSize(), Size(70, 20));

    auto* story = seekWidget<RichText>(root, "RichText_story");
    ASSERT_EQ(story->getElements().size(), 2u);
    EXPECT_EQ(story->getElements()[1].color, (Color3B{255, 69, 19}));
    EXPECT_EQ(story->getElements()[1].opacity, 200);
    EXPECT_FALSE(story->isAutoSizeEnabled());
    EXPECT_EQ(story->getString(), "Welcome chef");

    auto* bar = seekWidget<LoadingBar>(root, "ProgressBar_load");
    EXPECT_FLOAT_EQ(bar->getPercent(), 35);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::Right);

    // The scroll view passes child calls on to its inner container: the count and the lookup by
    // name see the rows, while getParent of a row gives the container and not the view.
    auto* list = seekWidget<ScrollView>(root, "ScrollView_list");
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 600));
    EXPECT_EQ(list->getChildrenCount(), 2u);  // the rows, inside the inner container
    EXPECT_EQ(list->getChildByName("Image_row1")->getParent(), list->getInnerContainer());
    EXPECT_TRUE(list->isBounceEnabled());

    // Pages are placed by index times page width, so the third page of this 300 wide view stands
    // at x = 2 * 300 = 600.
    auto* pages = seekWidget<PageView>(root, "PageView_shop");
    ASSERT_EQ(pages->getPageCount(), 3u);
    EXPECT_EQ(pages->getPage(1)->getName(), "Panel_page2");
    EXPECT_EQ(pages->getPage(2)->getPosition(), Vec2(600, 0));

    // The lookup does not skip invisible widgets, otherwise this panel could not be fetched at
    // all.
    auto* hidden = seekWidget<Panel>(root, "Panel_hidden");
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(hidden->isClippingEnabled());
    EXPECT_EQ(seekWidget<ImageView>(root, "Image_same")->getTexture().getType(), TextureResType::Plist);
    auto* plain = seekWidgetByName(root, "Widget_plain");
    EXPECT_FALSE(plain->isEnabled());
    EXPECT_FALSE(plain->isBright());

    // Recursive lookup is depth-first in child order: the first of two equal names wins.
    EXPECT_EQ(seekWidgetByName(root, "Image_same")->getTag(), 1);
}

// The field keeps its real string for the game but gives the tree dump one star for each
// character, six for "secret". Both the dump and the log lines collected since SetUp are searched
// for the plain text.
TEST_F(UiLayout, TheTextOfAPasswordFieldIsKeptButNeverShown) {
    Scene* scene = runScene();
    Widget* root = reader()->widgetFromFile("all_widgets.json");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    auto* field = seekWidget<TextField>(root, "TextField_password");
    EXPECT_EQ(field->getString(), "secret");
    EXPECT_EQ(field->getDumpText(), "******");
    const std::string dump = dumpVisibleTree(scene);
    EXPECT_EQ(dump.find("secret"), std::string::npos) << dump;
    // Guards the search before it: an empty dump would not contain the password either, so a text
    // that must be there is looked for as well.
    EXPECT_NE(dump.find("Start"), std::string::npos) << dump;  // a button shows its title
    for (const std::string& line : logLines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

// Compares a tree with its clone through describeTree, then taps the clone to see that the
// listener stayed with the model.
TEST_F(UiLayout, ACloneEqualsItsModelButHasNoCallbacks) {
    Widget* root = reader()->widgetFromFile("all_widgets.json");
    ASSERT_NE(root, nullptr);
    auto* pages = seekWidget<PageView>(root, "PageView_shop");
    // The page and the scroll position are moved away from their loaded state before cloning, so a
    // clone that merely started from defaults would not match.
    pages->jumpToPage(2);
    seekWidget<ScrollView>(root, "ScrollView_list")->jumpToPercentVertical(40);
    int calls = 0;
    auto* button = seekWidget<Button>(root, "Button_start");
    button->addTouchEventListener([&](Ref*, TouchEventType) { ++calls; });

    Widget* copy = root->clone();
    EXPECT_EQ(describeTree(copy), describeTree(root));
    EXPECT_EQ(seekWidget<PageView>(copy, "PageView_shop")->getCurrentPageIndex(), 2u);

    Scene* scene = runScene();
    // Only the copy enters the scene, so the tap by name can land on no button but the cloned one.
    // That the tap succeeds matters: without it, zero calls would prove nothing.
    scene->addChild(copy);
    EXPECT_TRUE(tapNodeByName("Button_start"));
    EXPECT_EQ(calls, 0);
}

// A bare file name gets "ui/" put in front, while a name that already has a directory is taken as
// it is. Both spellings must therefore give the same tree.
TEST_F(UiLayout, NamesWithoutADirectoryAreReadFromTheUiFolder) {
    Widget* a = reader()->widgetFromFile("all_widgets.json");
    Widget* b = reader()->widgetFromFile("ui/all_widgets.json");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(describeTree(a), describeTree(b));
}

TEST_F(UiLayout, MalformedLayoutsAreRefusedWithTheirPlace) {
    // Each row pairs a layout with a piece of the report it must cause. Syntax errors are placed
    // by line and column, counted from 1: in the second row the stray bracket follows two spaces,
    // the quoted name, a colon and a space, which makes column 12. Errors in well-formed JSON are
    // placed by a path, where "/" is the root and "/children/0" its first child.
    const struct {
        const char* text;
        const char* reported;
    } cases[] = {
        {R"({"type": "Panel", "children": [ {"type": "Button")", "line 1, column"},
        {"{\n  \"type\": \"Panel\",\n  \"width\": ]\n}", "line 3, column 12"},
        {R"({"type": "Panel", "width": "wide"})", R"(/ "width": expected a number)"},
        {R"({"type": "Panel", "children": [{"type": "Button", "tag": 1.5}]})", R"(/children/0 "tag")"},
        {R"({"type": "Panel", "visible": 1})", R"("visible": expected true or false)"},
        {R"({"type": "Panel", "children": [{"type": "Spaceship"}]})", "unknown widget type 'Spaceship'"},
        {R"({"name": "Panel_x"})", "a widget type is required"},
        {R"({"type": 3})", R"("type": expected a text)"},
        {R"([1, 2])", "expected a widget object"},
        {R"({"type": "Panel", "children": {"type": "Button"}})", "expected an array"},
        {R"({"type": "Panel", "children": [7]})", "/children/0: expected a widget object"},
        {R"({"type": "Panel", "color": [255, 0]})", "expected [r, g, b]"},
        {R"({"type": "Panel", "color": [255, 0, 300]})", "0 to 255"},
        {R"({"type": "Panel", "opacity": -1})", "expected 0 to 255"},
        {R"({"type": "Panel", "height": -5})", "cannot be negative"},
        {R"({"type": "Text", "hAlign": "middle"})", "expected one of left, center, right"},
        {R"({"type": "Panel", "x": 1e300})", "out of range"},
        {R"({"type": "RichText", "elements": [{"text": 5}]})", R"(/elements/0 "text")"},
        {"", "line 1, column 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(load(c.text), nullptr) << c.text;
        const auto reports = takeReports();
        // Exactly one report means that reading ends at the first fault. Taking the reports inside
        // the loop keeps one row's report from being counted for the next.
        ASSERT_EQ(reports.size(), 1u) << c.text;
        EXPECT_NE(reports[0].find("test.json"), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(c.reported), std::string::npos) << c.text << " -> " << reports[0];
    }
}

TEST_F(UiLayout, ALayoutCutShortByANulByteIsRefusedAndAByteOrderMarkSkipped) {
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal. Passed as a plain character pointer, the text
    // would end at the NUL, and the reader would get a valid panel without the junk.
    EXPECT_EQ(load("{\"type\": \"Panel\"}\0junk"s), nullptr);
    const auto reports = takeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("NUL byte"), std::string::npos) << reports[0];
    // The three bytes are the UTF-8 byte order mark. The escape \xBF ends at the brace because
    // that is no hexadecimal digit.
    EXPECT_NE(load("\xEF\xBB\xBF{\"type\": \"Panel\"}"), nullptr);
}

// The text is balanced, so the depth is its only fault. The second half builds MAX_DEPTH panels
// around one innermost panel, a chain of MAX_DEPTH + 1 widgets, which pins the limit from the
// permitted side.
TEST_F(UiLayout, TenThousandNestedPanelsAreRefusedWithoutOverflowingTheStack) {
    std::string text;
    for (int i = 0; i < 10000; ++i) text += R"({"type": "Panel", "children": [)";
    text += R"({"type": "Panel"})";
    for (int i = 0; i < 10000; ++i) text += "]}";
    EXPECT_EQ(load(text), nullptr);
    const auto reports = takeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("nest more than 64"), std::string::npos) << reports[0];

    // As deep as allowed still loads.
    std::string deep;
    for (int i = 0; i < LayoutReader::MAX_DEPTH; ++i) deep += R"({"type": "Panel", "children": [)";
    deep += R"({"type": "Panel", "name": "Panel_deepest"})";
    for (int i = 0; i < LayoutReader::MAX_DEPTH; ++i) deep += "]}";
    Widget* root = load(deep);
    ASSERT_NE(root, nullptr);
    EXPECT_NE(seekWidgetByName(root, "Panel_deepest"), nullptr);
}

TEST_F(UiLayout, AMissingLayoutFileIsReported) {
    EXPECT_EQ(reader()->widgetFromFile("no_such_layout.json"), nullptr);
    const auto reports = takeReports();
    ASSERT_EQ(reports.size(), 1u);
    // The report names the path that was tried, with the "ui/" put in front, and not the bare name
    // the caller gave.
    EXPECT_NE(reports[0].find("ui/no_such_layout.json"), std::string::npos);
}

// Of the six strict lookups here two succeed and four report, in call order: a grandchild asked
// for as a direct child, an unknown name, a name found with the wrong class, and a null root.
TEST_F(UiLayout, LookupMissesAreStrictReports) {
    Widget* root = load(R"({"type": "Panel", "name": "Panel_a", "children": [
        {"type": "Button", "name": "Button_b", "children": [{"type": "Text", "name": "Label_c"}]}]})");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(seekWidgetByName(root, "Label_c"), nullptr);
    EXPECT_EQ(getChildWidgetByName(root, "Label_c"), nullptr);  // not a direct child
    EXPECT_NE(getChildWidgetByName(root, "Button_b"), nullptr);
    EXPECT_EQ(seekWidgetByName(root, "Label_z"), nullptr);
    EXPECT_EQ(seekWidget<ScrollView>(root, "Button_b"), nullptr);  // wrong class
    EXPECT_EQ(seekWidgetByName(nullptr, "Label_c"), nullptr);
    const auto reports = takeReports();
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_NE(reports[0].find("'Label_c'"), std::string::npos);
    EXPECT_NE(reports[1].find("no widget named 'Label_z' in Panel 'Panel_a'"), std::string::npos);
    EXPECT_NE(reports[2].find("Button 'Button_b'"), std::string::npos);
    // The quiet lookup reports nothing.
    EXPECT_EQ(findNodeByName(root, "Label_z"), nullptr);
    // The earlier reports were taken above, so only the quiet lookup could have left one.
    EXPECT_TRUE(takeReports().empty());
}

// A widget class of the game's own, with a field of its own resolved against the layout's folder.
class Sparkle : public Widget {
public:
    // The object is handed to the autorelease pool, so the caller does not own it; a parent or a
    // retain has to keep it.
    static Sparkle* create() {
        auto* s = new Sparkle();
        s->init();
        s->autorelease();
        return s;
    }
    std::string getDescription() const override { return "Sparkle"; }
    std::string file;
    std::string seenType;
};

// Registers a type with a creator and a setter. The setter may cast to Sparkle because the creator
// registered with it makes nothing else. It runs with the type name and the options of the
// widget's own JSON object.
TEST_F(UiLayout, RegisteredClassesGetTheirOptionsAndTheLayoutDirectory) {
    reader()->registerWidgetClass(
        "Sparkle", [] { return static_cast<Widget*>(Sparkle::create()); },
        [](const std::string& type, Widget* w, const LayoutOptions& options) {
            auto* s = static_cast<Sparkle*>(w);
            s->seenType = type;
            // A layout without the field leaves file empty. The directory already ends in a slash:
            // "ui/popups/" and "effect/star.plist" join to "ui/popups/effect/star.plist", without
            // the resource root.
            if (const auto plist = options.getString("PlistFile")) s->file = options.directory() + *plist;
        });
    const std::string dir = ::testing::TempDir() + "ui_layout_custom/";
    // The folders must exist first, since opening an ofstream does not create them.
    std::filesystem::create_directories(dir + "ui/popups");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the reader opens the file.
    std::ofstream(dir + "ui/popups/fx.json") << R"({"type": "Panel", "children": [
        {"type": "Sparkle", "name": "Sparkle_1", "x": 5, "PlistFile": "effect/star.plist"}]})";
    // The new root holds for this test only: TearDown drops the FileUtils instance.
    FileUtils::getInstance()->setResourceRoot(dir);

    Widget* root = reader()->widgetFromFile("ui/popups/fx.json");
    ASSERT_NE(root, nullptr);
    auto* sparkle = seekWidget<Sparkle>(root, "Sparkle_1");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->seenType, "Sparkle");
    EXPECT_EQ(sparkle->file, "ui/popups/effect/star.plist");
    EXPECT_EQ(sparkle->getPosition(), Vec2(5, 0));  // the common fields apply too

    // A setter's wrong-typed field refuses the file like a built-in one.
    EXPECT_EQ(load(R"({"type": "Sparkle", "PlistFile": 1})"), nullptr);
    EXPECT_EQ(takeReports().size(), 1u);
    // A creator that makes nothing refuses the file.
    reader()->registerWidgetClass("Nothing", [] { return static_cast<Widget*>(nullptr); });
    // This type was registered without a setter, so the null widget alone is what refuses the
    // layout.
    EXPECT_EQ(load(R"({"type": "Nothing"})"), nullptr);
    EXPECT_EQ(takeReports().size(), 1u);
}

}  // namespace
}  // namespace engine::testing
