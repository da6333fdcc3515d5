/*
 * Checks the state that the audio service reports for music, effects and volumes. Music moves
 * between stopped, playing and paused, and a pause or resume that does not fit the current state
 * changes nothing. Effects leave a lasting record of what was played, next to a list of the ones
 * still looping.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/services/Audio.h"

namespace {

TEST(Audio, MusicStatesFollowPlayPauseResumeStop) {
    engine::Audio audio;
    audio.resumeBackgroundMusic();  // nothing to resume
    audio.pauseBackgroundMusic();   // nothing to pause
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(audio.isBackgroundMusicPaused());

    audio.playBackgroundMusic("beijing2.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusic(), "beijing2.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicLooping());

    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    // Starting a file while another is paused clears the pause, and the looping flag comes from
    // the new call.
    audio.playBackgroundMusic("beijing.mp3", false);  // a new file plays at once
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(audio.isBackgroundMusicLooping());
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusic(), "");
    // Stopping forgets the file, so a later resume has nothing to start, unlike a resume after a
    // pause.
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(Audio, EffectsAreRecordedAndLoopingOnesStopTogether) {
    engine::Audio audio;
    audio.preloadEffect("sounds2/anjian1.ogg");
    const unsigned a = audio.playEffect("sounds2/anjian1.ogg");
    // Two of the arguments are checked below: true makes the effect loop, and the last one, 0.5,
    // is its gain. The first effect gives neither and does not loop.
    const unsigned b = audio.playEffect("sounds2/guo.ogg", true, 1.0f, 0.0f, 0.5f);
    EXPECT_NE(a, b);
    ASSERT_EQ(audio.getPlayedEffects().size(), 2u);
    EXPECT_EQ(audio.getPlayedEffects()[1].file, "sounds2/guo.ogg");
    EXPECT_EQ(audio.getPlayedEffects()[1].gain, 0.5f);
    ASSERT_EQ(audio.getLoopingEffects().size(), 1u);
    EXPECT_EQ(audio.getLoopingEffects()[0].id, b);
    EXPECT_EQ(audio.getPreloadedEffects().count("sounds2/anjian1.ogg"), 1u);

    audio.stopAllEffects();
    EXPECT_TRUE(audio.getLoopingEffects().empty());
    EXPECT_EQ(audio.getPlayedEffects().size(), 2u);  // the record stays
}

TEST(Audio, VolumesAreClampedAndTheInstanceIsReplaceable) {
    engine::Audio::setInstance(std::make_unique<engine::Audio>());
    engine::Audio* audio = engine::Audio::getInstance();
    // Volumes are held between 0 and 1, so 1.7 reads back as 1 and -0.2 as 0. A value in range
    // such as 0.25 comes back exactly.
    audio->setBackgroundMusicVolume(1.7f);
    audio->setEffectsVolume(-0.2f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
    audio->setEffectsVolume(0.25f);
    EXPECT_EQ(audio->getEffectsVolume(), 0.25f);
    audio->playEffect("x.ogg");
    // After this the audio pointer must not be used again; the next getInstance() returns a
    // service with an empty record.
    engine::Audio::setInstance(nullptr);
    EXPECT_TRUE(engine::Audio::getInstance()->getPlayedEffects().empty());
}

}  // namespace
