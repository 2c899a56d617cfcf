/*
 * Moves picked items out of the save file and into one database record under a code the player
 * names. onEnable takes copies of the two hand-over lists; SavePromoCodeItem checks the name and
 * the stored items, then starts a transaction whose answer arrives later and ends in either
 * created or failed. pending_ covers that wait: it blocks a second creation and holds the create
 * button off, and both endings lower it. The items are deleted only in created, once the record is
 * known to exist, so a refused or failed write costs the player nothing.
 */
#include "progression/screens/PromocodeCreationController.h"

#include "progression/PromocodeNames.h"
#include "progression/screens/OnlineTexts.h"

#include "handover/MainMenuController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "items/SaveKeys.h"
#include "online/Database.h"
#include "store/SaveBatch.h"

#include "engine/core/GameObject.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

void PromocodeCreationController::describe(engine::ComponentType::Builder<PromocodeCreationController>& type)
{
    type.field("promocodeName", &PromocodeCreationController::promocodeName)
        .field("isPromocodePublic", &PromocodeCreationController::isPromocodePublic)
        .field("createButton", &PromocodeCreationController::createButton)
        .field("backgroundCancel", &PromocodeCreationController::backgroundCancel)
        .field("arrowCancel", &PromocodeCreationController::arrowCancel)
        .field("craftPanel", &PromocodeCreationController::craftPanel)
        .field("inventoryPanel", &PromocodeCreationController::inventoryPanel)
        .field("message", &PromocodeCreationController::message);
}

void PromocodeCreationController::onEnable()
{
    // Working on copies keeps a creation independent of later changes to the hand-over lists.
    // picked_ goes into the record, while deleting_ tells which save entries are checked and then
    // removed.
    picked_ = itemsForPromocode;
    deleting_ = itemsForDeletion;
    pending_ = false;
    if (engine::Text* text = message.get())
        text->text = "";
    // With an empty name the create button starts switched off and stays so until text is typed.
    PromocodeNameChanged("");
    if (engine::InputField* input = promocodeName.get()) {
        // onEnable runs each time the panel is shown, so the listeners here are replaced; adding
        // them again would make one click act several times.
        input->onValueChanged.replaceListener(*this, [this](const std::string& text) { PromocodeNameChanged(text); });
    }
    for (const auto& cancel : {backgroundCancel, arrowCancel}) {
        if (engine::Button* button = cancel.get()) {
            button->onClick.replaceListener(*this, [this] { hidePanel(); });
        }
    }
    if (engine::GameObject* create = createButton.get()) {
        if (auto* button = create->getComponent<engine::Button>()) {
            // The lambda reads promocodeNameText at the click, so it passes the latest text and
            // not the one from when the panel opened.
            button->onClick.replaceListener(*this, [this] { SavePromoCodeItem(promocodeNameText); });
        }
    }
}

void PromocodeCreationController::setCreateEnabled(bool enabled)
{
    engine::GameObject* create = createButton.get();
    if (!create)
        return;
    if (auto* button = create->getComponent<engine::Button>())
        button->interactable = enabled;
    // The image is dimmed along with the button, to an alpha of 100/255, about 0.39, so the locked
    // state is visible.
    if (auto* image = create->getComponent<engine::Image>())
        image->color = enabled ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 100.0f / 255.0f};
}

void PromocodeCreationController::PromocodeNameChanged(const std::string& text)
{
    promocodeNameText = text;
    // Typing during a pending creation is remembered but does not switch the button back on;
    // failed calls this method again to bring the button in line with the text.
    setCreateEnabled(!text.empty() && !pending_);
}

void PromocodeCreationController::hidePanel()
{
    if (engine::InputField* input = promocodeName.get())
        input->setText("");
    gameObject().setActive(false);
}

bool PromocodeCreationController::itemsStillStored() const
{
    auto& database = handover::MainMenuRecyclerGrid::getDatabase();
    // Both lists must describe the same items. With 3 picked and 2 to delete, the code would give
    // away more than the player loses, so unequal sizes are refused, as is an empty pick.
    if (!database.IsOpen() || picked_.empty() || picked_.size() != deleting_.size())
        return false;
    for (const InventoryItem& item : deleting_) {
        std::optional<InventoryItem> stored = database.Get<InventoryItem>(SaveKeys::forItem(item));
        // The whole item is compared, not just the presence of its key: an item changed since it
        // was picked would otherwise enter the record in its old state.
        if (!stored || !(*stored == item))
            return false;
    }
    return true;
}

void PromocodeCreationController::SavePromoCodeItem(const std::string& name)
{
    // Without this guard a second call during the wait could put the same items under a second
    // name.
    if (pending_)
        return;
    // From here on the code returned by forCreation is used, not the typed name, so the record's
    // content and its node carry the same name.
    std::optional<std::string> code = PromocodeNames::forCreation(name);
    if (!code) {
        OnlineTexts::show(message, "promocodeNameRule");
        return;
    }
    if (!itemsStillStored()) {
        engine::Log::warning("PromocodeCreationController: the picked items are no longer stored as picked; "
                             "nothing was created");
        OnlineTexts::show(message, "promocodeNotCreated");
        return;
    }
    bool isPublic = false;
    if (engine::Toggle* toggle = isPromocodePublic.get())
        isPublic = toggle->isOn();
    PromoCodeItem record(1, *code, isPublic, picked_);
    // Built once, because the same value is written by the transaction and later compared with
    // what is read back.
    online::Json json = record.toJson();
    online::Reference node =
        online::Database::endpointInstance()->root().child(promocodeFolder).child("Promocodes").child(*code);
    pending_ = true;
    setCreateEnabled(false);
    // Writes only where nothing is stored yet. Returning nullopt leaves an existing record alone
    // and comes back as ok without committed, which is how the reply below tells a taken name from
    // a failed write.
    node.runTransaction([json](const online::Json& current) -> std::optional<online::Json> {
            if (!current.is_null())
                return std::nullopt;
            return json;
        })
        .then(*this, [this, node, json, record](const online::Result& result) {
            if (result.committed) {
                created(record);
                return;
            }
            if (result.ok) {
                failed("promocodeNameTaken");
                return;
            }
            engine::Log::warning("PromocodeCreationController: writing the code failed: " + result.error);
            // The write may have landed before the answer was lost.
            node.get().then(*this, [this, json, record](const online::Result& check) {
                // Finding exactly our record means the write did land, so it is finished like a
                // normal success. A failed read or different content goes to failed, which keeps
                // the items.
                if (check.ok && online::StoredJson(check.snapshot.value()) == online::StoredJson(json))
                    created(record);
                else
                    failed("promocodeNotCreated");
            });
        });
}

void PromocodeCreationController::failed(const std::string& key)
{
    // Lowered before PromocodeNameChanged, which reads it; the other way round the button would
    // stay off. The picked lists are left as they are, so the player can try another name.
    pending_ = false;
    OnlineTexts::show(message, key);
    PromocodeNameChanged(promocodeNameText);
}

bool PromocodeCreationController::removeGivenItems() const
{
    Orlindel::Tallybook::SaveBatch batch;
    // The keys are built as in itemsStillStored, so the entries deleted are the ones that were
    // checked.
    for (const InventoryItem& item : deleting_)
        batch.Delete(SaveKeys::forItem(item));
    return handover::MainMenuRecyclerGrid::getDatabase().Commit(batch);
}

void PromocodeCreationController::created(const PromoCodeItem& record)
{
    pending_ = false;
    const std::string& name = *record.promocodename;
    // The name is stored as the key of the pool entry, which is the part PublicPromocodeSearcher
    // reads when it draws a code.
    if (record.isPromocodePublic)
        online::Database::endpointInstance()->root().child(promocodeFolder).child("PublicPromoNames").child(name).set(
            online::Json(1));
    if (!removeGivenItems())
        engine::Log::error("PromocodeCreationController: the code " + name +
                           " was created but its items could not be removed");
    handover::MainMenuController::shouldUpdate = true;
    if (engine::GameObject* craft = craftPanel.get())
        craft->setActive(false);
    if (engine::GameObject* inventory = inventoryPanel.get())
        inventory->setActive(true);
    if (engine::Toggle* toggle = isPromocodePublic.get())
        toggle->setIsOn(false);
    auto& preferences = engine::Preferences::instance();
    const std::string key = "PublicPromocodesCreatedByYou";
    // Two counters go up for each created code, public or not: a running total, and one for the
    // day whose key is the total's key followed by Clock::dayText().
    preferences.setInt(key, preferences.getInt(key, 0) + 1);
    preferences.setInt(key + engine::Clock::dayText(), preferences.getInt(key + engine::Clock::dayText(), 0) + 1);
    // With the lists empty, itemsStillStored refuses another creation until onEnable fills them
    // again.
    picked_.clear();
    deleting_.clear();
    hidePanel();
}
