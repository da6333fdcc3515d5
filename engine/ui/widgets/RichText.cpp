#include "engine/ui/widgets/RichText.h"

#include <algorithm>

namespace engine::ui {

RichText* RichText::create() {
    auto* r = new RichText();
    r->init();
    r->autorelease();
    return r;
}

void RichText::insertElement(const RichElementText& element, std::size_t index) {
    m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_elements.size())), element);
}

void RichText::removeElement(std::size_t index) {
    if (index < m_elements.size()) m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(index));
}

std::string RichText::getString() const {
    std::string out;
    for (const auto& e : m_elements) out += e.text;
    return out;
}

Widget* RichText::createCloneInstance() const { return create(); }

void RichText::copySpecialProperties(const Widget* model) {
    const auto* r = dynamic_cast<const RichText*>(model);
    if (!r) return;
    m_elements = r->m_elements;
    m_autoSize = r->m_autoSize;
}

}  // namespace engine::ui
