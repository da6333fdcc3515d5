/*
 * Stores styled runs of text and can flatten them into one plain string.
 */
#include "engine/ui/widgets/RichText.h"

namespace engine::ui {

RichText* RichText::create() {
    auto* r = new RichText();
    r->init();
    r->autorelease();
    return r;
}

std::string RichText::getString() const {
    std::string out;
    // Nothing is put between runs: "ab" and "cd" give "abcd", and no runs give an empty string.
    for (const auto& e : m_elements) out += e.text;
    return out;
}

Widget* RichText::createCloneInstance() const { return create(); }

void RichText::copySpecialProperties(const Widget* model) {
    const auto* r = dynamic_cast<const RichText*>(model);
    if (!r) return;
    // Copies the runs themselves, so later additions to either widget stay separate.
    m_elements = r->m_elements;
    m_autoSize = r->m_autoSize;
}

}  // namespace engine::ui
