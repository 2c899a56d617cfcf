/*
 * Draws a random code name from the database into the input field and keeps the button locked for
 * a while after each tap. A tap stores its time, locks the button and looks in the public folder,
 * then in the makers' folder if the first holds nothing. The stored time decides the lock:
 * CheckButtonState and each tick of cooldown work out the remaining time from it anew.
 * isCooldownActive keeps the countdown routine going, and clearing it ends the routine.
 */
#include "progression/screens/PublicPromocodeSearcher.h"

#include "progression/screens/OnlineTexts.h"

#include "online/Database.h"
#include "online/Path.h"

#include "engine/core/GameObject.h"
#include "engine/services/Clock.h"
#include "engine/services/Preferences.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <charconv>
#include <cmath>

void PublicPromocodeSearcher::describe(engine::ComponentType::Builder<PublicPromocodeSearcher>& type)
{
    type.field("countDownText", &PublicPromocodeSearcher::countDownText)
        .field("error", &PublicPromocodeSearcher::error)
        .field("promocodeInputField", &PublicPromocodeSearcher::promocodeInputField)
        .field("buttonKey", &PublicPromocodeSearcher::buttonKey)
        .field("cooldownDuration", &PublicPromocodeSearcher::cooldownDuration);
}

engine::Button* PublicPromocodeSearcher::myButton() const
{
    return gameObject().getComponent<engine::Button>();
}

void PublicPromocodeSearcher::start()
{
    database = online::Database::defaultInstance();
    reference = online::Database::endpointInstance()->root();
}

void PublicPromocodeSearcher::onEnable()
{
    if (auto* image = gameObject().getComponent<engine::Image>())
        originalColor = image->color;
    if (engine::Button* button = myButton()) {
        button->onClick.replaceListener(*this, [this] { loadRandomPublicPromoName(); });
    }
    CheckButtonState();
}

void PublicPromocodeSearcher::SetButtonColor(const engine::Color& color)
{
    auto* image = gameObject().getComponent<engine::Image>();
    if (image)
        image->color = color;
    engine::GameObject* first = gameObject().child(0);
    if (!first)
        return;
    // The label takes the image's colour so that both match; without an image it gets the
    // requested colour directly.
    if (auto* label = first->getComponent<engine::Text>())
        label->color = image ? image->color : color;
}

std::optional<double> PublicPromocodeSearcher::secondsSinceTap()
{
    auto& preferences = engine::Preferences::instance();
    if (!preferences.hasKey(buttonKey))
        return std::nullopt;
    std::string text = preferences.getString(buttonKey, "");
    int64_t ticks = 0;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be a number: "12x" parses as 12 but stops at the x, so it counts as
    // unusable.
    if (failure != std::errc() || end != text.data() + text.size() || text.empty()) {
        preferences.deleteKey(buttonKey);
        return std::nullopt;
    }
    // The subtraction is done in whole ticks and only the difference becomes a double, which keeps
    // fractions of a second. A tap time in the future gives a negative result.
    return static_cast<double>(engine::Clock::utcTicks() - ticks) / engine::Clock::kTicksPerSecond;
}

void PublicPromocodeSearcher::lock()
{
    if (engine::Button* button = myButton())
        button->interactable = false;
    isCooldownActive = true;
    SetButtonColor(disabledColor);
}

void PublicPromocodeSearcher::CheckButtonState()
{
    std::optional<double> since = secondsSinceTap();
    // With 120 s, a tap 50 s ago locks the button and one exactly 120 s ago does not. A negative
    // age is below the limit too, so it locks.
    if (since && *since < cooldownDuration) {
        // Read before lock(), which sets the flag; a countdown already under way must not get a
        // second routine beside it.
        bool running = isCooldownActive;
        lock();
        if (!running)
            startCoroutine(cooldown());
        return;
    }
    // Clearing the flag also ends a running cooldown() at its next check.
    isCooldownActive = false;
    SetButtonColor(originalColor);
    if (engine::Text* text = countDownText.get())
        text->text = "";
    if (engine::Button* button = myButton())
        button->interactable = true;
}

void PublicPromocodeSearcher::loadRandomPublicPromoName()
{
    // Stored before the countdown starts, because a first tick that found no tap time would unlock
    // the button at once.
    engine::Preferences::instance().setString(buttonKey, std::to_string(engine::Clock::utcTicks()));
    bool running = isCooldownActive;
    lock();
    // The fallback runs only when the public folder has no data. Its false keeps the makers' names
    // in place after a draw, while a public name is removed.
    TryLoadPromoName(
        "PublicPromoNames",
        [this] { TryLoadPromoName("DeveloperPromocodes", [this] { ShowErrorMessage(); }, false); }, true);
    if (!running)
        startCoroutine(cooldown());
}

void PublicPromocodeSearcher::TryLoadPromoName(const std::string& promoFolder, std::function<void()> onFailure,
                                               bool shouldDeletePromoKey)
{
    // Without a valid reference there is no lookup, but the lock from the tap remains.
    if (!reference.valid())
        return;
    reference.child("PromoCodes").child(promoFolder).orderByKey().get().then(
        *this, [this, onFailure = std::move(onFailure), shouldDeletePromoKey](const online::Result& result) {
            // A failed read says nothing about whether the pool is empty, so it triggers neither
            // the fallback nor the empty-pool message.
            if (!result.ok)
                return;
            if (result.snapshot.exists())
                ProcessPromoCodes(result.snapshot, shouldDeletePromoKey);
            else if (onFailure)
                onFailure();
        });
}

void PublicPromocodeSearcher::ProcessPromoCodes(const online::Snapshot& snapshot, bool shouldDeletePromoKey)
{
    std::vector<std::string> names;
    std::string why;
    for (const online::Snapshot& child : snapshot.children())
        if (online::Path::checkSegment(child.key(), why))
            names.push_back(child.key());
    if (names.empty()) {
        ShowErrorMessage();
        return;
    }
    int index = engine::RandomSource::system().range(0, static_cast<int>(names.size()));
    // Keeps the index inside the list whatever range returns: with 3 names, a 3 would become 2.
    index = std::clamp(index, 0, static_cast<int>(names.size()) - 1);
    loadedPromocodeName = names[index];
    if (engine::InputField* input = promocodeInputField.get())
        input->setText(loadedPromocodeName);
    if (shouldDeletePromoKey)
        deletePromocode(loadedPromocodeName);
}

void PublicPromocodeSearcher::deletePromocode(const std::string& promocodeName)
{
    // Only the pool entry goes; the record that PromocodeCreationController wrote under Promocodes
    // is not touched.
    reference.child("PromoCodes").child("PublicPromoNames").child(promocodeName).remove();
}

void PublicPromocodeSearcher::ShowErrorMessage()
{
    OnlineTexts::show(error, "publicPromocodesEmpty");
}

engine::Routine PublicPromocodeSearcher::cooldown()
{
    while (isCooldownActive) {
        UpdateCooldownTimer();
        // UpdateCooldownTimer may just have unlocked the button; leaving here saves a pointless
        // last wait.
        if (!isCooldownActive)
            break;
        co_await engine::WaitForSeconds{kTickSeconds};
    }
}

void PublicPromocodeSearcher::UpdateCooldownTimer()
{
    std::optional<double> since = secondsSinceTap();
    if (!since) {
        // Nothing usable stored (an unparseable value was just deleted).
        ReactivateButton();
        return;
    }
    double remaining = cooldownDuration - *since;
    if (remaining > 0) {
        // Rounded down to whole seconds, then split: 54.5 s after the tap 65.5 s remain, which
        // gives 65 and so 1 minute and 5 seconds. In the last second both parts are 0 while the
        // button is still locked.
        auto whole = static_cast<int64_t>(std::floor(remaining));
        OnlineTexts::show(countDownText, "promocodeAvailableIn", std::to_string(whole / 60),
                          std::to_string(whole % 60));
        SetButtonColor(disabledColor);
        return;
    }
    ReactivateButton();
}

void PublicPromocodeSearcher::ReactivateButton()
{
    if (engine::Button* button = myButton())
        button->interactable = true;
    SetButtonColor(originalColor);
    if (engine::Text* text = countDownText.get())
        text->text = "";
    isCooldownActive = false;
    // With the tap time gone, the next CheckButtonState finds nothing stored and leaves the button
    // unlocked.
    engine::Preferences::instance().deleteKey(buttonKey);
}
