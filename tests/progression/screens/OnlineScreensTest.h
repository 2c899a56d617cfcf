#pragma once

#include "support/ScreensTest.h"

#include "LoopbackServer.h"

#include "items/InventoryItem.h"

#include <functional>
#include <memory>
#include <string>

class PromocodeActivation;
class PromocodeCreationController;

namespace online::test {
enum class Backing;
}

// The screens rig with the online screens registered and the endpoint on
// the local backing or on a loopback server, a save file of its own, and
// the two promo-code panels built as small element trees.
class OnlineScreensTest : public ScreensTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a loopback server and points the endpoint and default database at it.
    void useServer();
    // Points the endpoint and default database at a server run elsewhere.
    void useServerAt(const std::string& url);
    // Steps frames (with short sleeps) until `done` holds; false after 10 s.
    bool stepUntil(const std::function<bool()>& done);

    // Stores `item` under its save key.
    static void store(const InventoryItem& item);
    static std::optional<InventoryItem> stored(const std::string& key);
    static size_t storedCount();
    // Replaces the save file with a fresh one in `folder` (another device).
    static void switchSaveFile(const std::filesystem::path& folder);

    // The creation panel (inactive) and the redemption screen (active).
    PromocodeCreationController* creationPanel();
    PromocodeActivation* activationScreen();
    // Fills the picker's lists with `items` and opens the creation panel.
    void openCreation(const std::vector<InventoryItem>& items);
    // Types `name`, taps create and waits for the outcome.
    void create(const std::string& name, bool isPublic = false);
    // Types `code`, taps activate and yes, waits for the outcome.
    void redeem(const std::string& code);
    std::string creationMessage();
    std::string activationMessage();

    // The node at a slash path of the endpoint database (read through the client).
    online::Json node(const std::string& path);
    void putNode(const std::string& path, const online::Json& value);

    std::unique_ptr<online::test::LoopbackServer> server_;
    engine::GameObject* creationRoot_ = nullptr;
    engine::GameObject* activationRoot_ = nullptr;
};

// A few items of the test catalog.
InventoryItem weaponItem(int64_t time, const std::string& gun, const std::string& skin);
InventoryItem containerItem(int64_t time, const std::string& collection, bool box);
