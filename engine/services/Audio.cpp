/*
 * Keeps the state of music and effects as plain fields that the play, pause and stop calls change.
 * Started effects go into a growing log, and a separate set of ids marks which of them still loop.
 * The looping list is worked out from both when asked for.
 */
#include "engine/services/Audio.h"

#include <algorithm>

#include "engine/services/ServiceSlot.h"

namespace engine {
namespace {

ServiceSlot<Audio>& slot() {
    static ServiceSlot<Audio> s([] { return std::make_unique<Audio>(); });
    return s;
}

}  // namespace

Audio* Audio::getInstance() { return slot().get(); }

void Audio::setInstance(std::unique_ptr<Audio> audio) { slot().replace(std::move(audio)); }

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    m_music = file;
    m_musicLoops = loop;
    m_musicPaused = false;
}

void Audio::stopBackgroundMusic() {
    m_music.clear();
    m_musicLoops = false;
    m_musicPaused = false;
}

void Audio::pauseBackgroundMusic() {
    // Without this check, pausing while no music is set would report a paused state.
    if (!m_music.empty()) m_musicPaused = true;
}

void Audio::resumeBackgroundMusic() { m_musicPaused = false; }

bool Audio::isBackgroundMusicPlaying() const { return !m_music.empty() && !m_musicPaused; }

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const unsigned id = m_nextId++;
    m_played.push_back({id, file, loop, pitch, pan, gain});
    // One-shot effects appear only in the log, because nothing here tracks when they end.
    if (loop) m_looping.insert(id);
    return id;
}

// The log of started effects is kept; only the looping marks go.
void Audio::stopAllEffects() { m_looping.clear(); }

void Audio::preloadEffect(const std::string& file) { m_preloaded.insert(file); }

std::vector<PlayedEffect> Audio::getLoopingEffects() const {
    std::vector<PlayedEffect> out;
    // Filtering the log keeps starting order: if effects 1 and 3 loop and 2 does not, the result
    // is 1, 3.
    std::copy_if(m_played.begin(), m_played.end(), std::back_inserter(out),
                 [this](const PlayedEffect& e) { return m_looping.count(e.id) != 0; });
    return out;
}

void Audio::setBackgroundMusicVolume(float volume) { m_musicVolume = std::clamp(volume, 0.0f, 1.0f); }

void Audio::setEffectsVolume(float volume) { m_effectsVolume = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace engine
