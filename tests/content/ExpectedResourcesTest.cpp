// What the content check reads out of scene files.

#include <gtest/gtest.h>

#include <vector>

#include "content/ExpectedResources.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace {

struct PictureHolder : engine::Component {
    engine::AssetRef picture;
    std::vector<engine::AssetRef> frames;
    std::string caption;

    static void describe(engine::ComponentType::Builder<PictureHolder>& type)
    {
        type.field("picture", &PictureHolder::picture);
        type.field("frames", &PictureHolder::frames);
        type.field("caption", &PictureHolder::caption);
    }
};

TEST(ExpectedResources, TakesTheAssetFieldsOfRegisteredComponentsAtAnyDepth)
{
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<PictureHolder>("ContentCheckPictureHolder");
    const auto scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Root", "components": [
            {"type": "ContentCheckPictureHolder", "fields": {"picture": "goldIcon", "caption": "not a path"}}],
         "children": [
            {"name": "Strip", "components": [
                {"type": "ContentCheckPictureHolder", "fields": {"picture": "", "frames": ["maps", "ranks"]}},
                {"type": "SomeUnregisteredType", "fields": {"picture": "ignored"}}]}]}]})");

    ExpectedResources expected;
    expected.addScene(scene, "scenes/Test.json", registry);

    std::vector<std::string> paths;
    for (const auto& entry : expected.entries())
        paths.push_back(entry.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"goldIcon", "maps", "ranks"}));
    EXPECT_EQ(expected.entries()[0].reason, "scenes/Test.json: Root: ContentCheckPictureHolder.picture");
    EXPECT_EQ(expected.uninspectedTypes(), std::vector<std::string>{"SomeUnregisteredType"});
}

} // namespace
