/*
 * Covers materials as sets of named, typed properties, first built in code and then loaded from
 * JSON. The load test writes its own resources, so the texture file must exist before the material
 * that names it is read.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "support/TestContent.h"
#include "engine/services/LogCapture.h"

using engine::Color;
using engine::Colors;
using engine::LogCapture;
using engine::LogLevel;
using engine::Material;
using engine::Texture;

TEST(MaterialTest, NamedPropertiesAreTypedAndCopiesIndependent)
{
    Material material("Blur");
    material.setFloat("_BlurSize", 2.5f);
    material.setColor("_Color", {1, 0, 0, 1});
    auto texture = std::make_shared<Texture>(2, 2);
    material.setMainTexture(texture);

    EXPECT_FLOAT_EQ(material.getFloat("_BlurSize"), 2.5f);
    // Asking for a property under the wrong type gives the caller's fallback, with no conversion.
    EXPECT_FLOAT_EQ(material.getFloat("_Color", -1.0f), -1.0f);
    EXPECT_EQ(material.getColor("_BlurSize", Colors::black()), Colors::black());
    EXPECT_EQ(material.mainTexture(), texture);
    EXPECT_EQ(material.getTexture("_Missing"), nullptr);

    Material copy = material;
    copy.setFloat("_BlurSize", 0.0f);
    EXPECT_FLOAT_EQ(material.getFloat("_BlurSize"), 2.5f);
    // The copy has its own property values but points to the same texture object, so a change to
    // the pixels would show through both.
    EXPECT_EQ(copy.mainTexture(), texture);
}

TEST(MaterialTest, LoadsFromJsonAndRefusesABrokenOne)
{
    TestContent content;
    // The texture cache is static and outlives a test, so it is cleared before and after to keep
    // "skin" from leaking between tests.
    Texture::clearCache();
    ASSERT_TRUE(Texture(4, 4).savePng(content.resources() / "skin.png"));
    content.writeResource("weapon.json",
                          R"({"shader": "Weapon", "properties": {"_MainTex": "skin", "_BlurSize": 3, "_Color": [0, 1, 0]}})");
    content.writeResource("bad.json", R"({"properties": {"_X": true}})");

    const auto material = Material::load("weapon");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shader(), "Weapon");
    EXPECT_FLOAT_EQ(material->getFloat("_BlurSize"), 3.0f);
    // Three components are enough for a colour; alpha becomes 1.
    EXPECT_EQ(material->getColor("_Color"), (Color{0, 1, 0, 1}));
    ASSERT_TRUE(material->mainTexture());
    EXPECT_EQ(material->mainTexture()->width(), 4);

    LogCapture log;
    EXPECT_EQ(Material::load("bad"), nullptr);
    EXPECT_EQ(Material::load("none"), nullptr);
    // At least two, since one failed load may log more than one line.
    EXPECT_GE(log.count(LogLevel::Error), 2u);
    Texture::clearCache();
}
