#include "engine/ui/UiTest.h"

#include <cstdint>
#include <fstream>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecorderAudioBackend.h"

using engine::AudioClip;
using engine::AudioSource;
using Event = engine::RecorderAudioBackend::Event;

namespace {

// A PCM WAV file of `seconds` of silence at 8000 bytes per second.
void writeWav(const std::filesystem::path& file, float seconds)
{
    auto le = [](std::ofstream& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    const std::uint32_t data = static_cast<std::uint32_t>(seconds * 8000);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    le(out, 36 + data, 4);
    out << "WAVEfmt ";
    le(out, 16, 4);
    le(out, 1, 2);
    le(out, 1, 2);
    le(out, 8000, 4);
    le(out, 8000, 4);
    le(out, 1, 2);
    le(out, 8, 2);
    out << "data";
    le(out, data, 4);
    out << std::string(data, '\x80');
}

} // namespace

class AudioSourceTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        AudioClip::clearCache();
        writeWav(content_->resources() / "sounds" / "menuClick.wav", 0.25f);
        writeWav(content_->resources() / "music.wav", 2.0f);
        engine::AudioBackend::setCurrent(&recorder_);
    }
    void TearDown() override
    {
        engine::AudioBackend::setCurrent(nullptr);
        AudioClip::clearCache();
        UiTest::TearDown();
    }

    engine::RecorderAudioBackend recorder_;
};

TEST_F(AudioSourceTest, ClipsResolveByNameWithTheirLength)
{
    const auto click = AudioClip::load("menuClick");
    ASSERT_TRUE(click);
    EXPECT_NEAR(click->length(), 0.25f, 1e-4f);
    EXPECT_EQ(AudioClip::load("menuClick"), click);
    EXPECT_EQ(AudioClip::load("missing"), nullptr);
    EXPECT_EQ(AudioClip::load("../secret"), nullptr);
    EXPECT_EQ(log_->count(engine::LogLevel::Error), 2u);
}

TEST_F(AudioSourceTest, PlayRestartsStopSilencesAndLoopsLast)
{
    auto* object = engine::GameObject::create("SystemSounds");
    auto* source = object->addComponent<AudioSource>();
    source->play();
    EXPECT_TRUE(recorder_.events().empty()) << "no clip, no sound";

    source->setClip(AudioClip::load("menuClick"));
    source->setVolume(1.5f);
    source->play();
    source->play();
    EXPECT_TRUE(source->isPlaying());
    step(20);
    EXPECT_FALSE(source->isPlaying()) << "a quarter-second click is over after 0.4 s";
    EXPECT_EQ(recorder_.events(), (std::vector<Event>{{Event::Kind::Play, "menuClick", 1.0f, false},
                                                      {Event::Kind::Stop, "menuClick", 1.0f, false},
                                                      {Event::Kind::Play, "menuClick", 1.0f, false}}));

    recorder_.clear();
    source->setClip(AudioClip::load("music"));
    source->loop = true;
    source->setVolume(0.5f);
    source->play();
    step(200);
    EXPECT_TRUE(source->isPlaying());
    object->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(recorder_.events().back(), (Event{Event::Kind::Stop, "music", 0.5f, true}));

    source->mute = true;
    object->setActive(true);
    source->play();
    EXPECT_EQ(recorder_.played(), std::vector<std::string>{"music"});
}
