// A widget that hosts one particle system, so that layout files can place particle effects
// (layout type "CustomParticleWidget", field "PlistFile").
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/nodes/ParticleSystem.h"
#include "engine/ui/widgets/Widget.h"

class CustomParticleWidget : public engine::ui::Widget {
public:
    // An empty widget (no particle system).
    static CustomParticleWidget* create();
    // The creator that the layout reader calls.
    static engine::ui::Widget* createInstance();
    std::string getDescription() const override { return "CustomParticleWidget"; }

    // Replaces the particle system by one made from the particle file, placed at (0, 0).
    void setParticlePlist(const std::string& path);
    // The particle file ("" before any).
    const std::string& getParticlePlist() const { return m_plist; }
    // The particle system's position inside the widget.
    void setParticlePosition(const engine::Vec2& position);
    const engine::Vec2& getParticlePosition() const { return m_particlePosition; }
    // Restarts / stops the particle system; nothing without one.
    void playParticle();
    void stopParticle();
    // The particle system, or null.
    engine::ParticleSystem* getParticleSystem() const { return m_particle.get(); }

protected:
    CustomParticleWidget() = default;

private:
    engine::RefPtr<engine::ParticleSystem> m_particle;
    std::string m_plist;
    engine::Vec2 m_particlePosition;
};
