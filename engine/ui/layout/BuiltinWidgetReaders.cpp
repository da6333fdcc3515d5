/*
 * Connects the engine's widget types to the layout reader by registering a creator for each and,
 * for types with fields of their own, a function that carries those fields from the node to the
 * widget. The reader functions run after the common fields, so position and size from the file are
 * already applied. Most optional fields call their setter only when present, which leaves the
 * widget's own default in place. A value of the wrong type or range throws out of the function and
 * ends the load.
 */
#include "engine/ui/layout/BuiltinWidgetReaders.h"

#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/LoadingBar.h"
#include "engine/ui/widgets/PageView.h"
#include "engine/ui/widgets/RichText.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "engine/ui/widgets/TextField.h"

namespace engine::ui {
namespace {

// Pictures name image files unless "imageType" is "frame" (sprite-frame names).
TextureResType imageType(const LayoutOptions& o) {
    // The choice is an index into the list: "frame" is 1 and gives Plist, "file" is 0 and gives
    // Local, as does an absent field. Other words throw.
    return o.getChoice("imageType", {"file", "frame"}).value_or(0) == 1 ? TextureResType::Plist : TextureResType::Local;
}

// An absent field and an empty text look the same here, so code that must tell them apart calls
// getString itself.
std::string text(const LayoutOptions& o, const char* key) { return o.getString(key).value_or(""); }

float nonNegative(const LayoutOptions& o, const char* key, float fallback) {
    // The fallback goes through the same check as a value from the file.
    const float v = o.getNumber(key).value_or(fallback);
    if (v < 0) o.fail(key, "cannot be negative");
    return v;
}

void readPanel(Panel* p, const LayoutOptions& o) {
    if (const auto c = o.getColor("backgroundColor")) {
        // The type becomes Solid only together with a colour, so a panel without "backgroundColor"
        // keeps the type it was created with.
        p->setBackgroundColorType(Panel::BackgroundColorType::Solid);
        p->setBackgroundColor(*c);
    }
    if (const auto v = o.getInt("backgroundOpacity")) {
        // The check must come before the cast, because a uint8_t would wrap 300 to 44.
        if (*v < 0 || *v > 255) o.fail("backgroundOpacity", "expected 0 to 255");
        p->setBackgroundOpacity(static_cast<std::uint8_t>(*v));
    }
    if (const auto v = o.getBool("clipping")) p->setClippingEnabled(*v);
}

void readScrollView(ScrollView* s, const LayoutOptions& o) {
    // A scroll view takes the panel's background and clipping fields as well.
    readPanel(s, o);
    if (const auto d = o.getChoice("direction", {"none", "vertical", "horizontal", "both"})) {
        // The index is cast straight to the enum, so the order of the names must follow the
        // numeric values of ScrollView::Direction.
        s->setDirection(static_cast<ScrollView::Direction>(*d));
    }
    if (const auto v = o.getBool("bounce")) s->setBounceEnabled(*v);
    // The common fields have already set the view's size, which is the default for the inner one:
    // a 300 by 200 view with only "innerHeight" 800 gets an inner container of 300 by 800.
    const Size view = s->getContentSize();
    s->setInnerContainerSize(Size(nonNegative(o, "innerWidth", view.width), nonNegative(o, "innerHeight", view.height)));
}

void readButton(Button* b, const LayoutOptions& o) {
    const auto type = imageType(o);
    // "image" is used for the normal picture only when "normal" is absent; an empty "normal"
    // counts as present. Pressed and disabled pictures that are not given are passed as empty
    // names.
    b->loadTextures(o.getString("normal").value_or(text(o, "image")), text(o, "pressed"), text(o, "disabled"), type);
    if (const auto v = o.getString("text")) b->setTitleText(*v);
    if (const auto v = o.getColor("titleColor")) b->setTitleColor(*v);
    if (const auto v = o.getString("fontName")) b->setTitleFontName(*v);
    // getNumber only tells whether the field is there; nonNegative reads it again with the sign
    // check, so the fallback 0 is not used.
    if (o.getNumber("fontSize")) b->setTitleFontSize(nonNegative(o, "fontSize", 0));
    if (const auto v = o.getBool("scale9")) b->setScale9Enabled(*v);
}

void readCheckBox(CheckBox* c, const LayoutOptions& o) {
    // As with buttons, "image" stands in for an absent "background". One "imageType" applies to
    // all five pictures.
    c->loadTextures(o.getString("background").value_or(text(o, "image")), text(o, "backgroundSelected"),
                    text(o, "cross"), text(o, "backgroundDisabled"), text(o, "crossDisabled"), imageType(o));
    if (const auto v = o.getBool("selected")) c->setSelected(*v);
}

void readImage(ImageView* i, const LayoutOptions& o) {
    if (const auto v = o.getString("image")) i->loadTexture(*v, imageType(o));
    if (const auto v = o.getBool("scale9")) i->setScale9Enabled(*v);
}

void readText(Text* t, const LayoutOptions& o) {
    if (const auto v = o.getString("text")) t->setString(*v);
    if (const auto v = o.getString("fontName")) t->setFontName(*v);
    if (o.getNumber("fontSize")) t->setFontSize(nonNegative(o, "fontSize", 0));
    if (const auto v = o.getChoice("hAlign", {"left", "center", "right"})) {
        // The names stand in the order of the enum's values, here and for the vertical alignment
        // below.
        t->setTextHorizontalAlignment(static_cast<TextHAlignment>(*v));
    }
    if (const auto v = o.getChoice("vAlign", {"top", "center", "bottom"})) {
        t->setTextVerticalAlignment(static_cast<TextVAlignment>(*v));
    }
}

void readAtlasText(TextAtlas* t, const LayoutOptions& o) {
    const auto start = text(o, "startChar");
    // The size counts bytes, so a character that UTF-8 writes in two bytes is refused. An absent
    // or empty "startChar" is passed on as an empty text.
    if (start.size() > 1) o.fail("startChar", "expected one character");
    t->setProperty(text(o, "text"), text(o, "charMap"), nonNegative(o, "itemWidth", 0),
                   nonNegative(o, "itemHeight", 0), start);
}

void readRichText(RichText* r, const LayoutOptions& o) {
    if (const auto v = o.getBool("autoSize")) r->setAutoSizeEnabled(*v);
    const auto* elements = o.getArray("elements");
    if (!elements) return;
    for (rapidjson::SizeType i = 0; i < elements->Size(); ++i) {
        // The index goes into the path, so an error in the third element of the node at
        // /children/2 is reported at /children/2/elements/2.
        const std::string path = o.path() + "/elements/" + std::to_string(i);
        if (!(*elements)[i].IsObject()) throw JsonError(path + ": expected a text element");
        const JsonFields e((*elements)[i], path);
        RichElementText run;
        run.tag = e.getInt("tag").value_or(0);
        run.color = e.getColor("color").value_or(Color3B{});
        const int opacity = e.getInt("opacity").value_or(255);
        if (opacity < 0 || opacity > 255) e.fail("opacity", "expected 0 to 255");
        run.opacity = static_cast<std::uint8_t>(opacity);
        run.text = e.getString("text").value_or("");
        run.fontName = e.getString("fontName").value_or("");
        // Without a "fontSize" the run keeps the size it was constructed with.
        run.fontSize = e.getNumber("fontSize").value_or(run.fontSize);
        r->pushBackElement(run);
    }
}

void readTextField(TextField* t, const LayoutOptions& o) {
    if (const auto v = o.getInt("maxLength")) {
        // A negative number would turn into a huge limit when cast to size_t.
        if (*v < 0) o.fail("maxLength", "cannot be negative");
        t->setMaxLength(static_cast<std::size_t>(*v));
    }
    if (const auto v = o.getString("placeholder")) t->setPlaceHolder(*v);
    if (const auto v = o.getBool("password")) t->setPasswordEnabled(*v);
    if (const auto v = o.getString("fontName")) t->setFontName(*v);
    if (o.getNumber("fontSize")) t->setFontSize(nonNegative(o, "fontSize", 0));
    // The text comes last, when the length limit and password mode from the file are already set.
    if (const auto v = o.getString("text")) t->setString(*v);
}

void readLoadingBar(LoadingBar* b, const LayoutOptions& o) {
    if (const auto v = o.getString("image")) b->loadTexture(*v, imageType(o));
    if (const auto v = o.getNumber("percent")) b->setPercent(*v);
    if (const auto v = o.getChoice("direction", {"left", "right"})) b->setDirection(static_cast<LoadingBar::Direction>(*v));
    if (const auto v = o.getBool("scale9")) b->setScale9Enabled(*v);
}

// Registers type T under name, without fields of its own / with read applying them.
template <class T>
void add(LayoutReader& reader, const char* name) {
    reader.registerWidgetClass(name, [] { return static_cast<Widget*>(T::create()); });
}

// R may be a base class of T, which lets PageView share readPanel with Panel. The cast to T relies
// on the creator registered in the same call, which makes exactly that type.
template <class T, class R>
void add(LayoutReader& reader, const char* name, void (*read)(R*, const LayoutOptions&)) {
    reader.registerWidgetClass(
        name, [] { return static_cast<Widget*>(T::create()); },
        [read](const std::string&, Widget* w, const LayoutOptions& o) { read(static_cast<T*>(w), o); });
}

}  // namespace

// Runs inside the LayoutReader constructor, so it must work on the reader passed in: calling
// getInstance from here would re-enter the initialisation of the static instance.
void registerBuiltinWidgets(LayoutReader& reader) {
    add<Widget>(reader, "Widget");
    add<Panel>(reader, "Panel", readPanel);
    add<Button>(reader, "Button", readButton);
    add<CheckBox>(reader, "CheckBox", readCheckBox);
    add<ImageView>(reader, "Image", readImage);
    add<Text>(reader, "Text", readText);
    add<TextAtlas>(reader, "AtlasText", readAtlasText);
    add<RichText>(reader, "RichText", readRichText);
    add<TextField>(reader, "TextField", readTextField);
    add<ScrollView>(reader, "ScrollView", readScrollView);
    add<PageView>(reader, "PageView", readPanel);
    add<LoadingBar>(reader, "LoadingBar", readLoadingBar);
}

}  // namespace engine::ui
