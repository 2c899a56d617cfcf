// Scene load, one frame's update and a roulette-sized strip of copies, on
// the engine core alone.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// A component with a few fields and a small update, like a typical screen component.
class Spinner : public engine::Component {
public:
    float speed = 1.0f;
    float angle = 0.0f;
    engine::ObjectHandle target;

    static void describe(engine::ComponentType::Builder<Spinner>& type)
    {
        type.field("speed", &Spinner::speed).field("angle", &Spinner::angle).field("target", &Spinner::target);
    }

protected:
    // The 0.016 matches the delta the benchmarks pass to step(), so no clock is read here. With
    // the speed of 2.0 written into the files, the angle grows by 0.032 per update.
    void update() override { angle += speed * 0.016f; }
};

// Keep this a multiple of 100: writeScene() divides by 100 to get its groups (2000 / 100 = 20),
// and a remainder is dropped, so 2050 would still give 2,000 objects. The scene's file name and
// the benchmark names carry the number as plain text and do not follow this constant.
constexpr int kObjects = 2000;

// A content folder with a scene of 2,000 objects (20 groups of 99 under a
// root each, one Spinner per object) and a 7-object cell prefab.
class BenchContent {
public:
    BenchContent()
    {
        // The process id keeps two runs at the same time out of each other's folder. Benchmarks
        // within one process share the path, one after the other, so each rig must be gone before
        // the next is built.
        root_ = std::filesystem::temp_directory_path() / ("caseroll-core-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "content" / "scenes");
        std::filesystem::create_directories(root_ / "content" / "prefabs");
        writeScene();
        writePrefab();
    }
    ~BenchContent() { std::filesystem::remove_all(root_); }

    std::filesystem::path content() const { return root_ / "content"; }
    std::filesystem::path data() const { return root_ / "data"; }

private:
    // Builds the JSON of one Spinner whose target is given as an object id from the same file. The
    // field names must match those in Spinner::describe().
    static nlohmann::json spinner(int target)
    {
        return {{"type", "Spinner"}, {"fields", {{"speed", 2.0}, {"target", {{"object", target}}}}}};
    }

    void writeScene()
    {
        nlohmann::json objects = nlohmann::json::array();
        int id = 0;
        for (int group = 0; group < kObjects / 100; ++group) {
            // Braced lists are evaluated left to right, so ++id has run before spinner(id) reads
            // it and the root targets itself. Group 0 has root id 1 and items 2 to 100; group 1
            // starts at 101.
            nlohmann::json root{{"name", "Group" + std::to_string(group)}, {"id", ++id}, {"components", {spinner(id)}}};
            int rootId = id;
            nlohmann::json children = nlohmann::json::array();
            for (int i = 0; i < 99; ++i)
                children.push_back({{"name", "Item" + std::to_string(i)},
                                    {"id", ++id},
                                    {"position", {i * 10.0, 0.0, 0.0}},
                                    {"components", {spinner(rootId)}}});
            root["children"] = std::move(children);
            objects.push_back(std::move(root));
        }
        std::ofstream(root_ / "content" / "scenes" / "bench_core_2000.json") << nlohmann::json{{"objects", objects}};
    }

    // The targets 1 and 2 are the cell's own root and its Image, so each Spinner in the prefab
    // refers to an object inside the same cell.
    void writePrefab()
    {
        // Cell, Image, Image/bottom, Image/bottom/gunName, Image/weaponImage,
        // Image/Container, Image/objectItem: the strip cell's shape.
        nlohmann::json cell = {
            {"name", "Cell"},
            {"id", 1},
            {"components", {spinner(2)}},
            {"children",
             {{{"name", "Image"},
               {"id", 2},
               {"children",
                {{{"name", "bottom"}, {"children", {{{"name", "gunName"}, {"components", {spinner(1)}}}}}},
                 {{"name", "weaponImage"}, {"components", {spinner(2)}}},
                 {{"name", "Container"}},
                 {{"name", "objectItem"}, {"active", false}}}}}}}};
        std::ofstream(root_ / "content" / "prefabs" / "bench_core_cell.json")
            << nlohmann::json{{"objects", {cell}}};
    }

    std::filesystem::path root_;
};

struct BenchEngine {
    BenchEngine()
    {
        engine::Log::setEchoToStderr(false);
        // The content files name the component by this string, so it has to be registered before a
        // scene or prefab is loaded.
        engine::ComponentRegistry::instance().add<Spinner>("Spinner");
        engine::Engine::Config config;
        config.contentPath = content.content();
        config.dataPath = content.data();
        engine = std::make_unique<engine::Engine>(config);
    }

    // Declared before the engine, so the files exist when the engine is built and are deleted only
    // after it has been destroyed.
    BenchContent content;
    std::unique_ptr<engine::Engine> engine;
};

void BM_SceneLoad2000(benchmark::State& state)
{
    BenchEngine bench;
    for (auto _ : state) {
        // Loading alone also unloads the copy loaded by the previous round.
        engine::SceneManager::loadScene("bench_core_2000");
        bench.engine->step(0.016f);
    }
    // Read once after the last round, so the figure would grow with the number of rounds if
    // earlier copies of the scene stayed alive.
    state.counters["objects"] = static_cast<double>(bench.engine->world().objectCount());
}
BENCHMARK(BM_SceneLoad2000)->Unit(benchmark::kMillisecond);

void BM_Frame2000(benchmark::State& state)
{
    BenchEngine bench;
    engine::SceneManager::loadScene("bench_core_2000");
    // Two untimed frames keep the load and the first updates out of the measured ones.
    bench.engine->step(0.016f);
    bench.engine->step(0.016f);
    for (auto _ : state)
        bench.engine->step(0.016f);
    state.counters["objects"] = static_cast<double>(bench.engine->world().objectCount());
}
BENCHMARK(BM_Frame2000)->Unit(benchmark::kMicrosecond);

// Times 160 copies of the 7-object cell, 1,120 objects a round, together with naming and placing
// each copy.
void BM_InstantiateStrip160(benchmark::State& state)
{
    BenchEngine bench;
    engine::SceneManager::loadScene("bench_core_2000");
    bench.engine->step(0.016f);
    engine::GameObject* original = bench.engine->world().prefab("bench_core_cell");
    engine::GameObject* content = engine::GameObject::create("content");
    for (auto _ : state) {
        for (int i = 0; i < 160; ++i) {
            engine::GameObject* cell = engine::GameObject::instantiate(*original, content);
            cell->setName(std::to_string(i));
            cell->transform().setLocalPosition({i * 100.0f, -420.0f, 0.0f});
        }
        // Destroying the copies, and the frame stepped after it, are left out of the time, so only
        // building the strip is measured.
        state.PauseTiming();
        for (engine::GameObject* cell : content->children())
            engine::Object::destroy(cell);
        bench.engine->step(0.016f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateStrip160)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
