#pragma once

#include "progression/PromoCodeItem.h"

#include "online/Reference.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class InputField;
class Text;
}
namespace online {
class Database;
}

// The promo-code screen: a code input, the activate button and a
// confirmation panel. A confirmed code is redeemed in one database
// transaction on its record, which decides everything: a missing or
// malformed record, one used up, one with a bad item or none, or one
// redemption taken (the count lowered and the record's "lastClaim" set to a
// mark of this redemption, so that a lost answer can be checked by reading
// the record back). Only after that are the items stored (one save-file
// commit, under new ids), the code marked used on this device, and a record
// with no redemptions left removed.
class PromocodeActivation : public engine::Component {
public:
    engine::Handle<engine::Button> activate;
    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::Text> error;
    engine::ObjectHandle panel;
    engine::ObjectHandle innerpanel;
    engine::Handle<engine::Button> yes;
    engine::Handle<engine::Button> no;

    // The client's default instance, set at start: the sign that the
    // database client is ready.
    static std::shared_ptr<online::Database> database;
    static inline const std::string PromocodeFolder = "PromoCodes";

    // The record redeemed last.
    PromoCodeItem loadedPromoCode;

    static void describe(engine::ComponentType::Builder<PromocodeActivation>& type);

    // Opens the confirmation for `promocode`.
    void loadPromocode(const std::string& promocode);
    // The confirmed redemption.
    void mainController(const std::string& promocode);
    // Redeems CODE (already checked and upper-cased).
    void LoadPromoCode(const std::string& promoCodeName);
    // Stores the record's items and marks CODE used; false when the save
    // file refused them.
    bool giveitems(const PromoCodeItem& record, const std::string& code);
    void hidePanel();

    bool pending() const { return pending_; }

protected:
    void start() override;
    void onEnable() override;

private:
    // The redemption was taken: logs, stores the items, and removes a
    // record that has no redemptions left.
    void redeemed(const PromoCodeItem& record, const std::string& code, const online::Reference& node);

    bool pending_ = false;
};
