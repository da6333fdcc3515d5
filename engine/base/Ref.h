// Intrusive reference counting and the per-frame autorelease pool.
#pragma once

#include <vector>

namespace engine {

// Base of every engine object. A new object starts with a count of 1 owned by its creator;
// `create` functions hand that count to the autorelease pool, which releases it at the end of
// the frame unless someone (a parent node, a RefPtr) has retained the object meanwhile.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds one owner.
    void retain();
    // Drops one owner; deletes the object when none is left.
    void release();
    // Drops one owner at the end of the current frame; returns this.
    Ref* autorelease();
    // The current number of owners.
    unsigned getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    unsigned m_referenceCount = 1;
};

// The objects waiting for their end-of-frame release.
class AutoreleasePool {
public:
    // Queues obj for one release at the next drain.
    static void add(Ref* obj);
    // Releases every queued object (the director calls this at the end of each frame).
    static void drain();
    // The number of objects waiting.
    static std::size_t size();
};

}  // namespace engine
