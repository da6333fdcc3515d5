/*
 * Keeps one process-wide pointer to the registered tutorial manager and falls back to a do-nothing
 * object while it is null, so callers can use the reference without a null check.
 */
#include "game/shell/Guide.h"

namespace {

// The manager when none is registered: nothing starts, nothing runs.
class NoGuide : public Guide {
public:
    void beginGuide(int) override {}
    void mapGuide(int) override {}
    void nextGuide() override {}
    void nextGuideIf(int, int) override {}
    void endGuideIf(int, int) override {}
    void clear() override {}
    int getGuidelevel() const override { return -1; }
    int getStep() const override { return 0; }
    bool isActive() const override { return false; }
    void setActive(bool) override {}
    int getShiCaiID() const override { return 0; }
    void setShiCaiID(int) override {}
};

Guide* s_current = nullptr;

}  // namespace

Guide& Guide::current() {
    static NoGuide none;
    return s_current ? *s_current : none;
}

void Guide::setCurrent(Guide* guide) { s_current = guide; }

void Guide::forget(const Guide* guide) {
    // The comparison keeps a manager that goes away late from unregistering its replacement.
    if (s_current == guide) s_current = nullptr;
}
