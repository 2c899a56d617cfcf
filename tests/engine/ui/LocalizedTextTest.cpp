/*
 * Checks when a LocalizedText component writes a translation into the Text beside it. The fixture
 * writes a small table, loads it and selects English. The test then follows one label through its
 * first frame, language changes and key changes: the first frame and a new language need a step,
 * while setKey() takes effect at once.
 */
#include "UiTest.h"

#include "engine/services/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"

using engine::LocalizedText;
using engine::Localization;
using engine::Text;

class LocalizedTextTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Each key has one entry per language; English reads the first and Ukrainian the third.
        // The file must be written before load() reads it.
        content_->writeResource("localization/general.json", R"({"buy": ["Buy", "Купить", "Купити"],
                                                                  "soldOut": ["Sold out", "Продано", "Продано"]})");
        Localization::load();
        Localization::setLanguage(Localization::English);
    }
    void TearDown() override
    {
        // The table and language are static state, so they are dropped here to keep them out of
        // other tests.
        Localization::clear();
        UiTest::TearDown();
    }
};

TEST_F(LocalizedTextTest, ShowsItsKeyInTheLanguageAndFollowsChanges)
{
    engine::GameObject* title = makeElement("Title", makeCanvas("Canvas"), {200, 40});
    Text* text = title->addComponent<Text>();
    text->text = "from the scene";
    LocalizedText* localized = title->addComponent<LocalizedText>();
    localized->key = "buy";
    EXPECT_EQ(text->text, "from the scene") << "nothing before it starts";
    step();
    EXPECT_EQ(text->text, "Buy");

    Localization::setLanguage(Localization::Ukrainian);
    step();
    EXPECT_EQ(text->text, "Купити") << "a language change shows at the next frame";

    localized->setKey("soldOut");
    EXPECT_EQ(text->text, "Продано") << "a new key shows at once";
    // A key without a translation is shown as it is.
    localized->setKey("no such key");
    EXPECT_EQ(text->text, "no such key");

    // This text is in no translation, so if the component wrote anything, the last check would
    // notice.
    text->text = "kept";
    localized->setKey("");
    Localization::setLanguage(Localization::Russian);
    step();
    EXPECT_EQ(text->text, "kept") << "an empty key leaves the text";
}
