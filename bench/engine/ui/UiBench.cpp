// Layout and raycast of a 2,000-element canvas, and scrolling a 10,000-row
// recycling list, on a headless engine.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollerCellView.h"
#include "engine/ui/ScrollerDataSource.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiToolkit.h"

using namespace engine;

namespace {

class BenchRow : public ScrollerCellView {};

// Both a component and the list's data source, so it can sit on the same object as the scroller
// that asks it for rows.
class BenchRows : public Component, public ScrollerDataSource {
public:
    // The row template to copy. buildList() sets it before the scroller gets this source, because
    // GetCellView() dereferences it without a check.
    Handle<BenchRow> prefab;
    int GetNumberOfCells(RecyclingScroller&) override { return 10000; }
    // Rows of 345 in a list 960 high: at most four are in view at once, for example rows 0 to 3
    // when the view covers 340 to 1300.
    float GetCellViewSize(RecyclingScroller&, int) override { return 345.0f; }
    ScrollerCellView* GetCellView(RecyclingScroller& scroller, int dataIndex, int) override
    {
        ScrollerCellView* view = scroller.GetCellView(*prefab);
        // A row stands for four items, so row 3 is named "Cell 12 to 15". Building the name is
        // part of the cost of supplying a row.
        view->gameObject().setName("Cell " + std::to_string(dataIndex * 4) + " to " + std::to_string(dataIndex * 4 + 3));
        return view;
    }
};

// A headless engine on empty temporary folders, with the toolkit wired in.
class BenchEngine {
public:
    // Component types are registered before the engine is built, while install() needs the
    // finished engine and so comes last.
    BenchEngine()
    {
        root_ = std::filesystem::temp_directory_path() / ("caseroll-ui-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root_ / "content");
        Log::setEchoToStderr(false);
        auto& registry = ComponentRegistry::instance();
        UiToolkit::registerComponents(registry);
        registry.add<BenchRow>("BenchRow");
        registry.add<BenchRows>("BenchRows");
        Engine::Config config;
        config.contentPath = root_ / "content";
        config.dataPath = root_ / "data";
        engine_ = std::make_unique<Engine>(config);
        Application::setScreenSize(540, 960);
        UiToolkit::install(*engine_);
    }
    ~BenchEngine()
    {
        // Members are destroyed only after this body has run, so without the explicit reset the
        // folders would be deleted under a living engine.
        engine_.reset();
        std::filesystem::remove_all(root_);
    }
    Engine& engine() { return *engine_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<Engine> engine_;
};

GameObject* element(const std::string& name, GameObject* parent, glm::vec2 size)
{
    GameObject* object = GameObject::create(name, parent);
    RectTransform::of(*object).sizeDelta = size;
    return object;
}

// 50 cards, each a card image with a picture, a name and a mark: 2,000
// elements under 40 grid panels.
GameObject* buildCanvas()
{
    GameObject* canvas = Canvas::createRoot("Canvas");
    // Exactly twice the 540 x 960 screen set in BenchEngine, with the same proportions.
    canvas->getComponent<Canvas>()->referenceResolution = {1080, 1920};
    // Ten panels of 50 cards with four elements each make 10 * 50 * 4 = 2,000, the panels not
    // counted. Nothing moves the panels apart and all have the canvas's reference size, so they
    // lie over one another and one point can meet cards of several panels.
    for (int p = 0; p < 10; ++p) {
        GameObject* panel = element("Panel" + std::to_string(p), canvas, {1080, 1920});
        GridLayoutGroup* grid = panel->addComponent<GridLayoutGroup>();
        // Five columns fit the panel's width of 1080: 5 * 200 + 4 * 10 = 1040, while a sixth would
        // need 1250.
        grid->cellSize = {200, 240};
        grid->spacing = {10, 10};
        for (int c = 0; c < 50; ++c) {
            GameObject* card = element("Card" + std::to_string(c), panel, {200, 240});
            card->addComponent<Image>();
            element("Picture", card, {180, 160})->addComponent<Image>();
            element("Name", card, {180, 30})->addComponent<Text>()->text = "AK-47 <color=#3A62B7FF>Redline</color>";
            // The marks opt out of raycasts, so 500 of the 2,000 elements are there to be passed
            // over.
            element("Mark", card, {20, 20})->addComponent<Image>()->raycastTarget = false;
        }
    }
    return canvas;
}

void BM_LayoutAndRaycast2000(benchmark::State& state)
{
    BenchEngine bench;
    GameObject* canvas = buildCanvas();
    const auto grids = canvas->getComponentsInChildren<GridLayoutGroup>();
    float x = 0;
    for (auto _ : state) {
        // Calling rebuild() directly forces the layout in each round, although nothing on the
        // canvas has changed.
        for (GridLayoutGroup* grid : grids)
            grid->rebuild();
        // Sweeps the point across the screen at a fixed height: 7, 14 and so on up to 532, then
        // again from 10 up to 535, which stays inside the width of 540.
        x = x > 530 ? 10 : x + 7;
        benchmark::DoNotOptimize(EventSystem::raycastAll({x, 500}));
    }
    // Worked out from the loop bounds in buildCanvas(), not counted, so it has to be changed along
    // with them.
    state.counters["elements"] = 10 * 50 * 4;
}
BENCHMARK(BM_LayoutAndRaycast2000)->Unit(benchmark::kMicrosecond);

// The same sweep without rebuild() and without an engine frame, so the loop holds the raycast
// alone.
void BM_Raycast2000(benchmark::State& state)
{
    BenchEngine bench;
    buildCanvas();
    float x = 0;
    for (auto _ : state) {
        x = x > 530 ? 10 : x + 7;
        benchmark::DoNotOptimize(EventSystem::raycastAll({x, 500}));
    }
}
BENCHMARK(BM_Raycast2000)->Unit(benchmark::kMicrosecond);

// Returns the list object and hands the scroller back through the reference. The order at the end
// matters: the source gets its template, the scroller gets the source, and only then are the rows
// loaded from the top.
GameObject* buildList(RecyclingScroller*& scroller)
{
    GameObject* canvas = Canvas::createRoot("ListCanvas");
    GameObject* rowTemplate = element("RowTemplate", canvas, {540, 345});
    BenchRow* prefab = rowTemplate->addComponent<BenchRow>();
    for (int slot = 0; slot < 4; ++slot)
        element("Slot" + std::to_string(slot), rowTemplate, {120, 300})->addComponent<Image>();
    // The template is an ordinary object on the canvas, so it is switched off to keep it from
    // showing as a row itself.
    rowTemplate->setActive(false);
    GameObject* list = element("List", canvas, {540, 960});
    list->addComponent<Image>();
    scroller = list->addComponent<RecyclingScroller>();
    BenchRows* rows = list->addComponent<BenchRows>();
    rows->prefab = Handle<BenchRow>(prefab);
    scroller->setDataSource(rows);
    scroller->ReloadData(0.0f);
    return list;
}

void BM_ScrollTenThousandRows(benchmark::State& state)
{
    BenchEngine bench;
    RecyclingScroller* scroller = nullptr;
    buildList(scroller);
    float position = 0;
    for (auto _ : state) {
        // At 37 a round, a row of 345 takes a little over nine rounds to pass, so rounds that
        // bring in a new row mix with rounds that only move the present ones.
        position += 37.0f;
        if (position > scroller->ScrollSize())
            position = 0;
        scroller->SetScrollPosition(position);
    }
    // Views in use plus views waiting in the pool: the row objects that serve all 10,000 rows.
    state.counters["views"] = static_cast<double>(scroller->activeCellViews().size() + scroller->pooledCellViewCount());
}
BENCHMARK(BM_ScrollTenThousandRows)->Unit(benchmark::kMicrosecond);

// Whole engine frames while a pointer drags up and down the screen.
void dragFrames(benchmark::State& state, BenchEngine& bench)
{
    // The pointer moves by 40 a frame from 100 to 940 and then jumps back to 100 in one frame, a
    // cycle of 22 frames. It stays within the screen height of 960.
    float y = 100;
    EventSystem::pointerDown(0, {270, y});
    for (auto _ : state) {
        y = y > 900 ? 100 : y + 40;
        EventSystem::pointerMove(0, {270, y});
        bench.engine().step(1.0f / 60.0f);
    }
    // Releases the same pointer 0 that was pressed before the loop, so the drag ends while the
    // engine still exists.
    EventSystem::pointerUp(0, {270, y});
}

// One whole engine frame dragging the list alone.
void BM_FrameDraggingList(benchmark::State& state)
{
    BenchEngine bench;
    RecyclingScroller* scroller = nullptr;
    buildList(scroller);
    dragFrames(state, bench);
}
BENCHMARK(BM_FrameDraggingList)->Unit(benchmark::kMicrosecond);

// One whole engine frame with both: a drag on the list, layout in
// lateUpdate, the canvas raycast for the drag.
void BM_FrameWithCanvasAndList(benchmark::State& state)
{
    BenchEngine bench;
    // Both canvases live in one engine, so the difference from BM_FrameDraggingList is what the
    // 2,000 elements add to a frame.
    buildCanvas()->setActive(true);
    RecyclingScroller* scroller = nullptr;
    buildList(scroller);
    Canvas::rootCanvasesTopFirst();
    dragFrames(state, bench);
}
BENCHMARK(BM_FrameWithCanvasAndList)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
