/*
 * Shows one stored float balance as text and fits two boxes to its width. Each frame the
 * preference is formatted again and compared with the text on screen, so a change made anywhere
 * appears without a notification, while the boxes are resized only when the text differs. The
 * button path is separate: it opens the bonus panel and counts the action.
 */
#include "shell/screens/ResourcesCheck.h"

#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/ui/SystemSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The decimal digits of a whole, non-negative number held in a double, in
// groups of three separated by blanks.
std::string grouped(double whole)
{
    // The largest finite double has 309 digits before the point, so the buffer holds any finite
    // input with its terminator.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", whole);
    const std::string plain(digits);
    std::string out;
    for (size_t i = 0; i < plain.size(); ++i) {
        // A blank goes in where the digits still to come are a multiple of three: for "12345" that
        // is at i = 2, with three left, giving "12 345". The test on i keeps "123" from starting
        // with a blank.
        if (i > 0 && (plain.size() - i) % 3 == 0)
            out += ' ';
        out += plain[i];
    }
    return out;
}

} // namespace

void ResourcesCheck::describe(engine::ComponentType::Builder<ResourcesCheck>& type)
{
    type.field("field", &ResourcesCheck::field)
        .field("text", &ResourcesCheck::text)
        .field("bonusPanel", &ResourcesCheck::bonusPanel)
        .field("clicker", &ResourcesCheck::clicker)
        .field("currentPanel", &ResourcesCheck::currentPanel);
    type.method("wantbonus", &ResourcesCheck::wantbonus);
}

std::string ResourcesCheck::canculateCount(float value)
{
    if (!std::isfinite(value))
        return "0.00";
    // Recurses once with a positive value, so -12.5 becomes "-12.50". Negative zero is not below
    // zero and gets no sign.
    if (value < 0.0f)
        return "-" + canculateCount(-value);
    if (value >= 5000.0f)
        return grouped(std::round(static_cast<double>(value)));
    const float whole = std::trunc(value);
    // For 12.7f the single-precision remainder is slightly under 0.7, so the product is just under
    // 70 and truncates to 69. Computing this in double or rounding it would change the text shown.
    const float fraction = (value - whole) * 100.0f;
    const int hundredths = std::clamp(static_cast<int>(std::trunc(fraction)), 0, 99);
    char tail[8];
    std::snprintf(tail, sizeof tail, ".%02d", hundredths);
    return grouped(static_cast<double>(whole)) + tail;
}

void ResourcesCheck::start()
{
    setText(canculateCount(engine::Preferences::instance().getFloat(field, 0.0f)));
    if (engine::Button* button = clicker.get()) {
        // The listener holds a handle rather than a raw pointer and looks it up on each click, so
        // a click after this component is gone does nothing.
        auto self = handleAs<ResourcesCheck>();
        button->onClick.addListener(gameObject(), [self] {
            if (ResourcesCheck* check = self.get())
                check->wantbonus();
        });
    }
}

void ResourcesCheck::update()
{
    const std::string balance = canculateCount(engine::Preferences::instance().getFloat(field, 0.0f));
    engine::Text* shown = text.get();
    if (shown && shown->text != balance)
        setText(balance);
}

void ResourcesCheck::setText(const std::string& balance)
{
    engine::Text* shown = text.get();
    if (!shown)
        return;
    shown->text = balance;
    // Measured after the new text is assigned, since the width depends on it. A width of 300 gives
    // boxes of 300 and 520; a width of 100 falls back to the minimums, 210 and 410.
    const float preferred = shown->preferredWidth();
    using Axis = engine::RectTransform::Axis;
    engine::RectTransform::of(shown->gameObject()).setSizeWithCurrentAnchors(Axis::Horizontal,
                                                                             std::max(preferred, 210.0f));
    engine::RectTransform::of(gameObject()).setSizeWithCurrentAnchors(Axis::Horizontal,
                                                                      std::max(preferred + 220.0f, 410.0f));
}

void ResourcesCheck::wantbonus()
{
    SystemSounds::play("menuClick");
    if (engine::GameObject* panel = bonusPanel.get())
        panel->setActive(true);
    engine::Preferences::instance().increment("NormalActions");
}
