/*
 * Builds and tears down the engine that the UI tests run on, and gives them short helpers for
 * frames and scene objects. Setup goes in a fixed order: component types are registered first,
 * then the engine is constructed from the content folder's paths, and then the toolkits are
 * installed on that engine. The helpers for stepping and for making objects depend on this state,
 * so they belong between SetUp and TearDown.
 */
#include "UiTest.h"

#include "engine/anim/AnimToolkit.h"
#include "engine/audio/AudioToolkit.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiToolkit.h"

void UiTest::SetUp()
{
    content_ = std::make_unique<TestContent>();
    auto& registry = engine::ComponentRegistry::instance();
    engine::UiToolkit::registerComponents(registry);
    engine::AudioToolkit::registerComponents(registry);
    engine::Physics2D::registerComponents(registry);
    engine::AnimToolkit::registerComponents(registry);
    // The echo switch is static and outlives the fixture, so TearDown turns it back on.
    engine::Log::setEchoToStderr(false);
    log_ = std::make_unique<engine::LogCapture>();
    engine::Engine::Config config;
    config.contentPath = content_->resources().parent_path();
    config.dataPath = content_->dataPath();
    engine_ = std::make_unique<engine::Engine>(config);
    content_->configureApplication();
    engine::Application::setScreenSize(540, 960);
    engine::UiToolkit::install(*engine_);
    engine::Input::install(*engine_);
    engine::Physics2D::install(*engine_);
    engine::AnimToolkit::install(*engine_);
}

void UiTest::TearDown()
{
    // The engine goes first, while the log capture and the folder its paths point into still
    // exist.
    engine_.reset();
    log_.reset();
    engine::Log::setEchoToStderr(true);
    content_.reset();
}

void UiTest::step(int frames)
{
    // Zero or a negative count runs no frame; step(5) advances 5 x 0.02 = 0.1 s.
    for (int i = 0; i < frames; ++i)
        engine_->step(kFrame);
}

engine::GameObject* UiTest::makeCanvas(const std::string& name, int sortingOrder)
{
    return engine::Canvas::createRoot(name, sortingOrder);
}

engine::GameObject* UiTest::makeElement(const std::string& name, engine::GameObject* parent, glm::vec2 size,
                                        glm::vec2 position)
{
    engine::GameObject* object = engine::GameObject::create(name, parent);
    auto& area = engine::RectTransform::of(*object);
    area.sizeDelta = size;
    area.setAnchoredPosition(position);
    return object;
}

engine::GameObject* UiTest::makeImage(const std::string& name, engine::GameObject* parent, glm::vec2 size,
                                      glm::vec2 position)
{
    engine::GameObject* object = makeElement(name, parent, size, position);
    object->addComponent<engine::Image>();
    return object;
}
