// A full textual description of a widget tree (every setting the widgets keep), so that two
// trees can be compared in one assertion, for example a layout and its clone.
#pragma once

#include <sstream>
#include <string>

#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/LoadingBar.h"
#include "engine/ui/widgets/PageView.h"
#include "engine/ui/widgets/RichText.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "engine/ui/widgets/TextField.h"

namespace engine::testing {

// These operators have to stand before the functions below that stream such values. Numbers print
// with the stream's default of six significant digits, so trees are compared at that precision.
inline std::ostream& operator<<(std::ostream& out, const Vec2& v) { return out << '(' << v.x << ',' << v.y << ')'; }
inline std::ostream& operator<<(std::ostream& out, const Size& s) { return out << s.width << 'x' << s.height; }
// The casts make the channels print as numbers; a byte-sized channel would otherwise come out as a
// character. Red 255, green 0, blue 16 gives #255.0.16.
inline std::ostream& operator<<(std::ostream& out, const Color3B& c) {
    return out << '#' << int(c.r) << '.' << int(c.g) << '.' << int(c.b);
}
// The suffix tells a sprite frame from a file of the same name: [a.png|frame] and [a.png] must not
// compare equal.
inline std::ostream& operator<<(std::ostream& out, const ImageSource& i) {
    return out << '[' << i.getName() << (i.getType() == TextureResType::Plist ? "|frame" : "") << ']';
}

// Adds the settings that only certain widget types have. The checks are separate ifs and not an
// else chain, so a node that matches several types gets the section of each, in this fixed order.
// A node that matches none adds nothing. A new widget setting shows up in comparisons only once it
// is printed here.
inline void describeSpecial(std::ostream& out, const Node* n) {
    using namespace ui;
    if (const auto* p = dynamic_cast<const Panel*>(n)) {
        out << " bg=" << int(p->getBackgroundColorType()) << p->getBackgroundColor() << '/'
            << int(p->getBackgroundOpacity()) << " clip=" << p->isClippingEnabled();
    }
    // The position of the inner container is the scroll offset, so two equal views scrolled to
    // different places give different text.
    if (const auto* s = dynamic_cast<const ScrollView*>(n)) {
        out << " dir=" << int(s->getDirection()) << " bounce=" << s->isBounceEnabled()
            << " inner=" << s->getInnerContainerSize() << s->getInnerContainer()->getPosition();
    }
    if (const auto* p = dynamic_cast<const PageView*>(n)) out << " page=" << p->getCurrentPageIndex();
    if (const auto* b = dynamic_cast<const Button*>(n)) {
        out << " tex=" << b->getTextureNormal() << b->getTexturePressed() << b->getTextureDisabled()
            << " title=" << b->getTitleText() << b->getTitleColor() << b->getTitleFontName() << '/'
            << b->getTitleFontSize() << " s9=" << b->isScale9Enabled();
    }
    if (const auto* c = dynamic_cast<const CheckBox*>(n)) {
        out << " tex=" << c->getBackground() << c->getBackgroundSelected() << c->getCross()
            << c->getBackgroundDisabled() << c->getCrossDisabled() << " selected=" << c->isSelected();
    }
    if (const auto* i = dynamic_cast<const ImageView*>(n)) out << " tex=" << i->getTexture() << " s9=" << i->isScale9Enabled();
    if (const auto* t = dynamic_cast<const Text*>(n)) {
        out << " font=" << t->getFontName() << '/' << t->getFontSize() << " align="
            << int(t->getTextHorizontalAlignment()) << int(t->getTextVerticalAlignment());
    }
    if (const auto* a = dynamic_cast<const TextAtlas*>(n)) {
        out << " map=" << a->getCharMap() << a->getItemWidth() << 'x' << a->getItemHeight() << a->getStartCharMap();
    }
    if (const auto* r = dynamic_cast<const RichText*>(n)) {
        out << " auto=" << r->isAutoSizeEnabled();
        // Elements are printed in their stored order, each in its own braces, so a swapped or
        // split element changes the text.
        for (const auto& e : r->getElements()) {
            out << " {" << e.tag << e.color << int(e.opacity) << e.text << '/' << e.fontName << '/' << e.fontSize << '}';
        }
    }
    if (const auto* f = dynamic_cast<const TextField*>(n)) {
        // The slashes keep neighbouring fields apart: the text "ab" with no placeholder gives
        // ab//, the reverse gives /ab/.
        out << " field=" << f->getString() << '/' << f->getPlaceHolder() << '/' << f->getMaxLength() << '/'
            << f->isPasswordEnabled() << '/' << f->getFontName() << '/' << f->getFontSize();
    }
    if (const auto* l = dynamic_cast<const LoadingBar*>(n)) {
        out << " bar=" << l->getPercent() << '/' << int(l->getDirection()) << l->getTexture() << l->isScale9Enabled();
    }
}

// Writes one entry for the node and then its children, each level two spaces further in, so depth
// 2 starts with four spaces. Children follow in the order getChildren returns them, so a different
// order counts as a difference. The node must not be null.
inline void describeTree(std::ostream& out, const Node* n, int depth) {
    out << std::string(2 * depth, ' ') << n->getDescription() << " '" << n->getName() << "' #" << n->getTag()
        << " at " << n->getPosition() << " size " << n->getContentSize() << " anchor " << n->getAnchorPoint()
        << " scale " << n->getScaleX() << ',' << n->getScaleY() << " rot " << n->getRotation() << " z "
        << n->getLocalZOrder() << " vis " << n->isVisible() << " op " << int(n->getOpacity()) << ' '
        << n->getColor() << " text '" << n->getDumpText() << '\'';
    if (const auto* w = dynamic_cast<const ui::Widget*>(n)) {
        // The four flags print as digits without separators: 1101 means touch enabled, enabled,
        // not bright, and swallowing touches.
        out << " touch " << w->isTouchEnabled() << w->isEnabled() << w->isBright() << w->isSwallowTouches();
    }
    // The type-specific part has to come before the line break, so that it stays on the line of
    // its own node.
    describeSpecial(out, n);
    out << '\n';
    for (const Node* child : n->getChildren()) describeTree(out, child, depth + 1);
}

// The description of the tree under root.
inline std::string describeTree(const Node* root) {
    std::ostringstream out;
    // The three arguments select the recursive overload above, starting without indentation. The
    // tree is only read, so describing it before and after an operation is a fair comparison.
    describeTree(out, root, 0);
    return out.str();
}

}  // namespace engine::testing
