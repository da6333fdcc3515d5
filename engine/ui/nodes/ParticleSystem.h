// A particle emitter made from a particle file (a property list). Without a renderer it keeps
// its file, its emission time and whether it is emitting; an emitter with a finite duration
// stops by itself, and one set to remove itself leaves its parent when it stops.
#pragma once

#include <string>

#include "engine/core/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    // An emitter from the particle file, emitting at once; its "duration" (seconds, −1 for ever)
    // comes from the file. A missing or malformed file is logged and gives an emitter that runs
    // for ever.
    static ParticleSystem* create(const std::string& file);
    std::string getDescription() const override { return "ParticleSystem"; }

    // The particle file it was made from.
    const std::string& getFile() const { return m_file; }
    // Emission time in seconds; negative means for ever.
    void setDuration(float seconds) { m_duration = seconds; }
    float getDuration() const { return m_duration; }
    // Starts emitting again from the beginning.
    void resetSystem();
    // Stops emitting (and leaves the parent when auto-remove is on).
    void stopSystem();
    bool isActive() const { return m_active; }
    // Whether stopping removes the emitter from its parent.
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }

    // Counts the emission time down.
    void update(float dt) override;

protected:
    ParticleSystem() = default;

private:
    std::string m_file;
    float m_duration = -1;
    float m_elapsed = 0;
    bool m_active = false;
    bool m_autoRemove = false;
};

}  // namespace engine
