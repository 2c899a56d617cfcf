/*
 * Shared base for tests of the online screens: it resets the global state, builds the promocode
 * creation and activation panels by hand, and drives them by clicks. Tests run on the local
 * database unless useServer() or useServerAt() redirects the settings. For creation the order is
 * openCreation(), then create(); redeem() opens its own screen. Both click, then step the engine
 * until the controller is no longer pending, after which the messages, the inventory and the
 * database nodes can be read.
 */
#include "OnlineScreensTest.h"

#include "progression/screens/OnlineScreens.h"
#include "progression/screens/PromocodeActivation.h"
#include "progression/screens/PromocodeCreationController.h"

#include "handover/MainMenuRecyclerGrid.h"
#include "handover/PromocodeCreationController.h"
#include "handover/TopSliderController.h"
#include "items/SaveKeys.h"
#include "online/Database.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <thread>

using Orlindel::Tallybook::SaveFile;

void OnlineScreensTest::SetUp()
{
    OnlineScreens::registerComponents(engine::ComponentRegistry::instance());
    ScreensTest::SetUp();
    // Open databases and the handover classes' static members outlive a test, so what an earlier
    // one left is dropped here.
    online::Database::closeAll();
    handover::MainMenuRecyclerGrid::database.reset();
    handover::TopSliderController::item.reset();
    handover::TopSliderController::isbuyed = false;
}

void OnlineScreensTest::TearDown()
{
    // Connections are closed before the server is destroyed further down, so none is left talking
    // to a server that is gone.
    online::Database::closeAll();
    PromocodeActivation::database.reset();
    handover::MainMenuRecyclerGrid::database.reset();
    handover::PromocodeCreationController::itemsForPromocode.clear();
    handover::PromocodeCreationController::itemsForDeletion.clear();
    ScreensTest::TearDown();
    server_.reset();
    // Settings are global as well; without this, later tests would look for the server just
    // destroyed.
    engine::Settings::set("database.endpoint", "local");
    engine::Settings::set("database.default", "");
    engine::Settings::set("database.authToken", "");
}

void OnlineScreensTest::useServer()
{
    server_ = std::make_unique<online::test::LoopbackServer>();
    useServerAt(server_->url());
}

void OnlineScreensTest::useServerAt(const std::string& url)
{
    engine::Settings::set("database.endpoint", url);
    engine::Settings::set("database.default", url);
    engine::Settings::set("database.etagHeader", online::test::LoopbackServer::kEtagHeader);
    // Databases already open keep their old address, so they are closed last and the next use
    // opens one with the new settings.
    online::Database::closeAll();
}

// Tests the condition before stepping, so a condition already met costs no step. Otherwise it
// tries up to 1000 times with a 2 ms pause, at least two seconds in total; the pause gives other
// threads time to deliver answers that the next step can pick up. The last check covers the final
// step.
bool OnlineScreensTest::stepUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 1000; ++i) {
        if (done())
            return true;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

void OnlineScreensTest::store(const InventoryItem& item)
{
    // The key is derived from the item, so a test that looks it up with stored() needs the same
    // SaveKeys::forItem().
    handover::MainMenuRecyclerGrid::getDatabase().Set(SaveKeys::forItem(item), item);
}

std::optional<InventoryItem> OnlineScreensTest::stored(const std::string& key)
{
    return handover::MainMenuRecyclerGrid::getDatabase().Get<InventoryItem>(key);
}

size_t OnlineScreensTest::storedCount()
{
    auto keys = handover::MainMenuRecyclerGrid::getDatabase().GetKeys();
    // A missing key list counts as an empty inventory.
    return keys ? keys->size() : 0;
}

void OnlineScreensTest::switchSaveFile(const std::filesystem::path& folder)
{
    // The folder must exist before the save file is opened in it. The new file replaces the shared
    // inventory, so store(), stored() and storedCount() use it from here on.
    std::filesystem::create_directories(folder);
    handover::MainMenuRecyclerGrid::database = std::make_unique<SaveFile>("inventory", folder.string());
}

PromocodeCreationController* OnlineScreensTest::creationPanel()
{
    // Built once per test; later calls return the same component, so state set on it is kept.
    if (creationRoot_)
        return creationRoot_->getComponent<PromocodeCreationController>();
    creationRoot_ = element("promoCreate");
    // The panel stays inactive when this returns. openCreation() activates it, after the item
    // lists are filled.
    creationRoot_->setActive(false);
    auto* panel = creationRoot_->addComponent<PromocodeCreationController>();
    auto* input = element("name", creationRoot_)->addComponent<engine::InputField>();
    auto* toggle = element("public", creationRoot_)->addComponent<engine::Toggle>();
    toggle->setIsOnWithoutNotify(false);
    engine::GameObject* create = element("create", creationRoot_);
    create->addComponent<engine::Image>();
    create->addComponent<engine::Button>();
    auto* message = element("message", creationRoot_)->addComponent<engine::Text>();
    panel->promocodeName = engine::Handle<engine::InputField>(input);
    panel->isPromocodePublic = engine::Handle<engine::Toggle>(toggle);
    panel->createButton = engine::ObjectHandle(create);
    panel->backgroundCancel = engine::Handle<engine::Button>(element("bg", creationRoot_)->addComponent<engine::Button>());
    panel->arrowCancel = engine::Handle<engine::Button>(element("arrow", creationRoot_)->addComponent<engine::Button>());
    panel->craftPanel = engine::ObjectHandle(element("craftPanel"));
    panel->inventoryPanel = engine::ObjectHandle(element("inventoryPanel"));
    // The craft panel starts shown and the inventory hidden, so a switch between them can be seen.
    panel->inventoryPanel.get()->setActive(false);
    panel->message = engine::Handle<engine::Text>(message);
    return panel;
}

PromocodeActivation* OnlineScreensTest::activationScreen()
{
    if (activationRoot_)
        return activationRoot_->getComponent<PromocodeActivation>();
    activationRoot_ = element("promocodes");
    activationRoot_->setActive(false);
    auto* screen = activationRoot_->addComponent<PromocodeActivation>();
    screen->activate = engine::Handle<engine::Button>(element("activate", activationRoot_)->addComponent<engine::Button>());
    screen->inputField =
        engine::Handle<engine::InputField>(element("input", activationRoot_)->addComponent<engine::InputField>());
    screen->error = engine::Handle<engine::Text>(element("error", activationRoot_)->addComponent<engine::Text>());
    engine::GameObject* panel = element("panel", activationRoot_);
    screen->panel = engine::ObjectHandle(panel);
    screen->innerpanel = engine::ObjectHandle(element("inner", panel));
    screen->yes = engine::Handle<engine::Button>(element("yes", panel)->addComponent<engine::Button>());
    screen->no = engine::Handle<engine::Button>(element("no", panel)->addComponent<engine::Button>());
    panel->setActive(false);
    // Unlike the creation panel, this screen is activated at once, when all its handles are set,
    // and gets two steps to start before a test clicks anything.
    activationRoot_->setActive(true);
    step(2);
    return screen;
}

void OnlineScreensTest::openCreation(const std::vector<InventoryItem>& items)
{
    PromocodeCreationController* panel = creationPanel();
    // The same items go into two lists: converted to server items for the promocode, and unchanged
    // as the ones to delete from the inventory. Both must be ready before the panel is activated.
    handover::PromocodeCreationController::itemsForPromocode.clear();
    handover::PromocodeCreationController::itemsForDeletion = items;
    for (const InventoryItem& item : items) {
        ServerItem server(item.isitgun, item.isitcase, item.isitbox, item.collection, item.skin_index, item.skinrarity,
                          item.gun_name, item.skin_name, 0, item.st, item.sticker1, item.sticker2, item.sticker3,
                          item.sticker4);
        // The constructor does not take this flag, so it is set afterwards; otherwise a sticker
        // pack would lose its kind.
        server.isitStickerPack = item.isitsitckerpack;
        handover::PromocodeCreationController::itemsForPromocode.push_back(server);
    }
    panel->gameObject().setActive(true);
    step();
}

void OnlineScreensTest::create(const std::string& name, bool isPublic)
{
    PromocodeCreationController* panel = creationPanel();
    // Set without notifying, so only the click on the button sets off the panel's logic. Call
    // openCreation() first, since creationPanel() alone leaves the panel inactive.
    panel->isPromocodePublic.get()->setIsOnWithoutNotify(isPublic);
    panel->promocodeName.get()->setText(name);
    panel->createButton.get()->getComponent<engine::Button>()->click();
    EXPECT_TRUE(stepUntil([&] { return !panel->pending(); })) << "creation of " << name << " never finished";
    step();
}

void OnlineScreensTest::redeem(const std::string& code)
{
    PromocodeActivation* screen = activationScreen();
    screen->inputField.get()->setText(code);
    screen->activate.get()->click();
    step();
    // Clicked whatever the first click led to. If nothing is pending the wait ends at once, so a
    // refused code also returns normally, and the outcome has to be read from activationMessage().
    screen->yes.get()->click();
    EXPECT_TRUE(stepUntil([&] { return !screen->pending(); })) << "redemption of " << code << " never finished";
    step();
}

std::string OnlineScreensTest::creationMessage()
{
    return creationPanel()->message.get()->text;
}

std::string OnlineScreensTest::activationMessage()
{
    return activationScreen()->error.get()->text;
}

online::Json OnlineScreensTest::node(const std::string& path)
{
    // Goes straight to the database of the current endpoint, past the screens, and blocks without
    // stepping the engine.
    online::Reference ref = online::Database::endpointInstance()->root().childPath(path);
    online::Future read = ref.get();
    EXPECT_TRUE(read.wait());
    return read.result().snapshot.value();
}

void OnlineScreensTest::putNode(const std::string& path, const online::Json& value)
{
    online::Reference ref = online::Database::endpointInstance()->root().childPath(path);
    online::Future write = ref.set(value);
    // An ASSERT leaves only this function: the calling test goes on, though it is marked as
    // failed. The second one tells a refused write from one that never finished.
    ASSERT_TRUE(write.wait());
    ASSERT_TRUE(write.result().ok) << write.result().error;
}

InventoryItem weaponItem(int64_t time, const std::string& gun, const std::string& skin)
{
    // One number sets both the time and a second value 1000 above it, so time 5 gives 5 and 1005.
    // Items with different times thus differ in both.
    InventoryItem item(true, false, false, false, false, std::string("origin"), -1, std::string("r"), gun, skin, time,
                       1000 + time, false, -1, std::string(), std::string(), std::string(), std::string());
    return item;
}

InventoryItem containerItem(int64_t time, const std::string& collection, bool box)
{
    // box picks exactly one of the two kinds, a box when true and a case when false. There is no
    // gun or skin, and the offset of 2000 keeps the second value apart from that of a weapon with
    // the same time: 2005 against 1005.
    InventoryItem item(false, !box, box, false, false, collection, 0, std::nullopt, std::nullopt, std::nullopt, time,
                       2000 + time, false, -1, std::string(), std::string(), std::string(), std::string());
    return item;
}
