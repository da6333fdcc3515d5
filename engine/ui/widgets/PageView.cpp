/*
 * Arranges pages in a row of view-wide slots and slides the inner container so that page m_current
 * fills the view. Changes to the pages or the view's size lead to layoutPages, which repairs both
 * the row and the index. Page turns and released drags use the base class's animated scroll, and
 * m_turning tells such a scroll from a plain one until it arrives.
 */
#include "engine/ui/widgets/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RefPtr.h"
#include "engine/ui/Callback.h"

namespace engine::ui {

PageView* PageView::create() {
    auto* p = new PageView();
    p->init();
    p->autorelease();
    return p;
}

bool PageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::Horizontal);
    return true;
}

void PageView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    // The container exists only once ScrollView::init has made it; a resize before that has
    // nothing to lay out.
    if (getInnerContainer()) layoutPages();
}

// --- pages ---

void PageView::addPage(Widget* page) { addChild(page); }

void PageView::removePage(Widget* page) { removeChild(page); }

void PageView::removePageAtIndex(std::size_t index) {
    if (Widget* page = getPage(index)) removePage(page);
}

void PageView::removeAllPages() {
    // getPages returns a separate vector, so removing children does not disturb this loop.
    for (Widget* page : getPages()) removePage(page);
}

std::vector<Widget*> PageView::getPages() const {
    std::vector<Widget*> pages;
    for (Node* child : getChildren()) {
        if (auto* w = dynamic_cast<Widget*>(child)) pages.push_back(w);
    }
    return pages;
}

Widget* PageView::getPage(std::size_t index) const {
    const auto pages = getPages();
    return index < pages.size() ? pages[index] : nullptr;
}

std::size_t PageView::getPageCount() const { return getPages().size(); }

std::size_t PageView::clampIndex(long index) const {
    const long count = static_cast<long>(getPageCount());
    // The early 0 matters: without pages the upper bound would be -1, below the lower one, which
    // std::clamp does not allow. With 3 pages, -2 gives 0 and 7 gives 2.
    return count == 0 ? 0 : static_cast<std::size_t>(std::clamp(index, 0L, count - 1));
}

void PageView::onInnerChildrenChanged() { layoutPages(); }

void PageView::layoutPages() {
    // Blocks re-entry should resizing or moving something below trigger another layout.
    if (m_layingOut) return;
    m_layingOut = true;
    const Size& view = getContentSize();
    const auto pages = getPages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        Widget* page = pages[i];
        page->setContentSize(view);
        // Adding the anchor offset puts the page's lower-left corner on its slot whatever its
        // anchor. In a 320-wide view, page 2 with a centred anchor goes to 640 + 160 = 800. The
        // size is set first because the offset depends on it.
        page->setPosition(Vec2(view.width * static_cast<float>(i), 0) + page->getAnchorPointInPoints());
    }
    setInnerContainerSize(Size(view.width * static_cast<float>(pages.size()), view.height));
    m_current = clampIndex(static_cast<long>(m_current));
    // During a turn the animation owns the position, so it is left alone.
    if (!m_turning) getInnerContainer()->setPosition(Vec2(-view.width * static_cast<float>(m_current), 0));
    m_layingOut = false;
}

// --- turning ---

void PageView::scrollToPage(int index) {
    if (getPageCount() == 0) return;
    m_current = clampIndex(index);
    m_turning = true;
    const float x = -getContentSize().width * static_cast<float>(m_current);
    startAutoScroll(Vec2(x, 0), PAGE_TURN_SECONDS, false);
}

void PageView::jumpToPage(int index) {
    m_current = clampIndex(index);
    // Stopping does not call onAutoScrollFinished, so an interrupted turn goes unreported.
    stopAutoScroll();
    m_turning = false;
    getInnerContainer()->setPositionX(-getContentSize().width * static_cast<float>(m_current));
}

void PageView::onDragEnded() {
    const float width = getContentSize().width;
    if (width <= 0 || getPageCount() == 0) return;
    // At width 320 and x = -500 this is round(1.5625) = 2. A drag beyond either end gives an index
    // that scrollToPage clamps, which replaces the base class's bounce.
    const float nearest = std::round(-getInnerContainer()->getPositionX() / width);
    scrollToPage(static_cast<int>(nearest));
}

void PageView::onAutoScrollFinished() {
    if (!m_turning) return;
    // Cleared before the callback so that the callback can start another turn.
    m_turning = false;
    const RefPtr<PageView> keep(this);
    invokeCallback(m_pageCallback, this, PageViewEventType::Turning);
}

// --- cloning ---

Widget* PageView::createCloneInstance() const { return create(); }

void PageView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    if (const auto* p = dynamic_cast<const PageView*>(model)) m_current = p->m_current;
}

}  // namespace engine::ui

