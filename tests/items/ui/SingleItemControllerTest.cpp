/*
 * Checks how an inventory item is turned into a card: background, picture, name, marks, stickers
 * and the item itself as text. The choice of sprites is tested through static functions that need
 * only an item, in a table with one row per kind. The rest goes through show(), which sets the
 * item on a fully wired card and draws it. Several tests draw two items on the same card, because
 * a card is reused and nothing of the previous item may remain.
 */
#include "support/ScreensTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/SmallSkinsController.h"
#include "items/ui/SingleItemController.h"

namespace {
// The leading flags mark the item as weapon, case or box, in that order. The collection has a
// default so that a test can change it alone.
InventoryItem weapon(std::string gun, std::string skin, std::string rarity, std::string collection = "origin")
{
    return InventoryItem(true, false, false, collection, 7, rarity, gun, skin, 11, 22, false, 0);
}
// Exactly one of the case and box flags is set, and the gun name says the same in words. The
// collection is repeated in the skin's place.
InventoryItem container(bool isBox, std::string collection)
{
    return InventoryItem(false, !isBox, isBox, collection, 0, std::string("c"), std::string(isBox ? "box" : "case"),
                         collection, 11, 22, false, 0);
}
// A fragment stack also carries the case flag and is told from a real case by its gun name
// "fragment". The word goes where a weapon has its skin, and it ends up in the picture path:
// "epic" leads to "inventaryCases/epicfragment".
InventoryItem fragments(std::string word, std::string code, int count)
{
    return InventoryItem(false, true, false, std::string("brimhold 2"), count, code, std::string("fragment"), word, 1,
                         22, false, 0);
}
// Sticker packs use the constructor with a fourth flag, and the first three stay false.
InventoryItem stickerPack(std::string collection)
{
    InventoryItem item(false, false, false, true, collection, 0, std::string("c"), std::string("sticker"), collection,
                       11, 22);
    return item;
}
} // namespace

// Builds a card with every child object the controller draws on and wires the fields by hand, as a
// scene would. The controller is added after the widgets, and its fields are filled before the
// first step runs.
class SingleItemControllerTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        root = element("Card");
        root->addComponent<engine::Image>();
        auto* button = root->addComponent<engine::Button>();
        auto* bottomImage = element("bottom", root)->addComponent<engine::Image>();
        auto* picture = element("itemImage", root)->addComponent<engine::Image>();
        auto* name = element("gunname", root)->addComponent<engine::Text>();
        auto* count = element("fragmentCount", root)->addComponent<engine::Text>();
        auto* json = element("objectItem", root)->addComponent<engine::Text>();
        stickers = element("stickers", root);
        // The template is hidden and sits beside the stickers container rather than inside it, so
        // counting the container's children counts only drawn marks.
        engine::GameObject* mark = element("stickerMark", root);
        mark->addComponent<engine::Image>();
        mark->setActive(false);
        st = element("st", root);
        pattern = element("pattern", root);
        card = root->addComponent<SingleItemController>();
        card->mainButton = button;
        card->bottom = bottomImage;
        card->itemImage = picture;
        card->gunname = name;
        card->fragmentCount = count;
        card->itemJsonValue = json;
        card->stickersContainer = stickers->handle();
        card->stickerTemplate = mark->handle();
        card->stIcon = st->handle();
        card->patternIcon = pattern->handle();
        step();
    }

    // Draws the item directly instead of waiting for the card to notice it, then runs a frame so
    // that the checks see the settled state.
    void show(const InventoryItem& item)
    {
        card->item = item;
        card->initCard();
        step();
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* stickers = nullptr;
    engine::GameObject* st = nullptr;
    engine::GameObject* pattern = nullptr;
    SingleItemController* card = nullptr;
};

TEST(SingleItemControllerRules, BottomAndPictureForEachItemKind)
{
    struct Case {
        const char* label;
        InventoryItem item;
        CardSprite bottom;
        CardSprite picture;
    };
    // Rarity picks the sheet index for weapons and fragments, for instance "unc" gives 1, "e"
    // gives 3 and "a" gives 5. The fragment rows guard the order of the tests: they carry the case
    // flag, yet "epic" must get its rarity sheet, while "nameless" falls back to the case bottom.
    // An unknown rarity loses only the bottom and keeps its picture, and an item of no kind gets
    // neither.
    const Case cases[] = {
        {"box", container(true, "origin"), CardSprite::sheet(0), CardSprite::resource("inventaryCases/originbox")},
        {"case", container(false, "origin"), CardSprite::resource("case_bottom"),
         CardSprite::resource("inventaryCases/origincase")},
        {"fragment stack", fragments("epic", "e", 12), CardSprite::sheet(3),
         CardSprite::resource("inventaryCases/epicfragment")},
        {"nameless fragments", fragments("nameless", "n", 10), CardSprite::resource("case_bottom"),
         CardSprite::resource("inventaryCases/namelessfragment")},
        {"sticker pack", stickerPack("origin"), CardSprite::resource("case_bottom"),
         CardSprite::resource("inventaryCases/originstickerpack")},
        {"uncommon weapon", weapon("p90", "Cold Lead", "unc"), CardSprite::sheet(1),
         CardSprite::resource(SmallSkinsController::getSkin("p90", "Cold Lead"))},
        {"arcane weapon", weapon("karambit", "Gold", "a"), CardSprite::sheet(5),
         CardSprite::resource(SmallSkinsController::getSkin("karambit", "Gold"))},
        {"weapon of an unknown rarity", weapon("akr", "Worm", "x"), CardSprite::none(),
         CardSprite::resource(SmallSkinsController::getSkin("akr", "Worm"))},
        {"no kind at all", InventoryItem(), CardSprite::none(), CardSprite::none()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SingleItemController::bottomOf(c.item), c.bottom) << c.label;
        EXPECT_EQ(SingleItemController::getItemSprite(c.item), c.picture) << c.label;
    }
}

TEST_F(SingleItemControllerTest, NamelessWeaponGetsTheCaseBottomWhateverItsRarity)
{
    // Only the collection differs from an ordinary weapon of rarity "r", so the collection has to
    // be looked at before the rarity.
    EXPECT_EQ(SingleItemController::bottomOf(weapon("awm", "Sport V2", "r", "nameless")),
              CardSprite::resource("case_bottom"));
}

TEST_F(SingleItemControllerTest, EnablingTwiceLeavesOneClickBindingAndAClickReportsTheItem)
{
    int clicks = 0;
    card->OnItemClickAction = [&](const InventoryItem& clicked) {
        ++clicks;
        EXPECT_EQ(clicked.gun_name, "akr");
    };
    // Each enabling binds the click, so disabling must take the binding away. Otherwise the
    // listeners would pile up and one click would report the item several times.
    card->setEnabled(false);
    card->setEnabled(true);
    card->setEnabled(false);
    card->setEnabled(true);
    show(weapon("akr", "Worm", "r"));
    EXPECT_EQ(card->mainButton->onClick.listenerCount(), 1u);
    // The click goes through the event system by object path, so it also proves that the card can
    // be reached under the canvas and not just that its handler works.
    ASSERT_TRUE(engine::EventSystem::click("Canvas/Card"));
    step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SingleItemControllerTest, DrawsNameMarksAndTheItemAsXml)
{
    InventoryItem item = weapon("akr", "Worm", "r");
    item.st = true;
    show(item);
    EXPECT_EQ(card->gunname->text, SmallSkinsController::formateFullName(item));
    EXPECT_TRUE(st->activeSelf());
    EXPECT_FALSE(card->fragmentCount->gameObject().activeSelf());
    // The text on the card must read back into an equal item, so every field that takes part in
    // the comparison has to survive the trip through XML.
    EXPECT_EQ(item.DeserializeFromString(card->itemJsonValue->text), item);

    show(weapon("usp", "Fiend", "c"));
    EXPECT_FALSE(st->activeSelf()) << "the next plain item hides the StatTrack mark";
}

TEST_F(SingleItemControllerTest, NoItemKeepsThePreviousLook)
{
    show(weapon("akr", "Worm", "r"));
    const std::string name = card->gunname->text;
    // The card is drawn directly here because show() would set an item again. With no item,
    // drawing must leave the card alone instead of blanking it.
    card->item.reset();
    card->initCard();
    EXPECT_EQ(card->gunname->text, name);
}

TEST_F(SingleItemControllerTest, FragmentCountOverTenUnlessTheSceneHidesIt)
{
    show(fragments("epic", "e", 12));
    EXPECT_TRUE(card->fragmentCount->gameObject().activeSelf());
    // The text is the number held over the ten needed, and it is not capped: 12 held reads
    // "12/10".
    EXPECT_EQ(card->fragmentCount->text, "12/10");

    // The same stack is drawn again on a card whose count is already visible, so the switch must
    // actively hide the text and not merely skip showing it.
    card->showFragmentCount = false;
    show(fragments("epic", "e", 12));
    EXPECT_FALSE(card->fragmentCount->gameObject().activeSelf());
}

TEST_F(SingleItemControllerTest, StickersAreDrawnOnlyOnWeaponsThatTakeThem)
{
    InventoryItem rifle = weapon("akr", "Worm", "r");
    // Slots 1 and 3 are filled with the same sticker and the slot between them is empty. Two marks
    // are expected, so an empty slot does not end the drawing and equal stickers are not merged.
    rifle.sticker1 = "9lives";
    rifle.sticker3 = "9lives";
    show(rifle);
    EXPECT_EQ(stickers->childCount(), 2u) << "one mark per filled slot";

    // The knife has a filled slot on purpose, so zero marks shows that the kind of weapon decides
    // and not the absence of stickers.
    InventoryItem knife = weapon("karambit", "Gold", "a");
    knife.sticker1 = "9lives";
    show(knife);
    EXPECT_EQ(stickers->childCount(), 0u) << "the old marks go and a knife gets none";
}
