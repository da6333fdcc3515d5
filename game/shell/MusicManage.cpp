/*
 * Plays music and effects through the engine's audio service, gated by s_isMusic. The switch is
 * checked when a sound is about to start, so changing it through setMusic alone does not stop what
 * is already playing. playMusic records the file even while sound is off, which lets resumeMusic
 * start it later. Until initMusic has loaded the stored switch, sound counts as on.
 */
#include "game/shell/MusicManage.h"

#include "engine/core/Director.h"
#include "engine/services/Audio.h"
#include "engine/services/KeyValueStore.h"

namespace {

constexpr const char* kMusicKey = "music";

engine::Audio& audio() { return *engine::Audio::getInstance(); }

}  // namespace

bool MusicManage::s_isMusic = true;
std::string MusicManage::s_musicFile;
std::string MusicManage::s_oldMusicFile;
int MusicManage::m_anjiannum = 0;

void MusicManage::initMusic() {
    s_isMusic = engine::KeyValueStore::getInstance()->getBool(kMusicKey, true);
}

void MusicManage::setMusic(bool on) {
    s_isMusic = on;
    engine::KeyValueStore::getInstance()->setBool(kMusicKey, on);
}

void MusicManage::setMusicFromJava(bool on) {
    // s_isMusic has no lock, so the change is posted to the game thread instead of being made on
    // the calling one.
    engine::Director::getInstance()->post([on] { setMusic(on); });
}

void MusicManage::playMusic(const std::string& file, bool loop) {
    s_oldMusicFile = s_musicFile;
    s_musicFile = file;
    if (s_isMusic) audio().playBackgroundMusic(file, loop);
}

void MusicManage::stopMusic() { audio().stopBackgroundMusic(); }

void MusicManage::pauseMusic() {
    audio().stopBackgroundMusic();
    audio().stopAllEffects();
    setMusic(false);
}

void MusicManage::resumeMusic() {
    // The loop flag given to playMusic is not kept, so the resumed file loops even if it was first
    // asked to play once.
    setMusic(true);
    // Before any screen asked for music there is nothing to resume.
    if (!s_musicFile.empty()) audio().playBackgroundMusic(s_musicFile, true);
}

void MusicManage::playEffect(const std::string& name, bool loop) {
    if (s_isMusic) audio().playEffect(effectPath(name), loop, 1.0f, 0.0f, 1.0f);
}

void MusicManage::playAnJianEffect() {
    ++m_anjiannum;
    playEffect(m_anjiannum % 2 == 1 ? "anjian1" : "anjian2");
}

void MusicManage::stopEffect() { audio().stopAllEffects(); }

std::string MusicManage::effectPath(const std::string& name) {
    if (name.find('.') != std::string::npos) return name;
    return "sounds2/" + name + ".ogg";
}
