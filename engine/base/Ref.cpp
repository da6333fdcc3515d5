/*
 * Counts the owners of an object and deletes it on the last release; autorelease only queues that
 * release until the pool drains.
 */
#include "engine/base/Ref.h"

#include <cassert>

namespace engine {
namespace {

std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}

}  // namespace

Ref::~Ref() = default;

void Ref::retain() {
    assert(m_referenceCount > 0);
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0);
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

// Takes no count of its own: an object queued twice is released twice.
void AutoreleasePool::add(Ref* obj) { pool().push_back(obj); }

void AutoreleasePool::drain() {
    // Releasing can delete objects whose destructors autorelease others: take the batch first.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        // The releases below then push onto the emptied pool, not onto the vector being iterated.
        batch.swap(pool());
        for (Ref* obj : batch) obj->release();
    }
}

std::size_t AutoreleasePool::size() { return pool().size(); }

}  // namespace engine
