// Background music and sound effects. There is no sound device: the audio service records
// what plays (file, looping, paused, volumes) so that tests and the runner can see it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

// One effect started with playEffect.
struct PlayedEffect {
    unsigned id = 0;
    std::string file;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

class Audio {
public:
    virtual ~Audio() = default;

    // The current audio service (a recording one until replaced).
    static Audio* getInstance();
    // Replaces the audio service; null restores a fresh recording one.
    static void setInstance(std::unique_ptr<Audio> audio);

    // Starts file as the background music, replacing any that plays.
    virtual void playBackgroundMusic(const std::string& file, bool loop);
    // Stops the background music (and forgets its file).
    virtual void stopBackgroundMusic();
    // Holds / continues the background music; nothing happens when none plays.
    virtual void pauseBackgroundMusic();
    virtual void resumeBackgroundMusic();
    // True while music is started and not paused.
    virtual bool isBackgroundMusicPlaying() const;
    // The music file started last and not stopped ("" when none), and its state.
    const std::string& getBackgroundMusic() const { return m_music; }
    bool isBackgroundMusicLooping() const { return m_musicLoops; }
    bool isBackgroundMusicPaused() const { return m_musicPaused; }

    // Starts an effect; returns its id. A looping effect plays until stopAllEffects.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f);
    // Stops every effect that plays.
    virtual void stopAllEffects();
    // Loads an effect ahead of its first use.
    virtual void preloadEffect(const std::string& file);
    // Every effect started so far, in order; the looping effects still playing; the preloaded files.
    const std::vector<PlayedEffect>& getPlayedEffects() const { return m_played; }
    std::vector<PlayedEffect> getLoopingEffects() const;
    const std::set<std::string>& getPreloadedEffects() const { return m_preloaded; }

    // Volumes from 0 to 1 (values outside are clamped).
    virtual void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    virtual void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }

private:
    std::string m_music;
    bool m_musicLoops = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    std::vector<PlayedEffect> m_played;
    std::set<unsigned> m_looping;
    std::set<std::string> m_preloaded;
    unsigned m_nextId = 1;
};

}  // namespace engine
