/*
 * Redeems a promo code in stages: a confirmation panel, local checks, a transaction on the server
 * record, then storing the items. The activate button leads to loadPromocode(), whose yes button
 * runs mainController(); that rejects bad or used codes and hands the rest to LoadPromoCode(). Its
 * transaction lowers the activation count, and the answer reaches redeemed() and giveitems().
 * pending_ blocks a second attempt while a request is open, and a preference named after the code
 * marks it as used on this device.
 */
#include "progression/screens/PromocodeActivation.h"

#include "progression/PromoCodeRecord.h"
#include "progression/PromocodeNames.h"
#include "progression/screens/OnlineTexts.h"

#include "handover/MainMenuController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/TopSliderController.h"
#include "items/InventoryItemsController.h"
#include "items/SaveKeys.h"
#include "items/ui/SystemSounds.h"
#include "online/Database.h"
#include "store/SaveBatch.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <set>

std::shared_ptr<online::Database> PromocodeActivation::database;

void PromocodeActivation::describe(engine::ComponentType::Builder<PromocodeActivation>& type)
{
    type.field("activate", &PromocodeActivation::activate)
        .field("inputField", &PromocodeActivation::inputField)
        .field("error", &PromocodeActivation::error)
        .field("panel", &PromocodeActivation::panel)
        .field("innerpanel", &PromocodeActivation::innerpanel)
        .field("yes", &PromocodeActivation::yes)
        .field("no", &PromocodeActivation::no);
}

void PromocodeActivation::start()
{
    // Getting the database may throw. The pointer then stays null, and mainController() closes the
    // panel without sending a request.
    try {
        database = online::Database::defaultInstance();
    } catch (const std::exception&) {
        database = nullptr;
    }
    if (engine::Button* button = activate.get()) {
        // The field is read at the moment of the tap, and an unset field counts as an empty code.
        button->onClick.addListener(*this, [this] {
            engine::InputField* input = inputField.get();
            loadPromocode(input ? input->text() : "");
        });
    }
}

void PromocodeActivation::onEnable()
{
    if (engine::Text* text = error.get())
        text->text = "";
    if (engine::InputField* input = inputField.get())
        input->setText("");
}

// Only opens the confirmation and arms its buttons; nothing is checked or sent until yes is
// tapped.
void PromocodeActivation::loadPromocode(const std::string& promocode)
{
    if (pending_)
        return;
    if (engine::GameObject* confirmation = panel.get())
        confirmation->setActive(true);
    if (engine::GameObject* inner = innerpanel.get())
        if (auto* animator = inner->getComponent<engine::Animator>())
            animator->Play("ShowAnimation");
    if (engine::Button* button = yes.get()) {
        // The code is captured by value, so editing the field while the panel is open does not
        // change what is redeemed. Replacing the listener, not adding one, keeps repeated taps on
        // activate from stacking several redemptions.
        button->onClick.replaceListener(*this, [this, promocode] { mainController(promocode); });
    }
    if (engine::Button* button = no.get()) {
        button->onClick.replaceListener(*this, [this] { hidePanel(); });
    }
}

void PromocodeActivation::mainController(const std::string& promocode)
{
    if (pending_)
        return;
    // No ad service exists yet on the desktop: no ad is ever loaded, so the
    // redemption goes on without one.
    std::optional<std::string> code = PromocodeNames::forRedemption(promocode);
    // The cheap checks come first: a code that forRedemption() rejects or that this device has
    // already used never causes a request.
    if (!code)
        OnlineTexts::show(error, "promocodeNoRecord");
    else if (engine::Preferences::instance().getInt(*code, 0) != 0)
        OnlineTexts::show(error, "promocodeUsedBefore");
    else if (database)
        LoadPromoCode(*code);
    SystemSounds::play("menuClick");
    // Closes the panel without waiting for the server. It comes last because it drops the yes
    // listener, which holds the string that promocode refers to.
    hidePanel();
}

namespace {
// What the transaction decided, written on the client's thread and read on
// the main thread once the call is done.
struct Decision {
    // Overwritten on each run of the transaction function, so the callback sees what the last run
    // read.
    PromoCodeRecord::Reading reading;
};
} // namespace

void PromocodeActivation::LoadPromoCode(const std::string& promoCodeName)
{
    const InventoryItemsController* catalog = InventoryItemsController::Instance();
    // The transaction needs the catalog to read the record's items, so without it the code is left
    // untouched on the server.
    if (!catalog) {
        engine::Log::error("PromocodeActivation: the catalog is not loaded; " + promoCodeName + " not redeemed");
        return;
    }
    // Stays set until the answer is handled, including the read-back after a failure; every path
    // through the callbacks clears it.
    pending_ = true;
    auto decision = std::make_shared<Decision>();
    // Marks the redemption this device takes, so that an answer lost after
    // the write landed can be recognised when the record is read back.
    std::string claim = std::to_string(engine::RandomSource::system().range(0, 1'000'000'000)) + "-" +
                        std::to_string(engine::Clock::newTruetime());
    online::Reference node =
        online::Database::endpointInstance()->root().child(PromocodeFolder).child("Promocodes").child(promoCodeName);
    // Returning nullopt asks for no write, so the record stays as it is and the reason travels
    // back in decision. The function captures no `this`, as it does not run on the main thread.
    node.runTransaction([decision, catalog, claim](const online::Json& current) -> std::optional<online::Json> {
            decision->reading = PromoCodeRecord::read(current, *catalog);
            if (decision->reading.outcome != PromoCodeRecord::Outcome::Ok)
                return std::nullopt;
            // Starting from a copy keeps the record's other fields; only the count and the claim
            // change, for example from 3 activations to 2.
            online::Json next = current;
            next["countOfActivations"] = decision->reading.record.countOfActivations - 1;
            next["lastClaim"] = claim;
            return next;
        })
        .then(*this, [this, decision, promoCodeName, node, claim](const online::Result& result) {
            if (!result.ok) {
                engine::Log::warning("PromocodeActivation: redeeming " + promoCodeName + " failed: " + result.error);
                // No write was requested in this case, so there is nothing to look for on the
                // server.
                if (decision->reading.outcome != PromoCodeRecord::Outcome::Ok) {
                    pending_ = false;
                    return;
                }
                // The write may have landed before the answer was lost.
                node.get().then(*this, [this, decision, promoCodeName, node, claim](const online::Result& check) {
                    pending_ = false;
                    // Equal claims prove that this call's write landed although its answer was
                    // lost, so the items are given now. With any other claim, or a failed read,
                    // nothing is given.
                    if (check.ok && check.snapshot.child("lastClaim").valueText() == claim)
                        redeemed(decision->reading.record, promoCodeName, node);
                });
                return;
            }
            pending_ = false;
            const PromoCodeRecord::Reading& reading = decision->reading;
            switch (reading.outcome) {
            case PromoCodeRecord::Outcome::Missing:
                OnlineTexts::show(error, "promocodeNoRecord");
                return;
            case PromoCodeRecord::Outcome::UsedUp:
                OnlineTexts::show(error, "promocodeLimit");
                engine::Log::info("Promocode = " + promoCodeName);
                return;
            // Only logged: the player sees no message, and the code is not marked as used.
            case PromoCodeRecord::Outcome::BadItem:
                engine::Log::warning("PromocodeActivation: the code " + promoCodeName + " is refused: " + reading.why);
                return;
            // A record without anything to give still marks the code as used here, so the next
            // attempt stops at the local check.
            case PromoCodeRecord::Outcome::Empty:
                engine::Preferences::instance().setInt(promoCodeName, 1);
                handover::MainMenuController::shouldUpdate = true;
                return;
            case PromoCodeRecord::Outcome::Ok:
                break;
            }
            // An Ok reading alone is not enough: the items are given only if the lowered count was
            // really written.
            if (result.committed)
                redeemed(reading.record, promoCodeName, node);
        });
}

// record holds the count as read before the transaction lowered it, hence the - 1 below: a code
// read with 1 activation left is removed, while one read with 3 stays with 2.
void PromocodeActivation::redeemed(const PromoCodeItem& record, const std::string& code, const online::Reference& node)
{
    engine::Log::info("Promo is no null");
    loadedPromoCode = record;
    for (const ServerItem& item : loadedPromoCode.items)
        engine::Log::info(PromoCodeItem::itemJson(item).dump());
    engine::Log::info("Items in promocode = " + std::to_string(loadedPromoCode.items.size()));
    giveitems(loadedPromoCode, code);
    // The last redemption taken: the record goes once its items are stored.
    if (record.countOfActivations - 1 <= 0)
        node.remove();
}

// Stores all items or none: they are gathered in one batch, and a missing id returns before
// anything is committed. The code is marked as used only after the commit succeeds.
bool PromocodeActivation::giveitems(const PromoCodeItem& record, const std::string& code)
{
    auto& saveFile = handover::MainMenuRecyclerGrid::getDatabase();
    Orlindel::Tallybook::SaveBatch batch;
    std::set<std::string> taken;
    std::optional<InventoryItem> last;
    for (const ServerItem& item : record.items) {
        bool container = item.isitcase || item.isitbox || item.isitStickerPack;
        // Containers are keyed by collection and other items by gun name, so whether an id is free
        // depends on the kind of item.
        auto keyOf = [&](int64_t id) {
            return container ? SaveKeys::container(id, item.collection.value_or(""))
                             : SaveKeys::weapon(id, item.gun_name.value_or(""));
        };
        std::optional<int64_t> id;
        // newItemId() is given the save file, which does not yet hold this batch, so keys chosen
        // for earlier items are checked in taken. A clash draws again, at most 100 times; !id is
        // tested first so that an empty id is not dereferenced.
        for (int tries = 0; tries < 100 && (!id || taken.count(keyOf(*id))); ++tries)
            id = SaveKeys::newItemId(saveFile, keyOf);
        // The loop can also end by running out of tries, so its result is tested once more.
        if (!id || taken.count(keyOf(*id))) {
            engine::Log::error("PromocodeActivation: no free item id for the code " + code);
            return false;
        }
        taken.insert(keyOf(*id));
        InventoryItem stored(item.isitgun, item.isitcase, item.isitbox, false, item.isitStickerPack, item.collection,
                             item.skin_index, item.skinrarity, item.gun_name, item.skin_name, *id,
                             engine::Clock::newTruetime(), item.st, -1, item.sticker1, item.sticker2, item.sticker3,
                             item.sticker4);
        batch.Set(keyOf(*id), stored);
        last = stored;
    }
    if (!saveFile.Commit(batch)) {
        engine::Log::error("PromocodeActivation: the items of the code " + code + " could not be stored");
        return false;
    }
    engine::Preferences::instance().setInt(code, 1);
    handover::MainMenuController::shouldUpdate = true;
    // With several items only the last one gets the banner; a record with no items leaves the
    // slider alone.
    if (last) {
        InventoryItem banner(last->isitgun, last->isitcase, last->isitbox, last->collection, last->skin_index,
                             last->skinrarity, last->gun_name, last->skin_name, last->time, last->truetime);
        // The constructor used for the banner is not passed these two values, so they are copied
        // over separately.
        banner.st = last->st;
        banner.isitsitckerpack = last->isitsitckerpack;
        handover::TopSliderController::item = banner;
        handover::TopSliderController::isbuyed = true;
    }
    return true;
}

// Dropping the listeners keeps a later tap from redeeming an old code; loadPromocode() installs
// new ones each time it opens the panel.
void PromocodeActivation::hidePanel()
{
    if (engine::Button* button = yes.get())
        button->onClick.removeAllListeners();
    if (engine::Button* button = no.get())
        button->onClick.removeAllListeners();
    if (engine::GameObject* confirmation = panel.get())
        confirmation->setActive(false);
}
