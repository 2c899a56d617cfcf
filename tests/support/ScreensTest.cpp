/*
 * Sets up and clears away the engine that the item screen tests run on. SetUp registers component
 * types, puts the log capture and the audio recorder in place, creates the engine, installs the
 * toolkits on it and loads the shared catalog. Much of the state touched here is static and
 * outlives a test, so TearDown has to put back whatever the next test would otherwise inherit.
 */
#include "support/ScreensTest.h"

#include "engine/anim/AnimToolkit.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioToolkit.h"
#include "engine/audio/RecorderAudioBackend.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/services/Application.h"
#include "engine/services/AssetPackService.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiToolkit.h"
#include "inspection/screens/InspectionScreens.h"
#include "items/InventoryItemsController.h"
#include "items/SellItem.h"
#include "items/SkinsController.h"
#include "items/screens/ItemsScreens.h"
#include "items/ui/ErrorCheck.h"
#include "items/ui/ItemsUi.h"
#include "items/ui/SingleItemController.h"

#include <atomic>
#include <unistd.h>

// Prices are written as texts, not numbers. "awm" and "origin" each occur in several rows, so
// neither a key nor a skin name alone picks out one row.
const char* const kTestCatalog = R"([
 {"Key":"case","SkinName":"origin","Price":"1.5","Collection":"origin","Rarity":"c"},
 {"Key":"box","SkinName":"origin","Price":"2","Collection":"origin","Rarity":"c"},
 {"Key":"usp","SkinName":"Fiend","Price":"0.5","Collection":"origin","Rarity":"c"},
 {"Key":"p90","SkinName":"Cold Lead","Price":"0.7","Collection":"origin","Rarity":"unc"},
 {"Key":"akr","SkinName":"Worm","Price":"1","Collection":"origin","Rarity":"r"},
 {"Key":"m4","SkinName":"lizard","Price":"3","Collection":"origin","Rarity":"e"},
 {"Key":"awm","SkinName":"kings","Price":"8","Collection":"origin","Rarity":"l"},
 {"Key":"karambit","SkinName":"Gold","Price":"50","Collection":"origin","Rarity":"a"},
 {"Key":"sticker","SkinName":"9lives","Price":"0.3","Collection":"origin","Rarity":"r"},
 {"Key":"awm","SkinName":"Sport V2","Price":"20","Collection":"nameless","Rarity":"a"}
])";

void ScreensTest::SetUp()
{
    // The process id separates parallel runs, and the counter separates the tests within one
    // process.
    static std::atomic<int> counter{0};
    dataDir_ = std::filesystem::temp_directory_path() /
               ("caseroll-screens-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir_);
    auto& registry = engine::ComponentRegistry::instance();
    engine::UiToolkit::registerComponents(registry);
    engine::AudioToolkit::registerComponents(registry);
    engine::AnimToolkit::registerComponents(registry);
    engine::Physics2D::registerComponents(registry);
    ItemsUi::registerComponents(registry);
    ItemsScreens::registerComponents(registry);
    InspectionScreens::registerComponents(registry);
    engine::Log::setEchoToStderr(false);
    log_ = std::make_unique<engine::LogCapture>();
    audio_ = std::make_unique<engine::RecorderAudioBackend>();
    // The backend is handed over as a bare pointer while audio_ keeps ownership. It is set before
    // the engine is created, so the engine starts with the recorder in place.
    engine::AudioBackend::setCurrent(audio_.get());
    engine::Engine::Config config;
    config.contentPath = CASEROLL_CONTENT_DIR;
    config.dataPath = dataDir_;
    engine_ = std::make_unique<engine::Engine>(config);
    engine::UiToolkit::install(*engine_);
    engine::Physics2D::install(*engine_);
    ItemsUi::install(*engine_);
    engine::Application::setScreenSize(1920, 1080);
    // Comes before errorText is cleared, so a message left by an earlier test or by this load does
    // not reach the test.
    loadCatalog(kTestCatalog);
    ErrorCheck::errorText.clear();
}

void ScreensTest::TearDown()
{
    // The engine is destroyed first, while the audio recorder, the log capture and the data folder
    // it was given are still there.
    engine_.reset();
    // The pack service keeps its transfers and loaded bundles for the run.
    engine::AssetPackService::setCurrent(nullptr);
    // Detached before audio_ is reset; otherwise the current backend would point to a destroyed
    // recorder.
    engine::AudioBackend::setCurrent(nullptr);
    audio_.reset();
    InventoryItemsController::resetForTests();
    SkinsController::resetForTests();
    SellItem::resetForTests();
    SingleItemController::rarity.clear();
    // Both random sources return to the same seed, so the numbers the next test draws do not
    // depend on how many this one used.
    engine::RandomSource::engine().seed(1);
    engine::RandomSource::system().seed(1);
    log_.reset();
    engine::Log::setEchoToStderr(true);
    std::filesystem::remove_all(dataDir_);
}

void ScreensTest::step(int frames, float deltaTime)
{
    for (int i = 0; i < frames; ++i)
        engine_->step(deltaTime);
}

engine::GameObject* ScreensTest::element(const std::string& name, engine::GameObject* parent)
{
    // Each call without a parent creates another root, so elements meant to be siblings need the
    // same parent passed in.
    if (!parent)
        parent = engine::Canvas::createRoot("Canvas");
    engine::GameObject* object = engine::GameObject::create(name, parent);
    engine::RectTransform::of(*object);
    return object;
}

// The skins and selling state is reset after the new rows are in, so nothing kept there from the
// previous catalog is carried over. A test may call this again to swap catalogs midway.
void ScreensTest::loadCatalog(const std::string& rowsJson)
{
    InventoryItemsController::startUp().loadFromText(rowsJson, "test catalog");
    SkinsController::resetForTests();
    SellItem::resetForTests();
}
