// The shell's long-lived components in one frame, with the play-time save
// that writes the preferences every frame, against the same frame without
// them and without the save; and what a blurred sprite costs the frame that
// asks for it, against doing the same blur on the spot.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>

#include "app/registration/Registration.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/CompositorPixels.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "items/ui/SystemSounds.h"
#include "shell/screens/AdvertController.h"
#include "shell/screens/BGSoundScript.h"
#include "shell/screens/BlurSprite.h"
#include "shell/screens/ReviewRequestManager.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

enum class Services { None, WithoutPlayTime, All };

// The game's engine and registration on a fresh data folder, with the
// services that live for the whole run.
class ShellRig {
public:
    explicit ShellRig(Services services)
    {
        engine::Log::setEchoToStderr(false);
        dataDir_ = std::filesystem::temp_directory_path() / ("caseroll-shell-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        app::Registration::registerComponents(engine::ComponentRegistry::instance());
        engine::Engine::Config config;
        config.contentPath = CASEROLL_CONTENT_DIR;
        config.dataPath = dataDir_;
        engine_ = std::make_unique<engine::Engine>(config);
        app::Registration::install(*engine_);
        if (services != Services::None) {
            auto* sounds = engine::GameObject::create("Sounds");
            sounds->addComponent<engine::AudioSource>();
            sounds->addComponent<SystemSounds>();
            auto* music = engine::GameObject::create("Music");
            music->setActive(false);
            auto* source = music->addComponent<engine::AudioSource>();
            source->setClip(engine::AudioClip::load("music"));
            source->loop = true;
            source->playOnAwake = true;
            music->addComponent<BGSoundScript>();
            music->setActive(true);
            engine::GameObject::create("Adverts")->addComponent<AdvertController>();
        }
        if (services == Services::All)
            engine::GameObject::create("Reviews")->addComponent<ReviewRequestManager>();
        for (int i = 0; i < 10; ++i)
            frame();
    }
    ~ShellRig()
    {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    void frame() { engine_->step(kFrame); }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

void runFrames(benchmark::State& state, Services services)
{
    ShellRig rig(services);
    for (auto _ : state)
        rig.frame();
}

void BM_FrameWithoutShellServices(benchmark::State& state) { runFrames(state, Services::None); }
void BM_FrameWithShellServicesButNoPlayTime(benchmark::State& state) { runFrames(state, Services::WithoutPlayTime); }
void BM_FrameWithShellServicesAndPlayTimeSave(benchmark::State& state) { runFrames(state, Services::All); }

std::shared_ptr<engine::Texture> picture(int size)
{
    auto texture = std::make_shared<engine::Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture->setPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128, 255});
    texture->apply();
    return texture;
}

// The frame's share of a blur: the call that asks for it (the pixels are
// copied for the worker, which blurs them away from the frame).
void BM_BlurSpriteAsk(benchmark::State& state)
{
    ShellRig rig(Services::None);
    const int size = static_cast<int>(state.range(0));
    auto* object = engine::GameObject::create("Blurred");
    object->setActive(false);
    engine::RectTransform::of(*object);
    object->addComponent<engine::Image>()->setSprite(std::make_shared<engine::Sprite>(picture(size)));
    auto* blur = object->addComponent<BlurSprite>();
    blur->blurMaterial.path = "materials/BlurMaterial";
    object->setActive(true);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10000 && blur->isBlurring(); ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            rig.frame();
        }
        state.ResumeTiming();
        blur->UpdateBlur(2.0f);
    }
}

// The same blur done on the spot, as a frame would pay for it without the
// worker (the CPU work of the compositor's two passes).
void BM_BlurOnTheSpot(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const auto texture = picture(size);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::CompositorPixels::blur(engine::PixelImage::of(texture.get()), 2.0f));
}

} // namespace

BENCHMARK(BM_FrameWithoutShellServices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithShellServicesButNoPlayTime)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithShellServicesAndPlayTimeSave)->Unit(benchmark::kMicrosecond);
// Each asked blur is waited for outside the timing, so the count is fixed.
BENCHMARK(BM_BlurSpriteAsk)->Arg(256)->Arg(512)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlurOnTheSpot)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
