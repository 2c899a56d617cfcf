#pragma once

#include "engine/services/Application.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

// A throw-away content folder and data folder for one test: the application
// is pointed at them alone (no generated content of the build tree, so a test
// sees only what it wrote) while the object lives, and both are removed after.
// The folder name is unique per process and object, so tests of parallel
// runs never share one.
class TestContent {
public:
    TestContent()
    {
        static std::atomic<int> counter{0};
        std::random_device entropy;
        root_ = std::filesystem::temp_directory_path() / ("caseroll-test-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(counter++) + "-" + std::to_string(entropy()));
        std::filesystem::create_directories(root_ / "content" / "resources");
        std::filesystem::create_directories(root_ / "content" / "streaming");
        std::filesystem::create_directories(root_ / "data");
        configureApplication();
    }
    ~TestContent()
    {
        engine::Application::configure(engine::Application::defaultConfig());
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TestContent(const TestContent&) = delete;
    TestContent& operator=(const TestContent&) = delete;

    // Points the application at this content and data folder.
    void configureApplication() const
    {
        engine::Application::Config config = engine::Application::defaultConfig();
        config.contentPath = root_ / "content";
        config.generatedContentPath.clear();
        config.persistentDataPath = root_ / "data";
        engine::Application::configure(config);
    }

    // Writes `text` to content/<relative>, creating folders.
    void write(const std::string& relative, const std::string& text) const
    {
        std::filesystem::path file = root_ / "content" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Writes `text` to content/resources/<relative>.
    void writeResource(const std::string& relative, const std::string& text) const
    {
        write("resources/" + relative, text);
    }
    // An (empty) picture resource, enough for existence checks.
    void addSprite(const std::string& resourcePath) const { writeResource(resourcePath + ".png", ""); }

    std::filesystem::path contentPath() const { return root_ / "content"; }
    std::filesystem::path resources() const { return root_ / "content" / "resources"; }
    std::filesystem::path dataPath() const { return root_ / "data"; }

private:
    std::filesystem::path root_;
};
