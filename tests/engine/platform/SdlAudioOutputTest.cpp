/*
 * Plays clips through SDL without a sound card and follows the voices by their numbers. play()
 * gives a number other than 0 for a started voice and 0 when nothing plays; stop, isPlaying and
 * setVolume take that number.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/platform/SdlAudioOutput.h"
#include "engine/services/LogCapture.h"

using namespace engine;
using namespace engine::platform;

namespace {

const std::filesystem::path fixtures = std::filesystem::path(CASEROLL_CONTENT_DIR) / "test" / "platform" / "resources";

// SDL's silent driver: the mixer runs as it would on a sound card.
class SdlAudioOutputTest : public ::testing::Test {
protected:
    // Must be set before an SdlAudioOutput exists, because SDL reads the variable when it opens
    // the audio. The 1 replaces a value already set.
    void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

} // namespace

TEST_F(SdlAudioOutputTest, VoicesPlayStopAndLoop)
{
    SdlAudioOutput audio;
    ASSERT_TRUE(audio.available());
    auto clip = std::make_shared<AudioClip>("tone", fixtures / "tone.wav", 0.5f);
    int once = audio.play(clip, 0.5f, false);
    int looping = audio.play(clip, 1.0f, true);
    ASSERT_NE(once, 0);
    ASSERT_NE(looping, 0);
    // The same clip may sound twice at once, so the number belongs to the voice and not to the
    // clip.
    EXPECT_NE(once, looping);
    EXPECT_TRUE(audio.isPlaying(once));
    EXPECT_TRUE(audio.isPlaying(looping));
    audio.stop(once);
    EXPECT_FALSE(audio.isPlaying(once));
    EXPECT_TRUE(audio.isPlaying(looping));
    audio.setVolume(once, 1.0f);   // a stopped voice is left alone
    EXPECT_FALSE(audio.isPlaying(12345));
}

TEST_F(SdlAudioOutputTest, AnUndecodableClipIsLoggedOnceAndNotPlayed)
{
    SdlAudioOutput audio;
    auto clip = std::make_shared<AudioClip>("broken", fixtures / "broken.wav", 0.0f);
    LogCapture log;
    EXPECT_EQ(audio.play(clip, 1.0f, false), 0);
    EXPECT_EQ(audio.play(clip, 1.0f, false), 0);
    EXPECT_EQ(audio.play(nullptr, 1.0f, false), 0);
    // The second try at the broken clip and the null clip both return 0 without another message.
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}
