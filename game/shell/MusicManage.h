// Background music and sound effects behind one on/off switch (store key "music"), the music
// file last asked for (so switching sound on resumes it), short effect names mapped to files,
// and the two alternating button clicks. Static members only; game thread.
#pragma once

#include <string>

class MusicManage {
public:
    MusicManage() = delete;

    // Sound on; governs music and effects alike.
    static bool s_isMusic;
    // The background music last asked for, and the one before it.
    static std::string s_musicFile;
    static std::string s_oldMusicFile;
    // Button clicks so far.
    static int m_anjiannum;

    // Reads the switch from the store (default on).
    static void initMusic();
    // Sets and stores the switch.
    static void setMusic(bool on);
    // The same from a thread of the Java side: applied on the game thread at the next frame.
    static void setMusicFromJava(bool on);
    // Remembers file and, when sound is on, plays it as background music.
    static void playMusic(const std::string& file, bool loop);
    // Stops and frees the background music; the remembered file stays.
    static void stopMusic();
    // Sound off: stops music and effects and stores the switch off.
    static void pauseMusic();
    // Sound on: stores the switch on and plays the remembered file, looping (none: nothing).
    static void resumeMusic();
    // When sound is on, plays the effect for name (see effectPath).
    static void playEffect(const std::string& name, bool loop = false);
    // The button click: counts it and plays "anjian1" on odd counts, "anjian2" on even.
    static void playAnJianEffect();
    // Stops every effect.
    static void stopEffect();
    // The file of an effect: name itself when it holds a ".", else "sounds2/<name>.ogg".
    static std::string effectPath(const std::string& name);
};
