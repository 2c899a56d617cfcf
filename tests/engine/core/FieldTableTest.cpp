/*
 * Feeds JSON values to the field table of a registered component type and checks what arrives in a
 * real RefHolder. SetUp registers the type and creates one holder, and read() and holder() then
 * work on that same instance, so a test reads a value and looks at the member it landed in. No
 * engine is booted.
 */
#include "RefHolder.h"

#include "engine/core/ComponentRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

class FieldTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        type_ = &engine::ComponentRegistry::instance().add<RefHolder>("RefHolder");
        holder_ = type_->create();
    }

    // The field must be in the table: field() gives null for an unknown name, and this call goes
    // straight through the result.
    void read(const std::string& field, const json& value)
    {
        type_->field(field)->read(*holder_, value, refs_);
    }
    RefHolder& holder() { return static_cast<RefHolder&>(*holder_); }

    const engine::ComponentType* type_ = nullptr;
    std::unique_ptr<engine::Component> holder_;
    engine::FieldRefs refs_;
};

TEST_F(FieldTableTest, DeclaresKindsInOrder)
{
    ASSERT_EQ(type_->fields().size(), 14u);
    EXPECT_EQ(type_->fields()[0].name, "flag");
    EXPECT_EQ(type_->field("tint")->kind, engine::FieldKind::Color);
    EXPECT_EQ(type_->field("recorder")->kind, engine::FieldKind::Component);
    EXPECT_EQ(type_->field("cells")->kind, engine::FieldKind::List);
    EXPECT_EQ(type_->field("cells")->elementKind, engine::FieldKind::Object);
    EXPECT_EQ(type_->field("nothing"), nullptr);
}

TEST_F(FieldTableTest, ColoursReadFromHexOrChannels)
{
    read("tint", "#336699");
    // Each pair of hex digits is divided by 255: 0x33 is 51, and 51 / 255 = 0.2. Alpha becomes 1
    // when it is not given.
    EXPECT_EQ(holder().tint, (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    read("tint", json::array({0.5, 0.25, 0}));
    EXPECT_EQ(holder().tint, (engine::Color{0.5f, 0.25f, 0.0f, 1.0f}));
}

TEST_F(FieldTableTest, ValuesOfTheWrongShapeAreRefused)
{
    const std::pair<const char*, json> cases[] = {
        {"count", "three"},
        {"flag", 1.5},
        {"offset", json::array({1, 2})},
        {"size", json::object()},
        {"tint", "#12345"},
        {"tint", "#GG0000"},
        {"numbers", 3},
        {"target", 12},
        {"recorder", json{{"object", 1}}},
    };
    for (const auto& [field, value] : cases)
        EXPECT_ANY_THROW(read(field, value)) << field << " = " << value.dump();
}

TEST_F(FieldTableTest, NullKeepsNullStringsApartFromEmptyOnes)
{
    // The empty string goes in first, so the null that follows has to clear a value that is
    // present.
    read("maybeText", "");
    EXPECT_EQ(holder().maybeText, std::optional<std::string>(""));
    read("maybeText", nullptr);
    EXPECT_EQ(holder().maybeText, std::nullopt);
    EXPECT_EQ(type_->field("maybeText")->write(*holder_, refs_), json(nullptr));
    read("sprite", nullptr);
    EXPECT_TRUE(holder().sprite.empty());
}
