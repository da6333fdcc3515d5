// A page view: a horizontal scroll view whose children are pages, each as large as the view and
// laid side by side in child order. Turning to a page animates over PAGE_TURN_SECONDS and then
// reports Turning; a drag released between pages turns to the nearest one. Jumping to a page
// moves at once and reports nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/widgets/ScrollView.h"

namespace engine::ui {

enum class PageViewEventType { Turning };

class PageView : public ScrollView {
public:
    using PageEventCallback = std::function<void(Ref* sender, PageViewEventType type)>;
    static constexpr float PAGE_TURN_SECONDS = 0.3f;

    // A page view without pages.
    static PageView* create();
    bool init() override;
    std::string getDescription() const override { return "PageView"; }
    // Resizes the view and its pages.
    void setContentSize(const Size& size) override;

    // Appends a page (any widget; it is sized to the view).
    void addPage(Widget* page);
    void removePage(Widget* page);
    // Removes the page at index (nothing when out of range).
    void removePageAtIndex(std::size_t index);
    void removeAllPages();
    // The pages in order, the page at index (null when out of range) and their number.
    std::vector<Widget*> getPages() const;
    Widget* getPage(std::size_t index) const;
    std::size_t getPageCount() const;

    // Turns to the page (clamped to the pages there are), animated, then reports Turning.
    void scrollToPage(int index);
    // Shows the page (clamped) at once, reporting nothing.
    void jumpToPage(int index);
    // The page shown, or being turned to; 0 when there are no pages.
    std::size_t getCurrentPageIndex() const { return m_current; }
    // Sets the one page-turn callback (replacing the previous one; empty removes it).
    void addPageEventListener(PageEventCallback callback) { m_pageCallback = std::move(callback); }

protected:
    PageView() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onDragEnded() override;
    void onAutoScrollFinished() override;
    void onInnerChildrenChanged() override;

private:
    std::size_t clampIndex(long index) const;
    void layoutPages();

    std::size_t m_current = 0;
    bool m_turning = false;
    bool m_layingOut = false;
    PageEventCallback m_pageCallback;
};

}  // namespace engine::ui
