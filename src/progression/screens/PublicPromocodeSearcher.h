#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "online/Reference.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class InputField;
class Text;
}
namespace online {
class Database;
class Snapshot;
}

// The button beside the promo-code input that fetches a code for the
// player: a random name from the public pool (taken out of it), or from the
// makers' pool when the public one is empty. After each tap it is locked for
// 120 s, with a countdown; the tap time (UTC ticks in decimal, preference
// "LastButtonClickTime") carries the lock over a restart. A stored value
// that does not parse is deleted and the button unlocks; a time in the
// future keeps the lock until 120 s after it.
class PublicPromocodeSearcher : public engine::Component {
public:
    static constexpr float kTickSeconds = 1.0f;

    engine::Handle<engine::Text> countDownText;
    engine::Handle<engine::Text> error;
    engine::Handle<engine::InputField> promocodeInputField;
    std::string buttonKey = "LastButtonClickTime";
    float cooldownDuration = 120.0f;

    std::shared_ptr<online::Database> database;
    online::Reference reference;
    std::string loadedPromocodeName;
    bool isCooldownActive = false;
    engine::Color originalColor{1, 1, 1, 1};
    engine::Color disabledColor{160.0f / 255.0f, 160.0f / 255.0f, 160.0f / 255.0f, 1};

    static void describe(engine::ComponentType::Builder<PublicPromocodeSearcher>& type);

    void loadRandomPublicPromoName();
    void TryLoadPromoName(const std::string& promoFolder, std::function<void()> onFailure, bool shouldDeletePromoKey);
    void ProcessPromoCodes(const online::Snapshot& snapshot, bool shouldDeletePromoKey);
    void deletePromocode(const std::string& promocodeName);
    void ShowErrorMessage();
    void CheckButtonState();
    void UpdateCooldownTimer();
    void ReactivateButton();
    void SetButtonColor(const engine::Color& color);

protected:
    void start() override;
    void onEnable() override;

private:
    // Seconds since the stored tap, or none when nothing usable is stored
    // (an unparseable value is deleted).
    std::optional<double> secondsSinceTap();
    void lock();
    engine::Routine cooldown();
    engine::Button* myButton() const;
};
