#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/services/Application.h"

// A throw-away content and data folder that the engine is pointed at for the
// length of one test; removed afterwards.
class TempContent {
public:
    TempContent()
    {
        std::random_device entropy;
        root_ = std::filesystem::temp_directory_path() / ("caseroll-ui-" + std::to_string(entropy()));
        std::filesystem::create_directories(root_ / "content" / "resources");
        configureApplication();
    }
    ~TempContent()
    {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // Points the application at this folder alone: no generated content of
    // the build tree, so a test sees only what it wrote.
    void configureApplication() const
    {
        engine::Application::Config config = engine::Application::defaultConfig();
        config.contentPath = root_ / "content";
        config.generatedContentPath.clear();
        config.persistentDataPath = root_ / "data";
        engine::Application::configure(config);
    }

    std::filesystem::path resources() const { return root_ / "content" / "resources"; }
    std::filesystem::path data() const { return root_ / "data"; }

    // Writes `text` to resources/<relative>, creating folders.
    void writeResource(const std::string& relative, const std::string& text) const
    {
        const auto file = resources() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path root_;
};
