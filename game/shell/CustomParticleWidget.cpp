/*
 * Keeps one particle system as a protected child of a widget and passes position, start and stop
 * on to it. A file has to be set first; until then a position is merely remembered and playing or
 * stopping does nothing.
 */
#include "game/shell/CustomParticleWidget.h"

CustomParticleWidget* CustomParticleWidget::create() {
    auto* widget = new CustomParticleWidget();
    widget->init();
    widget->autorelease();
    return widget;
}

engine::ui::Widget* CustomParticleWidget::createInstance() { return create(); }

void CustomParticleWidget::setParticlePlist(const std::string& path) {
    if (m_particle) Node::removeChild(m_particle.get());
    m_particle = engine::ParticleSystem::create(path);
    // One above the widget's own z order at this moment; a later change of that order is not
    // followed.
    addProtectedChild(m_particle.get(), getLocalZOrder() + 1);
    // A new file resets the position, so a wanted position must be set after the file.
    setParticlePosition(engine::Vec2(0, 0));
    m_plist = path;
}

void CustomParticleWidget::setParticlePosition(const engine::Vec2& position) {
    m_particlePosition = position;
    if (m_particle) m_particle->setPosition(position);
}

void CustomParticleWidget::playParticle() {
    if (m_particle) m_particle->resetSystem();
}

void CustomParticleWidget::stopParticle() {
    if (m_particle) m_particle->stopSystem();
}
