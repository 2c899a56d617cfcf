// contentshow: the generated cards and the rarity sheet in the game's own
// window, for looking at them (docs/content.md). Takes the window's options,
// for example
//
//   contentshow --screenshot cards.png --frames 4 --fixed-delta 0.02
//
// The scene is tools/contentgen/showcase/scenes/ContentShowcase.json; the
// pictures come from the build's generated content.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderToolkit.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/ui/UiToolkit.h"

int main(int argc, char** argv)
{
    try {
        engine::ComponentRegistry& registry = engine::ComponentRegistry::instance();
        engine::UiToolkit::registerComponents(registry);
        engine::RenderToolkit::registerComponents(registry);

        engine::Engine::Config config;
        config.contentPath = CONTENTSHOW_CONTENT_DIR;
        config.dataPath = std::filesystem::temp_directory_path() / "caseroll-contentshow";
        engine::Engine engine(config);
        engine::Input::install(engine);
        engine::UiToolkit::install(engine);
        if (!engine::SceneManager::loadScene("ContentShowcase"))
            return 2;
        return engine::platform::runWindowed(engine, std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "contentshow: " << e.what() << "\n";
        return 2;
    }
}
