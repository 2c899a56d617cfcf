#include "EngineTest.h"

#include "RefHolder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

#include <atomic>
#include <unistd.h>

void EngineTest::SetUp()
{
    static std::atomic<int> counter{0};
    dataDir_ = std::filesystem::temp_directory_path() /
               ("caseroll-core-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir_);
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<Recorder>("Recorder");
    registry.add<EarlyRecorder>("EarlyRecorder", -10);
    registry.add<RefHolder>("RefHolder");
    engine::Log::setEchoToStderr(false);
    log_ = std::make_unique<engine::LogCapture>();
    engine::Engine::Config config;
    config.contentPath = CORE_TEST_CONTENT_DIR;
    config.dataPath = dataDir_;
    engine_ = std::make_unique<engine::Engine>(config);
    Recorder::journal().clear();
}

void EngineTest::TearDown()
{
    engine_.reset();
    log_.reset();
    engine::Log::setEchoToStderr(true);
    std::filesystem::remove_all(dataDir_);
}

void EngineTest::step(int frames)
{
    for (int i = 0; i < frames; ++i)
        engine_->step(kFrame);
}

void EngineTest::loadScene(const std::string& name)
{
    ASSERT_TRUE(engine::SceneManager::loadScene(name));
    step();
}

std::vector<std::string> EngineTest::takeJournal()
{
    std::vector<std::string> entries;
    entries.swap(Recorder::journal());
    return entries;
}

engine::GameObject* EngineTest::makeRecorded(const std::string& label, engine::GameObject* parent)
{
    engine::GameObject* object = engine::GameObject::create(label, parent);
    // The label must be set before awake, so build inactive and switch on.
    bool wasActive = object->activeSelf();
    object->setActive(false);
    object->addComponent<Recorder>()->label = label;
    object->setActive(wasActive);
    return object;
}
