#include "support/ScreensTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "items/screens/CloneAndArrange.h"
#include "items/screens/GridList.h"

#include <string>

namespace {

// A collection of `count` weapon rows, all of one rarity.
std::string catalogOf(int count)
{
    std::string rows = "[";
    for (int i = 0; i < count; ++i)
        rows += std::string(i ? "," : "") + R"({"Key":"usp","SkinName":"skin)" + std::to_string(i) +
                R"(","Price":"1","Collection":"long","Rarity":"r"})";
    return rows + "]";
}

class PreviewGridScrollTest : public ScreensTest {
protected:
    void TearDown() override
    {
        GridList::collection.clear();
        ScreensTest::TearDown();
    }

    // Previews the collection "long" of `rows` rows (nothing to consume).
    void preview(int rows)
    {
        loadCatalog(catalogOf(rows));
        GridList::collection = "long";
        GridList::isitbox = false;
        GridList::isItStickerpack = false;
        GridList::fragmentRarity.clear();
        CloneAndArrange::case_key.clear();
        ASSERT_TRUE(engine::SceneManager::loadScene("Roulete"));
        step(2, 1.0f / 60.0f);
    }

    engine::GameObject* find(const std::string& path) { return engine::SceneManager::activeScene()->find(path); }
};

// The grid's four columns of 200-unit rows, 16 apart, start at the top of an
// 880-unit view: a list that fits keeps the view's height, a longer one grows
// downwards so that scrolling to the bottom brings its last row into view.
TEST_F(PreviewGridScrollTest, LongDropListsGrowTheGridSoTheLastRowCanBeScrolledTo)
{
    struct Case {
        int rows;
        float height;
        bool scrolls;
    };
    for (const Case& c : {Case{6, 880.0f, false}, Case{16, 880.0f, false}, Case{17, 1064.0f, true},
                          Case{22, 1280.0f, true}}) {
        SCOPED_TRACE("rows " + std::to_string(c.rows));
        preview(c.rows);
        engine::GameObject* view = find("Canvas/Preview/Grid");
        engine::GameObject* content = find("Canvas/Preview/Grid/Content");
        ASSERT_NE(view, nullptr);
        ASSERT_NE(content, nullptr);
        ASSERT_EQ(static_cast<int>(content->children().size()), c.rows);
        EXPECT_FLOAT_EQ(engine::RectTransform::of(*content).size().y, c.height);

        const engine::Rect viewRect = engine::RectTransform::of(*view).worldRect();
        engine::GameObject* last = content->children().back();
        const float top = engine::RectTransform::of(*content).worldRect().yMax();
        EXPECT_FLOAT_EQ(top, viewRect.yMax()) << "the list starts at the top of the view";
        EXPECT_EQ(engine::RectTransform::of(*last).worldRect().y >= viewRect.y, !c.scrolls);

        view->getComponent<engine::ScrollRect>()->setNormalizedPosition({0.0f, 0.0f});
        const engine::Rect lastRect = engine::RectTransform::of(*last).worldRect();
        EXPECT_GE(lastRect.y, viewRect.y - 0.5f) << "the last row is reachable";
        EXPECT_LE(lastRect.yMax(), viewRect.yMax() + 0.5f);
    }
}

} // namespace
