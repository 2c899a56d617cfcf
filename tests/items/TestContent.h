#pragma once

#include "engine/services/Application.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// A throw-away content folder and data folder for one test: the application
// is pointed at them while the object lives, and both are removed after.
class TestContent {
public:
    TestContent()
    {
        std::random_device entropy;
        root_ = std::filesystem::temp_directory_path() / ("caseroll-items-" + std::to_string(entropy()));
        std::filesystem::create_directories(root_ / "content" / "resources");
        std::filesystem::create_directories(root_ / "content" / "streaming");
        std::filesystem::create_directories(root_ / "data");
        engine::Application::Config config = engine::Application::defaultConfig();
        config.contentPath = root_ / "content";
        config.generatedContentPath.clear();
        config.persistentDataPath = root_ / "data";
        engine::Application::configure(config);
    }
    ~TestContent()
    {
        engine::Application::configure(engine::Application::defaultConfig());
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TestContent(const TestContent&) = delete;
    TestContent& operator=(const TestContent&) = delete;

    // Writes `text` to content/<relative>, creating folders.
    void write(const std::string& relative, const std::string& text) const
    {
        std::filesystem::path file = root_ / "content" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // An (empty) picture resource, enough for existence checks.
    void addSprite(const std::string& resourcePath) const { write("resources/" + resourcePath + ".png", ""); }

    std::filesystem::path dataPath() const { return root_ / "data"; }

private:
    std::filesystem::path root_;
};
