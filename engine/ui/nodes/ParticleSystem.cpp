/*
 * Runs an emitter as a clock: resetting starts it, updates add up the time, and reaching the
 * duration stops it.
 */
#include "engine/ui/nodes/ParticleSystem.h"

#include "engine/base/RefPtr.h"
#include "engine/ui/nodes/PropertyList.h"

namespace engine {

ParticleSystem* ParticleSystem::create(const std::string& file) {
    auto* p = new ParticleSystem();
    p->init();
    p->m_file = file;
    if (const auto plist = readPropertyList(file)) {
        if (const auto* d = plistMember(*plist, "duration"); d && d->number()) {
            p->m_duration = static_cast<float>(*d->number());
        }
    }
    // Must follow the reading of the duration, which decides whether updates are scheduled.
    p->resetSystem();
    p->autorelease();
    return p;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    if (m_duration >= 0) scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    m_active = false;
    unscheduleUpdate();
    if (m_autoRemove && getParent()) {
        // The parent may hold the last reference, so this one keeps the emitter alive until
        // removeFromParent returns.
        const RefPtr<ParticleSystem> keep(this);
        removeFromParent();
    }
}

void ParticleSystem::update(float dt) {
    if (!m_active || m_duration < 0) return;
    m_elapsed += dt;
    // The emitter may be gone after this call, so no member is touched below it.
    if (m_elapsed >= m_duration) stopSystem();
}

}  // namespace engine
