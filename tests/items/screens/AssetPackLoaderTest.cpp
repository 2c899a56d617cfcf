/*
 * Takes the loader screen from its first state query to the menu scene, through download, failure
 * and an early end of the screen. Most tests use a scripted pack service that does nothing by
 * itself: the test answers a query or sends a report, then steps frames so that scene loads can
 * happen. One test covers BundleLoader on the same fake, and the last one downloads and reopens a
 * pack through the current service without a script. Where the menu is counted, it is by loads of
 * "SampleScene", so a double load shows up as well as a missing one.
 */
#include "support/ScreensTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AssetPackBundle.h"
#include "engine/services/AssetPackFake.h"
#include "engine/services/AssetPackService.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Settings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "items/screens/AssetPackLoader.h"
#include "items/screens/BundleLoader.h"
#include "items/ui/GlobalAssetDeliveryManager.h"

#include <fstream>

namespace {

constexpr uint64_t kKB = 1024;
constexpr uint64_t kMB = kKB * 1024;
constexpr uint64_t kGB = kMB * 1024;

TEST(AssetPackLoaderText, SizesAndProgressLines)
{
    // Sizes are cut down to whole units and not rounded: 1536 bytes are "1 KB", and one byte below
    // a megabyte is still "1023 KB". GB is the largest unit, so the greatest 64-bit value gives
    // 2^34 - 1 = 17179869183 GB.
    const struct {
        uint64_t bytes;
        const char* text;
    } sizes[] = {
        {0, "0 B"},          {1023, "1023 B"},        {1024, "1 KB"},     {1536, "1 KB"},
        {kMB - 1, "1023 KB"}, {5 * kMB + 1, "5 MB"}, {kGB - 1, "1023 MB"}, {3 * kGB, "3 GB"},
        {UINT64_MAX, "17179869183 GB"},
    };
    for (const auto& row : sizes)
        EXPECT_EQ(AssetPackLoader::FormatBytes(row.bytes), row.text) << row.bytes;

    // The percentage comes from the progress value and is rounded, with a half going up: 12.5
    // becomes 13 and 99.6 becomes 100. The two sizes are formatted separately, so they can have
    // different units.
    const struct {
        float progress;
        uint64_t done;
        uint64_t total;
        const char* text;
    } lines[] = {
        {0.0f, 0, 5 * kMB, "0% Завантаження...\n(0 B / 5 MB)"},
        {0.125f, 640 * kKB, 5 * kMB, "13% Завантаження...\n(640 KB / 5 MB)"},
        {0.996f, 996, 1000, "100% Завантаження...\n(996 B / 1000 B)"},
        {1.0f, 1000, 1000, "100% Завантаження...\n(1000 B / 1000 B)"},
    };
    for (const auto& row : lines)
        EXPECT_EQ(AssetPackLoader::progressLine(row.progress, row.done, row.total), row.text) << row.progress;
}

// A loader with its bar and text over a scripted pack service; counts the
// loads of the menu scene.
class AssetPackLoaderTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        fake = std::make_shared<engine::AssetPackFake>();
        // Installed before any loader is made, so that the loader's first query reaches the
        // script.
        engine::AssetPackService::setCurrent(fake);
        // Other scenes are loaded during the tests too; only the menu is counted.
        engine::SceneManager::addSceneLoaded([this](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() == "SampleScene")
                ++menuLoads;
        });
    }

    // The handles are filled before the step because that frame starts the loader. On return its
    // first state query is waiting in the fake, ready for answerStates.
    AssetPackLoader* makeLoader()
    {
        engine::GameObject* root = element("Loader");
        slider = element("Bar", root)->addComponent<engine::Slider>();
        text = element("Progress", root)->addComponent<engine::Text>();
        auto* loader = root->addComponent<AssetPackLoader>();
        loader->progressSlider = engine::Handle<engine::Slider>(slider);
        loader->progressText = engine::Handle<engine::Text>(text);
        step();
        return loader;
    }

    // The last two arguments are bytes done and bytes in total.
    static engine::AssetPackState state(engine::AssetPackStatus status, uint64_t done = 0, uint64_t total = 0)
    {
        return engine::AssetPackState{"textures_bundle", status, done, total};
    }

    std::shared_ptr<engine::AssetPackFake> fake;
    engine::Slider* slider = nullptr;
    engine::Text* text = nullptr;
    int menuLoads = 0;
};

TEST_F(AssetPackLoaderTest, PackOnTheDeviceGoesStraightToTheMenuWhetherOrNotItsBundleOpens)
{
    makeLoader();
    ASSERT_EQ(fake->stateQueries(), (std::vector<std::vector<std::string>>{{"textures_bundle"}}));
    // The fake has not been given a folder for the pack, so opening the bundle fails and logs an
    // error. The menu must load all the same.
    fake->answerStates({state(engine::AssetPackStatus::Completed)});
    step();
    EXPECT_TRUE(log_->has(engine::LogLevel::Info, "Asset Pack textures_bundle вже завантажено."));
    EXPECT_TRUE(log_->has(engine::LogLevel::Error, "Asset Bundle не знайдено за шляхом: "));
    EXPECT_EQ(menuLoads, 1);
    EXPECT_TRUE(fake->downloads().empty());
}

TEST_F(AssetPackLoaderTest, DownloadReportsMoveTheBarAndOnlyTheReportOfOneLoadsTheMenuOnce)
{
    makeLoader();
    fake->answerStates({state(engine::AssetPackStatus::NotInstalled, 0, 1000)});
    // No frame is stepped before this check: the answer is handled inside answerStates itself.
    EXPECT_TRUE(log_->has(engine::LogLevel::Info, "Asset Pack textures_bundle ще не завантажено, починаємо завантаження."));
    ASSERT_EQ(fake->stateQueries().size(), 2u) << "the download asks for the state again";
    EXPECT_TRUE(fake->downloads().empty());
    // The first answer only leads to a second query. It takes this second answer to start the
    // download.
    fake->answerStates({state(engine::AssetPackStatus::NotInstalled, 0, 1000)});
    ASSERT_EQ(fake->downloads().size(), 1u);

    fake->report(state(engine::AssetPackStatus::Downloading, 500, 1000));
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(text->text, "50% Завантаження...\n(500 B / 1000 B)");
    // 996 of 1000 is rounded to 100 in the text. The end must therefore be judged by the progress
    // itself and not by the percentage shown.
    fake->report(state(engine::AssetPackStatus::Downloading, 996, 1000));
    step(2);
    EXPECT_EQ(text->text, "100% Завантаження...\n(996 B / 1000 B)");
    EXPECT_EQ(menuLoads, 0) << "0.996 shows 100 but is not the end";
    // The final report is sent twice, and the count below stays at one, so the repeat must not
    // load the menu again.
    fake->report(state(engine::AssetPackStatus::Completed, 1000, 1000));
    fake->report(state(engine::AssetPackStatus::Completed, 1000, 1000));
    step(2);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), "SampleScene");
}

// The rows fail at three points: the first answer is empty, the second answer says failed, or the
// download starts and then reports a failure. All three must end in the menu after the message.
TEST_F(AssetPackLoaderTest, FailuresShowTheirMessageAndReachTheMenuAfterThePause)
{
    const struct {
        const char* name;
        std::vector<engine::AssetPackState> first;
        std::vector<engine::AssetPackState> second;
        bool failedReport;
        const char* message;
    } cases[] = {
        {"empty state answer", {}, {}, false, "Не вдалося отримати стан для вказаного asset pack."},
        {"failed state", {state(engine::AssetPackStatus::NotInstalled)}, {state(engine::AssetPackStatus::Failed)}, false,
         "Завантаження textures_bundle не вдалося."},
        {"failed download", {state(engine::AssetPackStatus::NotInstalled)}, {state(engine::AssetPackStatus::Pending)},
         true, "Завантаження textures_bundle не вдалося."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        menuLoads = 0;
        log_->clear();
        // Leaves the menu reached in the round before, so that the load counted in this round is a
        // new one.
        engine::SceneManager::loadScene("test_core_basic");
        step();
        makeLoader();
        fake->answerStates(c.first);
        fake->answerStates(c.second);
        if (c.failedReport) {
            // Reported twice on purpose: the pause may lead to only one load of the menu.
            fake->report(state(engine::AssetPackStatus::Failed, 10, 1000));
            fake->report(state(engine::AssetPackStatus::Failed, 10, 1000));
        }
        EXPECT_TRUE(log_->has(engine::LogLevel::Error, c.message));
        EXPECT_EQ(text->text, c.message);
        // Turns the pause from seconds into frames and stops one frame early, with the message
        // still showing. The two steps after it pass the end of the pause and leave a frame for
        // the scene to load.
        step(static_cast<int>(AssetPackLoader::kFailurePause / kFrame) - 1);
        EXPECT_EQ(menuLoads, 0) << "the message stays for the pause";
        step(2);
        EXPECT_EQ(menuLoads, 1);
    }
}

TEST_F(AssetPackLoaderTest, AnswersAfterTheScreenIsGoneAreDropped)
{
    AssetPackLoader* loader = makeLoader();
    // The loader goes away while its query is still open. The answer that follows must not act on
    // the destroyed component, and no menu may load.
    engine::Engine::current().world().destroy(loader->gameObject());
    step();
    fake->answerStates({state(engine::AssetPackStatus::Completed)});
    step();
    EXPECT_EQ(menuLoads, 0);
}

TEST_F(AssetPackLoaderTest, BundleLoaderListsEveryPictureInIndexOrderOrTheError)
{
    fake->downloaded = true;
    engine::GameObject* root = element("Diagnostics");
    auto* logs = element("Logs", root)->addComponent<engine::Text>();
    root->addComponent<BundleLoader>()->logs = engine::Handle<engine::Text>(logs);
    step();
    ASSERT_EQ(fake->pending().size(), 1u);
    // The names are handed over as b, a and must come out as a, b. The lines are joined without a
    // separator, so the expected text runs together.
    fake->finish({"b", "a"}, dataDir_.string());
    step(4);
    EXPECT_EQ(logs->text, "Finished load of aFinished load of b");

    fake->downloaded = true;
    auto* second = element("Logs2", root)->addComponent<engine::Text>();
    // A second loader with its own text takes the error path, so the output of the first cannot
    // hide a missing message.
    element("Other")->addComponent<BundleLoader>()->logs = engine::Handle<engine::Text>(second);
    step();
    fake->finish({}, dataDir_.string(), engine::AssetPackError::NetworkError);
    step();
    EXPECT_EQ(second->text, "Couldn't load bundle textures_bundle : NetworkError");
}

// The real pack folder: the loader scene downloads the generated pack into
// the fresh data folder, and a second start opens it; the loader and the
// texture service share one bundle.
TEST_F(ScreensTest, LoaderSceneDownloadsThenOpensThePackAndSharesTheBundle)
{
    // Sets the chunk size to 1 << 20 = 1048576 bytes for this test; the last line empties the
    // setting again. The checks below need to see the download while it is still running.
    engine::Settings::set("assetPacks.chunkBytes", std::to_string(1 << 20));
    engine::SceneManager::loadScene("Loader");
    step();
    engine::Text* progress = engine::SceneManager::activeScene()->find("Canvas/ProgressText")->getComponent<engine::Text>();
    // An opening bracket marks the first progress line. The limit of ten frames lets a stalled
    // download fail in the checks below instead of hanging the test.
    for (int frame = 0; frame < 10 && progress->text.find('(') == std::string::npos; ++frame)
        step();
    EXPECT_NE(progress->text.find("% Завантаження...\n("), std::string::npos) << progress->text;
    // The total stands last in the line, so this asks for a pack size shown in megabytes.
    EXPECT_NE(progress->text.find(" MB)"), std::string::npos) << progress->text;
    for (int frame = 0; frame < 40 && engine::SceneManager::activeScene()->name() != "SampleScene"; ++frame)
        step();
    ASSERT_EQ(engine::SceneManager::activeScene()->name(), "SampleScene");
    EXPECT_TRUE(engine::AssetPackService::current().isDownloaded("textures_bundle"));
    step(60); // the texture service's unpack delay
    ASSERT_TRUE(GlobalAssetDeliveryManager::Instance);
    // Compares pointers: the texture service must hold the very bundle the loader opened, not a
    // second copy of it.
    EXPECT_EQ(GlobalAssetDeliveryManager::Instance->assetBundle,
              engine::AssetPackService::current().loadedBundle("textures_bundle"));

    // A second start: the pack is complete, the loader opens it at once.
    engine::Engine::current().world().destroy(GlobalAssetDeliveryManager::Instance->gameObject());
    step();
    engine::SceneManager::loadScene("Loader");
    // Three frames are enough here, against up to forty above, because nothing is downloaded.
    step(3);
    EXPECT_TRUE(log_->has(engine::LogLevel::Info, "Asset Bundle завантажено успішно!"));
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), "SampleScene");
    step(2);
    ASSERT_TRUE(GlobalAssetDeliveryManager::Instance);
    // Checked separately because two null pointers would also compare equal below.
    EXPECT_NE(GlobalAssetDeliveryManager::Instance->assetBundle, nullptr);
    EXPECT_EQ(GlobalAssetDeliveryManager::Instance->assetBundle,
              engine::AssetPackService::current().loadedBundle("textures_bundle"));
    engine::Settings::set("assetPacks.chunkBytes", "");
}

} // namespace
