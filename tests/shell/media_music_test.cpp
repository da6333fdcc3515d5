// The sound switch: remembered music, effect files, the alternating clicks, and the switch
// arriving from another thread.
#include <thread>

#include <gtest/gtest.h>

#include "engine/services/Audio.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/SqliteStore.h"
#include "game/shell/MusicManage.h"
#include "tests/support/EngineFixture.h"

namespace {

// Works on MusicManage's static state together with a fresh audio service and an in-memory store,
// so no setting reaches the disk or the next test.
class MusicTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Audio::setInstance(nullptr);
        engine::KeyValueStore::setInstance(engine::SqliteStore::openInMemory());
        // Static members outlive a test, so the file names and the click counter are cleared by
        // hand. initMusic comes last because it reads the switch from the store installed above;
        // with nothing stored, sound is on.
        MusicManage::s_musicFile.clear();
        MusicManage::s_oldMusicFile.clear();
        MusicManage::m_anjiannum = 0;
        MusicManage::initMusic();
    }

    static engine::Audio& audio() { return *engine::Audio::getInstance(); }
    // A missing key reads as false here, so a true result means the switch was really written.
    static bool stored() { return engine::KeyValueStore::getInstance()->getBool("music", false); }

    // Lists the files in the order they were played, which the click test relies on.
    static std::vector<std::string> effectFiles() {
        std::vector<std::string> files;
        for (const auto& e : audio().getPlayedEffects()) files.push_back(e.file);
        return files;
    }
};

// A bare name gets the sounds2 folder and the .ogg ending, while a name that already carries an
// extension passes unchanged, with or without a folder.
TEST_F(MusicTest, EffectNamesMapToFiles) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"qipao", "sounds2/qipao.ogg"},
        {"jinbi", "sounds2/jinbi.ogg"},
        {"sounds/win.mp3", "sounds/win.mp3"},
        {"beijing.mp3", "beijing.mp3"},
    };
    for (const auto& c : cases) EXPECT_EQ(MusicManage::effectPath(c.name), c.file) << c.name;

    MusicManage::playEffect("qipao", true);
    ASSERT_EQ(audio().getPlayedEffects().size(), 1u);
    const engine::PlayedEffect& played = audio().getPlayedEffects()[0];
    EXPECT_EQ(played.file, "sounds2/qipao.ogg");
    EXPECT_TRUE(played.loop);
    EXPECT_FLOAT_EQ(played.pitch, 1.0f);
    EXPECT_FLOAT_EQ(played.pan, 0.0f);
    EXPECT_FLOAT_EQ(played.gain, 1.0f);
}

// The counter picks the file: even counts play the first click, odd ones the second. The third
// click is silent but still raises the count to 3, so the fourth plays the second sound again.
// Other effects leave the counter alone.
TEST_F(MusicTest, ClicksAlternateAndSoundOffStillCountsThem) {
    MusicManage::playAnJianEffect();
    MusicManage::playAnJianEffect();
    MusicManage::pauseMusic();
    MusicManage::playAnJianEffect();
    MusicManage::playEffect("jinbi");
    EXPECT_EQ(MusicManage::m_anjiannum, 3);
    MusicManage::resumeMusic();
    MusicManage::playAnJianEffect();
    EXPECT_EQ(effectFiles(), (std::vector<std::string>{"sounds2/anjian1.ogg", "sounds2/anjian2.ogg",
                                                       "sounds2/anjian2.ogg"}));
}

TEST_F(MusicTest, MusicAskedForWhileOffStartsWhenSoundComesOn) {
    MusicManage::playMusic("beijing.mp3", true);
    MusicManage::playEffect("shaokao", true);
    MusicManage::pauseMusic();
    EXPECT_EQ(audio().getBackgroundMusic(), "");
    EXPECT_TRUE(audio().getLoopingEffects().empty());
    EXPECT_FALSE(stored());

    // While sound is off the request is only remembered: the new file becomes current and the
    // previous one moves to s_oldMusicFile. Resuming then starts the new file looped, although it
    // was asked for without looping.
    MusicManage::playMusic("beijing2.mp3", false);
    EXPECT_EQ(audio().getBackgroundMusic(), "");
    EXPECT_EQ(MusicManage::s_oldMusicFile, "beijing.mp3");

    MusicManage::resumeMusic();
    EXPECT_TRUE(stored());
    EXPECT_EQ(audio().getBackgroundMusic(), "beijing2.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicLooping());
}

TEST_F(MusicTest, ResumeWithoutAnyMusicPlaysNothing) {
    MusicManage::pauseMusic();
    MusicManage::resumeMusic();
    EXPECT_TRUE(MusicManage::s_isMusic);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

// Stopping silences the music but does not clear its name, so resuming can start it again even
// with no pause in between.
TEST_F(MusicTest, StopKeepsTheRememberedFile) {
    MusicManage::playMusic("beijing2.mp3", true);
    MusicManage::stopMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    MusicManage::resumeMusic();
    EXPECT_EQ(audio().getBackgroundMusic(), "beijing2.mp3");
}

TEST_F(MusicTest, SwitchIsReadFromTheStore) {
    EXPECT_TRUE(MusicManage::s_isMusic);
    engine::KeyValueStore::getInstance()->setBool("music", false);
    MusicManage::initMusic();
    EXPECT_FALSE(MusicManage::s_isMusic);
}

TEST_F(MusicTest, SwitchFromTheJavaSideTakesEffectOnTheGameThread) {
    std::thread java([] { MusicManage::setMusicFromJava(false); });
    // The join guarantees that the call has returned, so the unchanged switch below shows that the
    // change is queued and not made on the calling thread. The next frame applies it and stores
    // it.
    java.join();
    EXPECT_TRUE(MusicManage::s_isMusic);
    stepFrames(1);
    EXPECT_FALSE(MusicManage::s_isMusic);
    EXPECT_FALSE(stored());
}

}  // namespace
