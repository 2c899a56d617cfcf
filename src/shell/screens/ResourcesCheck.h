#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Button;
class Text;
}

// One balance of the top bar ("gold" or "coins"): keeps its text in step
// with the stored float preference, widens its boxes to the text, and opens
// the bonus panel from its button.
class ResourcesCheck : public engine::Component {
public:
    std::string field;
    engine::Handle<engine::Text> text;
    engine::ObjectHandle bonusPanel;
    engine::Handle<engine::Button> clicker;
    // Held for the scene; not used.
    engine::ObjectHandle currentPanel;

    static void describe(engine::ComponentType::Builder<ResourcesCheck>& type);

    // The balance text of `value`: from 5000 up the value rounded (halves
    // away from zero) with blank-separated groups of three ("5 000"); below,
    // the truncated whole part grouped the same way, ".", and the hundredths
    // truncated in single precision ("12.50", 12.7f gives "12.69"). A
    // negative value is "-" and the text of its magnitude; a value that is
    // not finite is "0.00".
    static std::string canculateCount(float value);

    // Plays the click, shows the bonus panel and counts the action in the
    // int preference "NormalActions".
    void wantbonus();

protected:
    void start() override;
    void update() override;

private:
    void setText(const std::string& balance);
};
