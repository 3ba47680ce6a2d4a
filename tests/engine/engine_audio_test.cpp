// Audio: clips with lengths from the manifest, sources playing on unscaled time, one-shots,
// loops, missing clips, and the log tests read.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio.h"
#include "testsupport/harness.h"
#include "testsupport/widget_reads.h"

namespace {

struct AudioFixture : ::testing::Test {
  zbtest::Harness h;
  eng::AudioSource* channel(const std::string& name) {
    return h.engine().CreateObject(name)->AddComponent<eng::AudioSource>();
  }
  eng::AudioClipPtr clip(const std::string& path) { return eng::LoadAudioClip(h.engine(), path); }
};

TEST_F(AudioFixture, ClipsComeFromTheManifestWithTheirLengths) {
  auto click = clip("Sounds/fx_button_click");
  ASSERT_TRUE(click);
  EXPECT_EQ(click->name, "fx_button_click");
  EXPECT_DOUBLE_EQ(click->length, 0.25);
  auto music = clip("Sounds/Lobby/bg_Lobby");
  ASSERT_TRUE(music);
  EXPECT_EQ(music->name, "bg_Lobby");
  for (const char* missing : {"Sounds/InGame/NON", "Sounds/../Xml/language", "Sounds/", ""})
    EXPECT_FALSE(clip(missing)) << missing;
}

TEST_F(AudioFixture, OneShotPlaysForItsLengthOfUnscaledTimeAndAnEffectMeanwhileIsSkipped) {
  auto* fx = channel("SoundManager");
  auto reward = clip("Sounds/Lobby/fx_reward");  // 1.5 s
  ASSERT_TRUE(reward);
  // The effects channel takes an effect only while it is silent, as the sound service does.
  auto effect = [&] {
    if (fx->isPlaying()) return false;
    fx->PlayOneShot(reward);
    return true;
  };
  h.engine().time().setTimeScale(0);  // game time stands still; sound does not
  ASSERT_TRUE(effect());
  for (int frame = 1; frame < 45; ++frame) {
    h.step(1);
    ASSERT_FALSE(effect()) << "frame " << frame;
  }
  h.step(1);  // 1.5 s of unscaled time
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(effect());
  EXPECT_EQ(zbtest::playedClips(h),
            (std::vector<std::string>{"Sounds/Lobby/fx_reward", "Sounds/Lobby/fx_reward"}));
}

TEST_F(AudioFixture, LoopingClipKeepsPlayingUntilStopped) {
  auto* music = channel("music");
  music->clip = clip("Sounds/Lobby/bg_Lobby");
  music->loop = true;
  music->volume = 0.5f;
  music->Play();
  h.stepSeconds(200);  // past twice its length
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  const auto& log = zbtest::audioLog(h);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].kind, eng::AudioLogEntry::Kind::Play);
  EXPECT_TRUE(log[0].loop);
  EXPECT_EQ(log[0].volume, 0.5f);
  EXPECT_EQ(log[0].source, "music");
  EXPECT_EQ(log[1].kind, eng::AudioLogEntry::Kind::Stop);
  EXPECT_TRUE(log[1].wasPlaying);
  EXPECT_NEAR(log[1].time - log[0].time, 200, 1e-6);
}

TEST_F(AudioFixture, NothingPlaysWithoutAClipOrOnASourceThatIsOff) {
  auto* fx = channel("fx");
  fx->clip = clip("Sounds/InGame/NON");
  fx->Play();
  fx->PlayOneShot(nullptr);
  EXPECT_FALSE(fx->isPlaying());
  fx->clip = clip("Sounds/InGame/chip");
  fx->gameObject()->SetActive(false);
  fx->Play();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(zbtest::playedClips(h).empty());
  // Playing, then switched off: silent; a source that plays on awake starts again.
  fx->gameObject()->SetActive(true);
  fx->playOnAwake = true;
  fx->Play();
  fx->gameObject()->SetActive(false);
  EXPECT_FALSE(fx->isPlaying());
  fx->gameObject()->SetActive(true);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(zbtest::playedClips(h).size(), 2u);
}

}  // namespace
