/*
 * Follows promo codes from picked items to a stored record and on to the save file that redeems
 * it. The parameterized tests run the same creation and redemption flows with and without a test
 * server, while PromoCodeServerTest injects write failures, lost answers and conflicts. A
 * redemption must update the record before it grants items, and a creation must write the record
 * before it removes them, so that a failure neither doubles nor loses anything. The last tests
 * feed tables of names and records straight to PromocodeNames and PromoCodeRecord, without the
 * screens.
 */
#include "OnlineScreensTest.h"

#include "progression/PromoCodeRecord.h"
#include "progression/PromocodeNames.h"
#include "progression/screens/PromocodeActivation.h"
#include "progression/screens/PromocodeCreationController.h"

#include "handover/MainMenuController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/TopSliderController.h"
#include "items/InventoryItemsController.h"
#include "items/SaveKeys.h"

#include "engine/services/Clock.h"
#include "engine/services/Preferences.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

using online::Json;
using ::testing::UnorderedElementsAre;

namespace {

// Expected for a code without a record, for a typed text that breaks the name rule and for a
// record whose count is not a number.
const char* const kNoRecord = "Such a promo code does not exist or has already been used";

// The parameter chooses the backing: true starts the server, false keeps what the base fixture set
// up.
class PromoCodeTest : public OnlineScreensTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the server is added to it. Without the server
        // server_ is null, so the shared tests check it before use.
        OnlineScreensTest::SetUp();
        if (GetParam())
            useServer();
    }

    // Sets a flag, a pattern number and one sticker, so that a field dropped on the way through
    // the record is noticed.
    InventoryItem statTrackAk() const
    {
        InventoryItem ak = weaponItem(11, "akr", "Worm");
        ak.st = true;
        ak.skin_index = 5;
        ak.sticker2 = "9lives";
        return ak;
    }
};

TEST_P(PromoCodeTest, ACreatedCodeMovesItsItemsToTheDeviceThatRedeemsIt)
{
    InventoryItem ak = statTrackAk();
    InventoryItem box = containerItem(12, "origin", true);
    // Stored but not picked, to show that creation removes by pick and does not empty the
    // inventory.
    InventoryItem kept = weaponItem(13, "usp", "Fiend");
    for (const InventoryItem& item : {ak, box, kept})
        store(item);
    openCreation({ak, box});
    // The second argument makes the code public, which puts its name in PublicPromoNames; the
    // calls without it create private codes.
    create("gift", true);

    // Only fields that carry information are written: the box has just its flag and collection,
    // and neither item has its time or rarity, which the redeeming device must fill in itself.
    const std::string record = R"({"countOfActivations":1,"promocodename":"GIFT","items":[{"gun_name":"akr",)"
                               R"("skin_name":"Worm","st":true,"skin_index":5,"sticker2":"9lives"},)"
                               R"({"isitbox":true,"collection":"origin"}]})";
    EXPECT_EQ(online::StoredJson(node("PromoCodes/Promocodes/GIFT")), online::StoredJson::parse(record));
    if (server_) {
        bool sent = false;
        // Compares the raw request text, so the order of members counts here. One matching PUT is
        // enough, whatever other requests were sent.
        for (const auto& request : server_->requests())
            if (request.method == "PUT" && request.path == "/PromoCodes/Promocodes/GIFT")
                sent = sent || request.body == record;
        EXPECT_TRUE(sent) << "the record goes out in member order";
    }
    EXPECT_EQ(node("PromoCodes/PublicPromoNames").dump(), R"({"GIFT":1})");
    EXPECT_FALSE(stored(SaveKeys::forItem(ak)));
    EXPECT_FALSE(stored(SaveKeys::forItem(box)));
    EXPECT_TRUE(stored(SaveKeys::forItem(kept))) << "only the picked items leave";
    EXPECT_EQ(engine::Preferences::instance().getInt("PublicPromocodesCreatedByYou"), 1);
    // A second counter has the day's text added to its key, so it counts the codes of that day
    // only.
    EXPECT_EQ(engine::Preferences::instance().getInt("PublicPromocodesCreatedByYou" + engine::Clock::dayText()), 1);
    EXPECT_FALSE(creationRoot_->activeSelf());
    EXPECT_TRUE(handover::MainMenuController::shouldUpdate);

    // Another device, with a save file of its own.
    switchSaveFile(dataDir_ / "deviceB");
    handover::MainMenuController::shouldUpdate = false;
    // The outer spaces and mixed case check that redemption trims and upper-cases to GIFT before
    // the lookup.
    redeem(" Gift ");
    // Must stop the test on failure, because got[0] and got[1] are read below.
    ASSERT_EQ(storedCount(), 2u);
    auto keys = *handover::MainMenuRecyclerGrid::getDatabase().GetKeys();
    std::vector<InventoryItem> got;
    for (const std::string& key : keys)
        got.push_back(*stored(key));
    // The order of the keys is not part of the contract, so the weapon is found by its flag.
    const InventoryItem& gotAk = got[0].isitgun ? got[0] : got[1];
    const InventoryItem& gotBox = got[0].isitgun ? got[1] : got[0];
    // The record carries no time, so each key is checked against the time the item was given on
    // this device, followed by its own name.
    EXPECT_EQ(SaveKeys::forItem(gotAk), std::to_string(gotAk.time) + "akr");
    EXPECT_EQ(SaveKeys::forItem(gotBox), std::to_string(gotBox.time) + "origin_case");
    EXPECT_TRUE(gotAk.st);
    EXPECT_EQ(gotAk.skin_index, 5);
    EXPECT_EQ(gotAk.sticker2, "9lives");
    EXPECT_EQ(gotAk.skinrarity, "r") << "rarity from the catalog";
    EXPECT_TRUE(gotBox.isitbox);
    // The used mark is a preference named after the code itself, so it belongs to this save file
    // and not to the record.
    EXPECT_EQ(engine::Preferences::instance().getInt("GIFT"), 1);
    ASSERT_TRUE(handover::TopSliderController::item);
    EXPECT_TRUE(handover::TopSliderController::item->isitbox) << "the banner shows the last item";
    EXPECT_TRUE(handover::TopSliderController::isbuyed);
    EXPECT_TRUE(node("PromoCodes/Promocodes").is_null()) << "a one-use code is gone";
    EXPECT_TRUE(log_->has(engine::LogLevel::Info, "Promo is no null"));
    EXPECT_TRUE(log_->has(engine::LogLevel::Info, "Items in promocode = 2"));

    // The mark has to be checked before the record: the record is already gone, and a lookup would
    // give the other message. Deleting the mark lets the next attempt reach that lookup.
    redeem("GIFT");
    EXPECT_EQ(activationMessage(), "You have already used this promo code");
    engine::Preferences::instance().deleteKey("GIFT");
    redeem("gift");
    EXPECT_EQ(activationMessage(), kNoRecord);
    EXPECT_EQ(storedCount(), 2u);
}

// Three redemptions become two and the node stays, whereas a code with one left is removed. OTHER
// is there to show that the neighbours are not touched.
TEST_P(PromoCodeTest, ARecordWithRedemptionsLeftIsWrittenBackWithOneLess)
{
    putNode("PromoCodes/Promocodes/MAKERS",
            Json::parse(R"({"countOfActivations":3,"promocodename":"MAKERS","items":[{"isitcase":true,"collection":"origin"}]})"));
    putNode("PromoCodes/Promocodes/OTHER", Json::parse(R"({"countOfActivations":1,"items":[{"gun_name":"usp","skin_name":"Fiend"}]})"));
    redeem("makers");
    EXPECT_EQ(storedCount(), 1u);
    EXPECT_EQ(node("PromoCodes/Promocodes/MAKERS/countOfActivations"), Json(2));
    EXPECT_EQ(node("PromoCodes/Promocodes/OTHER/countOfActivations"), Json(1));

    // "promocodename" names another node: only CODE's own node is touched.
    putNode("PromoCodes/Promocodes/EMPTYNAME",
            Json::parse(R"({"countOfActivations":1,"promocodename":"","items":[{"gun_name":"usp","skin_name":"Fiend"}]})"));
    // A path built from the empty promocodename would end at Promocodes, the parent of all codes,
    // and removing that would take OTHER and MAKERS along.
    redeem("EMPTYNAME");
    EXPECT_EQ(storedCount(), 2u);
    EXPECT_FALSE(node("PromoCodes/Promocodes/EMPTYNAME").is_object());
    EXPECT_TRUE(node("PromoCodes/Promocodes/OTHER").is_object()) << "other codes intact";
    EXPECT_TRUE(node("PromoCodes/Promocodes/MAKERS").is_object());
}

TEST_P(PromoCodeTest, RefusedRecordsGrantNothingAndStayAsTheyAre)
{
    // An empty message means that the screen shows nothing, and markedUsed tells whether the
    // preference named after the code is set afterwards.
    struct Case {
        const char* code;
        const char* record;
        const char* message;
        bool markedUsed;
    };
    // BADITEM has a good item before the bad one, so granting items one by one while reading would
    // fail here. NOITEMS grants nothing but still marks the code as used, and its count stays at
    // 2. A count given as text makes the record count as missing.
    const std::vector<Case> cases = {
        {"USEDUP", R"({"countOfActivations":0,"items":[{"gun_name":"usp","skin_name":"Fiend"}]})",
         "Sorry, this promo code has reached its activation limit", false},
        {"BADITEM", R"({"countOfActivations":2,"items":[{"gun_name":"usp","skin_name":"Fiend"},{"gun_name":"nope","skin_name":"x"}]})",
         "", false},
        {"NOITEMS", R"({"countOfActivations":2,"promocodename":"NOITEMS"})", "", true},
        {"TEXTCOUNT", R"({"countOfActivations":"2","items":[{"gun_name":"usp","skin_name":"Fiend"}]})", kNoRecord,
         false},
    };
    for (const Case& c : cases) {
        putNode(std::string("PromoCodes/Promocodes/") + c.code, Json::parse(c.record));
        // Cleared for each case, since a message left from the case before could hide a missing
        // one or break a case that expects none.
        activationScreen()->error.get()->text = "";
        redeem(c.code);
        EXPECT_EQ(activationMessage(), c.message) << c.code;
        EXPECT_EQ(storedCount(), 0u) << c.code;
        EXPECT_EQ(engine::Preferences::instance().getInt(c.code) != 0, c.markedUsed) << c.code;
        EXPECT_EQ(online::StoredJson(node(std::string("PromoCodes/Promocodes/") + c.code)),
                  online::StoredJson(Json::parse(c.record)))
            << c.code << ": the record is untouched";
    }
    // Outside the input rule: the message without a read.
    size_t before = server_ ? server_->requests().size() : 0;
    // The last text has 33 characters, one more than redemption accepts.
    for (const char* typed : {"A/B", "a.b", "", "   ", "ÄÖ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456"}) {
        activationScreen()->error.get()->text = "";
        redeem(typed);
        EXPECT_EQ(activationMessage(), kNoRecord) << typed;
    }
    // An unchanged request count shows that the name was refused on the device. Without the server
    // there is nothing to count.
    if (server_) {
        EXPECT_EQ(server_->requests().size(), before);
    }
}

TEST_P(PromoCodeTest, RefusedNamesAndTakenNamesWriteNothingAndKeepTheItems)
{
    InventoryItem ak = weaponItem(21, "akr", "Worm");
    store(ak);
    putNode("PromoCodes/Promocodes/TAKEN", Json::parse(R"({"countOfActivations":1,"items":[{"gun_name":"usp","skin_name":"Fiend"}]})"));
    openCreation({ak});
    // Besides forbidden characters and blanks, the list has digits alone, 2 characters (under the
    // minimum of 4) and 17 (over the maximum of 16).
    for (const char* name : {"A/B", "a.b", "", "  ", "ÄÖ", "12345", "ab", "ABCDEFGHIJKLMNOPQ"}) {
        // The message is read right after the call without a step, so the refusal has to come at
        // once and not from an online answer.
        creationPanel()->SavePromoCodeItem(name);
        EXPECT_EQ(creationMessage(), "Use 4 to 16 letters, digits, - or _") << name;
    }
    // Becomes TAKEN before the lookup, so a different case can't get round an existing code.
    create("taken");
    EXPECT_EQ(creationMessage(), "This name is taken");
    EXPECT_TRUE(stored(SaveKeys::forItem(ak)));
    EXPECT_EQ(node("PromoCodes/Promocodes").size(), 1u);
    EXPECT_EQ(node("PromoCodes/Promocodes/TAKEN/items/0/gun_name"), Json("usp")) << "the other player's code stays";
    EXPECT_TRUE(creationRoot_->activeSelf());

    // Uses the panel and the pick left from the refused attempts, which shows that a refusal keeps
    // both usable.
    create("GIFT_2025");
    EXPECT_TRUE(node("PromoCodes/Promocodes/GIFT_2025").is_object());
    EXPECT_FALSE(stored(SaveKeys::forItem(ak)));
    EXPECT_TRUE(node("PromoCodes/PublicPromoNames").is_null()) << "a private code is not in the pool";
    // This counter goes up for a private code as well.
    EXPECT_EQ(engine::Preferences::instance().getInt("PublicPromocodesCreatedByYou"), 1);
}

// Both containers have the number 2 and no true time, so only the collection tells their keys
// apart: 2furious_case and 2origin_case. Removal must go by the full key.
TEST_P(PromoCodeTest, GivingAwayOneFirstRunGiftLeavesTheOther)
{
    InventoryItem furious = containerItem(2, "furious", false);
    InventoryItem origin = containerItem(2, "origin", false);
    furious.truetime = origin.truetime = 0;
    store(furious);
    store(origin);
    openCreation({furious});
    create("FURY");
    EXPECT_FALSE(stored("2furious_case"));
    EXPECT_TRUE(stored("2origin_case"));
}

TEST_P(PromoCodeTest, ItemsChangedSinceThePickAreNotGivenAway)
{
    InventoryItem ak = weaponItem(31, "akr", "Worm");
    store(ak);
    openCreation({ak});
    // The sticker is not part of the key, so storing this copy replaces the picked item under the
    // same key. Creation has to compare the contents, as finding the key is not enough.
    InventoryItem changed = ak;
    changed.sticker1 = "9lives";
    store(changed);
    create("CHANGED");
    // Nothing at all was written, not even the name.
    EXPECT_TRUE(node("PromoCodes").is_null());
    EXPECT_EQ(stored(SaveKeys::forItem(ak)), changed);
}

// Four requests start without a step between them: the click, two calls to mainController and one
// to loadPromocode. Only the first may count, so 5 redemptions become 4 and one item is stored.
TEST_P(PromoCodeTest, ADoubleTapRedeemsOnce)
{
    putNode("PromoCodes/Promocodes/TWICE",
            Json::parse(R"({"countOfActivations":5,"items":[{"gun_name":"usp","skin_name":"Fiend"}]})"));
    PromocodeActivation* screen = activationScreen();
    screen->inputField.get()->setText("twice");
    screen->activate.get()->click();
    screen->mainController("twice");
    screen->mainController("twice");
    screen->loadPromocode("twice");
    EXPECT_TRUE(stepUntil([&] { return !screen->pending(); }));
    // Gives a wrongly queued second redemption time to show before the counts are read.
    step(2);
    EXPECT_EQ(storedCount(), 1u);
    EXPECT_EQ(node("PromoCodes/Promocodes/TWICE/countOfActivations"), Json(4));
}

// Every PromoCodeTest runs twice, with the suffix Local for false and Rest for true.
INSTANTIATE_TEST_SUITE_P(Backings, PromoCodeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rest" : "Local"; });

// Not parameterized, because the injected failures exist only on the server; server_ is therefore
// used here without a check.
class PromoCodeServerTest : public OnlineScreensTest {
protected:
    void SetUp() override
    {
        OnlineScreensTest::SetUp();
        useServer();
    }
};

// The same item and name go through three failures in turn: a refused write, a connection lost
// before the write and one lost after it. The first two must leave everything as it was, or the
// next attempt could not start from the same state.
TEST_F(PromoCodeServerTest, AFailedWriteKeepsTheItemsAndALostAnswerStillCreates)
{
    InventoryItem ak = weaponItem(41, "akr", "Worm");
    store(ak);
    openCreation({ak});
    server_->failWrites(1);
    // One refused write is enough to fail the creation, so the player has to start it again.
    create("LOST");
    EXPECT_EQ(creationMessage(), "Could not create the code; your items are kept");
    EXPECT_TRUE(stored(SaveKeys::forItem(ak)));
    EXPECT_TRUE(server_->node("PromoCodes").is_null());

    server_->dropBeforeWrite(1);
    create("LOST");
    EXPECT_EQ(creationMessage(), "Could not create the code; your items are kept");
    EXPECT_TRUE(stored(SaveKeys::forItem(ak)));

    // The record landed but the answer was lost: the read-back finds it.
    server_->dropAfterWrite(1);
    create("LOST");
    EXPECT_TRUE(server_->node("PromoCodes/Promocodes/LOST").is_object());
    EXPECT_FALSE(stored(SaveKeys::forItem(ak))) << "created once, items given once";
}

TEST_F(PromoCodeServerTest, ConflictsAndServerErrorsNeverGrantTwiceOrLoseTheCode)
{
    putNode("PromoCodes/Promocodes/BUSY",
            Json::parse(R"({"countOfActivations":2,"items":[{"gun_name":"usp","skin_name":"Fiend"}]})"));
    // Three conflicts in a row are ridden out within one redemption, which still takes the count
    // from 2 to 1 only once.
    server_->conflictNext(3);
    redeem("BUSY");
    EXPECT_EQ(storedCount(), 1u);
    EXPECT_EQ(server_->node("PromoCodes/Promocodes/BUSY/countOfActivations"), online::StoredJson(1));

    // Without this the next attempt would end at the used mark and never reach the server.
    engine::Preferences::instance().deleteKey("BUSY");
    server_->failWrites(1);
    redeem("BUSY");
    EXPECT_EQ(storedCount(), 1u) << "a refused write grants nothing";
    EXPECT_EQ(server_->node("PromoCodes/Promocodes/BUSY/countOfActivations"), online::StoredJson(1));
    // A refused write leaves no used mark, so the player can try the code again.
    EXPECT_EQ(engine::Preferences::instance().getInt("BUSY"), 0);

    server_->dropBeforeWrite(1);
    redeem("BUSY");
    EXPECT_EQ(storedCount(), 1u);
    // The redemption lands but its answer is lost: the read-back finds this
    // device's claim, so the item is granted once and the spent code goes.
    server_->dropAfterWrite(1);
    redeem("BUSY");
    EXPECT_EQ(storedCount(), 2u);
    EXPECT_EQ(engine::Preferences::instance().getInt("BUSY"), 1);
    // The removal of the spent record follows the grant, so it gets two more steps.
    step(2);
    EXPECT_TRUE(node("PromoCodes/Promocodes").is_null());
}

TEST(PromocodeNames, CreationAndRedemptionRules)
{
    // The same text is judged by both rules; nullopt means refused, otherwise the value is the
    // normalized name.
    struct Case {
        const char* typed;
        std::optional<std::string> creation;
        std::optional<std::string> redemption;
    };
    // Creation takes 4 to 16 characters and refuses digits alone, while redemption also takes
    // shorter names, digits alone and up to 32 characters. The edges are tested from both sides:
    // 16 and 17 for creation, 32 and 33 for redemption. Outer spaces are trimmed, but a space
    // inside the name is refused by both.
    const std::vector<Case> cases = {
        {"gift", "GIFT", "GIFT"},
        {"  gift_2025 ", "GIFT_2025", "GIFT_2025"},
        {"GIFT_2025", "GIFT_2025", "GIFT_2025"},
        {"a-b-", "A-B-", "A-B-"},
        {"A/B", std::nullopt, std::nullopt},
        {"a.b", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},
        {"ÄÖ", std::nullopt, std::nullopt},
        {"gïft", std::nullopt, std::nullopt},
        {"12345", std::nullopt, "12345"},
        {"ab", std::nullopt, "AB"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        {"ABCDEFGHIJKLMNOPQ", std::nullopt, "ABCDEFGHIJKLMNOPQ"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", std::nullopt, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", std::nullopt, std::nullopt},
        {"gift code", std::nullopt, std::nullopt},
        {"$key", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PromocodeNames::forCreation(c.typed), c.creation) << c.typed;
        EXPECT_EQ(PromocodeNames::forRedemption(c.typed), c.redemption) << c.typed;
    }
}

class PromoCodeRecordTest : public ScreensTest {};

// One bad item spoils the record: the reader must report BadItem and return no items, so a caller
// can't grant the good part of it.
TEST_F(PromoCodeRecordTest, EveryItemRuleRefusesTheWholeRecord)
{
    using Outcome = PromoCodeRecord::Outcome;
    // Holds 51 copies of a weapon that is accepted by itself, so only the number of items can be
    // the reason for the refusal.
    std::string fifty;
    for (int i = 0; i < 51; ++i)
        fifty += std::string(i ? "," : "") + R"({"gun_name":"usp","skin_name":"Fiend"})";
    // items is the text between the brackets of the JSON array, so one case can hold several items
    // or something that is not an object.
    struct Case {
        const char* name;
        std::string items;
        Outcome outcome;
    };
    // The limits show in the values: pattern 999 passes while 1000 and -2 fail, and a collection
    // of 65 characters is too long. In the raw strings \n reaches the JSON parser as an escape, so
    // the gun name ends in a real line break.
    const std::vector<Case> cases = {
        {"weapon", R"({"gun_name":"akr","skin_name":"Worm","st":true,"skin_index":999,"sticker4":"9lives"})",
         Outcome::Ok},
        {"case, box and sticker pack", R"({"isitcase":true,"collection":"origin"},{"isitbox":true,"collection":"origin"},)"
                                      R"({"isitStickerPack":true,"collection":"origin"})",
         Outcome::Ok},
        {"weapon not in the catalog", R"({"gun_name":"akr","skin_name":"Nope"})", Outcome::BadItem},
        {"a catalog row that is no weapon", R"({"gun_name":"case","skin_name":"origin"})", Outcome::BadItem},
        {"container of an unknown collection", R"({"isitcase":true,"collection":"nowhere"})", Outcome::BadItem},
        {"box of a collection without a box", R"({"isitbox":true,"collection":"nameless"})", Outcome::BadItem},
        {"two kinds", R"({"isitcase":true,"isitbox":true,"collection":"origin"})", Outcome::BadItem},
        {"collection without a flag", R"({"gun_name":"akr","skin_name":"Worm","collection":"origin"})",
         Outcome::BadItem},
        {"StatTrack on a case", R"({"isitcase":true,"collection":"origin","st":true})", Outcome::BadItem},
        {"pattern on a box", R"({"isitbox":true,"collection":"origin","skin_index":3})", Outcome::BadItem},
        {"sticker on a case", R"({"isitcase":true,"collection":"origin","sticker1":"9lives"})", Outcome::BadItem},
        {"pattern 1000", R"({"gun_name":"akr","skin_name":"Worm","skin_index":1000})", Outcome::BadItem},
        {"pattern -2", R"({"gun_name":"akr","skin_name":"Worm","skin_index":-2})", Outcome::BadItem},
        {"pattern as text", R"({"gun_name":"akr","skin_name":"Worm","skin_index":"3"})", Outcome::BadItem},
        {"unlisted sticker", R"({"gun_name":"akr","skin_name":"Worm","sticker1":"nope"})", Outcome::BadItem},
        {"sticker on a knife", R"({"gun_name":"karambit","skin_name":"Gold","sticker1":"9lives"})", Outcome::BadItem},
        {"text too long", R"({"isitcase":true,"collection":")" + std::string(65, 'o') + R"("})", Outcome::BadItem},
        {"text not printable", R"({"gun_name":"akr\n","skin_name":"Worm"})", Outcome::BadItem},
        {"path in a name", R"({"isitcase":true,"collection":"../origin"})", Outcome::BadItem},
        {"flag as text", R"({"isitcase":"true","collection":"origin"})", Outcome::BadItem},
        {"not an object", R"("akr")", Outcome::BadItem},
        {"51 items", fifty, Outcome::BadItem},
    };
    const InventoryItemsController& catalog = *InventoryItemsController::Instance();
    for (const Case& c : cases) {
        Json record = Json::parse(R"({"countOfActivations":1,"items":[)" + c.items + "]}");
        PromoCodeRecord::Reading reading = PromoCodeRecord::read(record, catalog);
        // The reader's own reason is printed on failure, which tells a refusal by the wrong rule
        // from an accepted item.
        EXPECT_EQ(reading.outcome, c.outcome) << c.name << ": " << reading.why;
        if (c.outcome == Outcome::BadItem) {
            EXPECT_TRUE(reading.record.items.empty()) << c.name;
        }
    }
    struct RecordCase {
        const char* record;
        Outcome outcome;
    };
    // A count that is absent or not a whole number, or items that are not an array, make the
    // record Missing. A negative count is still a count and gives UsedUp, and a valid count
    // without items gives Empty.
    for (const RecordCase& c : std::vector<RecordCase>{{"null", Outcome::Missing},
                                                        {"7", Outcome::Missing},
                                                        {R"({"items":[]})", Outcome::Missing},
                                                        {R"({"countOfActivations":1.5})", Outcome::Missing},
                                                        {R"({"countOfActivations":1,"items":{"a":1}})", Outcome::Missing},
                                                        {R"({"countOfActivations":-3})", Outcome::UsedUp},
                                                        {R"({"countOfActivations":1})", Outcome::Empty}}) {
        EXPECT_EQ(PromoCodeRecord::read(Json::parse(c.record), catalog).outcome, c.outcome) << c.record;
    }
}

} // namespace
